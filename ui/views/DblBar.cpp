// DblBar.cpp --- the double bar chart control: legend panels, value axes, bars and their hover texts.
#include "views/DblBar.h"

#include "platform/FormRuntime.h"
#include "platform/VbNumbers.h"
#include "results/clNmin.h"
#include "results/clOrgbal.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "views/TimeAxis.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>
#include <string>

using platform::ChartText;
using platform::colorBlack;
using platform::colorWhite;

namespace {

// ---- Design, in twips --------------------------------------------------------------------------

constexpr double slotLeft[] = {4500, 7800}; // scenario 1 and 2
// The width of each scenario's slot. drawFrame divides the part right of the value axis into six
// units, and the bars are placed by those units.
constexpr double slotWidth = 3000;
// The legend panel's top-left corner. heightForLegend also adds legendTop once more below the
// panel as a bottom margin.
constexpr double legendLeft = 120;
constexpr double legendTop = 120;
constexpr double swatchLeft = 120; // within the panel
constexpr double swatchWidth = 375;
constexpr double swatchHeight = 255;
// Row texts start here, right of the swatch, which ends at 120 + 375 = 495 twips.
constexpr double rowTextLeft = 720; // within the panel

// A tick runs from axisX - Gap to axisX. The axis stands Gap + 2 pixels right of the top value
// label, and the other labels end 7 pixels left of the axis.
constexpr int Gap = 5; // pixels: an axis tick; between the value labels and the axis

// Names of the text arrays. scenTitle, yTitle, tag1 and tag2 have one element per scenario, at
// indices 1 and 2.
const QString scenTitle = QStringLiteral("lblScenTitle");
const QString yTitle = QStringLiteral("lblYtitle");
// One value-label array per scenario. Element 0 only holds the designed size. Elements 1 and up
// are the labels from the top of the axis down.
const QString labelY[] = {QStringLiteral("labelY1"), QStringLiteral("labelY2")};
const QString tag1 = QStringLiteral("Lbltag1");
const QString tag2 = QStringLiteral("Lbltag2");
const QString msg = QStringLiteral("LblMsg");
const QString unitLabel = QStringLiteral("LblUnit");
const QString legMineral = QStringLiteral("LblLegMineral");

// A legend panel: a title, a text under it and one row per colour: a swatch and its text.
struct LegendRow {
    // The swatch's fill colour for this row.
    ChartColor color;
    const char* text;
};
// Control names and designed texts of one panel. width is laid out as given. height is only the
// panel's designed height; its rows may run lower.
struct LegendDesign {
    const char* panel;
    double width; // twips
    double height;
    const char* titleName;
    const char* title;
    const char* textName;
    const char* text;
    const char* rowName;
    const char* swatchName;
    std::vector<LegendRow> rows;
};

// The five rows follow the five bars of SetMineral in order, and a bar's text index is its row.
// Their LblLegMineral texts become the bars' hover tips.
const LegendDesign mineralLegend{
    "PicLegMineral",
    4275,
    3015,
    "LblLegMineralTitle",
    "Stikstof mineralisatie",
    "LblLegMineralText",
    "kg per hectare per jaar, gemiddelde van de vruchtwisseling",
    "LblLegMineral",
    "ShpLegMineral",
    {{0x0080FF, "N als minerale N in (kunst) mest"},
     {0x0000FF, "N gemineraliseerd uit organische deel van mest"},
     {0x00C000, "N gemineraliseerd uit gewasresten"},
     {0x80FF80, "N gemineraliseerd uit groenbemesters"},
     {0x0040C0, "N gemineraliseerd uit de bodem (humus en andere bij aanvang in de grond aanwezige "
                "organische stof)"}}};

// The colours match the segments of SetOrganic. The last row has only a decay segment.
const LegendDesign organicLegend{
    "PicLegOrg",
    4215,
    2715,
    "LblLegOrgTitle",
    "Aanvoer en afbraak van organische stof",
    "LblLegOrgText",
    "In kg/ha per jaar, gemiddelde van de vruchtwisseling. Aanvoer links, afbraak rechts",
    "LblLegOrg",
    "ShpLegOrg",
    {{0x00C000, "Gewasresten"},
     {0x80FF80, "Groenbemesters"},
     {0x0000FF, "Mest"},
     {0x00FFFF, "Bodem organische stof (alleen afbraak)"}}};

// The segment texts of the organic-matter chart, LblMsg(0..6).
const char* const segmentTexts[] = {"Aanvoer uit mest:",
                                    "Aanvoer uit groenbemesters:",
                                    "Aanvoer uit gewasresten:",
                                    "Afbraak van mest:",
                                    "Afbraak van groenbemesters:",
                                    "Afbraak van gewasresten:",
                                    "Afbraak van bodem org. stof: "};

// A bar of the nitrogen chart or a segment of a stacked bar: its value, colour and text.
struct Bar {
    // Value in kg/ha, turned into a pixel height by the slot's scale.
    double value;
    ChartColor color;
    int text; // row of the legend (nitrogen) or LblMsg element (organic matter)
};

// The design tables hold UTF-8 char strings.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// For example, at 15 twips per pixel, 4500 twips gives 300 pixels.
double pixels(double twips)
{
    return twips / platform::twipsPerPixel();
}

QFont regularFont()
{
    QFont f = platform::ChartCanvas::chartFont();
    f.setBold(false);
    return f;
}

// 9.75 point bold.
QFont titleFont()
{
    QFont f = platform::ChartCanvas::chartFont();
    // 13 pixels is 9.75 points at 96 pixels per inch.
    f.setPixelSize(13);
    return f;
}

QString formatted(const QString& text)
{
    // Applied to the unit and LblMsg texts before they go into hover tips.
    return QString::fromStdString(FormatMsgText(text.toStdString()));
}

} // namespace

