// ClickIntoInputTest.cpp --- a click into an input of the editors, as the person makes it on the
// example field from the main window, selects the value shown, so that what is typed replaces it.
#include "MainWindowFixture.h"
#include "RealMessageBoxes.h"
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/dlgSoil.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"
#include "shell/FrmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace mainwindowtest;

namespace {

class ClickIntoInput : public MainWindowFixture {};

// Clicks into the middle of the input, left of the number that stands on its right, types and
// leaves with Tab.
void clickTypeAndTab(inputVal* input, const QString& typed)
{
    ASSERT_NE(input, nullptr);
    ASSERT_FALSE(input->TxtInput->hasFocus());
    ASSERT_TRUE(input->TxtInput->isVisible());
    QTest::mouseClick(input->TxtInput, Qt::LeftButton, {}, input->TxtInput->rect().center());
    ASSERT_TRUE(input->TxtInput->hasFocus());
    EXPECT_EQ(input->TxtInput->selectedText(), input->TxtInput->text());
    QTest::keyClicks(input->TxtInput, typed);
    QTest::keyClick(input->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
}

// Ends a modal window that a case leaves open, with a failure: a window left open by a failed step
// would hold the test until CTest's limit.
class CloseWhenLeftOpen {
public:
    explicit CloseWhenLeftOpen(QDialog& dialog) : dialog_(dialog) {}
    ~CloseWhenLeftOpen()
    {
        if (!dialog_.isVisible())
            return;
        ADD_FAILURE() << dialog_.objectName().toStdString() << " stayed open";
        dialog_.reject();
    }
    CloseWhenLeftOpen(const CloseWhenLeftOpen&) = delete;
    CloseWhenLeftOpen& operator=(const CloseWhenLeftOpen&) = delete;

private:
    QDialog& dialog_;
};

// An input of each editor, reached from the main window on the example field.
struct EditorCase {
    const char* what;
    // Opens the window from the main window, runs the check on the input while it is open, and checks
    // that the value typed was stored.
    std::function<void(FrmMain&, const std::function<void(inputVal*)>&)> open;
    const char* typed;
    const char* shown; // what the input shows once left
};

const std::vector<EditorCase>& editorCases()
{
    static const std::vector<EditorCase> cases = {
        {"the soil dialog's pH",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             whenModal<dlgSoil>([&](dlgSoil& d) {
                 const CloseWhenLeftOpen close(d);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
                 check(d.input(QStringLiteral("inppH")));
                 d.CmdOk->click();
             });
             main.CmdSoil->click();
             EXPECT_EQ(CurrentRotation->SoilpH, 6.f);
         },
         "6", "6.0"},
        {"the culture form's yield",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             main.CmdEditCrops->click();
             QApplication::processEvents();
             auto* editor = qobject_cast<DlgFieldCrop*>(IncapsulatedDialog);
             ASSERT_NE(editor, nullptr);
             const auto culture = editor->shownCulture();
             check(editor->input(QStringLiteral("inpProduce")));
             editor->SaveThisCult(false);
             EXPECT_EQ(culture->Produce, 42000);
         },
         "42000", "42000"},
        {"the fertilization editor's nitrogen",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             main.CmdEditFert->click();
             QApplication::processEvents();
             auto* editor = qobject_cast<dlgFieldFert*>(IncapsulatedDialog);
             ASSERT_NE(editor, nullptr);
             const auto fertilization = CurrentRotation->Cultures()
                                            ->Item(editor->selectedCulture())
                                            ->Fertilizations()
                                            ->Item(editor->selectedFertilization());
             check(editor->inpN);
             // Closing stores the fertilization shown.
             editor->close();
             EXPECT_EQ(fertilization->N(), 75);
         },
         "75", "75.0"},
        {"the irrigation grid's N content",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             const auto culture = CurrentRotation->Cultures()->Item(1);
             const auto irrigation = culture->Irrigations()->Add();
             irrigation->year = culture->SowYear();
             irrigation->week = 27;
             irrigation->val1 = 20;
             irrigation->val2 = 0;
             main.CmdEditCrops->click();
             QApplication::processEvents();
             auto* editor = qobject_cast<DlgFieldCrop*>(IncapsulatedDialog);
             ASSERT_NE(editor, nullptr);
             whenModal<frmDataGrid>([&](frmDataGrid& grid) {
                 const CloseWhenLeftOpen close(grid);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return grid.isActiveWindow(); }));
                 // The irrigation added last is the last row, the one active.
                 const int last = grid.FlexData->Rows() - 1;
                 ASSERT_EQ(grid.activeRow(), last);
                 ASSERT_EQ(grid.numInput(1)->LiteralText(), "0.0");
                 check(grid.numInput(1));
                 EXPECT_EQ(grid.FlexData->TextMatrix(last, 3), "10.0");
                 grid.CmdOk->click();
             });
             editor->CmdIrr->click();
             const auto irrigations = culture->Irrigations();
             EXPECT_EQ(irrigations->Item(irrigations->Count())->val2, 10);
         },
         "10", "10.0"},
    };
    return cases;
}

// Opens the main window on the example field and from there the case's window, and runs `check` on
// its input.
void inEditor(const EditorCase& c, const std::function<void(inputVal*)>& check)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(CurrentRotation);
    bool checked = false;
    c.open(main, [&](inputVal* input) {
        check(input);
        checked = true;
    });
    EXPECT_TRUE(checked);
}

} // namespace

TEST_F(ClickIntoInput, WhatIsTypedReplacesTheValueInEveryEditor)
{
    for (const EditorCase& c : editorCases()) {
        SCOPED_TRACE(c.what);
        inEditor(c, [&](inputVal* input) {
            clickTypeAndTab(input, QString::fromLatin1(c.typed));
            EXPECT_EQ(input->LiteralText(), QString::fromLatin1(c.shown));
        });
        EXPECT_TRUE(services.asked().empty());
    }
}

// A value beyond its input's bound typed and refused in each editor, the real message box answered
// with Enter: once the window is active again, the digits typed replace the bound the refusal left,
// and are stored.
TEST_F(ClickIntoInput, AfterARefusalAnsweredTheDigitsTypedReplaceTheValueInEveryEditor)
{
    for (const EditorCase& c : editorCases()) {
        SCOPED_TRACE(c.what);
        realboxes::RealMessageBoxes boxes;
        inEditor(c, [&](inputVal* input) {
            const QString beyond = QString::number(input->max() * 10, 'f', 0);
            clickTypeAndTab(input, beyond);
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_NE(boxes.texts[0].find("te groot"), std::string::npos) << boxes.texts[0];
            realboxes::activateAgain(input->window());
            ASSERT_EQ(QApplication::focusWidget(), input->TxtInput);
            EXPECT_EQ(input->TxtInput->selectedText(), input->LiteralText());
            QTest::keyClicks(input->TxtInput, QString::fromLatin1(c.typed));
            QTest::keyClick(input->TxtInput, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(input->LiteralText(), QString::fromLatin1(c.shown));
            EXPECT_EQ(boxes.texts.size(), 1u);
        });
    }
}
