// ShellHelpersTest.cpp --- anchoring of controls, tooltips, the picture library loader and the
// report viewer's version.
#include "platform/FlexGrid.h"
#include "platform/FormRuntime.h"
#include "platform/Shapes.h"
#include "controls/IEVersionInfo.h"
#include "controls/cLoadResPicture.h"
#include "controls/cTooltip.h"
#include "controls/clResize.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "QtPrint.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// ---- Anchoring ---------------------------------------------------------------------------------

struct Place {
    double left, top, width, height;
};

Place placeOf(const QWidget* w)
{
    return {twipsLeft(w), twipsTop(w), twipsWidth(w), twipsHeight(w)};
}

void expectPlace(const QWidget* w, Place p)
{
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_DOUBLE_EQ(twipsLeft(w), p.left);
    EXPECT_DOUBLE_EQ(twipsTop(w), p.top);
    EXPECT_DOUBLE_EQ(twipsWidth(w), p.width);
    EXPECT_DOUBLE_EQ(twipsHeight(w), p.height);
}

class Anchoring : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(pixelsFromTwips(6000), pixelsFromTwips(4500));
        button = form.addControl<QPushButton>(QStringLiteral("CmdA"));
        setTwipsGeometry(button, 300, 600, 1200, 375);
        label = form.addControl<QLabel>(QStringLiteral("LblB"));
        setTwipsGeometry(label, 120, 2460, 1695, 255);
        combo = form.addControl<QComboBox>(QStringLiteral("CboC"));
        setTwipsGeometry(combo, 2000, 1000, 1500, 315);
        comboHeight = twipsHeight(combo);
        line = form.addControl<Line>(QStringLiteral("Line1"));
        line->setEnds(3000, 1500, 600, 900);
        resizer.setOwner(&form);
        ASSERT_TRUE(resizer.AddControl(button, -1, 1.5, 1.0 / 6, 0));
        ASSERT_TRUE(resizer.AddControl(label, 0, 1.0 / 6));
        ASSERT_TRUE(resizer.AddControl(combo, 1, 0, 1, 1));
        ASSERT_TRUE(resizer.AddControl(line, 0, 0, 1, 1));
    }
    void resizeBy(double dw, double dh)
    {
        form.resize(pixelsFromTwips(6000 + dw), pixelsFromTwips(4500 + dh));
        resizer.OnResize();
    }

    Form form{QStringLiteral("FrmTest")};
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
    QComboBox* combo = nullptr;
    Line* line = nullptr;
    double comboHeight = 0;
    clResize resizer;
};

TEST_F(Anchoring, FactorsActWithinZeroToOneOnTheGrowthBeyondTheBaseSize)
{
    struct Case {
        double dw, dh;
        Place button, label, combo;
        double x1, y1, x2, y2;
    };
    // The button's factors -1, 1.5 and 1/6 act as 0, 1 and 1/6; a direction in which the window is
    // smaller than its base counts as no growth.
    const Case cases[] = {
        {1200,
         -600,
         {1500, 600, 1400, 375},
         {320, 2460, 1695, 255},
         {2000, 1000, 2700, comboHeight},
         600,
         1500,
         4200,
         900},
        {-300,
         900,
         {300, 600, 1200, 375},
         {120, 2460, 1695, 255},
         {2000, 1900, 1500, comboHeight},
         600,
         1500,
         3000,
         1800},
        {1800,
         1500,
         {2100, 600, 1500, 375},
         {420, 2460, 1695, 255},
         {2000, 2500, 3300, comboHeight},
         600,
         1500,
         4800,
         2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dw << " x " << c.dh);
        resizeBy(c.dw, c.dh);
        expectPlace(button, c.button);
        expectPlace(label, c.label);
        expectPlace(combo, c.combo); // the combo keeps its own height
        // The line was registered from right to left: it is drawn from the smaller to the larger X.
        EXPECT_DOUBLE_EQ(line->X1(), c.x1);
        EXPECT_DOUBLE_EQ(line->Y1(), c.y1);
        EXPECT_DOUBLE_EQ(line->X2(), c.x2);
        EXPECT_DOUBLE_EQ(line->Y2(), c.y2);
    }
}

TEST_F(Anchoring, BackAtTheBaseSizeEveryControlIsAtItsRegisteredPlace)
{
    const Place buttonAt = placeOf(button);
    const Place labelAt = placeOf(label);
    resizeBy(1200, 900);
    resizeBy(2400, 1800);
    resizeBy(0, 0);
    expectPlace(button, buttonAt);
    expectPlace(label, labelAt);
    resizeBy(-600, -600);
    expectPlace(button, buttonAt);
    EXPECT_DOUBLE_EQ(line->X2(), 3000);
    EXPECT_DOUBLE_EQ(line->Y2(), 900);
}

