// ResultChartsTest.cpp --- the time charts of a result drawn into the recording chart: the periods
// and weeks each chart draws, its axes and legend, a comparison scenario on relative or calendar
// years, and results that hold fewer weeks than their rotation.
#include "views/ResultCharts.h"

#include "../model/ModelFixture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "results/clResult.h"
#include "settings/WeekCalendar.h"
#include "views/RecordingCropPlan.h"
#include "views/TimeAxis.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace modelfixture;

namespace {

constexpr ChartColor red = 0x0000FF;
constexpr ChartColor blue = 0xFF0000;
constexpr ChartColor green = 0x00FF00;
constexpr ChartColor skyBlue = 0xFFCC00;

std::shared_ptr<ClCulture> addCulture(clCultures& list, int16_t sowYear, int16_t sowWeek, int16_t harvestYear,
                                      int16_t harvestWeek, int16_t crop = Potato)
{
    auto c = list.Add();
    c->setCropID(crop);
    c->setSowYear(sowYear);
    c->setSowWeek(sowWeek);
    c->setHarvestyear(harvestYear);
    c->setHarvestWeek(harvestWeek);
    return c;
}

// A result of `weeks` weekly rows from week 1 of startYear whose values name their row i: uptake,
// leaching and upper-layer N-min i, availability 1000 + i, lower-layer N-min 2000 + i.
void fillWeeks(clResult& result, int weeks, int16_t startYear)
{
    auto nav = std::make_shared<Nav>();
    for (int i = 1; i <= weeks; ++i) {
        auto w = nav->Add(std::to_string(i));
        w->week = int16_t(i % 52);
        w->year = int16_t(startYear + i / 52);
        w->Uptake = i;
        w->Leach = i;
        w->NminUpper = i;
        w->Avail = 1000 + i;
        w->NminLower = 2000 + i;
    }
    result.setNav(nav);
}

void addMeasurement(clList& list, int16_t year, int16_t week, double val1, double val2)
{
    auto m = list.Add();
    m->year = year;
    m->week = week;
    m->val1 = val1;
    m->val2 = val2;
}

// A line as drawn: its points, colour, style and width.
struct Line {
    std::vector<platform::OleDate> dates;
    std::vector<double> values;
    ChartColor color = 0;
    int style = 0;
    int width = 0;
    std::tuple<ChartColor, int, int> look() const { return {color, style, width}; }
    // The rows a line of fillWeeks values covers.
    std::pair<int, int> rows() const
    {
        return {int(std::fmod(values.front(), 1000)), int(std::fmod(values.back(), 1000))};
    }
};

std::vector<Line> linesOf(const RecordingCropPlan& cp)
{
    std::vector<Line> lines;
    for (const auto& c : cp.calls()) {
        if (c.op != "SetLine")
            continue;
        Line l;
        l.dates = c.dates;
        l.values.assign(c.numbers.begin(), c.numbers.end() - 2);
        l.style = int(c.numbers[c.numbers.size() - 2]);
        l.width = int(c.numbers.back());
        l.color = c.colors[0];
        lines.push_back(l);
    }
    return lines;
}

// Every date the chart was given for a line or a marker.
std::vector<platform::OleDate> datesOf(const RecordingCropPlan& cp)
{
    std::vector<platform::OleDate> dates;
    for (const auto& c : cp.calls())
        if (c.op == "SetLine" || c.op == "SetNminMeas")
            dates.insert(dates.end(), c.dates.begin(), c.dates.end());
    return dates;
}

const RecordingCropPlan::Call& only(const RecordingCropPlan& cp, const std::string& op)
{
    const RecordingCropPlan::Call* found = nullptr;
    for (const auto& c : cp.calls())
        if (c.op == op) {
            EXPECT_EQ(found, nullptr) << "more than one " << op;
            found = &c;
        }
    static const RecordingCropPlan::Call none{};
    EXPECT_NE(found, nullptr) << "no " << op;
    return found ? *found : none;
}

using Drawer = std::function<void(clResult&, CropPlan&, clCropRotation*)>;

struct DrawerCase {
    const char* name;
    Drawer draw;
};
const DrawerCase drawers[] = {
    {"N availability", [](clResult& r, CropPlan& cp, clCropRotation* alt) { r.DrawNAv(cp, alt); }},
    {"mineral N", [](clResult& r, CropPlan& cp, clCropRotation* alt) { r.DrawNmin(cp, alt); }},
    {"leaching", [](clResult& r, CropPlan& cp, clCropRotation* alt) { r.DrawNLeach(cp, alt); }},
    {"organic matter", [](clResult& r, CropPlan& cp, clCropRotation* alt) { r.DrawOrganic(cp, alt); }},
};

class ResultCharts : public ::testing::Test {
protected:
    void SetUp() override { install(); }

