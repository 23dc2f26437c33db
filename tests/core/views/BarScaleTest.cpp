// BarScaleTest.cpp --- the double bar chart's value axis for a largest value, and which segment the
// mouse is reported over.
#include "views/BarScale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const BarScale& s, std::ostream* os)
{
    *os << "step " << s.step << ", " << s.steps << " steps, up to " << s.axisMax;
}

TEST(BarScale, StepAndAxisMaximumForTheLargestValue)
{
    using K = BarChartKind;
    struct Case {
        K kind;
        double m;
        BarScale scale;
    };
    const Case cases[] = {
        {K::Mineral, 40, {10, 4, 40}},
        {K::Mineral, 130, {50, 3, 150}},
        {K::Mineral, 3000, {500, 6, 3000}}, // the bounds are strict
        {K::Mineral, 3000.5, {1000, 4, 4000}},
        {K::Mineral, 1000.3, {500, 3, 1500}},   // the remainder 0.3 counts
        {K::Mineral, 12000, {1000, 12, 12000}}, // no step of 5000 for nitrogen
        {K::Organic, 12000, {5000, 3, 15000}},
        {K::Organic, 3000.5, {1000, 3, 3000}}, // 3000.5 rounds to 3000
        {K::Organic, 1000.3, {500, 2, 1000}},
        {K::Organic, 999.6, {200, 5, 1000}}, // rounds up to 1000: the axis reaches the bar
        {K::Mineral, 0, {10, 1, 10}},        // a chart of zeros keeps one step
        {K::Organic, 0, {10, 1, 10}},
        {K::Mineral, NAN, {10, 1, 10}},
        {K::Mineral, 1e30, {1000, 1000, 1000000}}, // no million labels for a wild value
    };
    for (const Case& c : cases)
        EXPECT_EQ(barScale(c.kind, c.m), c.scale) << c.m;
}

// The table's axis where its labels, 13 pixels high, stand apart; elsewhere the first larger round
// step whose labels do. 135 pixels is a chart of the report (180 high), 178 one of the results
// window at its first size.
TEST(BarScale, LabelsKeepTheTablesStepWhereTheyStandApart)
{
    using K = BarChartKind;
    struct Case {
        K kind;
        double m;
        double pixels;
        BarScale scale;
    };
    const Case cases[] = {
        {K::Mineral, 40, 135, {10, 4, 40}},
        {K::Mineral, 2210, 135, {500, 5, 2500}},
        {K::Mineral, 9000, 135, {1000, 9, 9000}},   // 15 pixels a step
        {K::Mineral, 10000, 135, {2000, 5, 10000}}, // 13.5 pixels a step would not do
        {K::Mineral, 43500, 135, {5000, 9, 45000}},
        {K::Organic, 12000, 135, {5000, 3, 15000}},
        {K::Organic, 100000, 135, {10000, 10, 100000}}, // 13.5 pixels drawn as 14
        {K::Organic, 145000, 178, {20000, 8, 160000}},
        // A tall chart keeps the table's step where its many labels fit; a larger step gives a
        // handful of labels, not the 22 that would fit.
        {K::Organic, 145000, 500, {5000, 29, 145000}},
        {K::Mineral, 43500, 500, {5000, 9, 45000}},
        {K::Mineral, 0, 135, {10, 1, 10}},
        {K::Organic, NAN, 135, {10, 1, 10}},
        {K::Mineral, 40, 10, {50, 1, 50}}, // no room for two labels: a single step
    };
    for (const Case& c : cases) {
        const BarScale s = readableBarScale(c.kind, c.m, c.pixels, 13);
        EXPECT_EQ(s, c.scale) << c.m << " in " << c.pixels;
        if (s.steps > 1) {
            EXPECT_GE(c.pixels / s.steps, 13.5) << c.m << " in " << c.pixels;
        }
    }

    // A wild value still gets an axis that reaches it, with labels apart.
    const BarScale wild = readableBarScale(K::Mineral, 1e30, 135, 13);
    EXPECT_GE(wild.axisMax, 1e30 * (1 - 1e-6)); // counted in single precision
    EXPECT_LE(wild.steps, 9);
}

