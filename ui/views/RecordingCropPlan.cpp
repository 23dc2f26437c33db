// RecordingCropPlan.cpp --- a chart for tests that records every drawing call.
#include "views/RecordingCropPlan.h"

#include "platform/VbNumbers.h"
#include "views/TimeAxis.h"

#include <cstdio>

std::string RecordingCropPlan::Call::str() const
{
    std::string s = op;
    for (platform::OleDate d : dates)
        s += " " + platform::isoDateText(d);
    for (double v : numbers)
        s += " " + platform::doubleText(v);
    // For these three operations the text is quoted even when empty, so an empty title or legend
    // text shows as ''. For other operations an empty text leaves nothing.
    if (!text.empty() || op == "SetFert" || op == "SetLegend" || op == "setTitle")
        s += " '" + text + "'";
    for (ChartColor c : colors) {
        char hex[16];
        // Sixteen bytes hold the blank, the hash, up to eight hex digits of an unsigned value and
        // the terminator.
        std::snprintf(hex, sizeof hex, " #%06X", static_cast<unsigned>(c));
        s += hex;
    }
    // An id of 0 is left out of the line.
    if (id != 0)
        s += " id=" + std::to_string(id);
    return s;
}

// An empty op matches every call. Otherwise the names must be equal exactly, case included.
std::vector<std::string> RecordingCropPlan::lines(const std::string& op) const
{
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (op.empty() || c.op == op)
            out.push_back(c.str());
    return out;
}

void RecordingCropPlan::record(Call call)
{
    calls_.push_back(std::move(call));
}

void RecordingCropPlan::clear()
{
    // Clearing is recorded like any other call; only forget() empties the record.
    record({.op = "clear"});
}

void RecordingCropPlan::SetXRange(std::int32_t min, std::int32_t max)
{
    // The whole-year bounds are kept as doubles among the numbers.
    record({.op = "SetXRange", .numbers = {double(min), double(max)}});
}

void RecordingCropPlan::SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                                ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    record({.op = "SetCrop",
            .dates = {start, harvest},
            .numbers = {double(index)},
            .colors = {backColor, foreColor},
            .id = id});
}

void RecordingCropPlan::SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                                 ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    record({.op = "SetGrMan",
            .dates = {start, harvest},
            .numbers = {double(index)},
            .colors = {backColor, foreColor},
            .id = id});
}

void RecordingCropPlan::setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id)
{
    record({.op = "setNote", .dates = {noteDate}, .colors = {backColor}, .id = id});
}

void RecordingCropPlan::SetFert(platform::OleDate d, const std::string& title, ChartColor color,
                                std::int64_t id)
{
    record({.op = "SetFert", .dates = {d}, .colors = {color}, .text = title, .id = id});
}

void RecordingCropPlan::SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id)
{
    record({.op = "SetIrrigation", .dates = {d}, .colors = {color}, .id = id});
}

void RecordingCropPlan::SetYRange(double& min, double max, double step, bool grid)
{
    // min is changed by the axis below, so the value passed in is kept to be recorded first.
    const double given = min;
    // The axis' first value depends on the numbers alone, not on the drawing's size.
    TimeAxis axis;
    // The fixed sizes 200 and 50 only serve the axis computation. min is given back with the axis'
    // first value, as a real chart gives it.
    axis.setYRange(min, max, step, 200, 50);
    // The recorded numbers are: min as passed, max, step, grid as 1 or 0, and last the first
    // value.
    record({.op = "SetYRange", .numbers = {given, max, step, grid ? 1.0 : 0.0, min}});
}

void RecordingCropPlan::setTitle(const std::string& text)
{
    // Kept so that title() answers with the last title set, as a chart does.
    title_ = text;
    record({.op = "setTitle", .text = text});
}

void RecordingCropPlan::SetLine(const std::vector<platform::OleDate>& dates,
                                const std::vector<double>& values, ChartColor color, std::int16_t lineStyle,
                                std::int16_t lineWidth)
{
    // The style and width are appended after the values, so a recorded line's numbers always end
    // with these two.
    std::vector<double> numbers = values;
    numbers.push_back(lineStyle);
    numbers.push_back(lineWidth);
    record({.op = "SetLine", .dates = dates, .numbers = numbers, .colors = {color}});
}

void RecordingCropPlan::SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType)
{
    // The value comes first, then the dot type.
    record({.op = "SetNminMeas", .dates = {d}, .numbers = {value, double(dotType)}, .colors = {color}});
}

void RecordingCropPlan::SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                                  std::int16_t lineWidth)
{
    record({.op = "SetLegend", .numbers = {double(index), double(lineWidth)}, .colors = {col}, .text = txt});
}

bool RecordingCropPlan::SaveGif(const std::string& filename)
{
    record({.op = "SaveGif", .text = filename});
    // No file is written; the answer is whatever the test set in saveGifResult.
    return saveGifResult;
}
