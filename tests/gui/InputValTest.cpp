// InputValTest.cpp --- the validated input in a window: leaving, keys, colours, menu and setup.
#include "controls/inputVal.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/modLanguage.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "QtPrint.h"
#include "RealMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <unistd.h>

using namespace platform;

namespace {

// A window with the input between two text boxes; comma as decimal separator.
class InputValWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocaleInfo comma;
        comma.decimalSeparator = ",";
        comma.thousandSeparator = ".";
        setLocale(comma);
        before = form.addControl<QLineEdit>(QStringLiteral("TxtBefore"));
        input = form.addControl<inputVal>(QStringLiteral("inpValue"));
        after = form.addControl<QLineEdit>(QStringLiteral("TxtAfter"));
        setTwipsGeometry(before, 0, 0, 1500, 300);
        setTwipsGeometry(input, 0, 450, 1500, 300);
        setTwipsGeometry(after, 0, 900, 1500, 300);
        QObject::connect(input, &inputVal::AfterLeave, input, [this](bool& tab, bool& shiftTab) {
            afterLeaves.push_back({tab, shiftTab});
        });
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { setLocale(LocaleInfo{}); }

    void numeric(double min, double max, int decimals, double value, double defaultValue)
    {
        InputValDesign d;
        d.InputValType = 2;
        d.Min = min;
        d.Max = max;
        d.NoDecs = decimals;
        d.Numeric = value;
        d.defaultNumeric = defaultValue;
        input->loadDesign(d);
    }
    // Types into the input and leaves it with Tab.
    void typeAndTab(const QString& text)
    {
        input->TxtInput->setFocus();
        input->TxtInput->selectAll();
        QTest::keyClicks(input->TxtInput, text);
        QTest::keyClick(input->TxtInput, Qt::Key_Tab);
        QTest::qWait(10);
    }

    ScriptedServices scripted;
    Form form{QStringLiteral("FrmTest")};
    QLineEdit* before = nullptr;
    inputVal* input = nullptr;
    QLineEdit* after = nullptr;
    std::vector<std::pair<bool, bool>> afterLeaves;
};

