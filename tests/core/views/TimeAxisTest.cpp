// TimeAxisTest.cpp --- the time-axis chart's arithmetic: axes, item places and hover.
#include "views/TimeAxis.h"

#include "platform/OleDate.h"
#include "platform/VbNumbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

using platform::dateSerial;

void PrintTo(const TextSpan& s, std::ostream* os)
{
    *os << "[" << s.left << ", " << s.right << ")";
}

namespace {

// The plan of the main window: 760 x 153 pixels, 2004 to 2009.
TimeAxis plan()
{
    TimeAxis a;
    a.setXRange(2004, 2009, 760, 153);
    return a;
}

} // namespace

TEST(TimeAxis, YearAxisDividesEvenlyAndPlacesDates)
{
    const TimeAxis a = plan();
    EXPECT_EQ(a.zeroY, 105);
    EXPECT_EQ(a.chartRight, 740); // 745 less the remainder 5 of 701 by 6 years
    EXPECT_EQ(a.pxPerYear, 116);

    struct Case {
        const char* what;
        std::int32_t first, last;
        platform::OleDate date;
        std::int32_t x;
    };
    const Case cases[] = {
        {"1 April 2005", 2004, 2009, dateSerial(2005, 4, 1), 189},
        {"15 August 2005", 2004, 2009, dateSerial(2005, 8, 15), 232},
        {"31 December of a leap year runs into the next year", 2004, 2009, dateSerial(2008, 12, 31), 624},
        {"31 December of a leap year in the last year is cut", 2007, 2008, dateSerial(2008, 12, 31), 744},
        {"a date in 1903 is relative year 3", 1, 6, dateSerial(1903, 4, 1), 44 + 2 * 116 + 29},
        {"a year after the axis", 2004, 2009, dateSerial(2010, 1, 4), 0},
        {"a year before the axis", 2004, 2009, dateSerial(2003, 12, 31), 0},
    };
    for (const Case& c : cases) {
        TimeAxis t;
        t.setXRange(c.first, c.last, 760, 153);
        EXPECT_EQ(t.dateToX(c.date), c.x) << c.what;
    }
}

TEST(TimeAxis, XRangeWithoutYears)
{
    TimeAxis a;
    EXPECT_EQ(a.setXRange(2009, 2004, 760, 153), 0);
    EXPECT_EQ(a.dateToX(dateSerial(2006, 6, 1)), 0);
}

TEST(TimeAxis, CropBars)
{
    const TimeAxis a = plan();
    struct Case {
        const char* what;
        platform::OleDate start, harvest;
        double ratio;
        std::optional<HitRect> hit;
    };
    const Case cases[] = {
        {"a crop in 2005", dateSerial(2005, 4, 1), dateSerial(2005, 8, 15), TimeAxis::cropBarRatio,
         HitRect{189, 54, 105, 232, 7}},
        {"a green manure is half as high", dateSerial(2005, 4, 1), dateSerial(2005, 8, 15),
         TimeAxis::greenManureBarRatio, HitRect{189, 80, 105, 232, 7}},
        {"harvest after the last year ends at its 31 December", dateSerial(2009, 4, 1),
         dateSerial(2010, 8, 15), TimeAxis::cropBarRatio, HitRect{44 + 5 * 116 + 29, 54, 105, 740, 7}},
        {"harvest on the day of sowing", dateSerial(2005, 4, 1), dateSerial(2005, 4, 1),
         TimeAxis::cropBarRatio, std::nullopt},
        {"sown after the last year", dateSerial(2010, 4, 1), dateSerial(2010, 8, 15), TimeAxis::cropBarRatio,
         std::nullopt},
        {"sown before the first year", dateSerial(2003, 9, 1), dateSerial(2004, 8, 15),
         TimeAxis::cropBarRatio, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto bar = a.bar(c.start, c.harvest, 17, c.ratio);
        ASSERT_EQ(bar.has_value(), c.hit.has_value()) << c.what;
        if (bar) {
            EXPECT_EQ(bar->hit(7), *c.hit) << c.what;
        }
    }
}

TEST(TimeAxis, MarksOfFertilizationsIrrigationsNotesAndMeasurements)
{
    TimeAxis a = plan();
    const platform::OleDate d = dateSerial(2005, 4, 1); // x 189

    const auto arrow = a.arrow(d, 17);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->w, 20);
    EXPECT_EQ(arrow->hw, 10);
    EXPECT_EQ(arrow->c, 22);
    EXPECT_EQ(arrow->hit(3), (HitRect{179, 5, 42, 199, 3}));

    const auto dot = a.irrigationDot(d, 17);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->y, 39); // 0.9 label heights above the crop bars' top 54

    const auto note = a.noteMark(d);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->y, 117); // just under the year ticks

    const platform::OleDate outside = dateSerial(2010, 4, 1);
    EXPECT_FALSE(a.arrow(outside, 17));
    EXPECT_FALSE(a.irrigationDot(outside, 17));
    EXPECT_FALSE(a.noteMark(outside));
    // Nor a date beyond the calendar, such as a hand-edited year gives.
    for (const platform::OleDate beyond : {platform::minOleDate - 1, platform::maxOleDate + 1}) {
        EXPECT_FALSE(a.arrow(beyond, 17));
        EXPECT_FALSE(a.irrigationDot(beyond, 17));
        EXPECT_FALSE(a.noteMark(beyond));
    }

    double min = 0;
    a.setYRange(min, 100, 20, 153, 47);
    ASSERT_TRUE(a.measurement(d, 0));
    EXPECT_EQ(a.measurement(d, 0)->y, 105);
    EXPECT_EQ(a.measurement(d, 50)->y, 105 - 29); // 58 pixels per 100
    EXPECT_FALSE(a.measurement(d, TimeAxis::missingValue));
    EXPECT_FALSE(a.measurement(outside, 50));
}