TEST_F(Anchoring, RegistrationsByNameOrPositionAndASecondOneRefused)
{
    EXPECT_EQ(resizer.Count(), 4);
    const clResizeInfo* first = resizer.Item(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ctrl, button);
    EXPECT_EQ(first->TopMove, 0);
    EXPECT_EQ(first->LeftMove, 1);
    // The line's place: Top the larger Y, Height the smaller, Left the smaller X, Width the larger.
    const clResizeInfo* l = resizer.Item(QStringLiteral("line1"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Top, 1500);
    EXPECT_EQ(l->Height, 900);
    EXPECT_EQ(l->Left, 600);
    EXPECT_EQ(l->Width, 3000);
    EXPECT_EQ(resizer.Item(QStringLiteral("CmdNone")), nullptr);
    EXPECT_EQ(resizer.Item(5), nullptr);

    // A second control of the same name (an element of the same array) is refused; the first stays.
    auto* twin = form.addControl<QPushButton>(QStringLiteral("CmdA"), nullptr, 1);
    EXPECT_FALSE(resizer.AddControl(twin, 1, 1, 1, 1));
    EXPECT_EQ(resizer.Count(), 4);
    EXPECT_EQ(resizer.Item(QStringLiteral("CmdA"))->ctrl, button);

    // A corrected registration is the new starting point.
    resizer.Item(QStringLiteral("LblB"))->Top = 3000;
    resizeBy(600, 0);
    expectPlace(label, {220, 3000, 1695, 255});
}

// ---- Tooltips ----------------------------------------------------------------------------------

class Tooltips : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto* w : {a, b, c, d})
            w->setFixedSize(80, 20);
        a->move(0, 0);
        b->move(0, 30);
        c->move(0, 60);
        form.resize(200, 120);
    }
    // The mouse comes to rest on a control.
    void hover(QWidget* w)
    {
        QEnterEvent enter(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &enter);
        QTest::qWait(30);
    }

    Form form{QStringLiteral("FrmTest")};
    QLabel* a = form.addControl<QLabel>(QStringLiteral("Picscenario"));
    QLabel* b = form.addControl<QLabel>(QStringLiteral("txtSoil"));
    QLabel* c = form.addControl<QLabel>(QStringLiteral("LblC"));
    QLabel* d = form.addControl<QLabel>(QStringLiteral("LblD"));
    cTooltip tips;
};

TEST_F(Tooltips, ToolsInOrderWithTheirTexts)
{
    // Inert before the tooltip window exists.
    EXPECT_FALSE(tips.AddTool(a, QStringLiteral("x")));
    EXPECT_EQ(tips.ToolCount(), 0);
    EXPECT_EQ(tips.hWnd(), nullptr);
    ASSERT_TRUE(tips.Create(&form));
    ASSERT_TRUE(tips.Create(&form)); // once
    tips.setMaxTipWidth(400);

    struct Step {
        QWidget* control;
        QString text;
        bool added;
        QString reads;
    };
    const Step steps[] = {
        {a, QStringLiteral("Geen gewassen"), true, QStringLiteral("Geen gewassen")},
        {b, QStringLiteral("Geen bemestingen"), true, QStringLiteral("Geen bemestingen")},
        {c, QString(), true, QStringLiteral("Tool3")}, // an empty text counts the tools
        {a, QStringLiteral("anders"), false, QStringLiteral("Geen gewassen")}, // registered already
        {d, QString(), true, QStringLiteral("Tool4")},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(tips.AddTool(s.control, s.text), s.added) << s.reads.toStdString();
        EXPECT_EQ(tips.ToolText(s.control), s.reads);
    }
    EXPECT_EQ(tips.ToolCount(), 4);

    QLabel stranger;
    tips.setToolText(&stranger, QStringLiteral("niets")); // an unregistered control is ignored
    EXPECT_EQ(tips.ToolText(&stranger), QString());
    EXPECT_EQ(tips.ToolCount(), 4);
    EXPECT_TRUE(tips.RemoveTool(c));
    EXPECT_FALSE(tips.RemoveTool(c));
    EXPECT_EQ(tips.ToolCount(), 3);

    EXPECT_EQ(tips.MaxTipWidth(), 400);
    tips.setMaxTipWidth(0);
    EXPECT_EQ(tips.MaxTipWidth(), -1); // no limit
    tips.setDelayTime(0, 400);
    EXPECT_EQ(tips.DelayTime(3), 400);
    EXPECT_EQ(tips.DelayTime(1), 80);
    EXPECT_EQ(tips.DelayTime(6), 4000); // the kind is taken modulo 4
    tips.setMargin(2, 7);
    EXPECT_EQ(tips.Margin(2), 7);
}

