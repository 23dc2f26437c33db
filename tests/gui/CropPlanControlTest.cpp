// CropPlanControlTest.cpp --- the time-axis chart control on screen and in its GIF picture: plan
// items, hover over items and their labels, fertilization letters close together, pen styles,
// value labels kept apart at every size, titles, labels and legend in the picture.
#include "views/CropPlanControl.h"

#include "../core/ScratchDir.h"
#include "platform/OleDate.h"
#include "views/ResultCharts.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using platform::dateSerial;

namespace {

constexpr ChartColor red = 0x0000FF;
constexpr ChartColor blue = 0xFF0000;
constexpr ChartColor yellow = 0x00FFFF;
constexpr ChartColor white = 0xFFFFFF;

QRgb rgb(ChartColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Pixels in a rectangle of the image that are not white.
int inked(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The plan of the main window, 760 x 153 pixels over 2004 to 2009: crop 2 with its green manure,
// a fertilization, an irrigation and a note.
void drawPlan(CropPlanControl& cp)
{
    cp.resize(760, 153);
    cp.clear();
    cp.SetXRange(2004, 2009);
    cp.SetCrop(dateSerial(2005, 4, 1), dateSerial(2005, 8, 15), 1, red, white, 2);
    cp.SetGrMan(dateSerial(2005, 8, 1), dateSerial(2005, 11, 1), 2, yellow, 0, 2001);
    cp.SetFert(dateSerial(2006, 3, 1), "A", blue, 2010);
    cp.SetIrrigation(dateSerial(2006, 6, 1), blue, 2000001);
    cp.setNote(dateSerial(2006, 7, 1), red, 200000001);
}

std::vector<QString> shownTexts(const CropPlanControl& cp, const QString& array)
{
    std::vector<QString> texts;
    for (int i : cp.controls().indexes(array))
        if (auto* t = cp.text(array, i); t && !t->isHidden())
            texts.push_back(t->text());
    return texts;
}

} // namespace

TEST(CropPlanControl, DrawsThePlanWhileHidden)
{
    CropPlanControl cp;
    drawPlan(cp);
    const QImage pic = cp.picture();
    ASSERT_EQ(pic.size(), QSize(760, 153));
    EXPECT_EQ(shownTexts(cp, QStringLiteral("LabelX")),
              (std::vector<QString>{"2004", "2005", "2006", "2007", "2008", "2009"}));
    EXPECT_EQ(shownTexts(cp, QStringLiteral("LabelCrop")), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(shownTexts(cp, QStringLiteral("LabelFert")), (std::vector<QString>{"A"}));
    EXPECT_EQ(cp.text(QStringLiteral("LabelCrop"), 1)->geometry(), QRect(189, 57, 43, 17));

    EXPECT_EQ(pic.pixel(200, 60), rgb(red));      // the crop bar above its green manure
    EXPECT_EQ(pic.pixel(240, 100), rgb(yellow));  // the green manure's lower bar
    EXPECT_EQ(pic.pixel(189, 80), qRgb(0, 0, 0)); // the bars' outline
    const HitRect dot = cp.hoverAreas()[3];
    EXPECT_EQ(pic.pixel((dot.left + dot.right) / 2, (dot.top + dot.bottom) / 2), rgb(blue));
    EXPECT_EQ(cp.hoverAreas().size(), 5u);

    // Clearing leaves a white picture without texts, the ranges kept.
    cp.clear();
    EXPECT_EQ(inked(cp.picture(), QRect(0, 0, 760, 153)), 0);
    EXPECT_TRUE(cp.hoverAreas().empty());
    EXPECT_TRUE(shownTexts(cp, QStringLiteral("LabelCrop")).empty());
    EXPECT_EQ(cp.controls().ubound(QStringLiteral("LabelX")), 0);
    EXPECT_EQ(cp.axis().pxPerYear, 116);
}

// The value axis of every chart at the sizes it is drawn at: the results window at its first size
// (625 x 225) and larger, and the report's pictures (600 x 275). Its labels never overlap and show
// whole; the chart's own step stays where its labels have room. The steps expected hold for labels
// 11 to 14 pixels high; 0 where the step depends on the font.
TEST(CropPlanControl, ValueLabelsNeverOverlapAndShowWhole)
{
    struct Case {
        const char* what;
        double min, max;
        bool organic;                  // the organic-matter chart's table of steps, else nitrogen's
        double reportStep, windowStep; // the step drawn at 600 x 275 and at 625 x 225
    };
    const Case cases[] = {
        {"N-min of a field", 0, 350, false, 50, 50},
        {"ten steps", 0, 5000, false, 500, 0},
        {"an extreme uptake", 0, 43500, false, 5000, 5000},
        {"one hundred thousand", 0, 100000, false, 10000, 0},
        {"leaching below 0", -2000, 700, false, 500, 500},
        {"far below and above 0", -100000, 60000, false, 20000, 0},
        {"max = min", 5, 5, false, 10, 10},
        {"all zero", 0, 0, false, 10, 10},
        {"organic matter in tenths", 3.2, 5.2, true, 0.2, 0},
        {"organic matter in twentieths", 1.705, 2.2, true, 0.05, 0},
        {"organic matter above 500 %", -50, 600, true, 5000, 5000},
    };
    const QSize sizes[] = {{600, 275}, {625, 225}, {900, 400}};
    for (const Case& c : cases) {
        for (const QSize size : sizes) {
            const std::string what = std::string(c.what) + " at " + std::to_string(size.width()) + " x " +
                                     std::to_string(size.height());
            CropPlanControl cp;
            cp.resize(size);
            cp.clear();
            cp.setTitle("Cumulatieve stikstof beschikbaarheid/opname [kg/ha]");
            cp.SetXRange(2004, 2009);
            double min = c.min;
            const double step = c.organic ? resultcharts::organicStep(c.max - c.min)
                                          : resultcharts::nitrogenStep(c.max - c.min);
            cp.SetYRange(min, c.max, step, true);

            std::vector<QRect> labels;
            std::vector<double> values;
            for (int i : cp.controls().indexes(QStringLiteral("LabelY")))
                if (const auto* t = cp.text(QStringLiteral("LabelY"), i); t && !t->isHidden()) {
                    labels.push_back(t->geometry());
                    values.push_back(
                        QString(t->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
                }
            ASSERT_GE(labels.size(), 2u) << what;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(labels[i].intersects(labels[j]))
                        << what << ": " << values[i] << ", " << values[j];
                // Whole, left of the axis' ticks.
                EXPECT_GE(labels[i].left(), 0) << what << ": " << values[i];
                EXPECT_LT(labels[i].right(), cp.axis().chartLeft - TimeAxis::tickLength) << what;
            }
            const double drawn = values[1] - values[0];
            EXPECT_GE(drawn, step - 1e-9) << what;
            const double expected = size == sizes[0] ? c.reportStep : size == sizes[1] ? c.windowStep : 0;
            if (expected > 0) {
                EXPECT_NEAR(drawn, expected, 1e-9) << what;
            }
            EXPECT_NEAR(values.front(), min, 1e-9) << what;
            // The year axis starts at the value axis.
            EXPECT_EQ(cp.text(QStringLiteral("LabelX"), 1)->x(), cp.axis().chartLeft) << what;
            EXPECT_EQ(cp.picture().pixel(cp.axis().chartLeft, int(cp.axis().valueToY(min)) - 1),
                      qRgb(0, 0, 0))
                << what;
        }
    }
}

TEST(CropPlanControl, HoverReportsTheItemUnderTheMouseAlsoOverItsNumber)
{
    CropPlanControl cp;
    drawPlan(cp);
    cp.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cp));
    QSignalSpy spy(&cp, &CropPlanControl::ItemHover);
    const auto reports = [&spy] {
        std::vector<qint64> ids;
        for (const auto& args : spy)
            ids.push_back(args.at(0).toLongLong());
        spy.clear();
        return ids;
    };
    struct Step {
        const char* what;
        QPoint at; // (-1, -1): the mouse leaves the chart
        std::vector<qint64> ids;
    };
    const Step steps[] = {
        {"onto the crop", {200, 90}, {2}},
        {"onto its green manure", {240, 100}, {2001}},
        {"within the green manure", {245, 95}, {}},
        {"over the crop's number", {210, 65}, {2}},
        {"on the crop's left edge", {189, 70}, {0}},
        {"onto the fertilization letter", {44 + 2 * 116 + 19, 12}, {2010}},
        {"out of the chart", {-1, -1}, {0}},
        {"onto the note", {44 + 2 * 116 + 58, 120}, {200000001}},
    };
    for (const Step& s : steps) {
        if (s.at.x() < 0) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&cp, &leave);
        } else {
            QTest::mouseMove(&cp, s.at);
        }
        QApplication::processEvents();
        EXPECT_EQ(reports(), s.ids) << s.what;
    }
}