// Creates every shape and text with its designed caption, then lets translate replace the captions
// and lay the legends out.
DblBar::DblBar(QWidget* parent) : ChartCanvas(parent)
{
    setObjectName(QStringLiteral("DblBar"));
    const TextStyle sized{Qt::AlignLeft, true, 0, false};
    const auto make = [&](const QString& name, int index, const QFont& font, const QString& caption,
                          double left = 0, double top = 0) {
        // Creates the text element, gives it its font and caption, and moves it to the given twips
        // position.
        ChartText* t = addText(name, index, sized);
        t->setFont(font);
        setText(t, caption);
        t->move(platform::pixelsFromTwips(left), platform::pixelsFromTwips(top));
        return t;
    };

    // The legend panels: the panel first, so that its swatches and texts lie over it.
    for (const LegendDesign* d : {&mineralLegend, &organicLegend}) {
        // The panel is made before its swatches and texts, so it is drawn beneath them.
        Shape& panel = shape(utf8(d->panel));
        panel.color = colorBlack;
        panel.fill = colorWhite;
        // Word wrap is set so that layoutLegends can measure the wrapped height.
        make(utf8(d->titleName), -1, chartFont(), utf8(d->title))->setWordWrap(true);
        make(utf8(d->textName), -1, regularFont(), utf8(d->text))->setWordWrap(true);
        for (int k = 0; k < int(d->rows.size()); ++k) {
            Shape& swatch = shape(utf8(d->swatchName), k);
            swatch.color = colorBlack;
            swatch.fill = d->rows[std::size_t(k)].color;
            make(utf8(d->rowName), k, regularFont(), utf8(d->rows[std::size_t(k)].text))->setWordWrap(true);
        }
    }
    for (int s = 1; s <= 2; ++s) {
        // The titles sit 900 and 660 twips right of their slot's left edge.
        make(scenTitle, s, titleFont(), QStringLiteral("Scenario %1").arg(s), s == 1 ? 5400 : 8460, 120);
        make(yTitle, s, regularFont(), QStringLiteral("kg/ha"), slotLeft[s - 1], 120);
        make(tag1, s, chartFont(), QStringLiteral("aanv."));
        make(tag2, s, chartFont(), QStringLiteral("afbr."));
    }
    for (const QString& name : labelY) {
        ChartText* t = addText(name, 0, {Qt::AlignRight, false, 0, false});
        t->setFont(regularFont());
        // Only element 0 gets the designed 525 x 195 twips. drawFrame uses its width as the least
        // width of every value label.
        platform::setTwipsGeometry(t, 0, 0, 525, 195);
    }
    for (int k = 0; k < 7; ++k)
        make(msg, k, regularFont(), utf8(segmentTexts[k]));
    make(unitLabel, -1, regularFont(), QStringLiteral("kg/ha"));
    translate();
}