TEST_F(Tooltips, AShownTipFollowsItsTextAsPlainTextAndHidesWhenEmpty)
{
    form.show();
    ASSERT_TRUE(tips.Create(&form));
    tips.setDelayTime(3, 1);
    tips.AddTool(a, QStringLiteral("Perceel <b>x</b> & zo"));
    tips.AddTool(b);
    TipWindow* tip = tips.hWnd();
    ASSERT_NE(tip, nullptr);

    hover(a);
    ASSERT_EQ(tip->shownTool(), a);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->shownText(), QStringLiteral("Perceel <b>x</b> & zo"));
    // Laid out as the literal text, tags and all.
    EXPECT_GE(tip->width(), tip->fontMetrics().horizontalAdvance(QStringLiteral("Perceel <b>x</b> & zo")));

    tips.setToolText(a, QStringLiteral("Tarwe\r\nGerst")); // while it shows
    EXPECT_EQ(tip->shownText(), QStringLiteral("Tarwe\r\nGerst"));
    EXPECT_GE(tip->height(), 2 * tip->fontMetrics().height());
    tips.setToolText(b, QStringLiteral("ander"));
    EXPECT_EQ(tip->shownText(),
              QStringLiteral("Tarwe\r\nGerst")); // another tool's text changes nothing shown

    tips.setToolText(a, QString());
    EXPECT_FALSE(tip->isVisible());
    hover(a);
    EXPECT_FALSE(tip->isVisible()); // an empty text shows no tip

    tips.setToolText(a, QStringLiteral("weer"));
    hover(a);
    EXPECT_TRUE(tip->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(a, &leave);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(Tooltips, ATextThatFollowsTheMouseWithinItsToolShowsOnceTheMouseRests)
{
    form.show();
    ASSERT_TRUE(tips.Create(&form));
    tips.setDelayTime(3, 1);
    tips.AddTool(a, QStringLiteral("plan"));
    tips.setToolText(a, QString()); // entering over an empty part: no tip
    TipWindow* tip = tips.hWnd();
    hover(a);
    EXPECT_FALSE(tip->isVisible());

    struct Step {
        const char* what;
        QString text;
        bool shows;
    };
    const Step steps[] = {
        {"onto an item", QStringLiteral("gewas"), true},
        {"off the items", QString(), false},
        {"onto the next item", QStringLiteral("mest"), true},
        {"straight onto another", QStringLiteral("noot"), true},
    };
    for (const Step& s : steps) {
        tips.setToolText(a, s.text);
        QTest::qWait(30);
        EXPECT_EQ(tip->isVisible(), s.shows) << s.what;
        EXPECT_EQ(tip->shownText(), s.shows ? s.text : QString()) << s.what;
    }

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(a, &leave);
    tips.setToolText(a, QStringLiteral("buiten"));
    QTest::qWait(30);
    EXPECT_FALSE(tip->isVisible()); // the mouse has left the tool
}

// A grid whose tip names the row under the mouse, set as the mouse moves onto another row, as the
// windows' grids set theirs; the tip stands below the mouse.
class GridTips : public Tooltips {
protected:
    void SetUp() override
    {
        Tooltips::SetUp();
        form.resize(400, 300);
        grid->setGeometry(100, 10, 250, 200);
        grid->setFixedRows(0);
        grid->setFixedCols(0);
        grid->setCols(1);
        grid->setRows(8);
        QObject::connect(grid, &FlexGrid::mouseMove, [this](int, int, double, double) {
            if (grid->MouseRow() == hovered)
                return;
            hovered = grid->MouseRow();
            tips.setToolText(grid, hovered < 0 ? QString() : QStringLiteral("rij %1").arg(hovered));
        });
        ASSERT_TRUE(tips.Create(&form));
        tips.setDelayTime(3, 1);
        tips.AddTool(grid, QStringLiteral("Geen gewassen"));
        tip = tips.hWnd();
        // The tip's window is made before the form's, so that the offscreen pointer, which goes to
        // the first window under it, lands on the tip where the tip stands, as the mouse can under X11.
        tip->winId();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The pointer moves with no button held, whatever a double click of an earlier test left.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(395, 295));
    }
    // A point of the grid's cells on the screen, `down` pixels below the middle of the first row.
    QPoint onGrid(int down) const
    {
        return grid->viewport()->mapToGlobal(QPoint(40, grid->rowViewportPosition(0) + 8 + down));
    }
    void pointTo(const QPoint& global)
    {
        QCursor::setPos(global);
        QApplication::processEvents();
    }
    bool tipReads(const QString& text)
    {
        // Exposed, too: only then can the pointer land on it.
        return QTest::qWaitFor(
            [&] { return tip->isVisible() && tip->shownText() == text && tip->windowHandle()->isExposed(); },
            1000);
    }

    FlexGrid* grid = form.addControl<FlexGrid>(QStringLiteral("FlexCrops"));
    TipWindow* tip = nullptr;
    int hovered = -1;
};

