// FormControlsTest.cpp --- popup menus at a point, drawn shapes and lines, the multi-line text box,
// combo keys, window placement, symbol captions and the grid's scrolling, minimum row height and
// headings.
#include "platform/FlexGrid.h"
#include "platform/FormRuntime.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "QtPrint.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FormControls, PopupAtAPointOfTheWindowAnsweredByTheHook)
{
    Form form(QStringLiteral("FrmTest"));
    auto* button = form.addControl<QPushButton>(QStringLiteral("CmdStart"));
    // In twips the button's right edge is 480 + 1215 = 1695 and its top is 780.
    setTwipsGeometry(button, 480, 780, 1215, 375);
    form.move(100, 50);
    form.show();
    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("&Nieuw"));
    auto* scenario = form.addMenuItem(sub, QStringLiteral("mnuNewScenario"), QStringLiteral("&Scenario"));
    auto* exitItem = form.addMenuItem(&menu, QStringLiteral("mnuExit"), QStringLiteral("&Afsluiten"));
    std::vector<QString> chosen;
    onClick(scenario, [&] { chosen.push_back(QStringLiteral("scenario")); });
    onClick(exitItem, [&] { chosen.push_back(QStringLiteral("exit")); });

    // answer is what the hook returns as the person's choice, enabled is the state given to the
    // exit entry, and chosen lists the handlers expected to run.
    struct Case {
        QAction* answer;
        bool enabled;
        std::vector<QString> chosen;
    };
    const Case cases[] = {
        {scenario, true, {QStringLiteral("scenario")}},
        {nullptr, true, {}},   // the menu closed without a choice
        {exitItem, false, {}}, // a disabled entry cannot be chosen
    };
    for (const Case& c : cases) {
        chosen.clear();
        exitItem->setEnabled(c.enabled);
        QPoint at;
        QMenu* shown = nullptr;
        // In place of showing the menu, the hook records which menu was asked for and at which
        // screen point, and returns the case's answer as if the person had chosen it.
        setPopupMenuHook([&](QMenu* m, const QPoint& pos) {
            shown = m;
            at = pos;
            return c.answer;
        });
        // Just right of the button, level with its top.
        popupMenu(&menu, &form, twipsLeft(button) + twipsWidth(button), twipsTop(button));
        // The hook is cleared after each case, so that no later popup reaches a lambda that holds
        // the loop's case by reference.
        setPopupMenuHook({});
        EXPECT_EQ(shown, &menu);
        // 1695 and 780 twips are 113 and 52 pixels at 15 twips a pixel, taken in the form's
        // coordinates and mapped to the screen.
        EXPECT_EQ(at, form.mapToGlobal(QPoint(113, 52)));
        EXPECT_EQ(chosen, c.chosen);
    }
}

