// FormRuntimeTest.cpp --- controls by name and index, twips, events raised by code, focus keys.
#include "platform/FormRuntime.h"
#include "platform/KeyboardState.h"
#include "platform/TabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

TEST(FormRuntime, TwipsReadBackAsSet)
{
    Form form(QStringLiteral("FrmTest"));
    auto* label = form.addControl<QLabel>(QStringLiteral("LblA"));
    // The values include a width that is not a whole pixel and a negative left, and all read back
    // exactly as set.
    const double cases[][4] = {{125, 100, 1234.5, 285}, {0, 7, 8, 14}, {-30, 2880, 10000, 1}};
    for (const auto& c : cases) {
        setTwipsGeometry(label, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(twipsLeft(label), c[0]);
        EXPECT_EQ(twipsTop(label), c[1]);
        EXPECT_EQ(twipsWidth(label), c[2]);
        EXPECT_EQ(twipsHeight(label), c[3]);
    }
    // 1.3 * 255 + 300 is 631.5 twips, which also reads back exactly.
    setTwipsTop(label, 1.3 * 255 + 300);
    EXPECT_EQ(twipsTop(label), 1.3 * 255 + 300);
    EXPECT_EQ(twipsWidth(label), 10000); // the other components keep their exact values
    // Moved by other means, the control reports its pixels in twips.
    label->move(10, 20);
    // After a plain move of (10, 20) pixels, the control reads 150 and 300 twips.
    EXPECT_EQ(twipsLeft(label), 150);
    EXPECT_EQ(twipsTop(label), 300);
}

TEST(FormRuntime, ControlsByNameAndIndexAndLoadedElements)
{
    Form form(QStringLiteral("FrmTest"));
    // Given index 0, the control becomes element 0 of an array, and names are found without regard
    // to case.
    auto* first = form.addControl<QRadioButton>(QStringLiteral("OptLang"), nullptr, 0);
    first->setText(QStringLiteral("&Nederlands"));
    setTwipsGeometry(first, 120, 300, 1800, 255);
    setToolTipText(first, QStringLiteral("taal"));
    EXPECT_EQ(form.controls().find(QStringLiteral("optlang"), 0), first);
    EXPECT_EQ(form.controls().find(QStringLiteral("OptLang")), nullptr); // an array needs its index

    // A loaded element copies element 0's caption, tooltip and geometry and starts hidden; index 1
    // is left unused.
    auto* loaded = form.controls().load<QRadioButton>(QStringLiteral("OptLang"), 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(caption(loaded), QStringLiteral("&Nederlands"));
    EXPECT_EQ(toolTipText(loaded), QStringLiteral("taal"));
    EXPECT_EQ(twipsHeight(loaded), 255);
    EXPECT_EQ(twipsLeft(loaded), 120);
    EXPECT_FALSE(isShown(loaded));
    EXPECT_EQ(controlIndex(loaded), 2);
    // A second load at an index already in use returns nullptr.
    EXPECT_EQ(form.controls().load(QStringLiteral("OptLang"), 2), nullptr); // index taken
    // ubound is the highest index in use: 2 while the loaded element exists, then 0 once it is
    // unloaded.
    EXPECT_EQ(form.controls().ubound(QStringLiteral("OptLang")), 2);
    form.controls().unload(QStringLiteral("OptLang"), 2);
    EXPECT_EQ(form.controls().ubound(QStringLiteral("OptLang")), 0);

    // Menu arrays grow inside their menu, after their last item.
    QMenu menu;
    auto* region0 = form.addMenuItem(&menu, QStringLiteral("mnuRegion"), QStringLiteral("Noord"), 0);
    auto* after = form.addMenuItem(&menu, QStringLiteral("mnuOther"), QStringLiteral("Anders"));
    region0->setCheckable(true);
    // The loaded item goes into the menu right after mnuRegion(0), ahead of mnuOther, and is
    // checkable like element 0.
    auto* region1 = form.controls().load<QAction>(QStringLiteral("mnuRegion"), 1);
    ASSERT_NE(region1, nullptr);
    EXPECT_EQ(menu.actions().indexOf(region1), 1);
    EXPECT_EQ(menu.actions().indexOf(after), 2);
    EXPECT_TRUE(region1->isCheckable());
    setTag(region1, QStringLiteral("12"));
    setMenuChecked(region1, true);
    region1->trigger(); // choosing the item leaves the mark as the program set it
    EXPECT_TRUE(region1->isChecked());
    setMenuChecked(region1, false);
    region1->trigger();
    EXPECT_FALSE(region1->isChecked());
    EXPECT_FALSE(menuChecked(region1));
    // The tag is found on the element by name in another case and by index 1.
    EXPECT_EQ(tag(form.controls().find(QStringLiteral("MNUREGION"), 1)), QStringLiteral("12"));
}

TEST(FormRuntime, ValuesSetInCodeRaiseTheEventOnce)
{
    Form form(QStringLiteral("FrmTest"));
    auto* check = form.addControl<QCheckBox>(QStringLiteral("ChkA"));
    auto* option = form.addControl<QRadioButton>(QStringLiteral("OptA"));
    auto* combo = form.addControl<QComboBox>(QStringLiteral("CboA"));
    auto* text = form.addControl<QLineEdit>(QStringLiteral("TxtA"));
    int checkClicks = 0, optionClicks = 0, comboClicks = 0, changes = 0;
    onClick(check, [&] { ++checkClicks; });
    onClickOption(option, [&] { ++optionClicks; });
    onClick(combo, [&] { ++comboClicks; });
    onChange(text, [&] { ++changes; });

    // Each value set in code raises its control's event once, as the counts below show.
    setCheckValue(check, 1);
    EXPECT_EQ(checkValue(check), 1);
    option->setChecked(true);
    addItem(combo, QStringLiteral("a"));
    addItem(combo, QStringLiteral("b"));
    // Filling the combo may raise clicks of its own, so only the clicks after the fill are
    // compared.
    const int clicksAfterFill = comboClicks;
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(-1); // no selection raises nothing
    text->setText(QStringLiteral("x"));
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(optionClicks, 1);
    EXPECT_EQ(comboClicks - clicksAfterFill, 1);
    EXPECT_EQ(changes, 1);
}

// A click never clears an option button, whether it stands alone in its container or with others, a
// loaded element of an option array included; clicking another of a group moves the choice.
TEST(FormRuntime, AClickNeverClearsAnOptionButton)
{
    Form form(QStringLiteral("FrmTest"));
    setTwipsGeometry(&form, 0, 0, 6000, 3000);
    // A click on a radio button counts on its indicator and its text only.
    auto* lone = form.addControl<QRadioButton>(QStringLiteral("OptLone"));
    lone->setText(QStringLiteral("Nederland"));
    setTwipsGeometry(lone, 120, 120, 1800, 255);
    auto* frame = form.addControl<QGroupBox>(QStringLiteral("FrameA"));
    setTwipsGeometry(frame, 2000, 120, 3000, 1500);
    auto* first = form.addControl<QRadioButton>(QStringLiteral("OptPair"), frame, 0);
    first->setText(QStringLiteral("Nederlands"));
    setTwipsGeometry(first, 120, 300, 1800, 255);
    auto* second = form.controls().load<QRadioButton>(QStringLiteral("OptPair"), 1);
    ASSERT_NE(second, nullptr);
    // The loaded element appears in the same frame as element 0 and starts hidden, so it is moved
    // down and shown.
    setTwipsTop(second, 700);
    second->setVisible(true);
    int loneClicks = 0, firstClicks = 0, secondClicks = 0;
    onClickOption(lone, [&] { ++loneClicks; });
    onClickOption(first, [&] { ++firstClicks; });
    onClickOption(second, [&] { ++secondClicks; });
    form.show();
    // The program checks lone and first before any click, so every click below lands on a button
    // that is already checked.
    lone->setChecked(true);
    first->setChecked(true);

    // Three ways of clicking: a mouse click, click() in code, and Space with the focus on the
    // button.
    const std::function<void(QRadioButton*)> clicks[] = {
        [](QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton); },
        [](QRadioButton* o) { o->click(); },
        [](QRadioButton* o) {
            o->setFocus();
            QTest::keyClick(o, Qt::Key_Space);
        },
    };
    for (const auto& click : clicks) {
        click(lone);
        click(first);
        EXPECT_TRUE(lone->isChecked());
        EXPECT_TRUE(first->isChecked());
        EXPECT_FALSE(second->isChecked());
    }
    // One event in all for each button, across the program's setChecked and the three rounds of
    // clicks on a checked button.
    EXPECT_EQ(loneClicks, 1);
    EXPECT_EQ(firstClicks, 1);

    // Clicking the other element in the frame moves the choice there; lone, outside the frame,
    // keeps its check.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(secondClicks, 1);
    // The program may still clear one.
    lone->setChecked(false);
    EXPECT_FALSE(lone->isChecked());
}

TEST(FormRuntime, CheckListsAndTabStrips)
{
    QListWidget list;
    std::vector<int> checked;
    onItemCheck(&list, [&](int item) { checked.push_back(item); });
    for (const char* t : {"a", "b", "c"})
        addListItem(&list, QString::fromLatin1(t), true);
    setListItemData(&list, 2, 45);
    EXPECT_TRUE(checked.empty()); // filling the list checks nothing
    setListChecked(&list, 2, true);
    setListChecked(&list, 2, true); // no change, no event
    list.item(2)->setText(QStringLiteral("C")); // a text change is no check
    setListChecked(&list, 0, true);
    setListChecked(&list, 2, false);
    // Only the three real changes of check state are reported, in order: item 2 on, item 0 on,
    // item 2 off.
    EXPECT_EQ(checked, (std::vector<int>{2, 0, 2}));
    EXPECT_TRUE(listChecked(&list, 0));
    EXPECT_FALSE(listChecked(&list, 2));
    EXPECT_EQ(listItemData(&list, 2), 45);

    TabStrip tabs;
    // addTab returns the tab's 1-based number; a key that no tab has gives 0, and the tag can be
    // passed to addTab or set later.
    EXPECT_EQ(tabs.addTab(QStringLiteral("Gewassen"), QStringLiteral("crops"), QStringLiteral("1")), 1);
    EXPECT_EQ(tabs.addTab(QStringLiteral("Meststoffen"), QStringLiteral("ferts")), 2);
    tabs.setTabTag(2, QStringLiteral("x"));
    EXPECT_EQ(tabs.tabByKey(QStringLiteral("ferts")), 2);
    EXPECT_EQ(tabs.tabByKey(QStringLiteral("none")), 0);
    EXPECT_EQ(tabs.tabTag(1), QStringLiteral("1"));
    EXPECT_EQ(tabs.tabTag(2), QStringLiteral("x"));
    EXPECT_EQ(tabs.tabKey(2), QStringLiteral("ferts"));
}

TEST(FormRuntime, ModelessAndModalWindowsWithAnOwner)
{
    Form owner(QStringLiteral("FrmMain"));
    owner.show();
    // The editor is made on the heap; once showModeless makes the owner its parent, the owner
    // deletes it.
    auto* editor = new Form(QStringLiteral("DlgFieldCrop"));
    editor->showModeless(&owner);
    EXPECT_EQ(editor->parentWidget(), &owner);
    EXPECT_TRUE(editor->isWindow());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());

    Form dialog(QStringLiteral("dlgSoil"));
    // The timer fires inside showModal's event loop, checks that the dialog is the active modal
    // window, and accepts it so that showModal returns.
    QTimer::singleShot(20, &dialog, [&] {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        dialog.accept();
    });
    EXPECT_EQ(dialog.showModal(&owner), QDialog::Accepted);
    EXPECT_EQ(dialog.parentWidget(), &owner);
}

