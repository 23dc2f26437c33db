// TimeAxis.h --- the arithmetic of the time-axis chart: year and value axes in pixels, where each
// plan item, marker and legend entry goes, and which item the mouse is over.
#pragma once

#include "platform/OleDate.h"

#include <cstdint>
#include <optional>
#include <vector>

// The chart's one rounding: to the nearest whole number, a half to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Values beyond the 32-bit range are clamped; NaN gives 0.
std::int32_t chartRound(double value);

// The year a date stands for on the axis: its calendar year, or for a year before 1980 the
// relative year (1903 -> 3).
std::int32_t chartYear(platform::OleDate date);

// A hover area in pixels; a point on its edge lies outside.
struct HitRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int64_t id = 0;

    bool contains(std::int32_t x, std::int32_t y) const
    {
        return left < x && x < right && top < y && y < bottom;
    }
    bool operator==(const HitRect&) const = default;
};

// The value axis as SetYRange lays it out: labels min, min + step, ..., min + steps x step from
// the bottom up.
struct ValueAxis {
    double min = 0;
    double step = 1;
    std::int32_t steps = 0;
    double pxPerStep = 0;
    std::int32_t bottom = 0; // y of the axis' bottom, the value min

    // y of tick i (0 at the bottom) and the value it is labelled with.
    std::int32_t tickY(std::int32_t i) const;
    double tickValue(std::int32_t i) const { return i * step + min; }
};

// The extent of a value axis from min to max in steps of step: its first value (min moved down to a
// multiple of the step) and its number of steps, at least 1 and at most 1000. A remainder of the
// range below half a step takes one step more, computed in single precision as the axis always was.
// No steps for a step that is not positive or values that are not finite.
struct ValueAxisSpan {
    double min = 0;
    std::int32_t steps = 0;
};
ValueAxisSpan valueAxisSpan(double min, double max, double step);

// The round step after `step`: the next larger of 1, 2, 2.5 and 5 times a power of ten (25 -> 50,
// 500 -> 1000, 0.2 -> 0.25).
double nextRoundStep(double step);

// The top of a value label `height` pixels high, centred on its tick at y.
inline std::int32_t valueLabelTop(std::int32_t y, std::int32_t height)
{
    return chartRound(y - height / 2.0);
}

// A step larger than a chart's own divides its axis into at most this many steps, about as many as
// a row of the charts' step tables gives: an axis is read by a handful of labels, not by dozens.
constexpr std::int32_t largerStepMaxSteps = 10;

// The first value and step a value axis from min to max is drawn with, its ticks from y `bottom` up
// to y `top`, so that its labels, labelHeight pixels high and centred on their ticks, never
// overlap: the chart's own min and step where they do not; else the first larger round step where
// they do not and that makes at most largerStepMaxSteps steps, with a min above 0 moved down to a
// multiple of it first, so that the axis still reaches max. An axis without room even for two
// labels keeps a single step.
struct ReadableAxis {
    double min = 0;
    double step = 1;
};
ReadableAxis readableAxis(double min, double max, double step, std::int32_t bottom, std::int32_t top,
                          std::int32_t labelHeight);

// x of the value axis when its widest label is labelWidth pixels wide: 44, or further right where
// the label, right of the tick and 2 pixels apart from it, would not show whole.
std::int32_t valueAxisLeft(std::int32_t labelWidth);

// Where a crop or green-manure bar goes: from (x1, top) to (x2, bottom).
struct BarPlace {
    std::int32_t x1 = 0;
    std::int32_t top = 0;
    std::int32_t x2 = 0;
    std::int32_t bottom = 0;
    HitRect hit(std::int64_t id) const { return {x1, top, bottom, x2, id}; }
};

// A fertilization arrow at x: the shaft from y c down to the tip at c + w, its head hw wide, the
// letter above c.
struct ArrowPlace {
    std::int32_t x = 0;
    std::int32_t w = 0;
    std::int32_t hw = 0;
    std::int32_t c = 0;
    std::int32_t labelHeight = 0;
    HitRect hit(std::int64_t id) const { return {x - hw, chartRound(c - labelHeight), c + w, x + hw, id}; }
};

// A text's extent along the x axis, in pixels: from left up to (not including) right.
struct TextSpan {
    std::int32_t left = 0;
    std::int32_t right = 0;
    bool operator==(const TextSpan&) const = default;
};

// Where a fertilization letter `width` pixels wide goes in the row of letters over the arrows:
// centred on its arrow at x, or where that would run into a letter placed before (`placed`), beside
// it, 2 pixels apart: to the right, or to the left when the right would leave the drawing
// `drawingWidth` wide.
TextSpan letterSpan(std::int32_t x, std::int32_t width, const std::vector<TextSpan>& placed,
                    std::int32_t drawingWidth);

