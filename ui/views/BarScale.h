// BarScale.h --- the arithmetic of the double bar chart: the value axis of a chart for its largest
// value, and which bar segment the mouse is over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The two charts: nitrogen mineralised per source, and organic-matter supply and decay.
enum class BarChartKind { Mineral, Organic };

// The value axis of a bar chart: steps x step from 0 to axisMax.
struct BarScale {
    double step = 10;
    std::int32_t steps = 1;
    double axisMax = 10;
    bool operator==(const BarScale&) const = default;
};

// The axis for a largest value m. The step is that of the first bound m exceeds (strictly):
//   m above         10000  3000  1000  400  200  100  50  otherwise
//   nitrogen         1000  1000   500  200  100   50  25  10
//   organic matter   5000  1000   500  200  100   50  25  10
// and the steps are m / step rounded up: for the nitrogen chart with the remainder taken in single
// precision (1000.3 by 500 gives 3 steps), for the organic-matter chart after rounding m to a whole
// number, a half to even (1000.3 gives 2, 3000.5 gives 3 of 1000). Always at least one step, so
// that a chart of zeros has an axis; a value that is not finite counts as 0.
BarScale barScale(BarChartKind kind, double m);

// The axis for a largest value m on a chart whose steps share `pixels` (from the top tick to the
// baseline), so that its labels, labelHeight pixels high and centred on their ticks, never overlap:
// barScale's where they do not, else the first larger round step (2, 2.5, 5 or 10 times a power of
// ten, as nextRoundStep gives it) where they do not and that makes at most largerStepMaxSteps
// steps, counted as barScale counts them. The organic-matter chart draws its steps in whole pixels
// and is judged in them. An axis without room even for two labels keeps a single step.
BarScale readableBarScale(BarChartKind kind, double m, double pixels, std::int32_t labelHeight);

// The axis of the organic-matter chart, whose stacked bars carry a tag tagHeight pixels high with its
// top 1.5 tag heights above the bar: readableBarScale's axis where the tag above the tallest bar (of
// the value `tallest`) stands below the top grid line, so that it never meets the scenario's caption
// above the chart; else that axis with one more step, or more where one is not enough, or, where more
// steps would make the labels overlap, the first larger round step that leaves room. A chart too low
// for any tag above its bars keeps readableBarScale's axis.
BarScale taggedBarScale(double m, double pixels, std::int32_t labelHeight, double tallest,
                        std::int32_t tagHeight);

// The hover area of a drawn segment in pixels: the box as drawn, rounded, with its text. A point on
// an edge lies outside, and a segment drawn downwards (top below bottom) contains no point.
struct SegmentArea {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    std::int32_t Right = 0;
    std::string TipText;

    bool contains(std::int32_t x, std::int32_t y) const
    {
        return x > Left && x < Right && y > Top && y < Bottom;
    }
    bool operator==(const SegmentArea&) const = default;
};

// The segments of a chart and the text last reported for the mouse. A report is due only when the
// segment under the mouse changes: its text, or an empty text when the mouse left every segment.
class BarHover {
public:
    // Forgets the areas; the text last reported stays.
    void clear() { areas_.clear(); }
    void add(SegmentArea area) { areas_.push_back(std::move(area)); }
    const std::vector<SegmentArea>& areas() const { return areas_; }

    // The texts to report for a move to (x, y), in order; none when nothing changed.
    std::vector<std::string> move(std::int32_t x, std::int32_t y);
    // The mouse left the chart: an empty text when a segment's text was reported last.
    std::vector<std::string> leave();

private:
    std::vector<SegmentArea> areas_;
    std::string hoverText_;
};