TEST(FormRuntime, ColoursAndCaptions)
{
    // A Windows colour holds red in its low byte, then green, then blue: 65535 is red 255 and
    // green 255, which is yellow.
    EXPECT_EQ(qColorFromWin(65535), QColor(255, 255, 0));
    EXPECT_EQ(winColorFromQ(QColor(1, 2, 3)), 1u + 2u * 256u + 3u * 65536u);
    Form form(QStringLiteral("FrmTest"));
    auto* text = form.addControl<QLineEdit>(QStringLiteral("TxtA"));
    // A line edit starts with the system window colour as its back colour, and the colour set
    // later reaches its palette's Base role.
    EXPECT_EQ(backColor(text), sysColorWindow);
    setBackColor(text, colorYellow);
    EXPECT_EQ(backColor(text), colorYellow);
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(255, 255, 0));
    // A line edit has no caption, while a form's caption can be set and read back.
    EXPECT_FALSE(hasCaption(text));
    setCaption(&form, QStringLiteral("Kavrel"));
    EXPECT_EQ(caption(&form), QStringLiteral("Kavrel"));
}

TEST(FormRuntime, LostFocusTellsTabFromShiftTab)
{
    Form form(QStringLiteral("FrmTest"));
    auto* a = form.addControl<QLineEdit>(QStringLiteral("TxtA"));
    auto* b = form.addControl<QLineEdit>(QStringLiteral("TxtB"));
    setTwipsGeometry(a, 0, 0, 1500, 300);
    setTwipsGeometry(b, 0, 450, 1500, 300);
    std::vector<LeaveKey> seen;
    std::vector<TabKeyState> states;
    onLostFocus(a, [&](LeaveKey key) {
        seen.push_back(key);
        states.push_back(tabKeyState());
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    a->setFocus();
    // During the handler, tabKeyState shows Tab down and Shift up.
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    // Shift-Tab from b goes back to a; b has no handler, so nothing is recorded.
    QTest::keyClick(b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a);
    // Shift-Tab from a makes a lose the focus again, reported as ShiftTab with both keys down.
    QTest::keyClick(a, Qt::Key_Backtab, Qt::ShiftModifier);
    a->setFocus();
    // A focus change by the mouse is reported as LeaveKey::Other.
    b->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], LeaveKey::Tab);
    EXPECT_TRUE(states[0].tabDown && !states[0].shiftDown);
    EXPECT_EQ(seen[1], LeaveKey::ShiftTab);
    EXPECT_TRUE(states[1].tabDown && states[1].shiftDown);
    EXPECT_EQ(seen[2], LeaveKey::Other);
    EXPECT_FALSE(tabKeyState().tabDown); // cleared once the handler is done

    // A handler that keeps the focus gets it back after the change.
    onLostFocus(b, [&](LeaveKey) { keepFocus(b); });
    a->setFocus(Qt::MouseFocusReason);
    // The short wait lets the focus come back to b after the change has finished.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), b);
}

// A dialog closed and destroyed before the focus has moved on loses it while it is destroyed: that is
// not the person leaving a control, and a handler would reach a window half destroyed.
TEST(FormRuntime, AHiddenWindowReportsNoLostFocus)
{
    Form dialog(QStringLiteral("FrmTest"));
    auto* text = dialog.addControl<QLineEdit>(QStringLiteral("TxtA"));
    int lost = 0;
    onLostFocus(text, [&](LeaveKey) { ++lost; });
    dialog.show();
    // While the dialog is shown, a FocusOut sent straight to the box is reported.
    QFocusEvent shown(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(text, &shown);
    EXPECT_EQ(lost, 1);
    dialog.hide();
    // The same event, sent after the dialog is hidden, raises no handler call.
    QFocusEvent hidden(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(text, &hidden);
    EXPECT_EQ(lost, 1);
}

} // namespace