TEST(TimeAxis, ValueAxisStartsAtAMultipleOfTheStepAndCoversTheRange)
{
    struct Case {
        double min, max, step;
        double first;
        std::int32_t steps;
        const char* top; // label of the highest tick
    };
    const Case cases[] = {
        {-7, 23, 5, -10, 7, "25"},
        {3, 20, 5, 0, 4, "20"}, // remainder 2 below half a step: one more
        {4, 21, 5, 0, 4, "20"}, // 21 lies above the axis
        {1.234, 1.6, 0.05, 1.2, 8, "1.6"},
        {0, 37.5, 10, 0, 4, "40"},
        {1.8, 2.4, 0.1, 1.8, 7, "2.5"}, // the single-precision remainder of 0.6 by 0.1 is just above 0
        {0.7, 2, 0.5, 0.5, 3, "2"},
        {5, 5, 1, 5, 1, "6"}, // max = min still has a step
        {0, 0, 0.5, 0, 1, "0.5"},
    };
    for (const Case& c : cases) {
        TimeAxis a;
        double min = c.min;
        const ValueAxis v = a.setYRange(min, c.max, c.step, 153, 47);
        const std::string what = std::to_string(c.min) + ".." + std::to_string(c.max);
        EXPECT_NEAR(min, c.first, 1e-12) << what;
        EXPECT_EQ(v.steps, c.steps) << what;
        EXPECT_EQ(platform::localeText(v.tickValue(v.steps), 15), c.top) << what;
        EXPECT_EQ(v.tickY(0), 105) << what;
        EXPECT_EQ(v.tickY(v.steps), 47) << what;
        EXPECT_TRUE(std::isfinite(a.pxPerUnit)) << what;
    }
}

TEST(TimeAxis, ValueAxisMovesZeroToTheValueZero)
{
    TimeAxis a;
    double min = -7;
    const ValueAxis v = a.setYRange(min, 23, 5, 153, 47);
    EXPECT_DOUBLE_EQ(a.pxPerUnit, 58.0 / 35);
    EXPECT_EQ(a.zeroY, 105 - 17); // 10 units above the bottom: round(16.57)
    EXPECT_EQ(v.tickY(2), 88);
    EXPECT_EQ(a.valueToY(-10), 88 + 10 * 58.0 / 35);
}

TEST(TimeAxis, ValueAxisRefusesAStepThatIsNotPositive)
{
    for (double step : {0.0, -5.0, std::nan("")}) {
        TimeAxis a;
        a.setXRange(2004, 2009, 760, 153);
        double min = -3;
        EXPECT_EQ(a.setYRange(min, 10, step, 153, 47).steps, 0);
        EXPECT_EQ(min, -3);
        EXPECT_EQ(a.zeroY, 105);
    }
}

// Values far below 0, as a damaged results file may hold: the axis still ends, at most its
// thousand steps.
TEST(TimeAxis, ValueAxisOfHugeNegativeValuesEnds)
{
    for (const auto& [value, step] : {std::pair{-2.1e18, 25.0}, std::pair{-7.3e19, 500.0}}) {
        TimeAxis a;
        double min = double(float(value));
        const ValueAxis v = a.setYRange(min, 100, step, 153, 47);
        EXPECT_LE(min, 0) << value;
        EXPECT_GE(v.steps, 1) << value;
        EXPECT_LE(v.steps, 1000) << value;
    }
}