// Fertilizations a week apart, two weeks apart and three on one day, on the main window's plan and
// on the report's: their letters stand apart, each over or beside its arrow, and the mouse over a
// letter reports that letter's fertilization.
TEST(CropPlanControl, FertilizationLettersCloseTogetherStandApart)
{
    struct Fert {
        platform::OleDate date;
        const char* letter;
        std::int64_t id;
    };
    const Fert ferts[] = {
        {dateSerial(2005, 3, 1), "A", 1010}, {dateSerial(2005, 3, 8), "B", 1020},
        {dateSerial(2005, 6, 1), "C", 2010}, {dateSerial(2005, 6, 15), "D", 2020},
        {dateSerial(2005, 9, 1), "E", 3010}, {dateSerial(2005, 9, 1), "F", 3020},
        {dateSerial(2005, 9, 1), "G", 3030}, {dateSerial(2009, 12, 20), "H", 4010},
    };
    for (const QSize size : {QSize(760, 153), QSize(600, 150)}) {
        SCOPED_TRACE(size.width());
        CropPlanControl cp;
        cp.resize(size);
        cp.clear();
        cp.SetXRange(2004, 2009);
        for (const Fert& f : ferts)
            cp.SetFert(f.date, f.letter, blue, f.id);
        cp.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cp));
        QSignalSpy spy(&cp, &CropPlanControl::ItemHover);

        // Where each letter's glyphs are drawn: centred in its label.
        std::vector<QRect> glyphs;
        for (int i = 1; i <= int(std::size(ferts)); ++i) {
            const auto* t = cp.text(QStringLiteral("LabelFert"), i);
            ASSERT_EQ(t->text(), ferts[i - 1].letter);
            const int w = t->fontMetrics().horizontalAdvance(t->text());
            glyphs.emplace_back(t->x() + (t->width() - w) / 2, t->y(), w, t->height());
        }
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            for (std::size_t j = i + 1; j < glyphs.size(); ++j)
                EXPECT_FALSE(glyphs[i].intersects(glyphs[j])) << ferts[i].letter << ferts[j].letter;
            EXPECT_GE(glyphs[i].left(), 0) << ferts[i].letter;
            EXPECT_LT(glyphs[i].right(), size.width()) << ferts[i].letter;
            // Beside its arrow at most: within a few letters of it.
            EXPECT_LT(std::abs(glyphs[i].center().x() - cp.axis().dateToX(ferts[i].date)),
                      4 * glyphs[i].width())
                << ferts[i].letter;
        }
        // A letter with room stands centred over its arrow.
        for (std::size_t i : {0u, 2u, 4u}) {
            const auto* t = cp.text(QStringLiteral("LabelFert"), int(i) + 1);
            EXPECT_EQ(t->x() + t->width() / 2, cp.axis().dateToX(ferts[i].date)) << ferts[i].letter;
        }
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            QTest::mouseMove(&cp, glyphs[i].center());
            QApplication::processEvents();
            ASSERT_FALSE(spy.isEmpty()) << ferts[i].letter;
            EXPECT_EQ(spy.takeLast().at(0).toLongLong(), ferts[i].id) << ferts[i].letter;
            spy.clear();
        }
    }
}

