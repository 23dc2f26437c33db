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
    if (!text.empty() || op == "SetFert" || op == "SetLegend" || op == "setTitle")
        s += " '" + text + "'";
    for (ChartColor c : colors) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " #%06X", static_cast<unsigned>(c));
        s += hex;
    }
    if (id != 0)
        s += " id=" + std::to_string(id);
    return s;
}

std::vector<std::string> RecordingCropPlan::lines(const std::string& op) const
{
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (op.empty() || c.op == op)
            out.push_back(c.str());
    return out;
}

RecordingCropPlan::Call& RecordingCropPlan::record(std::string op)
{
    calls_.push_back(Call{});
    calls_.back().op = std::move(op);
    return calls_.back();
}

void RecordingCropPlan::clear()
{
    record("clear");
}

void RecordingCropPlan::SetXRange(std::int32_t min, std::int32_t max)
{
    record("SetXRange").numbers = {double(min), double(max)};
}

void RecordingCropPlan::SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                                ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    Call& c = record("SetCrop");
    c.dates = {start, harvest};
    c.numbers = {double(index)};
    c.colors = {backColor, foreColor};
    c.id = id;
}

void RecordingCropPlan::SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                                 ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    Call& c = record("SetGrMan");
    c.dates = {start, harvest};
    c.numbers = {double(index)};
    c.colors = {backColor, foreColor};
    c.id = id;
}

void RecordingCropPlan::setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id)
{
    Call& c = record("setNote");
    c.dates = {noteDate};
    c.colors = {backColor};
    c.id = id;
}

void RecordingCropPlan::SetFert(platform::OleDate d, const std::string& title, ChartColor color,
                                std::int64_t id)
{
    Call& c = record("SetFert");
    c.dates = {d};
    c.text = title;
    c.colors = {color};
    c.id = id;
}

void RecordingCropPlan::SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id)
{
    Call& c = record("SetIrrigation");
    c.dates = {d};
    c.colors = {color};
    c.id = id;
}

void RecordingCropPlan::SetYRange(double& min, double max, double step, bool grid)
{
    Call& c = record("SetYRange");
    const double given = min;
    // The axis' first value depends on the numbers alone, not on the drawing's size.
    TimeAxis axis;
    axis.setYRange(min, max, step, 200, 50);
    c.numbers = {given, max, step, grid ? 1.0 : 0.0, min};
}

void RecordingCropPlan::setTitle(const std::string& text)
{
    title_ = text;
    record("setTitle").text = text;
}

void RecordingCropPlan::SetLine(const std::vector<platform::OleDate>& dates,
                                const std::vector<double>& values, ChartColor color, std::int16_t lineStyle,
                                std::int16_t lineWidth)
{
    Call& c = record("SetLine");
    c.dates = dates;
    c.numbers = values;
    c.numbers.push_back(lineStyle);
    c.numbers.push_back(lineWidth);
    c.colors = {color};
}

void RecordingCropPlan::SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType)
{
    Call& c = record("SetNminMeas");
    c.dates = {d};
    c.numbers = {value, double(dotType)};
    c.colors = {color};
}

void RecordingCropPlan::SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                                  std::int16_t lineWidth)
{
    Call& c = record("SetLegend");
    c.numbers = {double(index), double(lineWidth)};
    c.text = txt;
    c.colors = {col};
}

bool RecordingCropPlan::SaveGif(const std::string& filename)
{
    record("SaveGif").text = filename;
    return saveGifResult;
}