    // A scenario whose result covers its rotation week by week.
    static std::shared_ptr<clCropRotation> scenario(const std::function<void(clCultures&)>& crops,
                                                    int weeks = -1)
    {
        auto rot = std::make_shared<clCropRotation>();
        crops(*rot->Cultures());
        fillWeeks(*rot->result(), weeks < 0 ? rot->SpanInWeeks() : weeks, rot->startyear());
        rot->result()->parent = rot.get();
        return rot;
    }
    // Two crops in the first and the last year, each with an N-min and an organic-matter measurement
    // in its third year.
    static std::shared_ptr<clCropRotation> twoCrops(int16_t first, int16_t last)
    {
        auto rot = scenario([&](clCultures& l) {
            addCulture(l, first, 12, first, 30);
            addCulture(l, last, 10, last, 30);
        });
        addMeasurement(*rot->NminMeasurements(), int16_t(first + 2), 20, 30, 20);
        addMeasurement(*rot->OrgMeasurements(), int16_t(first + 2), 20, 2.1, 0.1);
        rot->result()->OMbegin = 84000;
        rot->result()->OMeind = 80000;
        return rot;
    }
};

} // namespace

TEST_F(ResultCharts, StepsOfTheValueAxesAtTheirBounds)
{
    const std::pair<double, double> nitrogen[] = {{0, 10},       {100, 10},   {100.1, 25},  {200, 25},
                                                  {200.1, 50},   {400, 50},   {400.1, 100}, {1000, 100},
                                                  {1000.1, 250}, {2000, 250}, {2000.1, 500}};
    for (const auto& [range, step] : nitrogen)
        EXPECT_EQ(resultcharts::nitrogenStep(range), step) << range;
    const std::pair<double, double> organic[] = {
        {0.1, 0.01}, {0.11, 0.05}, {0.5, 0.05}, {0.51, 0.1}, {1, 0.1},  {1.01, 0.2},
        {2, 0.2},    {2.01, 1},    {5, 1},      {5.01, 2},   {15, 2},   {15.01, 5},
        {25, 5},     {25.01, 10},  {50, 10},    {50.01, 25}, {500, 25}, {500.01, 5000}};
    for (const auto& [range, step] : organic)
        EXPECT_EQ(resultcharts::organicStep(range), step) << range;
}