TEST_F(InputValWindow, AValueAboveTheMaximumIsReportedReplacedAndKeepsTheFocus)
{
    numeric(20, 150, 0, 50, InputValRules::missingValue);
    typeAndTab(QStringLiteral("200"));
    ASSERT_EQ(scripted.asked().size(), 1u);
    EXPECT_EQ(scripted.asked()[0].text, "De door u ingevoerde waarde is te groot. (alleen getallen tussen 20 en 150)");
    EXPECT_EQ(scripted.asked()[0].title, "Ongeldige invoer");
    EXPECT_EQ(scripted.asked()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(input->LiteralText(), QStringLiteral("150"));
    EXPECT_EQ(QApplication::focusWidget(), input->TxtInput);
    EXPECT_TRUE(afterLeaves.empty());

    QTest::keyClick(input->TxtInput, Qt::Key_Tab);
    QTest::qWait(10);
    ASSERT_EQ(afterLeaves.size(), 1u);
    EXPECT_EQ(afterLeaves[0], std::make_pair(true, false));
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(scripted.asked().size(), 1u);
}

// The click that gives the input the focus selects its whole text, so that what is typed replaces it;
// a click into the input that has the focus places the caret. Tab selects all as well, a double
// click the whole number, and a part selected by dragging stays as it was selected.
TEST_F(InputValWindow, TheClickThatGivesTheFocusSelectsTheWholeTextALaterClickPlacesTheCaret)
{
    numeric(0, 1000, 1, 12.5, InputValRules::missingValue);
    QLineEdit* box = input->TxtInput;
    const QPoint middle = box->rect().center(); // left of the number, which stands on the right
    const auto fromElsewhere = [&] {
        before->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(before->hasFocus());
    };

    fromElsewhere();
    QTest::mouseClick(box, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("12,5"));
    // The next click, with the focus in the input, puts the caret where it is made.
    QTest::mouseClick(box, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(box->text(), QStringLiteral("312,5"));

    fromElsewhere();
    QTest::mouseClick(box, Qt::LeftButton, {}, middle);
    QTest::keyClicks(box, QStringLiteral("10"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(input->numericValue(), 10);
    EXPECT_EQ(input->LiteralText(), QStringLiteral("10,0"));

    // Tab from the box before it.
    fromElsewhere();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("10,0"));

    // Pressed on the number and dragged to its end: the part dragged over.
    fromElsewhere();
    const QPoint onNumber(box->width() - box->fontMetrics().horizontalAdvance(QStringLiteral("0,0")) - 4,
                          middle.y());
    const QPoint end(box->width() - 3, middle.y());
    QTest::mousePress(box, Qt::LeftButton, {}, onNumber);
    QMouseEvent drag(QEvent::MouseMove, end, box->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &drag);
    QTest::mouseRelease(box, Qt::LeftButton, {}, end);
    ASSERT_TRUE(box->hasSelectedText());
    EXPECT_NE(box->selectedText(), QStringLiteral("10,0"));
    EXPECT_TRUE(QStringLiteral("10,0").endsWith(box->selectedText()));

    // A double click selects the whole number, whether the input had the focus or not.
    for (const bool focused : {true, false}) {
        if (!focused)
            fromElsewhere();
        QTest::mouseDClick(box, Qt::LeftButton, {}, onNumber);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QStringLiteral("10,0")) << focused;
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    EXPECT_TRUE(scripted.asked().empty());
}

// "2,5" and "2.5" typed under C and under nl_NL: 2.5 in a one-decimal input, 2 in a whole-number
// one (a half to the even neighbour), never 25.
TEST_F(InputValWindow, ACommaOrAPointTypedIsTheDecimalSeparatorUnderCAndDutch)
{
    LocaleInfo c;
    LocaleInfo dutch;
    dutch.decimalSeparator = ",";
    dutch.thousandSeparator = ".";
    int made = 0;
    for (const LocaleInfo& locale : {c, dutch}) {
        setLocale(locale);
        for (int decimals : {0, 1}) {
            // The input takes the locale's separator when it is made.
            input = form.addControl<inputVal>(QStringLiteral("inpLocale"), nullptr, made++);
            setTwipsGeometry(input, 1600, 450, 1500, 300);
            input->show();
            numeric(0, 100, decimals, 50, InputValRules::missingValue);
            for (const QString& typed : {QStringLiteral("2,5"), QStringLiteral("2.5")}) {
                typeAndTab(typed);
                const std::string label = locale.decimalSeparator + " " + typed.toStdString();
                EXPECT_EQ(input->numericValue(), decimals == 0 ? 2 : 2.5) << label;
                EXPECT_EQ(input->LiteralText().toStdString(),
                          decimals == 0 ? "2" : "2" + locale.decimalSeparator + "5")
                    << label;
            }
        }
    }
    EXPECT_TRUE(scripted.asked().empty());
}

TEST_F(InputValWindow, TheHostCanCancelLeavingWithoutAMessage)
{
    numeric(20, 150, 0, 50, InputValRules::missingValue);
    QObject::connect(input, &inputVal::BeforeLeave, input, [](bool& cancel) { cancel = true; });
    typeAndTab(QStringLiteral("200"));
    EXPECT_TRUE(scripted.asked().empty());
    EXPECT_EQ(input->numericValue(), 150);
    EXPECT_EQ(QApplication::focusWidget(), input->TxtInput);
}

// A refusal answered in a real message box, which takes the window's activation: once the focus is
// back, whether the window got its activation back before the input took the focus back or after,
// the whole text is selected and what is typed replaces it. The same when the host refused with a
// message of its own. The window activated again later, without a refusal, keeps the caret where
// it was, and is no leaving of the input.
TEST_F(InputValWindow, AfterARefusalAnsweredWhatIsTypedReplacesTheValue)
{
    struct Case {
        const char* what;
        bool activatedAtOnce;
        bool hostRefuses;
    };
    const Case cases[] = {
        {"activated after the focus was taken back", false, false},
        {"activated as the box closed", true, false},
        {"refused by the host", false, true},
    };
    const std::string tooLarge = "De door u ingevoerde waarde is te groot. (alleen getallen tussen 3 en 8)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        numeric(3, 8, 1, 6, InputValRules::missingValue);
        realboxes::RealMessageBoxes boxes;
        if (c.activatedAtOnce)
            boxes.atOnce = &form;
        const auto host = QObject::connect(input, &inputVal::BeforeLeave, input, [&](bool& cancel) {
            if (c.hostRefuses && input->LiteralText() == QStringLiteral("12")) {
                services().messageBox("Te veel.", MsgButtons::OK, MsgIcon::Information);
                cancel = true;
            }
        });
        afterLeaves.clear();
        typeAndTab(QStringLiteral("12"));
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], c.hostRefuses ? "Te veel." : tooLarge);
        realboxes::activateAgain(&form);
        ASSERT_EQ(QApplication::focusWidget(), input->TxtInput);
        EXPECT_EQ(input->TxtInput->selectedText(), QStringLiteral("8,0"));
        EXPECT_TRUE(afterLeaves.empty());

        QTest::keyClicks(input->TxtInput, QStringLiteral("6"));
        EXPECT_EQ(input->LiteralText(), QStringLiteral("6"));
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.close();
        realboxes::activateAgain(&form);
        EXPECT_FALSE(input->TxtInput->hasSelectedText());
        EXPECT_EQ(input->TxtInput->cursorPosition(), 1);
        EXPECT_TRUE(afterLeaves.empty());
        QTest::keyClicks(input->TxtInput, QStringLiteral(",5"));
        QTest::keyClick(input->TxtInput, Qt::Key_Tab);
        EXPECT_EQ(input->numericValue(), 6.5);
        EXPECT_EQ(afterLeaves.size(), 1u);
        EXPECT_EQ(boxes.texts.size(), 1u);
        QObject::disconnect(host);
    }
}

