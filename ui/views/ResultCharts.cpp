// ResultCharts.cpp --- the time charts of a run's result: N availability, mineral N, leaching and
// organic matter, each optionally beside a comparison scenario.
#include "views/ResultCharts.h"

#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "results/clResult.h"
#include "settings/WeekCalendar.h"
#include "views/CropPlan.h"
#include "views/TimeAxis.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace resultcharts {

namespace {

// Colours: red + 256 x green + 65536 x blue.
constexpr ChartColor red = 0x0000FF;
constexpr ChartColor blue = 0xFF0000;
constexpr ChartColor green = 0x00FF00;
constexpr ChartColor cyan = 0xFFFF00;
constexpr ChartColor skyBlue = 0xFFCC00;
constexpr ChartColor azure = 0xFF9900;
constexpr ChartColor magenta = 0xFF00FF;

// Scenario r (1 this result's, 2 the comparison) draws one series in colour r - 1 and the other in
// r + 1 of these tables.
constexpr ChartColor availabilityColors[] = {red, blue, green, cyan};
constexpr ChartColor nminLineColors[] = {skyBlue, blue, green, magenta};
constexpr ChartColor nminMarkerColors[] = {azure, blue, green, magenta};

constexpr std::int16_t solid = 0;
constexpr std::int16_t dashDot = 3;

// The step of the first row whose bound the value exceeds; the last step otherwise.
struct StepRow {
    double above;
    double step;
};
template <std::size_t N> double stepFor(double value, const StepRow (&rows)[N], double otherwise)
{
    for (const StepRow& row : rows)
        if (value > row.above)
            return row.step;
    return otherwise;
}

// One scenario of a chart: its rotation, its result and the years its dates are moved back by.
struct Drawn {
    int r = 1;
    clCropRotation* rot = nullptr;
    std::shared_ptr<clResult> own; // keeps the comparison's result alive
    clResult* result = nullptr;
    std::int16_t offset = 0;
};

// The year axis of a chart and the scenarios on it, this result's first.
struct Frame {
    std::int32_t xMin = 0;
    std::int32_t xMax = 0;
    std::vector<Drawn> scenarios;
    bool comparison() const { return scenarios.size() > 1; }
};

Frame frameOf(clResult& result, clCropRotation* altScen)
{
    clCropRotation& rot = *result.parent;
    Frame f;
    f.xMin = rot.startyear();
    f.xMax = rot.endYear();
    f.scenarios.push_back({1, &rot, nullptr, &result, 0});
    if (!altScen)
        return f;
    Drawn alt{2, altScen, altScen->result(), nullptr, 0};
    alt.result = alt.own.get();
    if (altScen->startyear() != rot.startyear()) {
        // Both over relative years: year 1 is each scenario's first year.
        f.xMin = 1;
        f.xMax = 1 + std::max(rot.endYear() - rot.startyear(), altScen->endYear() - altScen->startyear());
        f.scenarios[0].offset = std::int16_t(rot.startyear() - 1);
        alt.offset = std::int16_t(altScen->startyear() - 1);
    } else if (altScen->endYear() > f.xMax) {
        f.xMax = altScen->endYear();
    }
    f.scenarios.push_back(std::move(alt));
    return f;
}

// The date a week of a scenario is drawn at: in relative years when its offset is set.
platform::OleDate weekDate(std::int16_t week, std::int16_t year, const Drawn& s)
{
    return DateOfWeek(week, std::int16_t(year - s.offset));
}

// The weekly rows from..to (1 for the first week of the run) that the result holds, with the dates
// they are drawn at; rows whose date lies outside the axis years are left out, so that no line runs
// to the chart's edge. Empty when fewer than two rows remain.
struct Rows {
    std::vector<platform::OleDate> dates;
    std::vector<const clNAv*> weeks;