// A window that paints itself red, as the main window paints its step pictures.
class PaintedWindow : public QWidget {
protected:
    // The whole window is filled red, so any pixel that neither the shape nor the line paints
    // reads red.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(FormControls, ShapesShowOrHideWhatTheWindowPaintsUnderThem)
{
    PaintedWindow window;
    window.resize(200, 100);
    auto* button = new QPushButton(&window);
    button->setGeometry(10, 10, 30, 30);
    // The shape is created after the button and covers it, yet the check below shows it ordered
    // beneath the button.
    auto* shape = new Shape(&window);
    shape->setGeometry(0, 0, 100, 100);
    auto* line = new Line(&window);
    // Drawn controls lie under the other controls, whatever the order they were made in.
    const QObjectList order = window.children();
    EXPECT_LT(order.indexOf(shape), order.indexOf(button));
    EXPECT_LT(order.indexOf(line), order.indexOf(button));

    shape->setBorderColor(sysColorActiveCaption);
    shape->setBorderWidth(2);
    shape->setBackColor(colorWhite);
    EXPECT_EQ(shape->BorderColor(), sysColorActiveCaption);
    struct Case {
        int style;
        QColor inside;
    };
    // A transparent shape shows the window's red inside its border; an opaque one fills its inside
    // with its back colour, white.
    for (const Case& c : {Case{Shape::Transparent, Qt::red}, Case{Shape::Opaque, Qt::white}}) {
        shape->setBackStyle(c.style);
        const QImage picture = window.grab().toImage();
        EXPECT_EQ(picture.pixelColor(60, 60), c.inside) << c.style;
        // With a border 2 pixels wide at the shape's left edge, pixel column 1 lies on the border.
        EXPECT_EQ(picture.pixelColor(1, 50), qColorFromWin(sysColorActiveCaption));
        EXPECT_EQ(picture.pixelColor(150, 50), QColor(Qt::red)); // outside the shape
    }

    // A line keeps its ends in twips as set, in either direction, and draws in a system colour.
    line->setEnds(1500, 300, 150, 300);
    line->setBorderColor(sysColorButtonFace);
    // X1 keeps the larger value: the ends are not swapped into order.
    EXPECT_EQ(line->X1(), 1500);
    EXPECT_EQ(line->X2(), 150);
    shape->setBackStyle(Shape::Transparent);
    const QImage picture = window.grab().toImage();
    // Pixel (55, 20) lies on the line, clear of the button, and the pixel two rows below it shows
    // the red window.
    EXPECT_EQ(picture.pixelColor(55, 20), qColorFromWin(sysColorButtonFace));
    EXPECT_EQ(picture.pixelColor(55, 22), QColor(Qt::red));
}

TEST(FormControls, MultiLineTextKeepsCrLfAndRaisesOneChangePerSet)
{
    Form form(QStringLiteral("FrmNotepad"));
    auto* text = form.addControl<MultiLineTextBox>(QStringLiteral("txtNote"));
    auto* next = form.addControl<QLineEdit>(QStringLiteral("TxtNext"));
    setTwipsGeometry(text, 0, 0, 3000, 1200);
    setTwipsGeometry(next, 0, 1500, 3000, 300);
    int changes = 0;
    // change counts each time the box's text really changes.
    QObject::connect(text, &MultiLineTextBox::change, [&] { ++changes; });
    std::vector<LeaveKey> left;
    onLostFocus(text, [&](LeaveKey key) { left.push_back(key); });

    struct Case {
        QString set;
        QString reads;
        int changes;
    };
    // Lone LFs and lone CRs both read back as CRLF; setting text equal to what is already there
    // after that conversion, as in the second case, raises no change.
    const Case cases[] = {
        {QStringLiteral("eerste regel\r\ntweede regel"), QStringLiteral("eerste regel\r\ntweede regel"), 1},
        {QStringLiteral("eerste regel\ntweede regel"), QStringLiteral("eerste regel\r\ntweede regel"), 0},
        {QStringLiteral("a\rb\n\nc"), QStringLiteral("a\r\nb\r\n\r\nc"), 1},
        {QString(), QString(), 1},
    };
    for (const Case& c : cases) {
        // The count restarts for each case, because each set compares against the previous case's
        // text.
        changes = 0;
        text->setText(c.set);
        EXPECT_EQ(text->Text(), c.reads);
        EXPECT_EQ(changes, c.changes) << c.set.toStdString();
    }

    form.show();
    form.activateWindow();
    // Typed keys and Tab need the form to be the active window, so the test stops if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    text->setFocus();
    changes = 0;
    QTest::keyClicks(text, QStringLiteral("ab"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("c"));
    // a, b, Return and c make four changes, and the Return is stored as CRLF.
    EXPECT_EQ(changes, 4); // every key the person types
    EXPECT_EQ(text->Text(), QStringLiteral("ab\r\nc"));
    QTest::keyClick(text, Qt::Key_Tab); // moves on, types no tab
    EXPECT_EQ(text->Text(), QStringLiteral("ab\r\nc"));
    EXPECT_TRUE(next->hasFocus());
    // Leaving the box by Tab is reported once, as LeaveKey::Tab.
    EXPECT_EQ(left, (std::vector<LeaveKey>{LeaveKey::Tab}));
}

TEST(FormControls, ComboKeyDownCanKeepLeftAndRightFromTheBox)
{
    Form form(QStringLiteral("frmDataGrid"));
    auto* combo = form.addControl<QComboBox>(QStringLiteral("CboYear"));
    for (const char* year : {"2023", "2024", "2025"})
        addItem(combo, QString::fromLatin1(year));
    combo->setCurrentIndex(1);
    std::vector<std::pair<int, int>> seen;
    // The handler gets the key code by reference, along with the shift state; setting the code to
    // 0 keeps the key from the box, here for 37 and 39, which the expected list below pairs with
    // Left and Right.
    onKeyDown(combo, [&](int& code, int shift) {
        seen.push_back({code, shift});
        if (code == 37 || code == 39)
            code = 0;
    });
    form.show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Right);
    QTest::keyClick(combo, Qt::Key_Left, Qt::ShiftModifier);
    // Right and Shift+Left were both kept back, so the selection stays on the second year.
    EXPECT_EQ(combo->currentIndex(), 1);
    QTest::keyClick(combo, Qt::Key_Down); // passed on: the box selects the next year
    EXPECT_EQ(combo->currentIndex(), 2);
    // Pressing Shift alone arrives as its own key, 16, with shift 1, before the Left arrow that
    // follows.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{39, 0}, {16, 1}, {37, 1}, {40, 0}}));
}

TEST(FormControls, OuterSizeCentringAndWorkArea)
{
    Form owner(QStringLiteral("FrmMain"));
    owner.move(100, 60);
    // The outer size includes the window frame and reads back exactly in twips.
    setOuterTwipsSize(&owner, 11955, 8490);
    EXPECT_EQ(outerTwipsWidth(&owner), 11955);
    EXPECT_EQ(outerTwipsHeight(&owner), 8490);
    Form dialog(QStringLiteral("dlgSoil"));
    setOuterTwipsSize(&dialog, 7005, 3390);
    centreWindow(&dialog, &owner);
    const QRect o = owner.frameGeometry();
    const QRect d = dialog.frameGeometry();
    // Centring matches the frame centres to within a pixel, because an odd difference in size
    // cannot be halved exactly.
    EXPECT_LE(std::abs((o.center() - d.center()).x()), 1);
    EXPECT_LE(std::abs((o.center() - d.center()).y()), 1);
    // Over a window laid over the owner as its child: centred on where that lies on the screen.
    QWidget sheet(&owner);
    sheet.setGeometry(200, 150, 400, 300);
    centreWindow(&dialog, &sheet);
    // The sheet's centre is local point (200, 150) of its 400 by 300 area, mapped to the screen.
    const QPoint sheetCentre = sheet.mapToGlobal(QPoint(200, 150));
    EXPECT_LE(std::abs((sheetCentre - dialog.frameGeometry().center()).x()), 1);
    EXPECT_LE(std::abs((sheetCentre - dialog.frameGeometry().center()).y()), 1);
    const QRectF area = workAreaTwips(&owner);
    EXPECT_GT(area.width(), 0);
    // The work area is the screen's available geometry, converted from pixels to twips.
    EXPECT_EQ(area.width(), twipsFromPixels(owner.screen()->availableGeometry().width()));
}

TEST(FormControls, SymbolCaptionsShowArrowsAndReadBackAsSet)
{
    Form form(QStringLiteral("DlgFieldCrop"));
    auto* up = form.addControl<QPushButton>(QStringLiteral("CmdMoveCropUp"));
    auto* down = form.addControl<QPushButton>(QStringLiteral("CmdMoveCropDown"));
    // The same characters are set in two ways, directly and through setCaption after the font is
    // set; both show as the arrows below.
    up->setText(QStringLiteral("é"));
    setSymbolFont(up);
    setSymbolFont(down);
    setCaption(down, QStringLiteral("ê")); // as a translation sets it
    EXPECT_EQ(up->text(), QStringLiteral("↑"));
    EXPECT_EQ(down->text(), QStringLiteral("↓"));
    // caption returns the character that was set, not the arrow on show.
    EXPECT_EQ(caption(up), QStringLiteral("é"));
    EXPECT_EQ(caption(down), QStringLiteral("ê"));
}

TEST(FormControls, GridScrollsMinimumRowHeightAndHeadings)
{
    FlexGrid grid;
    // In the format string, "|" divides columns and ";" ends the heading row, so "1|2" gives the
    // first column of rows 1 and 2; a leading "<", "^" or ">" sets the column's alignment.
    grid.setFormatString(QStringLiteral("<Jaar|^Week|>N-min (kg/ha);1|2"));
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("N-min (kg/ha)"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.ColAlignment(0), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(2), FlexGrid::AlignRightCenter);
    EXPECT_GT(grid.ColWidth(2), grid.ColWidth(0)); // each column as wide as its heading
    EXPECT_EQ(grid.FormatString(), QStringLiteral("<Jaar|^Week|>N-min (kg/ha);1|2"));

    // The minimum of 405 twips applies to rows already there and to rows added later.
    grid.setRowHeightMin(405);
    EXPECT_EQ(grid.RowHeight(1), 405); // lower rows grow to it
    grid.setRows(30);
    EXPECT_EQ(grid.RowHeight(29), 405);
    // A height below the minimum, 300, is raised to 405, while 600 is kept.
    grid.setRowHeight(3, 300);
    EXPECT_EQ(grid.RowHeight(3), 405);
    grid.setRowHeight(4, 600);
    EXPECT_EQ(grid.RowHeight(4), 600);

    // The scroll event follows every change of the top row, by the program or by the keys.
    setTwipsGeometry(&grid, 0, 0, 4000, 3000);
    grid.show();
    std::vector<int> tops;
    QObject::connect(&grid, &FlexGrid::scroll, [&] { tops.push_back(grid.TopRow()); });
    grid.setTopRow(5);
    // Setting the top row it already has raises no second scroll event.
    grid.setTopRow(5);
    EXPECT_EQ(tops, (std::vector<int>{5}));
    grid.setFocus();
    grid.setRow(5);
    // From row 5 at the top, Up moves to row 4 and the top row follows it.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(tops.back(), 4);
    grid.setRow(grid.Rows() - 1);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    // From the last row, PageDown leaves the top row past 5, and the last event reports the top
    // row as it stands afterwards.
    EXPECT_GT(tops.back(), 5);
    EXPECT_EQ(tops.back(), grid.TopRow());
}

} // namespace
