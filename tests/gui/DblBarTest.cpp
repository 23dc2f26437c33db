// DblBarTest.cpp --- the double bar chart control: axes and bars of both charts, value labels kept
// apart at every size, the texts of the segments under the mouse, the common axis a comparison asks
// for, and its GIF picture.
#include "views/DblBar.h"

#include "../core/ScratchDir.h"
#include "platform/VbNumbers.h"
#include "results/clNmin.h"
#include "results/clOrgbal.h"
#include "views/TimeAxis.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using platform::ChartText;

namespace {

// Nitrogen of the five bars: mineral, organic part of manure, residues, green manures, soil.
clNmin nitrogen(double mineral, double organic, double residues, double greenManures, double soil)
{
    clNmin n;
    n.NmAppl = mineral;
    n.NoAppl = organic;
    n.NResi = residues;
    n.NGrMa = greenManures;
    n.NIOM = soil;
    n.NTotal = 1e6; // not drawn
    return n;
}

// The shown value labels of a scenario's axis, from the top down.
std::vector<QString> axisLabels(const DblBar& bar, int scenario)
{
    const QString name = scenario == 1 ? QStringLiteral("labelY1") : QStringLiteral("labelY2");
    std::vector<QString> texts;
    for (int i : bar.controls().indexes(name))
        if (const ChartText* t = bar.text(name, i); t && !t->isHidden())
            texts.push_back(t->text());
    return texts;
}

QPoint centre(const SegmentArea& a)
{
    return {(a.Left + a.Right) / 2, (a.Top + a.Bottom) / 2};
}

bool shown(const DblBar& bar, const char* name, int index = -1)
{
    return !bar.text(QString::fromUtf8(name), index)->isHidden();
}

QString legendText(const DblBar& bar, int row)
{
    return bar.text(QStringLiteral("LblLegMineral"), row)->text();
}

} // namespace

TEST(DblBar, NitrogenBarsStandOnTheirAxisAndNameTheirValues)
{
    DblBar bar;
    bar.resize(720, 270);
    bar.SetMineral(1, QStringLiteral("Scenario 1"), nitrogen(12, 40, 7, 0, 35));

    EXPECT_EQ(axisLabels(bar, 1), (std::vector<QString>{"40", "30", "20", "10", "0"}));
    EXPECT_TRUE(axisLabels(bar, 2).empty());
    EXPECT_FALSE(shown(bar, "lblScenTitle", 1));
    EXPECT_FALSE(shown(bar, "lblScenTitle", 2));
    EXPECT_TRUE(shown(bar, "lblYtitle", 1));
    EXPECT_TRUE(shown(bar, "LblLegMineral", 4));
    EXPECT_FALSE(shown(bar, "LblLegOrg", 0));
    EXPECT_DOUBLE_EQ(bar.scenario1Max(), 40);

    // Five bars side by side on one baseline, each as high as its value; the zero bar is flat.
    const auto& s = bar.segments();
    ASSERT_EQ(s.size(), 5u);
    const double perUnit = double(s[0].Bottom - s[1].Top) / 40;
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(s[k].Bottom, s[0].Bottom) << k;
        if (k > 0) {
            EXPECT_EQ(s[k].Left, s[k - 1].Right) << k;
        }
    }
    EXPECT_NEAR(s[0].Bottom - s[0].Top, 12 * perUnit, 1);
    EXPECT_NEAR(s[4].Bottom - s[4].Top, 35 * perUnit, 1);
    EXPECT_EQ(s[3].Top, s[3].Bottom);
    EXPECT_EQ(s[1].TipText, (legendText(bar, 1) + QStringLiteral("\r\n40 kg/ha")).toStdString());

    // A value with decimals is named in whole kilograms.
    bar.SetMineral(1, {}, nitrogen(12, 40, 23.4, 0, 35));
    EXPECT_EQ(bar.segments()[2].TipText, (legendText(bar, 2) + QStringLiteral("\r\n23 kg/ha")).toStdString());

    // The mouse over the bars: each new segment once, the flat one never, "" on leaving them.
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &DblBar::SegmentHover);
    const auto reports = [&spy] {
        std::vector<QString> texts;
        for (const auto& args : spy)
            texts.push_back(args.at(0).toString());
        spy.clear();
        return texts;
    };
    const auto& now = bar.segments();
    struct Step {
        const char* what;
        QPoint at;
        std::vector<QString> texts;
    };
    const Step steps[] = {
        {"onto the residues' bar", centre(now[2]), {QString::fromStdString(now[2].TipText)}},
        {"within it", centre(now[2]) + QPoint(1, 1), {}},
        {"onto the next bar, over the zero bar's baseline", {centre(now[3]).x(), now[3].Top}, {""}},
        {"onto the soil's bar", centre(now[4]), {QString::fromStdString(now[4].TipText)}},
        {"on the edge it shares with the zero bar", {now[4].Left, centre(now[4]).y()}, {""}},
        {"onto the mineral N bar", centre(now[0]), {QString::fromStdString(now[0].TipText)}},
    };
    for (const Step& st : steps) {
        QTest::mouseMove(&bar, st.at);
        QApplication::processEvents();
        EXPECT_EQ(reports(), st.texts) << st.what;
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(reports(), std::vector<QString>{""});
}