    template <class Value> std::vector<double> values(Value value) const
    {
        std::vector<double> v;
        v.reserve(weeks.size());
        for (const clNAv* w : weeks)
            v.push_back(value(*w));
        return v;
    }
};

Rows rowsOf(const Drawn& s, const Frame& f, std::int32_t from, std::int32_t to)
{
    Rows rows;
    const Nav& nav = *s.result->Nav();
    from = std::max(from, 1);
    to = std::min(to, nav.Count());
    if (to - from < 1)
        return rows;
    for (std::int32_t i = from; i <= to; ++i) {
        const clNAv& w = *nav.Item(i);
        const platform::OleDate d = weekDate(w.week, w.year, s);
        const std::int32_t y = chartYear(d);
        if (y < f.xMin || y > f.xMax)
            continue;
        rows.dates.push_back(d);
        rows.weeks.push_back(&w);
    }
    if (rows.weeks.size() < 2)
        return {};
    return rows;
}

// "1: " before the legend texts of a comparison, nothing without one.
std::string legendPrefix(const Frame& f, int r)
{
    return f.comparison() ? std::to_string(r) + ": " : std::string();
}

// Starts a chart: cleared, titled and given the year axis of the scenarios drawn. None, with the
// title only, when the result belongs to no scenario.
std::optional<Frame> start(clResult& result, CropPlan& cp, clCropRotation* altScen, int titleText)
{
    cp.clear();
    cp.setTitle(DataClassText(titleText));
    if (!result.parent)
        return std::nullopt;
    Frame f = frameOf(result, altScen);
    cp.SetXRange(f.xMin, f.xMax);
    return f;
}

// Starts a nitrogen chart whose value axis runs from 0 to the largest weekly value of the scenarios
// drawn, as `largestOf` reads it from their weeks; none when the result belongs to no scenario.
std::optional<Frame> startFromZero(clResult& result, CropPlan& cp, clCropRotation* altScen, int titleText,
                                   double (*largestOf)(const Nav&))
{
    auto f = start(result, cp, altScen, titleText);
    if (!f)
        return std::nullopt;
    double largest = 0;
    for (const Drawn& s : f->scenarios)
        largest = std::max(largest, largestOf(*s.result->Nav()));
    double min = 0;
    cp.SetYRange(min, largest, nitrogenStep(largest), true);
    return f;
}

bool hasGreenManures(ClCulture& c)
{
    return c.hasGreenManurings() && c.GreenManurings()->Count() > 0;
}

} // namespace

double nitrogenStep(double range)
{
    static constexpr StepRow rows[] = {{2000, 500}, {1000, 250}, {400, 100}, {200, 50}, {100, 25}};
    return stepFor(range, rows, 10);
}

double organicStep(double range)
{
    static constexpr StepRow rows[] = {{500, 5000}, {50, 25}, {25, 10},   {15, 5},    {5, 2},
                                       {2, 1},      {1, 0.2}, {0.5, 0.1}, {0.1, 0.05}};
    return stepFor(range, rows, 0.01);
}

void DrawNAv(clResult& result, CropPlan& cp, clCropRotation* altScen)
{
    const auto frame = startFromZero(result, cp, altScen, 53,
                                     [](const Nav& nav) { return std::max(nav.MaxAv(), nav.MaxUptake()); });
    if (!frame)
        return;
    const Frame& f = *frame;

    // The comparison first, so that this result's lines lie on top.
    for (auto s = f.scenarios.rbegin(); s != f.scenarios.rend(); ++s) {
        // The crops as the engine received them: grass split into its cutting periods.
        const auto crops = s->rot->Cultures()->Clone(true);
        const std::int32_t firstYear = s->rot->startyear();
        // A period runs from its start week to its harvest week, a week later when something is
        // harvested in its sowing week.
        const auto period = [&](const ClCulture& c, std::int32_t start) {
            if (crops->IsCropHarvestedInWeek(c.absSowWeek()))
                ++start;
            const std::int32_t end = 52 * (c.harvestyear() - firstYear) + c.harvestWeek();
            const Rows rows = rowsOf(*s, f, start, end);
            if (rows.weeks.empty())
                return;
            cp.SetLine(rows.dates, rows.values([](const clNAv& w) { return w.Uptake; }),
                       availabilityColors[s->r - 1], solid, 2);
            cp.SetLine(rows.dates, rows.values([](const clNAv& w) { return w.Avail; }),
                       availabilityColors[s->r + 1], dashDot, 2);
        };
        for (const auto& c : *crops) {
            period(*c, 52 * (c->SowYear() - firstYear) + c->sowWeek());
            if (c->hasGreenManurings())
                for (const auto& g : *c->GreenManurings())
                    period(*g, 52 * (g->SowYear() - firstYear) + g->sowWeek() + 1);
        }
        const std::string prefix = legendPrefix(f, s->r);
        cp.SetLegend(std::int16_t(2 * s->r - 2), prefix + DataClassText(54), availabilityColors[s->r + 1], 2);
        cp.SetLegend(std::int16_t(2 * s->r - 1), prefix + DataClassText(55), availabilityColors[s->r - 1], 2);
    }
}