// The organic-matter chart's tag, 14 pixels high, stands with its top 21 pixels above its bar. Where
// that top would reach the top grid line the axis takes a step more, more where one is not enough,
// or a larger round step where more would crowd the labels; elsewhere the axis is readableBarScale's.
// 134 pixels is a chart of the report (180 high).
TEST(BarScale, TheTagAboveTheTallestBarStandsBelowTheTopGridLine)
{
    struct Case {
        const char* what;
        double m, tallest, pixels;
        BarScale scale;
    };
    const Case cases[] = {
        {"the bar reaches the top", 2500, 2500, 134, {500, 6, 3000}},
        {"the tag would stand on the top grid line", 2500, 2300, 134, {500, 6, 3000}},
        {"room enough", 2500, 1900, 134, {500, 5, 2500}},
        {"the host's maximum leaves room", 3000, 2000, 134, {500, 6, 3000}},
        {"one step more is not enough", 6000, 6000, 134, {1000, 8, 8000}},
        {"more steps would crowd the labels", 9000, 9000, 134, {2000, 6, 12000}},
        {"a tall chart", 2500, 2500, 400, {500, 6, 3000}},
        {"a chart of zeros", 0, 0, 134, {10, 1, 10}},
        {"a value that is not finite counts as 0", NAN, NAN, 134, {10, 1, 10}},
        {"no room for a tag at all", 2500, 2500, 18, {2500, 1, 2500}},
    };
    for (const Case& c : cases) {
        const BarScale s = taggedBarScale(c.m, c.pixels, 13, c.tallest, 14);
        EXPECT_EQ(s, c.scale) << c.what;
        if (c.pixels > 21 && s.steps > 1) {
            // The tag's top as the chart draws it, in whole pixels below the top grid line, and the
            // labels apart.
            const double perStep = std::nearbyint(c.pixels / s.steps);
            EXPECT_GT(std::nearbyint((s.steps - c.tallest / s.step) * perStep - 21), 0) << c.what;
            EXPECT_GE(perStep, 14) << c.what;
        }
    }
    // Where the tag stands apart, the axis is the one the labels alone give.
    for (double m = 0; m <= 20000; m += 137)
        for (const double pixels : {134.0, 178.0}) {
            const BarScale readable = readableBarScale(BarChartKind::Organic, m, pixels, 13);
            const BarScale tagged = taggedBarScale(m, pixels, 13, m, 14);
            if (std::nearbyint(
                    (readable.steps - m / readable.step) * std::nearbyint(pixels / readable.steps) - 21) >
                0) {
                EXPECT_EQ(tagged, readable) << m << " in " << pixels;
            }
            EXPECT_GE(tagged.axisMax, readable.axisMax) << m << " in " << pixels;
        }
}

// Two segments side by side sharing the edge x = 20, and a flat one of a zero value.
TEST(BarScale, HoverReportsTheSegmentUnderTheMouseOncePerChange)
{
    BarHover hover;
    hover.add({10, 50, 100, 20, "mest"});
    hover.add({20, 30, 100, 30, "gewasresten"});
    hover.add({30, 100, 100, 40, "groenbemesters"}); // value 0: never hit
    hover.add({40, 110, 100, 50, "negatief"});       // drawn downwards: never hit
    struct Step {
        int x, y;
        std::vector<std::string> reports;
    };
    const Step steps[] = {
        {15, 60, {"mest"}},
        {16, 70, {}},              // within the same segment
        {25, 60, {"gewasresten"}}, // onto the next one
        {20, 60, {""}},            // the shared edge belongs to neither
        {35, 100, {}},             // the zero bar
        {45, 105, {}},
        {15, 50, {}}, // the top edge
        {15, 51, {"mest"}},
    };
    for (const Step& s : steps)
        EXPECT_EQ(hover.move(s.x, s.y), s.reports) << s.x << "," << s.y;
    EXPECT_EQ(hover.leave(), std::vector<std::string>{""});
    EXPECT_TRUE(hover.leave().empty());
    // Clearing keeps the text last reported: the same text after a redraw is not reported again.
    hover.move(15, 60);
    hover.clear();
    hover.add({10, 50, 100, 20, "mest"});
    EXPECT_TRUE(hover.move(15, 60).empty());
}