TEST(TimeAxis, RoundStepsAfterAStep)
{
    // A step a hair above a round number counts as that number; after a step that is not round
    // itself comes the next round one.
    const std::pair<double, double> cases[] = {
        {10, 20},    {20, 25},     {25, 50}, {50, 100},     {500, 1000},
        {0.2, 0.25}, {0.01, 0.02}, {2.5, 5}, {5000, 10000}, {0.30000000000000004, 0.5},
        {300, 500},
    };
    for (const auto& [step, next] : cases)
        EXPECT_DOUBLE_EQ(nextRoundStep(step), next) << step;
}

// The chart's own step stays where its labels, 13 pixels high, stand apart; elsewhere the first
// larger round step whose labels do. Bottom 227, top 47 is a value chart of the report (600 x 275);
// bottom 177 the results window's at its first size.
TEST(TimeAxis, ValueLabelsKeepTheChartsStepWhereTheyStandApart)
{
    struct Case {
        const char* what;
        double min, max, step;
        std::int32_t bottom;
        double readable;
    };
    const Case cases[] = {
        {"one step", 0, 10, 10, 227, 10},
        {"mineral N of a field", 0, 350, 50, 227, 50},
        {"ten labels 18 pixels apart", 0, 5000, 500, 227, 500},
        {"leaching with values below 0", -2000, 700, 500, 227, 500},
        {"organic matter in tenths", 3.2, 5.2, 0.2, 227, 0.2},
        {"an extreme uptake", 0, 43500, 500, 227, 5000},
        {"one hundred thousand", 0, 100000, 500, 227, 10000},
        {"far below and above 0", -100000, 60000, 500, 227, 20000},
        {"max = min", 5, 5, 10, 227, 10},
        {"all zero", 0, 0, 10, 227, 10},
        {"mineral N of a field, results window", 0, 350, 50, 177, 50},
        // 13 pixels a step: every other label top is rounded a pixel up, into its neighbour.
        {"ten labels 13 pixels apart", 0, 5000, 500, 177, 1000},
        {"organic matter in tenths, results window", 3.2, 5.2, 0.2, 177, 0.25},
        {"an extreme uptake, results window", 0, 43500, 500, 177, 5000},
        {"no room at all keeps a single step", 0, 350, 50, 40, 500},
        // A tall chart keeps the table's step where its many labels fit; a larger step gives a
        // handful of labels, not the 22 that would fit.
        {"the table's step on a tall chart", 0, 9000, 500, 600, 500},
        {"an extreme uptake on a tall chart", 0, 43500, 500, 600, 5000},
    };
    for (const Case& c : cases) {
        const ReadableAxis r = readableAxis(c.min, c.max, c.step, c.bottom, 47, 13);
        EXPECT_DOUBLE_EQ(r.step, c.readable) << c.what;
        if (r.step == c.step) {
            EXPECT_EQ(r.min, c.min) << c.what;
        }
        // The labels of the axis drawn with that step do not overlap, and a larger step still
        // reaches max.
        TimeAxis a;
        double min = r.min;
        const ValueAxis v = a.setYRange(min, c.max, r.step, c.bottom + 48, 47);
        for (std::int32_t i = 0; i < v.steps && c.bottom > 47; ++i)
            EXPECT_GE(valueLabelTop(v.tickY(i), 13) - valueLabelTop(v.tickY(i + 1), 13), 13)
                << c.what << " " << i;
        if (r.step != c.step) {
            EXPECT_GE(v.tickValue(v.steps), c.max - 1e-9) << c.what;
        }
        EXPECT_LE(min, c.min) << c.what;
    }
}

TEST(TimeAxis, ValueAxisMovesRightOnlyForLabelsWiderThanItsRoom)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 44}, {25, 44}, {32, 44}, {33, 45}, {40, 52}};
    for (const auto& [width, left] : cases)
        EXPECT_EQ(valueAxisLeft(width), left) << width;

    // The chart area, and with it the year axis, starts there.
    TimeAxis a;
    a.valueLabelWidth = 40;
    a.setXRange(2004, 2009, 760, 153);
    EXPECT_EQ(a.chartLeft, 52);
    EXPECT_EQ(a.pxPerYear, (745 - 52) / 6);
    EXPECT_EQ(a.dateToX(dateSerial(2004, 1, 1)), 52);
}