TEST(CropPlanControl, PenStylesTakeEffectOnlyForThinLines)
{
    CropPlanControl cp;
    cp.resize(600, 275);
    cp.clear();
    cp.SetXRange(2004, 2006);
    double min = 0;
    cp.SetYRange(min, 100, 20, false);
    const std::vector<platform::OleDate> dates{dateSerial(2004, 3, 1), dateSerial(2006, 9, 1)};
    cp.SetLine(dates, {50, 50}, red, 2, 2);
    cp.SetLine(dates, {80, 80}, blue, 2, 1);
    const QImage pic = cp.picture();
    const int x1 = cp.axis().dateToX(dates[0]) + 2;
    const int x2 = cp.axis().dateToX(dates[1]) - 2;
    const int wide = int(cp.axis().valueToY(50));
    const int thin = int(cp.axis().valueToY(80));
    int solidGaps = 0;
    int dottedGaps = 0;
    for (int x = x1; x <= x2; ++x) {
        solidGaps += pic.pixel(x, wide) != rgb(red);
        dottedGaps += pic.pixel(x, thin) != rgb(blue);
    }
    EXPECT_EQ(solidGaps, 0);
    EXPECT_GT(dottedGaps, (x2 - x1) / 3);
    EXPECT_EQ(cp.penWidth(), 1);
    EXPECT_EQ(cp.penStyle(), 0);
}