TEST_F(GridTips, APointerThatLandsOnTheTipIsHeardByTheGridBeneath)
{
    pointTo(onGrid(0));
    ASSERT_TRUE(tipReads(QStringLiteral("rij 0")));

    // One quick move takes the pointer from the first row straight onto the tip below it, over the
    // third row: the tip makes way, the grid hears the move, and the tip names the third row.
    const QPoint third = onGrid(2 * grid->rowHeight(0) - 4);
    ASSERT_TRUE(tip->geometry().contains(third));
    pointTo(third);
    EXPECT_EQ(grid->MouseRow(), 2);
    EXPECT_TRUE(tipReads(QStringLiteral("rij 2")));
    EXPECT_EQ(tip->shownTool(), grid);
    EXPECT_FALSE(tip->geometry().contains(third)); // below the pointer again

    // Over a row taller than the tip stands below the pointer, the pointer can land on the tip of the
    // row it is over: the tip makes way all the same, and the grid goes on hearing the mouse.
    grid->setRowHeight(3, 1200);
    const int fourthTop = grid->rowViewportPosition(3) - grid->rowViewportPosition(0) - 8;
    const QPoint tall = onGrid(fourthTop + 40);
    pointTo(tall);
    ASSERT_TRUE(tipReads(QStringLiteral("rij 3")));
    const QPoint lower = tall + QPoint(0, 24);
    ASSERT_TRUE(tip->geometry().contains(lower));
    ASSERT_EQ(grid->rowAt(grid->viewport()->mapFromGlobal(lower).y()), 3);
    pointTo(lower);
    EXPECT_TRUE(tipReads(QStringLiteral("rij 3")));
    EXPECT_FALSE(tip->geometry().contains(lower));
    pointTo(onGrid(fourthTop + grid->rowHeight(3) + 4));
    EXPECT_EQ(grid->MouseRow(), 4);
    EXPECT_TRUE(tipReads(QStringLiteral("rij 4")));
}

TEST_F(GridTips, ThePointerComingBackWithoutAMoveGetsTheTipOfTheRowItIsOver)
{
    pointTo(onGrid(0));
    ASSERT_TRUE(tipReads(QStringLiteral("rij 0")));
    pointTo(form.mapToGlobal(QPoint(20, 290)));
    ASSERT_FALSE(tip->isVisible());

    // A window that stood over the grid goes: the pointer is over the fourth row without having moved.
    const QPoint fourth = onGrid(3 * grid->rowHeight(0));
    QEnterEvent enter(grid->mapFromGlobal(QPointF(fourth)), form.mapFromGlobal(QPointF(fourth)), fourth);
    QApplication::sendEvent(grid, &enter);
    EXPECT_TRUE(tipReads(QStringLiteral("rij 3")));
}

TEST_F(Tooltips, TipsShowOverAnInactiveWindowAndWrapAtTheMaximumWidth)
{
    form.show();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(form.isActiveWindow());
    ASSERT_TRUE(tips.Create(&form));
    tips.setDelayTime(3, 1);
    const QString longText = QStringLiteral("een lange tekst ").repeated(20);
    tips.AddTool(a, longText);
    tips.setMaxTipWidth(120);
    hover(a);
    TipWindow* tip = tips.hWnd();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_LE(tip->width(), 120 + tip->margin(0) + tip->margin(2) + 2);
    EXPECT_GT(tip->height(), 3 * tip->fontMetrics().height());

    tips.setMaxTipWidth(0); // one line
    EXPECT_GT(tip->width(), tip->fontMetrics().horizontalAdvance(longText.trimmed()) - 1);
    EXPECT_LT(tip->height(), 2 * tip->fontMetrics().height());
}