TEST_F(InputValWindow, TypingFiltersKeysAndMarksTheChangedValue)
{
    numeric(0, 100, 1, 30, 30);
    EXPECT_EQ(input->LiteralText(), QStringLiteral("30,0"));
    EXPECT_EQ(input->boxColor(), colorWhite);
    input->TxtInput->setFocus();
    input->TxtInput->selectAll();
    QTest::keyClicks(input->TxtInput, QStringLiteral("5.5.x-"));
    EXPECT_EQ(input->LiteralText(), QStringLiteral("5,5")); // second separator, letter and minus refused
    QTest::keyClick(input->TxtInput, Qt::Key_Home);
    QTest::keyClick(input->TxtInput, Qt::Key_Delete); // the edit keys stay the box's own
    QTest::keyClick(input->TxtInput, Qt::Key_End);
    QTest::keyClick(input->TxtInput, Qt::Key_Backspace);
    QTest::keyClicks(input->TxtInput, QStringLiteral("5"));
    EXPECT_EQ(input->LiteralText(), QStringLiteral(",5"));
    input->TxtInput->selectAll();
    QTest::keyClicks(input->TxtInput, QStringLiteral("5,5"));
    EXPECT_EQ(input->boxColor(), colorYellow);
    QTest::keyClick(input->TxtInput, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(input->numericValue(), 5.5);
    EXPECT_TRUE(scripted.asked().empty());

    // Up adds one unit of the last decimal to the last accepted value.
    input->TxtInput->setFocus();
    QTest::keyClick(input->TxtInput, Qt::Key_Up);
    EXPECT_EQ(input->LiteralText(), QStringLiteral("5,6"));
    input->restoreDefault();
    EXPECT_EQ(input->LiteralText(), QStringLiteral("30,0"));
    EXPECT_EQ(input->boxColor(), colorWhite);
}

TEST_F(InputValWindow, NavigateKeysAtTheEdgesOfTheText)
{
    InputValDesign d;
    d.String = "abc";
    input->loadDesign(d);
    std::vector<int> codes;
    QObject::connect(input, &inputVal::NavigateKey, input, [&](int& code) { codes.push_back(code); });
    input->TxtInput->setFocus(Qt::TabFocusReason); // selects all
    QTest::keyClick(input->TxtInput, Qt::Key_Right); // the selection ends at the end
    QTest::keyClick(input->TxtInput, Qt::Key_Home);
    QTest::keyClick(input->TxtInput, Qt::Key_Left);
    QTest::keyClick(input->TxtInput, Qt::Key_Down);
    QTest::keyClick(input->TxtInput, Qt::Key_Right); // caret at 1: nothing
    EXPECT_EQ(codes, (std::vector<int>{39, 37, 40}));
}

TEST_F(InputValWindow, DisablingEmptiesAndEnablingShowsTheValueAgain)
{
    numeric(0, 100, 1, 42, 30);
    input->setEnabled(false);
    EXPECT_EQ(input->LiteralText(), QString());
    EXPECT_EQ(input->boxColor(), colorWhite);
    input->setEnabled(true);
    EXPECT_EQ(input->LiteralText(), QStringLiteral("42,0"));
    EXPECT_EQ(input->boxColor(), colorYellow);
    auto* mnuDefault = input->controls().get<QAction>(QStringLiteral("mnuDefault"));
    EXPECT_EQ(mnuDefault->text(), QStringLiteral("Standaard waarde (30,0)"));
}

TEST_F(InputValWindow, ConfigureInputSetsTheBoundsAndShowsTheValueAsItIs)
{
    numeric(0, 100, 0, 10, InputValRules::missingValue);
    input->setEnabled(false);
    ConfigureInput(input, 200, 30, 150, 20);
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(input->min(), 20);
    EXPECT_EQ(input->max(), 150);
    EXPECT_EQ(input->numericValue(), 200); // looking changes nothing, also outside the bounds
    EXPECT_EQ(input->LiteralText(), QStringLiteral("200"));
    EXPECT_TRUE(scripted.asked().empty());
    ConfigureInput(input, 60);
    EXPECT_EQ(input->numericValue(), 60);
}

TEST_F(InputValWindow, AStoredValueStaysAsItIsUnlessThePersonChangesIt)
{
    // A value shown by the window: outside its bounds or with more decimals, in the box as it is,
    // marked against its default as it shows.
    struct Case {
        double min, max;
        int decimals;
        double stored, defaultValue;
        QString shown;
        WinColor colour;
    };
    const Case cases[] = {
        {25, 100, 0, 24, 25, QStringLiteral("24"), colorYellow},
        {0, 100, 1, 30.04, 30, QStringLiteral("30,04"), colorWhite},
        {0, 1, 2, double(0.3f), InputValRules::missingValue, QStringLiteral("0,30"), colorWhite},
        {0, 100, 1, 1234.5678, InputValRules::missingValue, QStringLiteral("1234,5678"), colorWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Form window(QStringLiteral("dlgSoil"));
        auto* box = window.addControl<inputVal>(QStringLiteral("inpValue"));
        auto* next = window.addControl<QLineEdit>(QStringLiteral("TxtNext"));
        setTwipsGeometry(next, 0, 600, 1500, 300);
        box->setInputValType(2);
        ConfigureInput(box, c.stored, c.defaultValue, c.max, c.min);
        box->setNoDecimals(c.decimals);
        box->setValue(c.stored);
        EXPECT_EQ(box->LiteralText(), c.shown);
        EXPECT_EQ(box->numericValue(), c.stored);
        EXPECT_EQ(box->boxColor(), c.colour);
        EXPECT_FALSE(box->changed()); // filled before the window shows

        // Passing through the input without editing it keeps the value, without a message.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->TxtInput->setFocus();
        QTest::keyClick(box->TxtInput, Qt::Key_Tab);
        QTest::qWait(10);
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(box->numericValue(), c.stored);
        EXPECT_EQ(box->LiteralText(), c.shown);
        EXPECT_FALSE(box->changed());
    }
    EXPECT_TRUE(scripted.asked().empty());
}

TEST_F(InputValWindow, TypedSteppedRestoredAndCodeSetValuesCountAsChanges)
{
    numeric(25, 100, 0, 40, 30);
    EXPECT_FALSE(input->changed());
    // Typed values are checked and replaced by a bound as ever.
    typeAndTab(QStringLiteral("200"));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(input->numericValue(), 100);
    EXPECT_TRUE(input->changed());
    typeAndTab(QStringLiteral("40")); // the shown value typed back
    EXPECT_FALSE(input->changed());

    struct Step {
        std::function<void()> act;
        double value;
        bool changed;
    };
    const Step steps[] = {
        {[&] { input->setValue(40.0); }, 40, false}, // the same value set again
        {[&] {
             input->TxtInput->setFocus();
             QTest::keyClick(input->TxtInput, Qt::Key_Down);
         },
         39, true},
        {[&] { QTest::keyClick(input->TxtInput, Qt::Key_Up); }, 40, false},
        {[&] { input->restoreDefault(); }, 30, true},
        {[&] { input->markShown(); }, 30, false},
        {[&] { input->setValue(12.0); }, 12, true}, // the window's code, as a click handler sets it
        {[&] { QTest::keyClick(input->TxtInput, Qt::Key_Up); }, 25, true}, // a step stays within the bounds
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(input->numericValue(), s.value);
        EXPECT_EQ(input->changed(), s.changed) << s.value;
    }
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST_F(InputValWindow, ItsTooltipIsTranslatedWithTheWindow)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kavrel_inp_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "FrmTest.xml") << R"(<?xml version="1.0"?>
<FrmTest><inpValue txt_type="INP_TT"><lang_0>waarde</lang_0><lang_1>value</lang_1></inpValue></FrmTest>)";
    input->setCustomToolTipText(QStringLiteral("waarde"));
    TranslateForm(&form, form.controls(), dir.string() + "/", -1, 1);
    EXPECT_EQ(input->TxtInput->toolTip(), QStringLiteral("value"));
    std::filesystem::remove_all(dir);
}

