// CropPlanControl.cpp --- the time-axis chart control: year and value axes, plan items with hover,
// value lines, measurement markers and legend.
#include "views/CropPlanControl.h"

#include "platform/VbNumbers.h"
#include "settings/modLanguage.h"

#include <QMouseEvent>
#include <algorithm>

using platform::ChartText;
using platform::colorBlack;
using platform::colorWhite;

namespace {

// These are the names under which texts and shapes are kept in the control collection, which
// translate() passes to TranslateForm. An index picks one element of such an array.
const QString titleLabel = QStringLiteral("LblTitle");
const QString labelX = QStringLiteral("LabelX");
const QString labelY = QStringLiteral("LabelY");
const QString labelCrop = QStringLiteral("LabelCrop");
const QString labelFert = QStringLiteral("LabelFert");
const QString labelLegend = QStringLiteral("LabelLegend");
const QString shapeLegend = QStringLiteral("ShapeLegend");
const QString lineLegend = QStringLiteral("LineLegend");

// This is the fixed height in the style of the year, crop-number and fertilizer-letter texts.
// Bars, arrows and irrigation dots are sized from the height of element 0 of those texts.
constexpr int itemLabelHeight = 17; // pixels, whatever the font

} // namespace

CropPlanControl::CropPlanControl(QWidget* parent) : ChartCanvas(parent)
{
    setObjectName(QStringLiteral("CropPlan"));
    const TextStyle centred{Qt::AlignHCenter, false, itemLabelHeight, false};
    addText(titleLabel, -1, {Qt::AlignLeft, true, 0, false}, QStringLiteral("vruchtopvolging"), true)
        ->move(12, 8);
    // Element 0 of each array exists from the start. drawBar, SetFert and SetIrrigation read its
    // height before any item is drawn, and nextText numbers new texts from ubound + 1.
    addText(labelX, 0, centred);
    addText(labelY, 0, {Qt::AlignRight, true, 0, false});
    addText(labelCrop, 0, centred);
    addText(labelFert, 0, centred);
    // The legend box first: it lies under its line samples.
    Shape& box = shape(shapeLegend);
    box.y1 = LegendPlace::boxTop;
    box.y2 = LegendPlace::boxTop + LegendPlace::boxHeight;
    box.color = colorWhite;
    box.fill = colorWhite;
    for (int i = 0; i < 4; ++i) {
        // Entries 0 and 2 share the top row and 1 and 3 the row below. Their left edges are set
        // when SetLegend first lays the legend out.
        addText(labelLegend, i, {Qt::AlignLeft, true, 0, true})->move(0, i % 2 == 0 ? 8 : 24);
        shape(lineLegend, i).line = true;
    }
    translate();
}

void CropPlanControl::translate()
{
    TranslateForm(controls(), QStringLiteral("CropPlan"));
    // This runs after the translation has replaced the texts. maskTitle comes last, so the cut at
    // the legend box applies to the title as it now reads.
    fitTexts();
    maskTitle();
}

// ---- Chart -------------------------------------------------------------------------------------

void CropPlanControl::clear()
{
    // The hover areas and letter spans of the old chart are forgotten, so new fertilizer letters
    // no longer step aside for letters that are gone. With yearAxis_ false, SetYRange has no year
    // axis to redraw. valueLabelWidth 0 gives the chart area its default left edge again.
    hover_.clear();
    letters_.clear();
    yearAxis_ = false;
    axis_.valueLabelWidth = 0;
    // Element 0 of labelY can still be reached through text() afterwards and is hidden separately.
    for (const QString& name : {labelY, labelFert, labelX, labelCrop})
        unloadTexts(name);
    text(titleLabel)->hide();
    text(labelY, 0)->hide();
    // A hidden box is the sign SetLegend reads to lay the legend out anew at the next entry.
    shape(shapeLegend).visible = false;
    for (int i = 0; i < 4; ++i) {
        shape(lineLegend, i).visible = false;
        text(labelLegend, i)->hide();
    }
    clearPicture();
}

std::string CropPlanControl::title() const
{
    return text(titleLabel)->text().toStdString();
}

void CropPlanControl::setTitle(const std::string& text)
{
    ChartText* t = this->text(titleLabel);
    setText(t, QString::fromStdString(text));
    t->show();
    // A title set after the legend is cut at the box as well.
    maskTitle();
}

void CropPlanControl::maskTitle()
{
    // The legend box lies over the chart, the title included: a long title ends at the box.
    const Shape& box = shape(shapeLegend);
    ChartText* t = text(titleLabel);
    if (!box.visible)
        return;
    // For example, with the box at x 500 and the title at x 12 and 600 pixels wide, the title ends
    // at 612, so it shrinks to 488. A box left of the title's start gives width 0.
    const int boxLeft = chartRound(box.x1);
    if (t->x() + t->width() > boxLeft)
        t->resize(std::max(0, boxLeft - t->x()), t->height());
}

