// RecordingCropPlan.h --- a chart for tests: records every drawing call with its arguments.
#pragma once

#include "views/CropPlan.h"

#include <string>
#include <vector>

class RecordingCropPlan : public CropPlan {
public:
    // One call as it was made.
    struct Call {
        std::string op{};                       // the operation's name, e.g. "SetCrop"
        std::vector<platform::OleDate> dates{}; // start and harvest; the date; a line's dates
        std::vector<double> numbers{};          // index; min and max; values; style and width ...
        std::vector<ChartColor> colors{};       // back and fore colour; the colour
        std::string text{};                     // title, letter or legend text; the file name
        std::int64_t id = 0;                    // hover id of a plan item

        // "SetFert 2005-03-08 'A' #0000FF id=1010": the op, dates as yyyy-mm-dd, numbers with up
        // to 15 digits, the text in quotes, colours as #BBGGRR, the id.
        std::string str() const;
    };

    // What SaveGif answers.
    bool saveGifResult = true;

    const std::vector<Call>& calls() const { return calls_; }
    // Every call's str(); with an op, only the calls of that operation.
    std::vector<std::string> lines(const std::string& op = {}) const;
    void forget() { calls_.clear(); }

    void clear() override;
    void SetXRange(std::int32_t min, std::int32_t max) override;
    void SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index, ChartColor backColor,
                 ChartColor foreColor, std::int64_t id) override;
    void SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                  ChartColor backColor, ChartColor foreColor, std::int64_t id) override;
    void setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id) override;
    void SetFert(platform::OleDate d, const std::string& title, ChartColor color, std::int64_t id) override;
    void SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id) override;
    // Records min as passed, max, step, grid and the axis' first value, which it gives back in min
    // as the chart does.
    void SetYRange(double& min, double max, double step, bool grid) override;
    std::string title() const override { return title_; }
    void setTitle(const std::string& text) override;
    void SetLine(const std::vector<platform::OleDate>& dates, const std::vector<double>& values,
                 ChartColor color, std::int16_t lineStyle, std::int16_t lineWidth) override;
    void SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType) override;
    void SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                   std::int16_t lineWidth) override;
    bool SaveGif(const std::string& filename) override;

private:
    void record(Call call);

    std::vector<Call> calls_;
    std::string title_;
};