TEST(DblBar, AChartOfZerosKeepsOneStep)
{
    DblBar bar;
    bar.resize(720, 270);
    bar.SetMineral(1, {}, nitrogen(0, 0, 0, 0, 0));
    EXPECT_EQ(axisLabels(bar, 1), (std::vector<QString>{"10", "0"}));
    bar.SetOrganic(1, {}, clOrgbal{});
    EXPECT_EQ(axisLabels(bar, 1), (std::vector<QString>{"10", "0"}));
    for (const SegmentArea& a : bar.segments())
        EXPECT_EQ(a.Top, a.Bottom);
}

// Scenario 2 needing a taller axis asks once, after its chart is complete; the host's redraw of
// both at that maximum asks nothing more and leaves one chart per scenario.
TEST(DblBar, AComparisonAboveScenarioOnesAxisAsksForACommonMaximum)
{
    struct Case {
        const char* what;
        bool mineral;
        double first, second; // the largest bar of each scenario
        std::vector<std::pair<QString, double>> asked;
        QString top; // both axes' maximum in the end
    };
    const Case cases[] = {
        {"nitrogen above", true, 100, 130, {{"NMIN", 150}}, "150"},
        {"nitrogen below", true, 100, 60, {}, "100"},
        {"organic matter above", false, 1000, 2600, {{"ORG", 3000}}, "3000"},
    };
    for (const Case& c : cases) {
        DblBar bar;
        bar.resize(720, 270);
        const auto draw = [&](std::int16_t scenario, double value, double max) {
            if (c.mineral) {
                bar.SetMineral(scenario, {}, nitrogen(value, value / 2, 0, 0, 0), max);
            } else {
                clOrgbal o;
                o.SupplResi = value;
                o.DecayIOM = value / 2;
                bar.SetOrganic(scenario, {}, o, max);
            }
        };
        std::vector<std::pair<QString, double>> asked;
        QObject::connect(&bar, &DblBar::ScaleExceeded, [&](const QString& chart, double newMax) {
            asked.emplace_back(chart, newMax);
            draw(1, c.first, newMax);
            draw(2, c.second, newMax);
        });
        draw(1, c.first, -1);
        draw(2, c.second, -1);
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(bar.segments().size(), c.mineral ? 10u : 14u) << c.what;
        EXPECT_EQ(axisLabels(bar, 1).front(), c.top) << c.what;
        EXPECT_EQ(axisLabels(bar, 2).front(), c.top) << c.what;
        EXPECT_TRUE(shown(bar, "lblScenTitle", 1)) << c.what;
        EXPECT_TRUE(shown(bar, "lblScenTitle", 2)) << c.what;
        // Scenario 2's bars stand right of scenario 1's.
        EXPECT_GT(bar.segments().back().Left, bar.segments().front().Right) << c.what;
    }
}

