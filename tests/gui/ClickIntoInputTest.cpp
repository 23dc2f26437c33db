// ClickIntoInputTest.cpp --- a click into an input of the editors, as the person makes it on the
// example field from the main window, selects the value shown, so that what is typed replaces it.
#include "MainWindowFixture.h"
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/dlgSoil.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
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

} // namespace

TEST_F(ClickIntoInput, WhatIsTypedReplacesTheValueInEveryEditor)
{
    struct Case {
        const char* what;
        // Opens the window from the main window and runs the check on the input while it is open.
        std::function<void(FrmMain&, const std::function<void(inputVal*)>&)> open;
        const char* typed;
        const char* shown; // what the input shows once left
    };
    const Case cases[] = {
        {"the soil dialog's pH",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             whenModal<dlgSoil>([&](dlgSoil& d) {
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
             check(editor->input(QStringLiteral("inpProduce")));
         },
         "42000", "42000"},
        {"the fertilization editor's nitrogen",
         [](FrmMain& main, const std::function<void(inputVal*)>& check) {
             main.CmdEditFert->click();
             QApplication::processEvents();
             auto* editor = qobject_cast<dlgFieldFert*>(IncapsulatedDialog);
             ASSERT_NE(editor, nullptr);
             check(editor->inpN);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(CurrentRotation);
        bool checked = false;
        c.open(main, [&](inputVal* input) {
            clickTypeAndTab(input, QString::fromLatin1(c.typed));
            EXPECT_EQ(input->LiteralText(), QString::fromLatin1(c.shown));
            checked = true;
        });
        EXPECT_TRUE(checked);
        EXPECT_TRUE(services.asked().empty());
    }
}