// A point mark (irrigation dot, note triangle apex, measurement marker).
struct PointPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The legend box at the top right and its two columns of two entries.
struct LegendPlace {
    std::int32_t boxLeft = 0;
    // Entry `index` (0 to 3): its line sample from lineX1 to lineX2 at lineY, its text at
    // (textLeft, textTop).
    double lineX1(int index) const { return columnLeft(index) + 5; }
    double lineX2(int index) const { return columnLeft(index) + 20; }
    double textLeft(int index) const { return columnLeft(index) + 25; }
    std::int32_t lineY(int index) const { return index % 2 == 0 ? 16 : 32; }
    std::int32_t textTop(int index) const { return index % 2 == 0 ? 8 : 24; }

    static constexpr std::int32_t boxTop = 4;
    static constexpr std::int32_t boxWidth = 297;
    static constexpr std::int32_t boxHeight = 40;

private:
    double columnLeft(int index) const { return boxLeft + (index >= 2 ? boxWidth / 2.0 : 0.0); }
};

// The state of one chart: the year mapping set by setXRange, the value mapping set by setYRange.
// Pixels, origin at the top left, y growing downwards.
class TimeAxis {
public:
    static constexpr std::int32_t tickLength = 10;
    static constexpr double cropBarRatio = 3.0;        // crop bar height in crop-label heights
    static constexpr double greenManureBarRatio = 1.5; // green-manure bar height
    static constexpr double fertArrowRatio = 1.2;      // arrow length in letter heights
    static constexpr double missingValue = -2039842;   // a measurement not given

    std::int32_t chartLeft = 44;
    std::int32_t chartRight = 0;
    // The widest value label of the chart, pixels: where 44 leaves it too little room, the chart
    // area starts further right (valueAxisLeft). 0 for a chart without value labels.
    std::int32_t valueLabelWidth = 0;
    std::int32_t minYear = 0;
    std::int32_t maxYear = 0;
    // The year axis' y until setYRange, then the y of the value 0.
    std::int32_t zeroY = 0;
    std::int32_t pxPerYear = 0;
    double pxPerUnit = 0;

    // The chart area of a drawing `height` pixels high, right of the value labels.
    void setChartArea(std::int32_t height);

    // The year axis from min to max on a drawing of this size; the number of years shown, 0 when
    // none (max below min). Year i (0 from min) spans chartLeft + i x pxPerYear to the next tick.
    std::int32_t setXRange(std::int32_t min, std::int32_t max, std::int32_t width, std::int32_t height);

    // The value axis from min (changed to the axis' first value) to max in steps of step, between
    // plotTop and the bottom of a drawing `height` pixels high; moves zeroY to the value 0. No
    // axis (steps 0, nothing changed) for a step that is not positive or values that are not finite.
    ValueAxis setYRange(double& min, double max, double step, std::int32_t height, std::int32_t plotTop);

    // Whether a date falls in the years of the axis.
    bool inYears(platform::OleDate date) const;
    // x of a date; 0 for a date outside the axis years; never right of chartRight.
    std::int32_t dateToX(platform::OleDate date) const;
    double valueToY(double value) const { return zeroY - pxPerUnit * value; }

    // The bar of a crop (ratio cropBarRatio) or green manure (greenManureBarRatio), labelHeight
    // being the height of the crop numbers; none when it starts outside the axis years or does not
    // end after it starts. A bar running past the last year ends at its 31 December.
    std::optional<BarPlace> bar(platform::OleDate start, platform::OleDate harvest, std::int32_t labelHeight,
                                double ratio) const;
    // The arrow of a fertilization, labelHeight being the height of its letter; none outside the years.
    std::optional<ArrowPlace> arrow(platform::OleDate date, std::int32_t labelHeight) const;
    // The irrigation dot, 0.9 crop-label heights above the crop bars; none outside the years.
    std::optional<PointPlace> irrigationDot(platform::OleDate date, std::int32_t labelHeight) const;
    // The apex of a note triangle, just under the year ticks; none outside the years.
    std::optional<PointPlace> noteMark(platform::OleDate date) const;
    // The point of a measured value; none for the missing mark or outside the years.
    std::optional<PointPlace> measurement(platform::OleDate date, double value) const;

    // The legend of a drawing `width` pixels wide.
    static LegendPlace legend(std::int32_t width) { return {width - LegendPlace::boxWidth - 5}; }
};

// Which hover area the mouse is over. Areas are kept in drawing order; of overlapping areas the one
// drawn last wins. A report is due only when the item under the mouse changes.
class PlanHover {
public:
    // Forgets the areas; the item last reported stays.
    void clear()
    {
        rects_.clear();
        labels_.clear();
    }
    void add(const HitRect& rect) { rects_.push_back(rect); }
    const std::vector<HitRect>& rects() const { return rects_; }
    // The area of an item's label: the mouse over it reports that item, whatever was drawn over it.
    void addLabel(const HitRect& rect) { labels_.push_back(rect); }

    // The id to report for a move to (x, y) (0: off every item), or none when unchanged.
    std::optional<std::int64_t> move(std::int32_t x, std::int32_t y);
    // The mouse left the chart: 0 when an item was reported last, else none.
    std::optional<std::int64_t> leave();

private:
    std::optional<std::int64_t> report(std::int64_t id);

    std::vector<HitRect> rects_;
    std::vector<HitRect> labels_;
    std::optional<std::int64_t> last_;
};