// Both charts over values from 10 to a million, one scenario and two, at the sizes they are drawn
// at: the results window at its first size (625 x 225) and larger, and the report's pictures (600
// wide, at least 180 high). The value labels of each axis never overlap each other, the other axis'
// or the bars, and show their numbers whole.
TEST(DblBar, ValueLabelsNeverOverlapAndShowWhole)
{
    const double values[] = {0, 10, 130, 2210, 9000, 10000, 43500, 100000, 1e6};
    const QSize sizes[] = {{625, 225}, {600, 180}, {900, 400}};
    for (const bool mineral : {true, false}) {
        for (const QSize size : sizes) {
            for (const double v : values) {
                const std::string what = std::string(mineral ? "nitrogen " : "organic matter ") +
                                         std::to_string(v) + " at " + std::to_string(size.width()) + " x " +
                                         std::to_string(size.height());
                DblBar bar;
                bar.resize(size);
                const auto draw = [&](std::int16_t scenario, double value, double max) {
                    if (mineral) {
                        bar.SetMineral(scenario, {}, nitrogen(value, value / 3, 0, value / 7, value / 2),
                                       max);
                    } else {
                        clOrgbal o;
                        o.SupplResi = value * 0.8;
                        o.SupplAppl = value * 0.2;
                        o.DecayIOM = value / 2;
                        bar.SetOrganic(scenario, {}, o, max);
                    }
                };
                // The comparison twice as large: both are drawn again on its axis.
                QObject::connect(&bar, &DblBar::ScaleExceeded, [&](const QString&, double newMax) {
                    draw(1, v, newMax);
                    draw(2, 2 * v, newMax);
                });
                draw(1, v, -1);
                draw(2, 2 * v, -1);

                std::vector<QRect> labels;
                for (const char* name : {"labelY1", "labelY2"})
                    for (int i : bar.controls().indexes(QString::fromLatin1(name)))
                        if (const ChartText* t = bar.text(QString::fromLatin1(name), i);
                            t && !t->isHidden()) {
                            EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text()))
                                << what << ": " << t->text().toStdString();
                            labels.push_back(t->geometry());
                        }
                ASSERT_GE(labels.size(), 4u) << what;
                EXPECT_EQ(axisLabels(bar, 1), axisLabels(bar, 2)) << what;
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    for (std::size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(labels[i].intersects(labels[j]))
                            << what << ": labels " << i << ", " << j;
                    for (const SegmentArea& a : bar.segments())
                        EXPECT_FALSE(labels[i].intersects(QRect(QPoint(a.Left, std::min(a.Top, a.Bottom)),
                                                                QPoint(a.Right, std::max(a.Top, a.Bottom)))))
                            << what << ": label " << i;
                }
                // The axis reaches the largest bar.
                EXPECT_GE(bar.text(QStringLiteral("labelY2"), 1)->text().toDouble(), 2 * v) << what;
            }
        }
    }
}