void DblBar::translate()
{
    TranslateForm(controls(), QStringLiteral("DblBar"));
    // The texts are translated and fitted first, because layoutLegends measures the wrapped
    // heights of the texts now shown.
    fitTexts();
    layoutLegends();
}

QString DblBar::textOf(const QString& name, int index) const
{
    const ChartText* t = text(name, index);
    // Returns an empty string when the element does not exist.
    return t ? t->text() : QString();
}

// The rows of a panel flow down from its title, each as high as its wrapped text needs.
void DblBar::layoutLegends()
{
    for (const LegendDesign* d : {&mineralLegend, &organicLegend}) {
        // Both panels stand at the same place; showLegend makes only one of them visible.
        const double left = pixels(legendLeft);
        const double top = pixels(legendTop);
        const double width = pixels(d->width);
        Shape& panel = shape(utf8(d->panel));
        panel.x1 = left;
        panel.y1 = top;
        panel.x2 = left + width - 1;
        panel.y2 = top + pixels(d->height) - 1;

        // Measures the height of the text word-wrapped to width w, with 10000 pixels as an
        // unbounded height. It sets the text's geometry to that size and returns the height.
        const auto fit = [](ChartText* t, int x, int y, int w) {
            const QRect r =
                QFontMetrics(t->font()).boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, t->text());
            t->setGeometry(x, y, w, r.height());
            return r.height();
        };
        // 8 pixels of margin on each side of the title and the text.
        const int inner = chartRound(left) + 8;
        const int innerWidth = chartRound(width) - 16;
        // Starts 3 pixels below the panel's top, with 1 pixel after the title and 4 after the
        // text.
        int y = chartRound(top) + 3;
        y += fit(text(utf8(d->titleName)), inner, y, innerWidth) + 1;
        y += fit(text(utf8(d->textName)), inner, y, innerWidth) + 4;
        const int rowLeft = chartRound(left + pixels(rowTextLeft));
        // Row texts end 6 pixels inside the panel's right edge.
        const int rowWidth = chartRound(left + width) - 6 - rowLeft;
        const double swatchH = pixels(swatchHeight);
        for (int k = 0; k < int(d->rows.size()); ++k) {
            Shape& swatch = shape(utf8(d->swatchName), k);
            swatch.x1 = left + pixels(swatchLeft);
            swatch.x2 = swatch.x1 + pixels(swatchWidth);
            swatch.y1 = y;
            swatch.y2 = y + swatchH;
            const int h = fit(text(utf8(d->rowName), k), rowLeft, y + 1, rowWidth);
            // Each row advances by the taller of its swatch and its text + 1, plus 2 pixels.
            // Example: a 17-pixel swatch and a 30-pixel two-line text advance y by 33.
            y += std::max(chartRound(swatchH), h + 1) + 2;
        }
    }
    update();
}

// The height the chart needs for a panel: the lowest of the panel, its swatches and row texts,
// plus 1, plus a margin of legendTop. It depends on the last layoutLegends.
int DblBar::heightForLegend(bool mineral)
{
    const LegendDesign& d = mineral ? mineralLegend : organicLegend;
    // The rows flow down from the title and may reach below the panel's designed height.
    double bottom = shape(utf8(d.panel)).y2;
    for (int k = 0; k < int(d.rows.size()); ++k) {
        bottom = std::max(bottom, shape(utf8(d.swatchName), k).y2);
        const ChartText* t = text(utf8(d.rowName), k);
        bottom = std::max(bottom, double(t->y() + t->height()));
    }
    return chartRound(bottom) + 1 + chartRound(pixels(legendTop));
}