TEST(InputValTexts, ItsOwnTextsComeInTheActiveLanguageUntilADefaultIsSet)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kavrel_inpown_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "inputVal.xml") << R"(<?xml version="1.0"?>
<inputVal><mnuDefault txt_type="MNU"><lang_0>Geen standaard waarde</lang_0><lang_1>No default</lang_1></mnuDefault>
<lblInputValMsg_6 txt_type="LBL"><lang_0>Standaard waarde ([DEFAULT])</lang_0><lang_1>Default ([DEFAULT])</lang_1></lblInputValMsg_6></inputVal>)";
    const std::string oldDir = translDir;
    const auto oldLanguage = ActiveLanguage;
    const auto oldCount = langCount;
    translDir = dir.string() + "/";
    ActiveLanguage = 1;
    langCount = -1;
    {
        inputVal input;
        auto* mnuDefault = input.controls().find(QStringLiteral("mnuDefault"));
        EXPECT_EQ(caption(mnuDefault), QStringLiteral("No default"));
        input.setInputValType(2);
        input.setDefaultValue(30.0);
        EXPECT_EQ(caption(mnuDefault), QStringLiteral("Default (30)"));
    }
    translDir = oldDir;
    ActiveLanguage = oldLanguage;
    langCount = oldCount;
    std::filesystem::remove_all(dir);
}

} // namespace