TEST(CropPlanControl, SaveGifWritesWhatTheHiddenChartShows)
{
    ScratchDir scratch("kavrel_cropplan_gif");
    CropPlanControl cp;
    cp.resize(600, 275);
    cp.clear();
    cp.setTitle("Stikstofuitspoeling");
    cp.SetXRange(2004, 2006);
    double min = 0;
    cp.SetYRange(min, 100, 20, true);
    cp.SetLine({dateSerial(2004, 3, 1), dateSerial(2006, 9, 1)}, {10, 90}, red, 0, 2);
    cp.SetLegend(2, "ondergrond", blue, 2);
    cp.SetLegend(0, "bovengrond", red, 2);
    ASSERT_TRUE(cp.isHidden());

    const std::string path = (scratch.path() / "chart.gif").string();
    ASSERT_TRUE(cp.SaveGif(path));
    QImage gif(QString::fromStdString(path));
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(gif.size(), QSize(600, 275));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(6), QByteArray("GIF89a"));

    const auto* title = cp.text(QStringLiteral("LblTitle"));
    EXPECT_GT(inked(gif, title->geometry()), 10) << "the title";
    const auto* year = cp.text(QStringLiteral("LabelX"), 2);
    EXPECT_GT(inked(gif, year->geometry()), 10) << "a year label";
    const auto* value = cp.text(QStringLiteral("LabelY"), 5);
    EXPECT_EQ(value->text(), "100");
    EXPECT_GT(inked(gif, value->geometry()), 10) << "a value label";
    EXPECT_GT(inked(gif, cp.text(QStringLiteral("LabelLegend"), 2)->geometry()), 10) << "a legend text";
    // The legend's line samples in their colours, in the legend box at the top right.
    EXPECT_EQ(gif.pixel(310, 16), rgb(red));
    EXPECT_EQ(gif.pixel(458, 16), rgb(blue));
    EXPECT_EQ(gif.pixel(310, 32), qRgb(255, 255, 255)); // entry 1 is not set

    // A title long enough to reach the legend box is masked by it, not written over its lines.
    const std::string longText = "Cumulatieve stikstof beschikbaarheid en opname van de gewassen [kg/ha]";
    cp.setTitle(longText);
    const auto* longTitle = cp.text(QStringLiteral("LblTitle"));
    ASSERT_GT(longTitle->x() + longTitle->fontMetrics().horizontalAdvance(longTitle->text()), 298);
    EXPECT_EQ(longTitle->geometry().right(), 297);
    const QImage masked = cp.picture();
    for (int x = 304; x <= 317; ++x)
        EXPECT_EQ(masked.pixel(x, 16), rgb(red)) << x;
    cp.clear();
    cp.setTitle(longText);
    EXPECT_GT(longTitle->geometry().right(), 297); // without a legend the whole title shows

    // A folder that does not exist: failure and no file.
    const std::string nowhere = (scratch.path() / "missing" / "chart.gif").string();
    EXPECT_FALSE(cp.SaveGif(nowhere));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(cp.SaveGif(scratch.path().string())); // a folder, not a file
}