ChartText* CropPlanControl::nextText(const QString& name)
{
    // Each call makes a new element one past the highest index now in the collection.
    return ensureText(name, controls().ubound(name) + 1);
}

void CropPlanControl::place(ChartText* item, int left, int top, int width)
{
    item->move(left, top);
    // A negative width keeps the text's current width, as SetYRange and the legend layout use it.
    if (width >= 0)
        item->resize(width, item->height());
}

void CropPlanControl::SetXRange(std::int32_t min, std::int32_t max)
{
    const std::int32_t n = axis_.setXRange(min, max, drawingWidth(), drawingHeight());
    // This is set even when no year fits, so a later SetYRange that moves the chart area calls
    // SetXRange again with the same years.
    yearAxis_ = true;
    if (n == 0)
        return;
    const TimeAxis& a = axis_;
    line(a.chartLeft, a.zeroY, a.chartRight, a.zeroY, colorBlack);
    // More years than pixels get the axis line only.
    if (a.pxPerYear < 1)
        return;
    // There are n + 1 ticks to bound n year columns. Only the n columns get a label, pxPerYear
    // wide and 20 pixels below the tick, which the centred style centres within its column.
    for (std::int32_t i = 1; i <= n + 1; ++i) {
        const std::int32_t x = a.chartLeft + (i - 1) * a.pxPerYear;
        line(x, a.zeroY, x, a.zeroY + TimeAxis::tickLength);
        if (i <= n) {
            ChartText* year = ensureText(labelX, i);
            place(year, x, a.zeroY + TimeAxis::tickLength + 20, a.pxPerYear);
            setText(year, QString::number(min + i - 1));
            year->show();
        }
    }
}

void CropPlanControl::SetYRange(double& min, double max, double step, bool grid)
{
    const ChartText* t = text(titleLabel);
    // The value axis starts three title heights below the title's top. A title at y 8 and 16 high
    // puts plotTop at 56.
    const std::int32_t plotTop = chartRound(t->y() + 3.0 * t->height());
    axis_.setChartArea(drawingHeight());
    // A step whose labels would run into each other gives way to a larger one.
    const ReadableAxis readable =
        readableAxis(min, max, step, axis_.zeroY, plotTop, text(labelY, 0)->height());
    // min is a reference, so the caller receives the adjusted first value too.
    min = readable.min;
    step = readable.step;
    const ValueAxisSpan span = valueAxisSpan(min, max, step);
    std::vector<QString> texts;
    int widest = 0;
    // All label texts are formatted before anything is drawn, so the widest one is known in time
    // to decide where the chart area starts.
    for (std::int32_t i = 0; i <= span.steps; ++i) {
        texts.push_back(QString::fromStdString(platform::localeText(i * step + span.min, 15)));
        widest = std::max(widest, text(labelY, 0)->fontMetrics().horizontalAdvance(texts.back()));
    }
    // Labels too wide for the room left of the axis move the chart area right: the year axis,
    // drawn first and alone so far, is drawn again there.
    if (valueAxisLeft(widest) > axis_.chartLeft) {
        // The wider label room moves chartLeft to the right. clearPicture wipes what has been
        // drawn so far, which in the documented build order is only the year axis.
        axis_.valueLabelWidth = widest;
        if (yearAxis_) {
            clearPicture();
            SetXRange(axis_.minYear, axis_.maxYear);
        }
    }

    const ValueAxis v = axis_.setYRange(min, max, step, drawingHeight(), plotTop);
    // Without steps, nothing is drawn, and the texts formatted above are not shown.
    if (v.steps == 0)
        return;
    const TimeAxis& a = axis_;
    line(a.chartLeft, plotTop, a.chartLeft, v.bottom, colorBlack);
    for (std::int32_t i = 0; i <= v.steps; ++i) {
        const std::int32_t y = v.tickY(i);
        line(a.chartLeft - TimeAxis::tickLength, y, a.chartLeft, y);
        ChartText* label = ensureText(labelY, i);
        setText(label, texts[std::size_t(i)]);
        // The label's right edge stands 2 pixels left of its tick.
        place(label, a.chartLeft - TimeAxis::tickLength - (label->width() + 2),
              valueLabelTop(y, label->height()));
        label->show();
        if (grid) {
            // The line at 0 and the bottom line (i = 0) stay solid, and the others are dotted. The
            // pen returns to solid after each grid line.
            if (v.tickValue(i) == 0)
                setPenStyle(0);
            else if (i > 0)
                setPenStyle(2);
            line(a.chartLeft, y, a.chartRight, y, colorBlack);
            setPenStyle(0);
        }
    }
}