TEST(DblBar, OrganicMatterBarsStackSupplyAndDecayUnderTheirTags)
{
    DblBar bar;
    bar.resize(720, 270);
    clOrgbal o;
    o.SupplAppl = 1000.5;
    o.SupplGrMan = 300;
    o.SupplResi = 1200;
    o.DecayAppl = 400;
    o.DecayGrMan = 200;
    o.DecayRESI = 900;
    o.DecayIOM = 1500;
    o.DecayCult = 1e6; // not drawn
    bar.SetOrganic(1, {}, o);

    // The decay bar reaches 3000: a step more keeps its tag below the top grid line.
    EXPECT_EQ(axisLabels(bar, 1),
              (std::vector<QString>{"3500", "3000", "2500", "2000", "1500", "1000", "500", "0"}));
    EXPECT_TRUE(shown(bar, "LblLegOrg", 3));
    EXPECT_FALSE(shown(bar, "LblLegMineral", 0));
    const auto& s = bar.segments();
    ASSERT_EQ(s.size(), 7u);
    // Each segment stands on the one below it.
    for (std::size_t k : {1u, 2u, 4u, 5u, 6u})
        EXPECT_EQ(s[k].Bottom, s[k - 1].Top) << k;
    EXPECT_EQ(s[3].Bottom, s[0].Bottom);
    EXPECT_GT(s[3].Left, s[0].Right);
    EXPECT_EQ(s[0].TipText, "Aanvoer uit mest: " + platform::localeText(1000.5, 15) + " kg/ha");
    EXPECT_EQ(s[6].TipText, "Afbraak van bodem org. stof:  1500 kg/ha");
    // The tags stand above their bars.
    const ChartText* supply = bar.text(QStringLiteral("Lbltag1"), 1);
    const ChartText* decay = bar.text(QStringLiteral("Lbltag2"), 1);
    ASSERT_TRUE(!supply->isHidden() && !decay->isHidden());
    EXPECT_EQ(supply->text(), "aanv.");
    EXPECT_EQ(supply->x(), s[0].Left);
    EXPECT_LT(supply->geometry().bottom(), s[2].Top);
    EXPECT_EQ(decay->x(), s[3].Left);
    EXPECT_LT(decay->geometry().bottom(), s[6].Top);

    // Clearing removes the bars, labels and tags; the legend stays.
    bar.clear();
    EXPECT_TRUE(bar.segments().empty());
    EXPECT_TRUE(axisLabels(bar, 1).empty());
    EXPECT_TRUE(supply->isHidden());
    EXPECT_EQ(bar.scenario1Max(), 0);
    EXPECT_TRUE(shown(bar, "LblLegOrg", 3));
}

// The organic-matter chart at the sizes it is drawn at, one scenario and two, with bars up to the top
// of their axis and just below it: each tag stands below the top grid line, apart from the scenario
// captions, with its top 1.5 of its heights above its bar; both axes alike.
TEST(DblBar, ATagNeverMeetsTheScenarioCaptionOrTheTopGridLine)
{
    const QSize sizes[] = {{625, 225}, {600, 180}, {900, 400}};
    const double values[] = {25, 480, 1000, 2500, 2750, 6000, 9000, 45000};
    const double shares[] = {1, 0.95, 0.8};
    for (const QSize size : sizes)
        for (const double v : values)
            for (const double share : shares)
                for (const bool comparison : {false, true}) {
                    const std::string what = std::to_string(v) + " and " + std::to_string(share) +
                                             " of it at " + std::to_string(size.width()) + " x " +
                                             std::to_string(size.height()) + (comparison ? ", compared" : "");
                    DblBar bar;
                    bar.resize(size);
                    const auto draw = [&](std::int16_t scenario, double value, double max) {
                        clOrgbal o;
                        o.SupplResi = value * share;
                        o.DecayIOM = value * 0.6;
                        o.DecayAppl = value * 0.4;
                        bar.SetOrganic(scenario, {}, o, max);
                    };
                    QObject::connect(&bar, &DblBar::ScaleExceeded, [&](const QString&, double newMax) {
                        draw(1, v, newMax);
                        draw(2, 1.1 * v, newMax);
                    });
                    draw(1, v, -1);
                    if (comparison)
                        draw(2, 1.1 * v, -1);
                    if (comparison) {
                        EXPECT_EQ(axisLabels(bar, 1), axisLabels(bar, 2)) << what;
                    }
                    for (int scenario = 1; scenario <= (comparison ? 2 : 1); ++scenario) {
                        const ChartText* top = bar.text(
                            scenario == 1 ? QStringLiteral("labelY1") : QStringLiteral("labelY2"), 1);
                        const double topLine = top->y() + top->height() / 2.0;
                        const auto& s = bar.segments();
                        const std::size_t first = scenario == 1 ? 0 : 7;
                        ASSERT_GE(s.size(), first + 7) << what;
                        const int barTops[] = {s[first + 2].Top, s[first + 6].Top};
                        int k = 0;
                        for (const QString& tag : {QStringLiteral("Lbltag1"), QStringLiteral("Lbltag2")}) {
                            const ChartText* t = bar.text(tag, scenario);
                            ASSERT_FALSE(t->isHidden()) << what;
                            EXPECT_GT(t->y(), topLine) << what << ": " << t->text().toStdString();
                            EXPECT_NEAR(t->y(), barTops[k++] - 1.5 * t->height(), 1) << what;
                            for (int title = 1; title <= 2; ++title) {
                                const ChartText* caption = bar.text(QStringLiteral("lblScenTitle"), title);
                                if (!caption->isHidden()) {
                                    EXPECT_FALSE(t->geometry().intersects(caption->geometry())) << what;
                                }
                            }
                        }
                    }
                }
}