// Availability and uptake restart with every crop and green manure: a period starts in its sowing
// week (a green manure a week later), one week later when something is harvested in that week.
TEST_F(ResultCharts, AvailabilityIsDrawnPerPeriodFromItsStartWeek)
{
    auto rot = scenario([](clCultures& l) {
        addCulture(l, 2001, 0, 2001, 30);  // week 0: from week 1
        addCulture(l, 2001, 30, 2002, 31); // sown as the first is harvested
        addCulture(*l.Item(2)->GreenManurings(), 2002, 32, 2002, 40, Mustard); // after a harvest in 31
        addCulture(l, 2003, 10, 2003, 32);
        addCulture(*l.Item(3)->GreenManurings(), 2003, 32, 2003, 45, Mustard); // in the harvest week 32
    });
    RecordingCropPlan cp;
    rot->result()->DrawNAv(cp);

    EXPECT_EQ(cp.title(), "Cumulatieve stikstof beschikbaarheid/opname [kg/ha]");
    EXPECT_EQ(cp.lines("SetXRange"), std::vector<std::string>{"SetXRange 2001 2003"});
    // The largest availability is 1000 + 156 weeks.
    EXPECT_EQ(cp.lines("SetYRange"), std::vector<std::string>{"SetYRange 0 1156 250 1 0"});
    const std::vector<std::pair<int, int>> periods = {
        {1, 30}, {31, 52 + 31}, {52 + 33, 52 + 40}, {104 + 10, 104 + 32}, {104 + 34, 104 + 45}};
    const auto lines = linesOf(cp);
    ASSERT_EQ(lines.size(), 2 * periods.size());
    for (std::size_t p = 0; p < periods.size(); ++p) {
        const Line& uptake = lines[2 * p];
        const Line& available = lines[2 * p + 1];
        EXPECT_EQ(uptake.rows(), periods[p]) << p;
        EXPECT_EQ(available.rows(), periods[p]) << p;
        EXPECT_EQ(available.values.front(), 1000 + periods[p].first) << p;
        EXPECT_EQ(uptake.look(), std::make_tuple(red, 0, 2)) << p;
        EXPECT_EQ(available.look(), std::make_tuple(green, 3, 2)) << p;
        EXPECT_EQ(uptake.dates, available.dates);
    }
    EXPECT_EQ(lines[2].dates.front(), DateOfWeek(31, 2001));
    EXPECT_EQ(cp.lines("SetLegend"), (std::vector<std::string>{"SetLegend 0 2 'beschikbaar' #00FF00",
                                                               "SetLegend 1 2 'opname' #0000FF"}));
}

TEST_F(ResultCharts, MineralNitrogenDrawsBothLayersOverTheRotationAndEveryMeasuredValue)
{
    auto rot = scenario([](clCultures& l) {
        addCulture(l, 2001, 15, 2001, 38);
        addCulture(l, 2003, 15, 2003, 38);
    });
    clList& measured = *rot->NminMeasurements();
    addMeasurement(measured, 2001, 20, 30, 20);
    addMeasurement(measured, 2002, 10, 40, MissingValue);
    addMeasurement(measured, 2002, 30, MissingValue, 15);
    addMeasurement(measured, 2003, 5, MissingValue, MissingValue);
    RecordingCropPlan cp;
    rot->result()->DrawNmin(cp);

    EXPECT_EQ(cp.title(), "Verloop N-mineraal");
    EXPECT_EQ(cp.lines("SetYRange"), std::vector<std::string>{"SetYRange 0 2156 500 1 0"});
    const auto lines = linesOf(cp);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].values.size(), 156u);
    EXPECT_EQ(lines[0].values.front(), 2001);
    EXPECT_EQ(lines[0].look(), std::make_tuple(skyBlue, 0, 1)); // lower layer
    EXPECT_EQ(lines[1].rows(), std::make_pair(1, 156));
    EXPECT_EQ(lines[1].look(), std::make_tuple(green, 0, 3)); // upper layer
    EXPECT_EQ(lines[1].dates.back(), DateOfWeek(0, 2004));    // week 52 of 2003
    // The lower layer's triangle before the upper layer's dot.
    EXPECT_EQ(cp.lines("SetNminMeas"), (std::vector<std::string>{
                                           "SetNminMeas 2001-05-17 20 2 #FF9900",
                                           "SetNminMeas 2001-05-17 30 1 #00FF00",
                                           "SetNminMeas 2002-03-08 40 1 #00FF00",
                                           "SetNminMeas 2002-07-26 15 2 #FF9900",
                                       }));
    EXPECT_EQ(cp.lines("SetLegend"), (std::vector<std::string>{"SetLegend 0 3 'bovengrond' #00FF00",
                                                               "SetLegend 1 1 'ondergrond' #FFCC00"}));
}