// ---- Marks -------------------------------------------------------------------------------------

void CropPlanControl::filledDot(double x, double y, ChartColor color)
{
    // The fill colour is restored, so boxes drawn later keep their own fill. A radius of 4 matches
    // the 8-pixel hover box of an irrigation dot.
    const platform::WinColor fill = fillColor();
    setFillColor(color);
    circle(x, y, 4);
    setFillColor(fill);
}

void CropPlanControl::triangleOutline(double x, double apexY, int half, ChartColor color)
{
    // The base lies 2 × half below the apex and is 2 × half wide. With half 5 it runs from x − 5
    // to x + 5 at apexY + 10, the same box the note hover uses. The caller's pen colour and width
    // are put back.
    const platform::WinColor before = penColor();
    const int width = penWidth();
    setPen(color, 1, penStyle());
    line(x - half, apexY + 2 * half, x + half, apexY + 2 * half);
    lineTo(x, apexY, color);
    lineTo(x - half, apexY + 2 * half, color);
    setPen(before, width, penStyle());
}

// ---- Plan items --------------------------------------------------------------------------------

void CropPlanControl::drawBar(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                              ChartColor backColor, ChartColor foreColor, std::int64_t id, double ratio)
{
    const int h = text(labelCrop, 0)->height();
    // There is no bar for a date outside the axis years or a harvest not later than its start, so
    // nothing is drawn or hovered for it.
    const auto bar = axis_.bar(start, harvest, h, ratio);
    if (!bar)
        return;
    setFillColor(backColor);
    box(bar->x1, bar->top, bar->x2, bar->bottom);
    hover_.add(bar->hit(id));
    ChartText* number = nextText(labelCrop);
    // The number starts a fifth of its height below the bar's top and spans the bar's width, so
    // the centred style centres it on the bar.
    place(number, bar->x1, chartRound(bar->top + 0.2 * number->height()), bar->x2 - bar->x1);
    platform::setForeColor(number, foreColor);
    setText(number, QString::number(index));
    number->show();
}

void CropPlanControl::SetCrop(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                              ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    drawBar(start, harvest, index, backColor, foreColor, id, TimeAxis::cropBarRatio);
}

void CropPlanControl::SetGrMan(platform::OleDate start, platform::OleDate harvest, std::int16_t index,
                               ChartColor backColor, ChartColor foreColor, std::int64_t id)
{
    drawBar(start, harvest, index, backColor, foreColor, id, TimeAxis::greenManureBarRatio);
}

void CropPlanControl::SetFert(platform::OleDate d, const std::string& title, ChartColor color,
                              std::int64_t id)
{
    const auto arrow = axis_.arrow(d, text(labelFert, 0)->height());
    if (!arrow)
        return;
    const double x = arrow->x;
    const double hw = arrow->hw;
    const double tip = arrow->c + arrow->w;
    // The head's two strokes go back from the tip hw / 1.2 and aside hw / 2. With hw 12 they end
    // at x ∓ 6, 10 pixels above the tip.
    setPen(color, 3, penStyle());
    line(x - hw / 2, tip - hw / 1.2, x, tip);
    lineTo(x + hw / 2, tip - hw / 1.2, color);
    // The shaft stops the pen's width short of the tip.
    line(x, arrow->c, x, tip - 3);
    hover_.add(arrow->hit(id));
    // The pen goes back to black and 1 pixel wide, so the lines drawn later are not thick.
    setPen(colorBlack, 1, penStyle());
    ChartText* letter = nextText(labelFert);
    const QString caption = QString::fromStdString(title);
    setText(letter, caption);
    // Fertilizations a few days apart would write their letters over each other: a letter that
    // would run into one drawn before stands beside it. The mouse over a letter reports its own
    // fertilization, also where the arrow of a later one lies over it.
    const int glyphs = letter->fontMetrics().horizontalAdvance(caption);
    const TextSpan span = letterSpan(arrow->x, glyphs, letters_, drawingWidth());
    // The span is kept, so letters drawn after this one step aside from it.
    letters_.push_back(span);
    const int centre = span.left + glyphs / 2;
    // The text is at least as wide as the arrow's head, so a single letter is still centred over
    // its arrow.
    const int width = std::max(2 * arrow->hw, glyphs);
    const int top = arrow->c - letter->height();
    place(letter, centre - width / 2, top, width);
    hover_.addLabel({span.left, top, arrow->c, span.right, id});
    letter->show();
}

