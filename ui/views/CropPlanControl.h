// CropPlanControl.h --- the time-axis chart control: the crop plan of the main window and the value
// charts of the results, drawn on the charts' canvas.
#pragma once

#include "platform/ChartCanvas.h"
#include "views/CropPlan.h"
#include "views/TimeAxis.h"

#include <vector>

// Its texts are translated as "CropPlan": the title LblTitle and the arrays LabelX (years),
// LabelY (values), LabelCrop (crop numbers), LabelFert (fertilization letters) and LabelLegend.
class CropPlanControl : public platform::ChartCanvas, public CropPlan {
    Q_OBJECT
public:
    // Made with its texts in the active language; translate() translates them again after a
    // change of language.
    explicit CropPlanControl(QWidget* parent = nullptr);
    void translate();

    void clear() override;
    void SetXRange(std::int32_t min, std::int32_t max) override;
    void SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index, ChartColor backColor,
                 ChartColor foreColor, std::int64_t id) override;
    void SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                  ChartColor backColor, ChartColor foreColor, std::int64_t id) override;
    void setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id) override;
    void SetFert(platform::OleDate d, const std::string& title, ChartColor color, std::int64_t id) override;
    void SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id) override;
    void SetYRange(double& min, double max, double step, bool grid) override;
    std::string title() const override;
    void setTitle(const std::string& text) override;
    void SetLine(const std::vector<platform::OleDate>& dates, const std::vector<double>& values,
                 ChartColor color, std::int16_t lineStyle, std::int16_t lineWidth) override;
    void SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType) override;
    void SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                   std::int16_t lineWidth) override;
    bool SaveGif(const std::string& filename) override;

    // The axes as the last drawing calls set them, and the hover areas of the drawn items.
    const TimeAxis& axis() const { return axis_; }
    const std::vector<HitRect>& hoverAreas() const { return hover_.rects(); }

signals:
    // The item under the mouse changed: its id, or 0 when the mouse left every item or the chart.
    void ItemHover(qint64 ItemId);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawBar(platform::OleDate start, platform::OleDate harvest, std::int16_t index, ChartColor backColor,
                 ChartColor foreColor, std::int64_t id, double ratio);
    // A filled dot of radius 4, and the outline of a triangle with its apex at (x, apexY), its base
    // 2 x half lower and 2 x half wide; the fill and the pen stay as they were.
    void filledDot(double x, double y, ChartColor color);
    void triangleOutline(double x, double apexY, int half, ChartColor color);
    // A new element of an array, after its last one.
    platform::ChartText* nextText(const QString& name);
    // Cuts the title off where a shown legend box begins.
    void maskTitle();
    void place(platform::ChartText* item, int left, int top, int width = -1);

    TimeAxis axis_;
    PlanHover hover_;
    // Where the fertilization letters drawn since clear stand, in drawing order.
    std::vector<TextSpan> letters_;
    // Whether SetXRange drew a year axis since clear.
    bool yearAxis_ = false;
};