// Leaching is cumulative per period: one line from the week after each sowing to the week before
// the period's end; the weeks before the first sowing are a period of their own.
TEST_F(ResultCharts, LeachingIsDrawnPerPeriod)
{
    auto rot = scenario([](clCultures& l) {
        addCulture(l, 2001, 12, 2001, 30);
        addCulture(*l.Item(1)->GreenManurings(), 2001, 30, 2001, 45, Mustard); // sown in the harvest week
        addCulture(l, 2002, 15, 2002, 38);
        addCulture(*l.Item(2)->GreenManurings(), 2002, 39, 2002, 48, Mustard); // the week after
        addCulture(l, 2004, 10, 2004, 30);
    });
    RecordingCropPlan cp;
    rot->result()->DrawNLeach(cp);

    EXPECT_EQ(cp.title(), "Stikstof: cumulatieve uitspoeling en denitrificatie ondergrond [kg/ha].");
    EXPECT_EQ(cp.lines("SetYRange"), std::vector<std::string>{"SetYRange 0 208 50 1 0"});
    std::vector<std::pair<int, int>> periods;
    for (const Line& l : linesOf(cp)) {
        periods.push_back(l.rows());
        EXPECT_EQ(l.values.size(), std::size_t(l.rows().second - l.rows().first + 1));
        EXPECT_EQ(l.look(), std::make_tuple(blue, 0, 2));
    }
    const std::vector<std::pair<int, int>> expected = {
        {1, 11},             // before the first sowing in week 12
        {13, 28},            // the crop, ended a week before its green manure sown in its harvest week
        {31, 52 + 15 - 1},   // the green manure, up to the next crop
        {52 + 16, 52 + 38},  // the crop, up to its green manure sown the week after its harvest
        {52 + 40, 156 + 9},  // that green manure
        {156 + 11, 156 + 51} // the last crop, on to week 51 of its harvest year
    };
    EXPECT_EQ(periods, expected);
    EXPECT_EQ(linesOf(cp)[1].dates.front(), DateOfWeek(13, 2001));
    EXPECT_TRUE(cp.lines("SetLegend").empty());

    // A first sowing in week 2 leaves no weeks before it to draw.
    rot->Cultures()->Item(1)->setSowWeek(2);
    cp.forget();
    rot->result()->DrawNLeach(cp);
    EXPECT_EQ(linesOf(cp).front().rows(), std::make_pair(3, 28));

    // A green manure after the last crop ends that crop at its sowing and runs on to week 51 itself.
    addCulture(*rot->Cultures()->Item(3)->GreenManurings(), 2004, 32, 2004, 45, Mustard);
    cp.forget();
    rot->result()->DrawNLeach(cp);
    const auto lines = linesOf(cp);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rows(), std::make_pair(156 + 11, 156 + 31));
    EXPECT_EQ(lines.back().rows(), std::make_pair(156 + 33, 156 + 51));
}