void DblBar::showLegend(bool mineral)
{
    for (const LegendDesign* d : {&mineralLegend, &organicLegend}) {
        // Exactly one of the two panels is shown, picked by mineral.
        const bool shown = (d == &mineralLegend) == mineral;
        shape(utf8(d->panel)).visible = shown;
        text(utf8(d->titleName))->setVisible(shown);
        text(utf8(d->textName))->setVisible(shown);
        for (int k = 0; k < int(d->rows.size()); ++k) {
            shape(utf8(d->swatchName), k).visible = shown;
            text(utf8(d->rowName), k)->setVisible(shown);
        }
    }
    update();
}

void DblBar::clear()
{
    // Empties the hover areas and the value labels, and hides each scenario's y title and tags.
    // scenario1Max_ goes back to 0, so the next scenario 1 sets the shared axis again.
    hover_.clear();
    for (const QString& name : labelY) {
        unloadTexts(name);
        setText(text(name, 0), {});
    }
    for (int s = 1; s <= 2; ++s)
        for (const QString& name : {yTitle, tag1, tag2})
            text(name, s)->hide();
    scenario1Max_ = 0;
    clearPicture();
}

// Lays out and draws the axis of one scenario's slot. Drawing scenario 1 clears the chart, so
// scenario 1 must come before scenario 2. Returns the axis x, top, step, baseline and bar unit
// that the bars are placed by.
DblBar::Slot DblBar::drawFrame(std::int16_t scenario, bool mineral, double largest, double max,
                               bool wholePixels)
{
    Slot sl;
    sl.x0 = pixels(slotLeft[scenario - 1]);
    sl.width = pixels(slotWidth);
    if (wholePixels) {
        sl.x0 = chartRound(sl.x0);
        sl.width = chartRound(sl.width);
    }
    // Both scenario titles are shown only while scenario 2 is drawn; drawing scenario 1 alone
    // hides both.
    text(scenTitle, 1)->setVisible(scenario == 2);
    text(scenTitle, 2)->setVisible(scenario == 2);
    showLegend(mineral);
    if (scenario == 1)
        clear();
    text(yTitle, scenario)->show();
    // Scenario 2 reaches at least scenario 1's axis, also at the host's maximum: scenario 1 may have
    // taken a step more for its tags.
    const double m = std::max(max == -1 ? largest : max, scenario1Max_);

    // The axis maximum labels the top of the axis; the axis stands right of it.
    const QString& values = labelY[scenario - 1];
    const ChartText* title = text(scenTitle, scenario);
    ChartText* top = ensureText(values, 1);
    // The top label sits at the slot's left, 1.3 title heights below the top of the scenario
    // title.
    top->move(chartRound(sl.x0), chartRound(title->y() + 1.3 * title->height()));
    // The top grid line meets the middle of the top label.
    sl.yTop = top->y() + top->height() / 2.0;
    if (wholePixels)
        sl.yTop = chartRound(sl.yTop);
    // The baseline is at 95% of the drawing height.
    const double bottom = 0.95 * drawingHeight();
    // The steps of the chart's table, or larger ones where their labels would overlap; on the
    // organic-matter chart a step more where the tag above the taller bar would reach the top grid line.
    const int tagHeight = std::max(text(tag1, scenario)->height(), text(tag2, scenario)->height());
    sl.scale = mineral ? readableBarScale(BarChartKind::Mineral, m, bottom - sl.yTop, top->height())
                       : taggedBarScale(m, bottom - sl.yTop, top->height(), largest, tagHeight);
    const std::int32_t n = sl.scale.steps;
    // Example: 300 pixels of axis and 5 steps give 60 pixels a step.
    sl.stepPx = (bottom - sl.yTop) / n;
    if (wholePixels)
        sl.stepPx = chartRound(sl.stepPx);
    // A label keeps its designed width unless its number needs more.
    const int designed = text(values, 0)->width();
    // Labels only grow, so a wide number is never cut off. Example: the designed width stays for
    // "50" but grows for "12500".
    const auto fit = [&](ChartText* label, qint64 value) {
        const QString number = QString::number(value);
        setText(label, number);
        label->resize(std::max(designed, label->fontMetrics().horizontalAdvance(number)), label->height());
    };
    fit(top, qint64(sl.scale.axisMax));
    top->show();
    // The axis position follows from the top label's final width. All lower labels are then placed
    // against the axis.
    sl.axisX = top->x() + top->width() + Gap + 2;

    setPen(colorBlack, 1, 0);
    line(sl.axisX, sl.yTop, sl.axisX, bottom, colorBlack);
    // There are n + 1 lines, from i = 0 at axisMax down to i = n on the baseline. Label i + 1
    // shows axisMax - i × step. Example: axisMax 200, step 50 and n = 4 give labels 2 to 5 reading
    // 150, 100, 50 and 0.
    for (std::int32_t i = 0; i <= n; ++i) {
        const double y = sl.yTop + i * sl.stepPx;
        line(sl.axisX - Gap, y, sl.axisX, y);
        // Dotted grid lines, the baseline solid.
        setPenStyle(i < n ? 2 : 0);
        line(sl.axisX, y, sl.x0 + sl.width, y);
        setPenStyle(0);
        if (i >= 1) {
            ChartText* label = ensureText(values, i + 1);
            fit(label, qint64(sl.scale.axisMax - i * sl.scale.step));
            label->move(chartRound(sl.axisX - 7 - label->width()), chartRound(y - label->height() / 2.0));
            label->show();
        }
    }
    // The baseline is recomputed from the rounded step, so it may lie above bottom. Example: 301
    // pixels and n = 4 round the step 75.25 to 75, and baseY lands 1 pixel above bottom.
    sl.baseY = sl.yTop + n * sl.stepPx;
    // One sixth of the width right of the axis, rounded.
    sl.unit = chartRound((sl.x0 + sl.width - sl.axisX) / 6);
    return sl;
}