void CropPlanControl::SetIrrigation(platform::OleDate d, ChartColor color, std::int64_t id)
{
    const auto dot = axis_.irrigationDot(d, text(labelCrop, 0)->height());
    if (!dot)
        return;
    filledDot(dot->x, dot->y, color);
    // The box is given as left, top, bottom, right and is 8 pixels square around the dot.
    hover_.add({dot->x - 4, dot->y - 4, dot->y + 4, dot->x + 4, id});
}

void CropPlanControl::setNote(platform::OleDate noteDate, ChartColor backColor, std::int64_t id)
{
    const auto mark = axis_.noteMark(noteDate);
    if (!mark)
        return;
    triangleOutline(mark->x, mark->y, 5, backColor);
    hover_.add({mark->x - 5, mark->y, mark->y + 10, mark->x + 5, id});
}

// ---- Value lines, markers and legend -----------------------------------------------------------

void CropPlanControl::SetLine(const std::vector<platform::OleDate>& dates, const std::vector<double>& values,
                              ChartColor color, std::int16_t lineStyle, std::int16_t lineWidth)
{
    if (dates.size() != values.size() || dates.size() < 2)
        return;
    // Only the width and style change here; the colour goes with each line call. Width 1 and solid
    // afterwards keep later axes and grid lines thin.
    setPen(penColor(), lineWidth, lineStyle);
    // The first segment is drawn with line, and each further point continues from the last one
    // with lineTo.
    line(axis_.dateToX(dates[0]), axis_.valueToY(values[0]), axis_.dateToX(dates[1]),
         axis_.valueToY(values[1]), color);
    for (std::size_t k = 2; k < dates.size(); ++k)
        lineTo(axis_.dateToX(dates[k]), axis_.valueToY(values[k]), color);
    setPen(penColor(), 1, 0);
}

void CropPlanControl::SetNminMeas(platform::OleDate d, ChartColor color, double value, std::int16_t dotType)
{
    const auto p = axis_.measurement(d, value);
    if (!p)
        return;
    if (dotType == 1) {
        filledDot(p->x, p->y, color);
        return;
    }
    // A triangle whose centre lies at about the value's height.
    const int s = 6;
    // The triangle is 12 pixels high. For a value at y 100 the apex is at round(92.2) = 92 and the
    // base at 104, so the triangle's centroid, two thirds down from the apex, lies at 100.
    triangleOutline(p->x, chartRound(p->y - 1.3 * s), s, color);
}

void CropPlanControl::SetLegend(std::int16_t index, const std::string& txt, ChartColor col,
                                std::int16_t lineWidth)
{
    // Indexes outside 0 to 3 are ignored, with no effect on the legend.
    if (index < 0 || index > 3)
        return;
    Shape& box = shape(shapeLegend);
    const LegendPlace legend = TimeAxis::legend(drawingWidth());
    // The first entry after clear lays the legend out, at the top right of the drawing.
    if (!box.visible) {
        box.x1 = legend.boxLeft;
        box.x2 = legend.boxLeft + LegendPlace::boxWidth;
        for (int i = 0; i < 4; ++i) {
            Shape& sample = shape(lineLegend, i);
            sample.x1 = legend.lineX1(i);
            sample.x2 = legend.lineX2(i);
            sample.y1 = sample.y2 = legend.lineY(i);
            // Samples are hidden and texts emptied, so only the entries set after this clear
            // appear.
            sample.visible = false;
            ChartText* t = text(labelLegend, i);
            setText(t, {});
            place(t, chartRound(legend.textLeft(i)), legend.textTop(i));
        }
        box.visible = true;
        // The box is visible now, so a title that reaches it is cut.
        maskTitle();
    }
    ChartText* t = text(labelLegend, index);
    setText(t, QString::fromStdString(txt));
    t->show();
    Shape& sample = shape(lineLegend, index);
    sample.color = col;
    sample.width = lineWidth;
    sample.visible = true;
    // This schedules a repaint, so the changed sample and box appear.
    update();
}

bool CropPlanControl::SaveGif(const std::string& filename)
{
    return saveGif(QString::fromStdString(filename));
}

// ---- Hover -------------------------------------------------------------------------------------

void CropPlanControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // An id is emitted only when hover_ reports a change, not on every move.
    if (const auto id = hover_.move(p.x(), p.y()))
        emit ItemHover(*id);
    ChartCanvas::mouseMoveEvent(event);
}

void CropPlanControl::leaveEvent(QEvent* event)
{
    // Leaving the chart is leaving its items: an item visited again after an edit is reported anew.
    if (const auto id = hover_.leave())
        emit ItemHover(*id);
    // The base class still receives the event after the hover is handled.
    ChartCanvas::leaveEvent(event);
}
