// CropPlan.h --- the time-axis chart as the core draws on it: the crop plan of a rotation and the
// value charts of the results, without a toolkit. The window control implements it; tests use
// RecordingCropPlan.
#pragma once

#include "platform/OleDate.h"

#include <cstdint>
#include <string>
#include <vector>

// A colour value: red + 256 x green + 65536 x blue.
using ChartColor = std::uint32_t;

// Dates are calendar dates (whole days); a date before 1980 stands for a relative year (1903 is
// year 3 of an axis that starts at 1). Item ids are the caller's: the chart reports the id of the
// item under the mouse, 0 meaning none.
//
// A chart is built in this order: clear; for a value chart setTitle; SetXRange; for a value chart
// SetYRange; then items, lines and markers; then legend entries. Plan items stand on the year
// axis, so they come before any SetYRange.
class CropPlan {
public:
    virtual ~CropPlan() = default;

    // Removes everything drawn, every text and every hover area. The axis ranges stay until the
    // next SetXRange and SetYRange.
    virtual void clear() = 0;

    // The year axis: one column per year from min to max, labelled with its year.
    virtual void SetXRange(std::int32_t min, std::int32_t max) = 0;

    // A crop bar from start to harvest, captioned with its running number in foreColor; drawn
    // only when it starts within the axis years and harvest is later than start; cut at
    // 31 December of the last year.
    virtual void SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                         ChartColor backColor, ChartColor foreColor, std::int64_t id) = 0;
    // The same as a lower bar, for a green manure.
    virtual void SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                          ChartColor backColor, ChartColor foreColor, std::int64_t id) = 0;
    // A note triangle under the year axis; only within the axis years.
    virtual void setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id) = 0;
    // A fertilization arrow with its letter above it; only within the axis years.
    virtual void SetFert(platform::OleDate d, const std::string& title, ChartColor color,
                         std::int64_t id) = 0;
    // An irrigation dot above the crop bars; only within the axis years.
    virtual void SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id) = 0;

    // The value axis from min to max in steps of step (> 0); min becomes the axis' own first
    // value, a multiple of step at or below it. With grid, a dotted line at every step and a
    // solid one at 0.
    virtual void SetYRange(double& min, double max, double step, bool grid = false) = 0;

    // The chart title; setting it shows it.
    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& text) = 0;

    // A polyline through (dates[k], values[k]); nothing for lists of different length or of fewer
    // than two points. Styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot; a line
    // wider than 1 is drawn solid in any style.
    virtual void SetLine(const std::vector<platform::OleDate>& dates, const std::vector<double>& values,
                         ChartColor color, std::int16_t lineStyle = 0, std::int16_t lineWidth = 2) = 0;
    // A measured value: dotType 1 a dot, any other a triangle; nothing for the missing-value mark
    // -2039842 or a date outside the axis years.
    virtual void SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType) = 0;
    // Legend entry 0 to 3 (0 and 1 the left column, 2 and 3 the right one): a line sample and a text.
    virtual void SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                           std::int16_t lineWidth = 2) = 0;

    // Writes what the chart shows (picture, titles, labels, legend) at its size as a GIF file.
    // False, leaving no file behind, when it cannot be written.
    virtual bool SaveGif(const std::string& filename) = 0;
};