// Letters 7 pixels wide over arrows at the given x: one a week apart on the main window's plan (116
// pixels a year) stands 2 pixels right of the one before.
TEST(TimeAxis, FertilizationLettersStandBesideEachOther)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> arrows;
        std::int32_t drawingWidth;
        std::vector<TextSpan> letters;
    };
    const Case cases[] = {
        {"alone: centred over its arrow", {100}, 760, {{97, 104}}},
        {"far enough apart: each over its arrow", {100, 109}, 760, {{97, 104}, {106, 113}}},
        {"a week apart", {100, 102}, 760, {{97, 104}, {106, 113}}},
        {"two weeks apart", {100, 104}, 760, {{97, 104}, {106, 113}}},
        {"on the same day, three of them", {100, 100, 100}, 760, {{97, 104}, {106, 113}, {115, 122}}},
        {"beside the first, before the second", {100, 120, 108}, 760, {{97, 104}, {117, 124}, {106, 113}}},
        {"running into the second: beyond it", {100, 120, 112}, 760, {{97, 104}, {117, 124}, {126, 133}}},
        {"at the right edge: to the left", {750, 752}, 757, {{747, 754}, {738, 745}}},
        {"no room on either side: to the right", {3, 5}, 12, {{0, 7}, {9, 16}}},
    };
    for (const Case& c : cases) {
        std::vector<TextSpan> placed;
        for (std::int32_t x : c.arrows)
            placed.push_back(letterSpan(x, 7, placed, c.drawingWidth));
        EXPECT_EQ(placed, c.letters) << c.what;
    }
}

TEST(TimeAxis, LegendAtTheTopRight)
{
    const LegendPlace l = TimeAxis::legend(600);
    EXPECT_EQ(l.boxLeft, 298);
    EXPECT_EQ(l.boxLeft + LegendPlace::boxWidth, 595);
    EXPECT_EQ(l.lineX1(0), 303);
    EXPECT_EQ(l.lineX2(0), 318);
    EXPECT_EQ(l.textLeft(0), 323);
    EXPECT_EQ(l.lineX1(2), 451.5);
    EXPECT_EQ(l.lineX2(3), 466.5);
    EXPECT_EQ(l.textLeft(3), 471.5);
    EXPECT_EQ(l.lineY(1), 32);
    EXPECT_EQ(l.textTop(2), 8);
}

TEST(TimeAxis, ChartRoundingIsHalfToEven)
{
    EXPECT_EQ(chartRound(2.5), 2);
    EXPECT_EQ(chartRound(3.5), 4);
    EXPECT_EQ(chartRound(-2.5), -2);
    EXPECT_EQ(chartRound(38.7), 39);
    EXPECT_EQ(chartRound(1e30), 2147483647);
    EXPECT_EQ(chartRound(std::nan("")), 0);
}

TEST(PlanHover, ReportsOnlyWhenTheItemUnderTheMouseChanges)
{
    PlanHover h;
    h.add({10, 10, 50, 100, 2});   // crop 2
    h.add({30, 30, 50, 60, 2001}); // its green manure, drawn later
    struct Step {
        const char* what;
        int x, y; // x -1: the mouse leaves the chart
        std::optional<std::int64_t> report;
    };
    const Step steps[] = {
        {"enter the crop", 20, 20, 2},
        {"within the crop", 25, 25, std::nullopt},
        {"onto the green manure drawn over it", 40, 40, 2001},
        {"within the green manure", 45, 45, std::nullopt},
        {"on the green manure's left edge: the crop", 30, 40, 2},
        {"on the crop's edge: off every item", 10, 20, 0},
        {"off again", 5, 5, std::nullopt},
        {"leaving when off every item", -1, 0, std::nullopt},
        {"back on the crop", 20, 20, 2},
        {"leaving the chart", -1, 0, 0},
        {"leaving once more", -1, 0, std::nullopt},
        {"the crop again after leaving", 20, 20, 2},
    };
    for (const Step& s : steps)
        EXPECT_EQ(s.x < 0 ? h.leave() : h.move(s.x, s.y), s.report) << s.what;

    // A redraw keeps the last report: the same item raises nothing until the mouse has left it.
    h.clear();
    EXPECT_TRUE(h.rects().empty());
    h.add({10, 10, 50, 100, 2});
    EXPECT_EQ(h.move(21, 21), std::nullopt);
    EXPECT_EQ(h.move(200, 200), 0);
}

TEST(PlanHover, ALabelReportsItsItemWhateverWasDrawnOverIt)
{
    PlanHover h;
    h.add({90, 5, 42, 110, 10});      // fertilization 1's arrow
    h.addLabel({97, 5, 22, 104, 10}); // and its letter
    h.add({90, 5, 42, 110, 20});      // fertilization 2's arrow on the same day
    h.addLabel({106, 5, 22, 113, 20});
    EXPECT_EQ(h.move(100, 12), 10);           // over the first letter
    EXPECT_EQ(h.move(108, 12), 20);           // over the second
    EXPECT_EQ(h.move(100, 30), std::nullopt); // over both arrows: the one drawn last, the same
    h.clear();
    EXPECT_EQ(h.move(100, 12), 0);
}

TEST(PlanHover, AnItemWithIdZeroReadsAsNoItem)
{
    PlanHover h;
    h.add({0, 0, 10, 10, 0});
    EXPECT_EQ(h.move(5, 5), 0); // first report
    EXPECT_EQ(h.move(20, 20), std::nullopt);
}