void DblBar::DrawSegment(double x1, double y1, double x2, double y2, ChartColor colour,
                         const QString& tipText)
{
    setFillColor(colour);
    box(x1, y1, x2, y2);
    // Records the segment's rounded corners together with its tip text, for the mouse handlers.
    hover_.add({chartRound(x1), chartRound(y1), chartRound(y2), chartRound(x2), tipText.toStdString()});
}

// Only an axis maximum above scenario 1's matters. Scenario 1 records it. Scenario 2 reports it
// only after scenario 1 has recorded a maximum.
void DblBar::checkScale(std::int16_t scenario, const QString& chart, double axisMax)
{
    // The negated comparison also returns when axisMax is NaN.
    if (!(axisMax > scenario1Max_))
        return;
    if (scenario == 1)
        scenario1Max_ = axisMax;
    else if (scenario1Max_ != 0)
        emit ScaleExceeded(chart, axisMax); // the host may redraw both charts within this
}

void DblBar::SetMineral(std::int16_t scenario, const QString&, const clNmin& nMin, double max)
{
    // Other scenario numbers are ignored; drawFrame indexes slotLeft by scenario - 1.
    if (scenario != 1 && scenario != 2)
        return;
    // Mineral and fertiliser application together make the first bar. The third field is the bar's
    // legend row.
    const Bar bars[] = {{nMin.NmAppl + nMin.NfAppl, 0x0080FF, 0},
                        {nMin.NoAppl, 0x0000FF, 1},
                        {nMin.NResi, 0x00C000, 2},
                        {nMin.NGrMa, 0x80FF80, 3},
                        {nMin.NIOM, 0x0040C0, 4}};
    double largest = 0;
    for (const Bar& b : bars)
        largest = std::max(largest, b.value);
    // Only the organic-matter chart rounds its frame to whole pixels.
    const Slot sl = drawFrame(scenario, true, largest, max, false);
    const QString unit = formatted(textOf(unitLabel));
    for (int k = 0; k < 5; ++k) {
        const Bar& b = bars[k];
        // The tip is the legend row's text, a line break, then the rounded value and the unit.
        const QString tip = textOf(legMineral, b.text) + QStringLiteral("\r\n") +
                            QString::number(chartRound(b.value)) + QLatin1Char(' ') + unit;
        // Bar k spans units k + 0.5 to k + 1.5, so the five bars fill 0.5 to 5.5 of the six units.
        DrawSegment(sl.axisX + (k + 0.5) * sl.unit, sl.baseY - sl.height(b.value),
                    sl.axisX + (k + 1.5) * sl.unit, sl.baseY, b.color, tip);
    }
    checkScale(scenario, QStringLiteral("NMIN"), sl.scale.axisMax);
}