void DrawNmin(clResult& result, CropPlan& cp, clCropRotation* altScen)
{
    const auto frame = startFromZero(result, cp, altScen, 118, [](const Nav& nav) { return nav.MaxNmin(); });
    if (!frame)
        return;
    const Frame& f = *frame;

    for (auto s = f.scenarios.rbegin(); s != f.scenarios.rend(); ++s) {
        const std::int32_t weeks = 52 * (s->rot->endYear() - s->rot->startyear() + 1);
        const Rows rows = rowsOf(*s, f, 1, weeks);
        if (!rows.weeks.empty()) {
            cp.SetLine(rows.dates, rows.values([](const clNAv& w) { return w.NminLower; }),
                       nminLineColors[s->r - 1], solid, 1);
            cp.SetLine(rows.dates, rows.values([](const clNAv& w) { return w.NminUpper; }),
                       nminLineColors[s->r + 1], solid, 3);
        }
        // Lower layer as a triangle, upper layer as a dot.
        for (const auto& m : *s->rot->NminMeasurements()) {
            const platform::OleDate d = weekDate(m->week, m->year, *s);
            if (m->val2 != MissingValue)
                cp.SetNminMeas(d, nminMarkerColors[s->r - 1], m->val2, 2);
            if (m->val1 != MissingValue)
                cp.SetNminMeas(d, nminMarkerColors[s->r + 1], m->val1, 1);
        }
        const std::string prefix = legendPrefix(f, s->r);
        cp.SetLegend(std::int16_t(2 * s->r - 2), prefix + DataClassText(119), nminLineColors[s->r + 1], 3);
        cp.SetLegend(std::int16_t(2 * s->r - 1), prefix + DataClassText(120), nminLineColors[s->r - 1], 1);
    }
}

void DrawNLeach(clResult& result, CropPlan& cp, clCropRotation* altScen)
{
    static constexpr ChartColor colors[] = {blue, cyan};
    const auto frame = start(result, cp, altScen, 56);
    if (!frame)
        return;
    const Frame& f = *frame;
    double max = 0;
    double min = 0;
    for (const Drawn& s : f.scenarios) {
        max = std::max(max, s.result->Nav()->Maxleach());
        min = std::min(min, s.result->Nav()->Minleach());
    }
    cp.SetYRange(min, max, nitrogenStep(max - min), true);

    for (auto s = f.scenarios.rbegin(); s != f.scenarios.rend(); ++s) {
        const ChartColor color = colors[s->r - 1];
        const clCultures& list = *s->rot->Cultures();
        const std::int32_t n = list.Count();
        // Leaching restarts with every period: one line per period, from the week after its
        // sowing to the week before its end.
        const auto periodLine = [&](std::int32_t from, std::int32_t to) {
            if (from >= to)
                return;
            const Rows rows = rowsOf(*s, f, from, to);
            if (!rows.weeks.empty())
                cp.SetLine(rows.dates, rows.values([](const clNAv& w) { return w.Leach; }), color, solid, 2);
        };
        if (n >= 1) {
            const std::int32_t firstWeek = 52 * list.Item(1)->SowYear();
            const auto rowAfter = [&](std::int32_t absWeek) { return absWeek - firstWeek + 1; };
            const auto rowBefore = [&](std::int32_t absWeek) { return absWeek - firstWeek - 1; };
            // The last period runs on to week 51 of its harvest year.
            const auto toWeek51 = [](std::int32_t row) { return row + 52 - row % 52 - 1; };

            // The weeks of the first year before the first sowing.
            const std::int32_t leadIn = list.Item(1)->sowWeek() - 1;
            if (leadIn > 1)
                periodLine(1, leadIn);
            for (std::int32_t k = 1; k <= n; ++k) {
                ClCulture& c = *list.Item(k);
                const std::int32_t nextStart = k < n ? list.Item(k + 1)->AbsStartWeek() : 0;
                const std::int32_t m = hasGreenManures(c) ? c.GreenManurings()->Count() : 0;
                // The crop ends where the first green manure sown in or after its harvest week
                // starts (a week sooner when sown in that week), else where the next culture starts.
                std::int32_t end = k < n ? nextStart : c.AbsHArvWeek();
                for (std::int32_t j = m; j >= 1; --j) {
                    const ClCulture& g = *c.GreenManurings()->Item(j);
                    if (g.absSowWeek() > c.AbsHArvWeek())
                        end = g.absSowWeek();
                    else if (g.absSowWeek() == c.AbsHArvWeek())
                        end = g.absSowWeek() - 1;
                }
                std::int32_t b = rowBefore(end);
                if (k == n && m == 0)
                    b = toWeek51(b);
                periodLine(rowAfter(c.absSowWeek()), b);

                // A green manure ends where a later one sown after its harvest starts.
                for (std::int32_t j = 1; j <= m; ++j) {
                    const ClCulture& g = *c.GreenManurings()->Item(j);
                    std::int32_t gEnd = k < n ? nextStart : g.AbsHArvWeek();
                    for (std::int32_t h = m; h > j; --h) {
                        const ClCulture& later = *c.GreenManurings()->Item(h);
                        if (later.absSowWeek() > g.AbsHArvWeek())
                            gEnd = later.absSowWeek();
                    }
                    std::int32_t gb = rowBefore(gEnd);
                    if (j == m && k == n)
                        gb = toWeek51(gb);
                    periodLine(rowAfter(g.absSowWeek()), gb);
                }
            }
        }
        if (f.comparison())
            cp.SetLegend(std::int16_t(s->r - 1), DataClassText(57) + " " + std::to_string(s->r), color, 2);
    }
}