TEST_F(Tooltips, ReleasingTheObjectDestroysTheTooltipWindow)
{
    QPointer<TipWindow> tip;
    {
        cTooltip local;
        local.Create(&form);
        local.AddTool(a, QStringLiteral("x"));
        tip = local.hWnd();
        ASSERT_TRUE(tip);
    }
    EXPECT_FALSE(tip);
    hover(a); // the control no longer asks for a tip
}

// ---- The picture library -----------------------------------------------------------------------

const QString pictureFixtures = QStringLiteral(KAVREL_PICTURE_FIXTURES);

TEST(PictureLoader, EachLoaderShowsThePicturesOfItsOwnLibrary)
{
    cLoadResPicture first;
    cLoadResPicture second;
    first.setFilename(pictureFixtures + QStringLiteral("/first.rcc"));
    second.setFilename(pictureFixtures + QStringLiteral("/second.rcc"));
    EXPECT_NE(first.hModule(), second.hModule());
    const QImage a = first.LoadResPicture(101, QStringLiteral("JPG"));
    const QImage b = second.LoadResPicture(101, QStringLiteral("JPG"));
    EXPECT_EQ(a.size(), QSize(4, 2));
    EXPECT_EQ(a.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(b.size(), QSize(3, 5));
    EXPECT_EQ(b.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(first.LoadResPicture(102, QStringLiteral("JPG")).size(), QSize(4, 2));

    // A new file frees the old library; an empty name only frees.
    first.setFilename(pictureFixtures + QStringLiteral("/second.rcc"));
    EXPECT_EQ(first.LoadResPicture(101, QStringLiteral("JPG")).size(), QSize(3, 5));
    first.setFilename(QString());
    EXPECT_EQ(first.filename(), QString());
    EXPECT_EQ(first.hModule(), QString());
    EXPECT_THROW(first.LoadResPicture(101, QStringLiteral("JPG")), ResPictureError);
    EXPECT_EQ(second.LoadResPicture(101, QStringLiteral("JPG")).size(), QSize(3, 5));
}

TEST(PictureLoader, FailuresCarryNumberSourceAndDescription)
{
    struct Case {
        QString file;
        int id;
        long number;
        std::string source;
        std::string description;
    };
    const Case cases[] = {
        {pictureFixtures + QStringLiteral("/missing.rcc"), 0, -2147220455, "kavrel.cLibrary", ""},
        {QStringLiteral(KAVREL_TEST_DATA_DIR) + QStringLiteral("/pictures/red.xpm"), 0, -2147220455,
         "kavrel.cLibrary", ""},
        {pictureFixtures + QStringLiteral("/second.rcc"), 102, -2147220453, "kavrel.cLoadResPicture",
         "Specified Resource Not Found."},
        {QStringLiteral(KAVREL_PROGRAM_DIR) + QStringLiteral("/kavrdata.rcc"), 106, -2147220453,
         "kavrel.cLoadResPicture", "Specified Resource Not Found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        cLoadResPicture loader;
        try {
            loader.setFilename(c.file);
            loader.LoadResPicture(c.id, QStringLiteral("JPG"));
            ADD_FAILURE() << "no error";
        } catch (const ResPictureError& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source, c.source);
            if (!c.description.empty())
                EXPECT_EQ(e.description, c.description);
            else
                EXPECT_FALSE(e.description.empty());
        }
    }
    // The shipped library holds the main window's pictures.
    cLoadResPicture shipped;
    shipped.setFilename(QStringLiteral(KAVREL_PROGRAM_DIR) + QStringLiteral("/kavrdata.rcc"));
    EXPECT_EQ(shipped.LoadResPicture(101, QStringLiteral("JPG")).size(), QSize(1600, 1200));
}

// ---- The report viewer's version ---------------------------------------------------------------

TEST(BrowserVersion, MajorAndMinorReadAsOneNumber)
{
    struct Case {
        int major, minor;
        float number;
    };
    for (const Case& c : {Case{4, 71, 4.71f}, Case{6, 0, 6.0f}, Case{5, 50, 5.5f}, Case{6, 4, 6.4f}})
        EXPECT_EQ(versionNumber(c.major, c.minor), c.number) << c.major << "." << c.minor;
    DllVersionInfo info;
    EXPECT_GE(GetDllVersion(info), 6);
    EXPECT_EQ(BrowserVersion(), versionNumber(info.major, info.minor));
    EXPECT_GE(BrowserVersion(), 4.0f); // the report can always be printed
}

} // namespace
