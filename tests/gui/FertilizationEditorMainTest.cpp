// FertilizationEditorMainTest.cpp --- the fertilization editor laid over the main window: opened from
// the fertilization step on the clicked fertilization, closed by every request of the main window
// through its OK steps, and leaving an example as it was when only looked at.
#include "MainWindowFixture.h"
#include "controls/inputVal.h"
#include "editors/dlgFieldFert.h"
#include "model/ClCulture.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedProcess.h"
#include "shell/FrmMain.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace mainwindowtest;
using platform::MsgResult;

namespace {

class FertEditorOverMain : public MainWindowFixture {
protected:
    // Clicks a row of the main window's fertilization grid; returns the editor it laid over the steps.
    static dlgFieldFert* clickFertilization(FrmMain& main, int row)
    {
        platform::FlexGrid* grid = main.flexFert;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        auto* editor = qobject_cast<dlgFieldFert*>(IncapsulatedDialog);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Lets the events run, a window's deletion after its closing included.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void clickRow(platform::FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(FertEditorOverMain, TheStepOpensTheEditorOnTheClickedFertilization)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_EQ(main.flexFert->Rows(), 8);

    // The first of a crop as well as a later one: the one clicked is shown.
    struct Case {
        int row;
        int culture, fert;
        const char* letter;
    };
    for (const Case c : {Case{0, 1, 1, "A"}, Case{2, 2, 1, "C"}, Case{5, 3, 2, "F"}}) {
        SCOPED_TRACE(c.letter);
        QPointer<dlgFieldFert> editor = clickFertilization(main, c.row);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->parentWidget(), main.work);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->selectedCulture(), c.culture);
        EXPECT_EQ(editor->selectedFertilization(), c.fert);
        EXPECT_EQ(editor->flexFert->TextMatrix(editor->flexFert->Row(), 0).toStdString(), c.letter);
        // Laid over the steps at the main window's base size, the window's design fits.
        EXPECT_GE(platform::twipsWidth(editor), 11190);
        EXPECT_GE(platform::twipsHeight(editor), 5280);
        QTest::mouseClick(editor->CmdOk, Qt::LeftButton);
        settle();
        EXPECT_FALSE(editor);
        EXPECT_EQ(IncapsulatedDialog, nullptr);
    }

    // Over the steps, Alt+G is the editor's own button, and the Start button keeps Alt+V.
    QPointer<dlgFieldFert> editor = clickFertilization(main, 0);
    ASSERT_TRUE(editor);
    int popups = 0;
    platform::setPopupMenuHook([&](QMenu* menu, const QPoint&) -> QAction* {
        popups += menu == main.PopStart;
        return nullptr;
    });
    editor->flexFert->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups == 1; }, 2000));
    EXPECT_TRUE(editor->FrmAdvanced(0)->isVisible());
    EXPECT_TRUE(editor);
}

// New, Open, Exit, the close box, Resultaten and Calibreren close the editor by its OK steps: the
// shown fertilization is stored, the main window shows it, and the request goes on.
TEST_F(FertEditorOverMain, EveryRequestClosesTheEditorByItsOkSteps)
{
    platform::ScriptedProcess processes;
    struct Case {
        const char* what;
        std::function<void(FrmMain&)> request;
    };
    const Case cases[] = {
        {"close box", [](FrmMain& m) { EXPECT_FALSE(m.close()); }},
        {"Nieuw", [](FrmMain& m) { m.mnuNewScenario->trigger(); }},
        {"Openen", [](FrmMain& m) { m.mnuOpenField->trigger(); }},
        {"Afsluiten", [](FrmMain& m) { m.mnuExit->trigger(); }},
        {"Resultaten", [](FrmMain& m) { m.mnuResults->trigger(); }},
        {"Calibreren", [](FrmMain& m) { m.mnuCalibrate->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(main.showCalibrationInfo());
        QPointer<dlgFieldFert> editor = clickFertilization(main, 1);
        ASSERT_TRUE(editor);
        // Escape has no Cancel to press.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(editor && editor->isVisible());

        // Typed, and the input not left: the request comes by a key.
        editor->inpMyName->TxtInput->setFocus();
        editor->inpMyName->TxtInput->selectAll();
        QTest::keyClicks(editor->inpMyName->TxtInput, QStringLiteral("Eigen mengsel"));
        const auto before = services.messages().size();
        // The save question, where there is one, keeps the scenario.
        services.answer(MsgResult::Cancel);
        c.request(main);
        settle();
        EXPECT_FALSE(editor);
        EXPECT_EQ(IncapsulatedDialog, nullptr);
        ASSERT_TRUE(CurrentRotation);
        EXPECT_EQ(CurrentRotation->Cultures()->Item(1)->Fertilizations()->Item(2)->MyName, "Eigen mengsel");
        EXPECT_TRUE(main.flexFert->TextMatrix(1, 1).startsWith(QStringLiteral("Eigen mengsel")));
        EXPECT_GT(services.messages().size(), before);
        CurrentRotation.reset();
    }
}

TEST_F(FertEditorOverMain, LookingAtEveryFertilizationOfTheExamplesLeavesNothingToSave)
{
    for (const char* file : {"Voorbeeld scenario.xsc", "Voorbeeld perceel.xpp"}) {
        SCOPED_TRACE(file);
        FrmMain main(QString::fromStdString(Examples + file));
        main.show();
        QPointer<dlgFieldFert> editor = clickFertilization(main, 0);
        ASSERT_TRUE(editor);
        for (int crop = 0; crop < editor->FlexCrops->Rows(); ++crop) {
            clickRow(editor->FlexCrops, crop);
            for (int row = 0; row < editor->flexFert->Rows(); ++row)
                clickRow(editor->flexFert, row);
        }
        QTest::mouseClick(editor->CmdOk, Qt::LeftButton);
        settle();
        EXPECT_FALSE(editor);
        const auto asked = services.asked().size();
        EXPECT_TRUE(AskSaveChanges(CurrentRotation));
        EXPECT_EQ(services.asked().size(), asked);
        CurrentRotation.reset();
    }
}

} // namespace