void DrawOrganic(clResult& result, CropPlan& cp, clCropRotation* altScen)
{
    static constexpr ChartColor colors[] = {blue, green};
    const auto frame = start(result, cp, altScen, 58);
    if (!frame)
        return;
    const Frame& f = *frame;

    // The trend of a scenario: from the soil's content to that content plus the run's change of
    // organic matter in the top layer (kg/ha over thickness [cm] x 1.4 x 1000, in percent).
    struct Trend {
        double start = 0;
        double end = 0;
        bool known = true;
        bool line = false; // no line for a top layer without thickness
    };
    std::vector<Trend> trends;
    for (const Drawn& s : f.scenarios) {
        Trend t;
        t.start = s.rot->SoilOrgContent;
        // A field whose content was left empty beside its measurements has no trend to start from.
        t.known = t.start != MissingValue;
        if (t.known && s.rot->SoilUpperThickness > 0) {
            t.end =
                t.start + (s.result->OMeind - s.result->OMbegin) / (s.rot->SoilUpperThickness * 1.4 * 1000);
            t.line = true;
        }
        trends.push_back(t);
    }

    double max = -std::numeric_limits<double>::infinity();
    double min = std::numeric_limits<double>::infinity();
    const auto widen = [&](double v) {
        max = std::max(max, v);
        min = std::min(min, v);
    };
    for (std::size_t i = 0; i < f.scenarios.size(); ++i) {
        if (trends[i].known)
            widen(trends[i].start);
        if (trends[i].line)
            widen(trends[i].end);
        for (const auto& m : *f.scenarios[i].rot->OrgMeasurements())
            if (m->val1 != MissingValue)
                widen(m->val1);
    }
    if (min > max)
        min = max = 0;
    min -= 0.2;
    max += 0.2;
    cp.SetYRange(min, max, organicStep(max - min), true);

    for (std::size_t i = 0; i < f.scenarios.size(); ++i) {
        const Drawn& s = f.scenarios[i];
        const ChartColor color = colors[s.r - 1];
        if (trends[i].line)
            cp.SetLine({weekDate(s.rot->startweek(), s.rot->startyear(), s),
                        weekDate(s.rot->EndWeek(), s.rot->endYear(), s)},
                       {trends[i].start, trends[i].end}, color, solid, 2);
        for (const auto& m : *s.rot->OrgMeasurements())
            if (m->val1 != MissingValue)
                cp.SetNminMeas(weekDate(m->week, m->year, s), color, m->val1, 1);
    }
    if (f.comparison()) {
        const std::string text = DataClassText(59);
        cp.SetLegend(0, text + " 1", colors[0], 2);
        cp.SetLegend(1, text + " 2", colors[1], 2);
    }
}

} // namespace resultcharts