TEST(DblBar, SaveGifWritesTheBarsWithTheirLegend)
{
    ScratchDir scratch("kavrel_dblbar_gif");
    DblBar bar;
    bar.resize(600, 180);
    bar.SetMineral(1, {}, nitrogen(12, 40, 7, 3, 35));
    ASSERT_TRUE(bar.isHidden());
    const QString path = QString::fromStdString((scratch.path() / "nmineral.gif").string());
    ASSERT_TRUE(bar.SaveGif(path));
    const QImage gif = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gif.size(), QSize(600, 180));

    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    // Every swatch of the legend panel in its colour, and the bar of the same colour.
    const QRgb colours[] = {qRgb(255, 128, 0), qRgb(255, 0, 0), qRgb(0, 192, 0), qRgb(128, 255, 128),
                            qRgb(192, 64, 0)};
    for (int k = 0; k < 5; ++k) {
        const auto& swatch = bar.shape(QStringLiteral("ShpLegMineral"), k);
        const QPoint mid(int((swatch.x1 + swatch.x2) / 2), int((swatch.y1 + swatch.y2) / 2));
        EXPECT_TRUE(close(gif.pixel(mid), colours[k])) << "swatch " << k;
        EXPECT_TRUE(close(gif.pixel(centre(bar.segments()[std::size_t(k)])), colours[k])) << "bar " << k;
    }
    const ChartText* title = bar.text(QStringLiteral("LblLegMineralTitle"));
    int ink = 0;
    for (int y = title->y(); y < title->y() + title->height(); ++y)
        for (int x = title->x(); x < title->x() + title->width(); ++x)
            ink += !close(gif.pixel(x, y), qRgb(255, 255, 255));
    EXPECT_GT(ink, 20) << "the legend's title";

    const std::string nowhere = (scratch.path() / "missing" / "nmineral.gif").string();
    EXPECT_FALSE(bar.SaveGif(QString::fromStdString(nowhere)));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The report's picture of organic matter whose decay bar reaches the top of the table's axis: the
// picture holds the tags' ink, none of it above the top grid line, where the chart's caption stands in
// a comparison.
TEST(DblBar, ThePictureShowsTheTagsBelowTheTopOfTheAxis)
{
    ScratchDir scratch("kavrel_dblbar_tags");
    DblBar bar;
    bar.resize(600, 180);
    clOrgbal o;
    o.SupplResi = 2400;
    o.DecayRESI = 1000;
    o.DecayIOM = 2000;
    bar.SetOrganic(1, {}, o);
    const QString path = QString::fromStdString((scratch.path() / "orgbal.gif").string());
    ASSERT_TRUE(bar.SaveGif(path));
    const QImage gif = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gif.size(), QSize(600, 180));
    const auto inkIn = [&gif](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = std::max(0, top); y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                ink += qGray(gif.pixel(x, y)) < 160;
        return ink;
    };
    const ChartText* top = bar.text(QStringLiteral("labelY1"), 1);
    const int topLine = chartRound(top->y() + top->height() / 2.0);
    const int right = bar.segments()[3].Right + 10;
    for (const QString& name : {QStringLiteral("Lbltag1"), QStringLiteral("Lbltag2")}) {
        const QRect tag = bar.text(name, 1)->geometry();
        EXPECT_GT(inkIn(tag.left(), tag.top(), tag.right(), tag.bottom()), 10) << name.toStdString();
    }
    // Above the top grid line, from the axis to the bars' right: white.
    EXPECT_EQ(inkIn(bar.segments()[0].Left - 20, 0, right, topLine - 1), 0);
}
