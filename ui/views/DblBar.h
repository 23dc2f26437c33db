// DblBar.h --- the double bar chart control: yearly averages of one scenario, or of two side by
// side, as the nitrogen mineralised per source (five bars) or the organic-matter supply and decay
// (two stacked bars), with a legend panel and the text of the segment under the mouse.
#pragma once

#include "platform/ChartCanvas.h"
#include "views/BarScale.h"
#include "views/CropPlan.h"

#include <vector>

struct clNmin;
struct clOrgbal;

// Its texts are translated as "DblBar": the legend panels PicLegMineral and PicLegOrg with their
// texts, the scenario titles lblScenTitle(1, 2), the axis titles lblYtitle(1, 2), the bar tags
// Lbltag1 and Lbltag2 ("aanv.", "afbr."), and the hidden segment texts LblMsg(0..6) and LblUnit.
// Positions are designed in twips and drawn in pixels: scenario 1's chart from 4500 twips, scenario
// 2's from 7800, each 3000 wide.
//
// A host draws scenario 1 first, which clears the chart, then scenario 2. When scenario 2 needs a
// taller axis than scenario 1, ScaleExceeded asks the host to draw both again with that maximum; it
// is the last thing SetMineral or SetOrganic does, so the host redraws from within it.
class DblBar : public platform::ChartCanvas {
    Q_OBJECT
public:
    // Made with its texts in the active language; translate() translates them again after a
    // change of language.
    explicit DblBar(QWidget* parent = nullptr);
    void translate();

    // The chart of scenario 1 or 2 (other numbers draw nothing) in that scenario's place. With max
    // -1 the axis reaches the largest bar; any other max is the largest value the axis must show.
    // Scenario 2's axis reaches at least scenario 1's. The organic-matter chart's axis takes a step
    // more where a bar's tag would stand on or above its top grid line. The name is not shown: the
    // titles read "Scenario 1" and "Scenario 2", shown while scenario 2 is drawn.
    void SetMineral(std::int16_t scenario, const QString& Name, const clNmin& nMin, double max = -1);
    void SetOrganic(std::int16_t scenario, const QString& Name, const clOrgbal& orgBal, double max = -1);
    // Removes both charts; the legend panel, the scenario titles and the last reported text stay.
    void clear();
    // What the control shows, legend panel included, as a GIF file; false, leaving no file, when
    // it cannot be written.
    bool SaveGif(const QString& filename);

    // The height in pixels at which the legend panel of the nitrogen (mineral) or the organic-matter
    // chart shows whole, with as much room under it as above it.
    int heightForLegend(bool mineral);

    // The segments drawn since clear, in drawing order, and scenario 1's axis maximum (0 after clear).
    const std::vector<SegmentArea>& segments() const { return hover_.areas(); }
    double scenario1Max() const { return scenario1Max_; }

signals:
    // The segment under the mouse changed: its text, or an empty text when the mouse left them all.
    void SegmentHover(const QString& TipText);
    // Scenario 2's chart needed an axis up to NewMax, above scenario 1's; Chart is "NMIN" or "ORG".
    void ScaleExceeded(const QString& Chart, double NewMax);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Where one scenario's chart lies, in pixels.
    struct Slot {
        double x0 = 0;
        double width = 0;
        double axisX = 0;
        double yTop = 0;   // y of the axis maximum
        double stepPx = 0; // pixels per step
        double baseY = 0;  // y of the value 0
        double unit = 0;   // a sixth of the plot's width, where the bars stand
        BarScale scale;
        double height(double value) const { return value / scale.step * stepPx; }
    };
    // A chart's frame: titles, legend panel, axis, grid and value labels, for the largest value to
    // show (on the organic-matter chart the taller bar, which carries a tag) and the host's maximum
    // (-1 for none). Drawing scenario 1 clears the chart first.
    // wholePixels rounds the places as the organic-matter chart does.
    Slot drawFrame(std::int16_t scenario, bool mineral, double largest, double max, bool wholePixels);
    void DrawSegment(double x1, double y1, double x2, double y2, ChartColor colour, const QString& tipText);
    // After the chart is complete: scenario 1 keeps its axis maximum, scenario 2 reports a larger one.
    void checkScale(std::int16_t scenario, const QString& chart, double axisMax);
    void layoutLegends();
    void showLegend(bool mineral);
    QString textOf(const QString& name, int index = -1) const;

    BarHover hover_;
    double scenario1Max_ = 0;
};