TEST_F(ResultCharts, OrganicMatterTrendRunsFromTheSoilsContentByTheRunsChange)
{
    auto rot = scenario([](clCultures& l) {
        addCulture(l, 2001, 15, 2001, 38);
        addCulture(l, 2004, 15, 2004, 38);
    });
    rot->SoilOrgContent = 2.0f;
    rot->SoilUpperThickness = 30;
    rot->result()->OMbegin = 84000;
    rot->result()->OMeind = 80000;
    RecordingCropPlan cp;
    rot->result()->DrawOrganic(cp);

    EXPECT_EQ(cp.title(), "Trend");
    // 2.0 % less 4000 kg/ha over 30 cm x 1.4 x 1000.
    const double end = 2.0 - 4000.0 / 42000;
    const Line trend = linesOf(cp).at(0);
    EXPECT_EQ(trend.dates, (std::vector<platform::OleDate>{DateOfWeek(1, 2001), DateOfWeek(38, 2004)}));
    EXPECT_EQ(trend.values[0], 2.0);
    EXPECT_NEAR(trend.values[1], end, 1e-12);
    EXPECT_EQ(trend.look(), std::make_tuple(blue, 0, 2));
    const auto axis = [&] { return only(cp, "SetYRange").numbers; };
    EXPECT_NEAR(axis()[0], end - 0.2, 1e-9);
    EXPECT_NEAR(axis()[1], 2.2, 1e-9);
    EXPECT_EQ(axis()[2], 0.05);
    EXPECT_NEAR(axis()[4], 1.7, 1e-9); // the axis' first value
    EXPECT_TRUE(cp.lines("SetLegend").empty());

    // A measurement above the trend raises the top; one without a value is not drawn.
    addMeasurement(*rot->OrgMeasurements(), 2002, 20, 2.6, 0.12);
    addMeasurement(*rot->OrgMeasurements(), 2003, 20, MissingValue, 0.12);
    cp.forget();
    rot->result()->DrawOrganic(cp);
    EXPECT_NEAR(axis()[1], 2.8, 1e-9);
    EXPECT_EQ(axis()[2], 0.2);
    EXPECT_EQ(cp.lines("SetNminMeas"), std::vector<std::string>{"SetNminMeas 2002-05-17 2.6 1 #FF0000"});

    // A top layer without thickness has no trend; its start and the measurement still set the range.
    rot->SoilUpperThickness = 0;
    cp.forget();
    rot->result()->DrawOrganic(cp);
    EXPECT_TRUE(linesOf(cp).empty());
    EXPECT_NEAR(axis()[0], 1.8, 1e-9);
    EXPECT_NEAR(axis()[1], 2.8, 1e-9);
    EXPECT_EQ(cp.lines("SetNminMeas").size(), 1u);

    // A content left empty beside the measurements has no trend and no place on the axis.
    rot->SoilUpperThickness = 30;
    rot->SoilOrgContent = static_cast<float>(MissingValue);
    cp.forget();
    rot->result()->DrawOrganic(cp);
    EXPECT_TRUE(linesOf(cp).empty());
    EXPECT_NEAR(axis()[0], 2.4, 1e-9);
    EXPECT_NEAR(axis()[1], 2.8, 1e-9);
}