void DblBar::SetOrganic(std::int16_t scenario, const QString&, const clOrgbal& orgBal, double max)
{
    if (scenario != 1 && scenario != 2)
        return;
    // Supply segments use LblMsg 0 to 2, and decay segments use LblMsg 3 to 6.
    const Bar supply[] = {
        {orgBal.SupplAppl, 0x0000FF, 0}, {orgBal.SupplGrMan, 0x80FF80, 1}, {orgBal.SupplResi, 0x00C000, 2}};
    const Bar decay[] = {{orgBal.DecayAppl, 0x0000FF, 3},
                         {orgBal.DecayGrMan, 0x80FF80, 4},
                         {orgBal.DecayRESI, 0x00C000, 5},
                         {orgBal.DecayIOM, 0x00FFFF, 6}};
    const auto total = [](const auto& segments) {
        double sum = 0;
        for (const Bar& b : segments)
            sum += b.value;
        return sum;
    };
    // The axis is sized for the taller of the two stacks, and never below 0.
    const Slot sl = drawFrame(scenario, false, std::max({0.0, total(supply), total(decay)}), max, true);
    const QString unit = formatted(textOf(unitLabel));

    // A stacked bar from the baseline up, with its tag above it.
    const auto stack = [&](const auto& segments, double from, const QString& tag) {
        // Each segment's top becomes the next segment's bottom, so the tag lands 1.5 tag heights
        // above the stack's top.
        double bottom = sl.baseY;
        for (const Bar& b : segments) {
            const double top = bottom - sl.height(b.value);
            const QString tip = formatted(textOf(msg, b.text)) + QLatin1Char(' ') +
                                QString::fromStdString(platform::localeText(b.value, 15)) + QLatin1Char(' ') +
                                unit;
            DrawSegment(sl.axisX + from * sl.unit, top, sl.axisX + (from + 1) * sl.unit, bottom, b.color,
                        tip);
            bottom = top;
        }
        ChartText* t = text(tag, scenario);
        t->move(chartRound(sl.axisX + from * sl.unit), chartRound(bottom - 1.5 * t->height()));
        t->show();
    };
    // The supply bar spans units 1.5 to 2.5, and the decay bar spans units 3.5 to 4.5.
    stack(supply, 1.5, tag1);
    stack(decay, 3.5, tag2);
    checkScale(scenario, QStringLiteral("ORG"), sl.scale.axisMax);
}

bool DblBar::SaveGif(const QString& filename)
{
    // Asks for a repaint first, then saves the chart through saveGif.
    update();
    return saveGif(filename);
}

void DblBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Emits SegmentHover once for each tip the hover tracker returns for this position, then
    // passes the event on.
    for (const std::string& tip : hover_.move(p.x(), p.y()))
        emit SegmentHover(QString::fromStdString(tip));
    ChartCanvas::mouseMoveEvent(event);
}

void DblBar::leaveEvent(QEvent* event)
{
    // Emits SegmentHover for each tip the tracker returns when the mouse leaves the chart.
    for (const std::string& tip : hover_.leave())
        emit SegmentHover(QString::fromStdString(tip));
    ChartCanvas::leaveEvent(event);
}