// Two scenarios starting in 2001 and 2003 are both drawn over relative years 1 to 1 + the longer
// span, each year of scenario 2 at year - 2002.
TEST_F(ResultCharts, AComparisonStartingInAnotherYearIsDrawnOnRelativeYears)
{
    const auto current = twoCrops(2001, 2004);
    const auto other = twoCrops(2003, 2008);
    struct Case {
        const char* name;
        platform::OleDate firstDate; // of the first line, the comparison's for the weekly charts
        std::vector<std::string> legend;
    };
    const Case cases[] = {
        {"N availability",
         DateOfWeek(12, 1),
         {"SetLegend 2 2 '2: beschikbaar' #FFFF00", "SetLegend 3 2 '2: opname' #FF0000",
          "SetLegend 0 2 '1: beschikbaar' #00FF00", "SetLegend 1 2 '1: opname' #0000FF"}},
        {"mineral N",
         DateOfWeek(1, 1),
         {"SetLegend 2 3 '2: bovengrond' #FF00FF", "SetLegend 3 1 '2: ondergrond' #FF0000",
          "SetLegend 0 3 '1: bovengrond' #00FF00", "SetLegend 1 1 '1: ondergrond' #FFCC00"}},
        {"leaching",
         DateOfWeek(1, 1),
         {"SetLegend 1 2 'Cumulatieve stikstof uitspoeling [kg/ha]. 2' #FFFF00",
          "SetLegend 0 2 'Cumulatieve stikstof uitspoeling [kg/ha]. 1' #FF0000"}},
        {"organic matter",
         DateOfWeek(1, 1),
         {"SetLegend 0 2 'Organische stof verloop [%]. 1' #FF0000",
          "SetLegend 1 2 'Organische stof verloop [%]. 2' #00FF00"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RecordingCropPlan cp;
        drawers[i].draw(*current->result(), cp, other.get());
        EXPECT_EQ(cp.lines("SetXRange"), std::vector<std::string>{"SetXRange 1 6"}) << c.name;
        EXPECT_EQ(linesOf(cp).at(0).dates.front(), c.firstDate) << c.name;
        for (platform::OleDate d : datesOf(cp))
            EXPECT_TRUE(chartYear(d) >= 1 && chartYear(d) <= 6) << c.name << " " << platform::isoDateText(d);
        EXPECT_EQ(cp.lines("SetLegend"), c.legend) << c.name;
    }
    // The measurements of 2005 are drawn in scenario 2's relative year 3, those of 2003 in scenario
    // 1's relative year 3; the organic trend of scenario 2 runs over its six years.
    RecordingCropPlan cp;
    current->result()->DrawNmin(cp, other.get());
    for (const auto& m : cp.calls()) {
        if (m.op == "SetNminMeas") {
            EXPECT_EQ(m.dates[0], DateOfWeek(20, 3));
        }
    }
    cp.forget();
    current->result()->DrawOrganic(cp, other.get());
    EXPECT_EQ(linesOf(cp).at(1).dates, (std::vector<platform::OleDate>{DateOfWeek(1, 1), DateOfWeek(30, 6)}));
}

TEST_F(ResultCharts, AComparisonStartingInTheSameYearWidensTheCalendarAxis)
{
    const auto current = twoCrops(2001, 2004);
    const auto other = twoCrops(2001, 2006);
    for (const DrawerCase& d : drawers) {
        RecordingCropPlan cp;
        d.draw(*current->result(), cp, other.get());
        EXPECT_EQ(cp.lines("SetXRange"), std::vector<std::string>{"SetXRange 2001 2006"}) << d.name;
        for (platform::OleDate d2 : datesOf(cp))
            EXPECT_TRUE(chartYear(d2) >= 2001 && chartYear(d2) <= 2006) << d.name;
        EXPECT_FALSE(cp.lines("SetLegend").empty()) << d.name;
    }
}

// A result shorter than its rotation, as after a change of the rotation or a failed run, an empty
// one, and one of other years: every chart reads only the rows there are and draws no point outside
// its years.
TEST_F(ResultCharts, ChartsDrawOnlyTheWeeksTheResultHolds)
{
    struct Case {
        const char* what;
        int weeks;
        int16_t startYear;
        int lastRow; // the last row a line may reach
    };
    const Case cases[] = {
        {"a result of 60 weeks", 60, 2001, 60},
        {"an empty result", 0, 2001, 0},
        {"a result from the year before", 208, 2000, 208},
    };
    for (const Case& c : cases) {
        const auto rot = twoCrops(2001, 2004);
        fillWeeks(*rot->result(), c.weeks, c.startYear);
        for (const DrawerCase& d : drawers) {
            RecordingCropPlan cp;
            ASSERT_NO_THROW(d.draw(*rot->result(), cp, nullptr)) << c.what << ", " << d.name;
            for (const Line& l : linesOf(cp)) {
                EXPECT_GE(l.values.size(), 2u) << c.what << ", " << d.name;
                if (d.name != std::string("organic matter")) {
                    EXPECT_LE(l.rows().second, c.lastRow) << c.what << ", " << d.name;
                }
            }
            for (platform::OleDate date : datesOf(cp))
                EXPECT_TRUE(chartYear(date) >= 2001 && chartYear(date) <= 2004) << c.what << ", " << d.name;
            if (c.weeks == 0 && d.name != std::string("organic matter")) {
                EXPECT_TRUE(linesOf(cp).empty()) << d.name;
            }
        }
    }
    // The weeks of 2000 before the rotation are left out of the leaching lead-in.
    const auto rot = twoCrops(2001, 2004);
    fillWeeks(*rot->result(), 208, 2000);
    RecordingCropPlan cp;
    rot->result()->DrawNLeach(cp);
    EXPECT_EQ(linesOf(cp).front().dates.front(), DateOfWeek(1, 2001));

    // A result of no scenario gets its title only.
    clResult loose;
    for (const DrawerCase& d : drawers) {
        cp.forget();
        d.draw(loose, cp, nullptr);
        ASSERT_EQ(cp.calls().size(), 2u) << d.name;
        EXPECT_EQ(cp.calls()[1].op, "setTitle") << d.name;
    }
}
