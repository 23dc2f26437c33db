// ResultsMainWindowTest.cpp --- the results window as Resultaten opens it over the main window's steps:
// drawn once it shows, its own access keys, redrawn as the main window grows, and closed first by the
// requests that replace or close the scenario.
#include "../core/results/RunFixture.h"
#include "MainWindowFixture.h"
#include "model/clCropRotation.h"
#include "platform/ScriptedProcess.h"
#include "platform/Shapes.h"
#include "shell/DlgNewRotation.h"
#include "shell/FrmMain.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"
#include "views/frmGraphResult.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace fs = std::filesystem;
using namespace mainwindowtest;
using platform::twipsHeight;
using platform::twipsLeft;
using platform::twipsTop;
using platform::twipsWidth;

namespace {

// The shipped lists, weather and example field; the engine is scripted.
class ResultsOverTheSteps : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fs::create_directories(dir / "core");
        fs::create_directories(dir / "temp");
        std::ofstream(dir / "core" / "kavrrun") << "engine";
        settings(ShippedLists,
                 "CoreDir=" + (dir / "core").string() + "/\ntempDir=" + (dir / "temp").string() +
                     "/\nenvDir=" + std::string(KAVREL_PROGRAM_DIR) + "/env/\n" + "[Comm]\nautoComm=false\n");
    }

    // Resultaten with an engine that writes results for the current scenario's weeks; the window it
    // lays over the steps.
    QPointer<frmGraphResult> results(FrmMain& main)
    {
        runtest::ResultsValues values;
        values.weeks = CurrentRotation->SpanInWeeks();
        processes.script(runtest::writes(".OUT", runtest::resultsText(values)));
        main.mnuResults->trigger();
        QApplication::processEvents();
        return qobject_cast<frmGraphResult*>(main.openResultsWindow());
    }
    static bool gone(const QPointer<frmGraphResult>& window)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window && IncapsulatedDialog == nullptr;
    }

    platform::ScriptedProcess processes;
};

TEST_F(ResultsOverTheSteps, LiesOverTheStepsTakesItsKeysGrowsWithTheWindowAndClosesFirst)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(CurrentRotation);
    QPointer<frmGraphResult> window = results(main);
    ASSERT_TRUE(window);
    EXPECT_EQ(IncapsulatedDialog, window.data());

    // Over the steps from the start step to the fertilizations, down to the plan, which stays in sight.
    EXPECT_EQ(window->parentWidget(), main.work);
    EXPECT_EQ(twipsLeft(window), twipsLeft(main.ShpStart));
    EXPECT_EQ(twipsTop(window), 0);
    EXPECT_EQ(twipsLeft(window) + twipsWidth(window), twipsLeft(main.ShpFert) + twipsWidth(main.ShpFert));
    EXPECT_EQ(twipsTop(window) + twipsHeight(window), twipsTop(main.CropPlan1));
    EXPECT_EQ(window->DblBarMineral->segments().size(), 5u);

    // Alt+V and Alt+R step through the views; Alt+B opens no soil dialog under the window.
    {
        UnwantedDialogs dialogs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->CurrentView() == 1; }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->CurrentView() == 0; }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTest::qWait(150);
        EXPECT_FALSE(dialogs.opened);
    }

    // The main window 1500 x 900 twips larger: the window grows as much and draws its views again.
    const double width = twipsWidth(window), height = twipsHeight(window);
    window->CPNAv->setTitle("stale");
    platform::setOuterTwipsSize(&main, platform::outerTwipsWidth(&main) + 1500,
                                platform::outerTwipsHeight(&main) + 900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return twipsWidth(window) == width + 1500; }, 2000));
    EXPECT_EQ(twipsHeight(window), height + 900);
    EXPECT_NE(window->CPNAv->title(), "stale");

    // Calibreren, New and the close box close it first.
    services.answer(platform::MsgResult::OK);
    main.mnuCalibrate->trigger();
    EXPECT_TRUE(gone(window));

    window = results(main);
    ASSERT_TRUE(window);
    whenModal<DlgNewRotation>([](DlgNewRotation& dialog) { dialog.reject(); });
    main.mnuNewScenario->trigger();
    EXPECT_TRUE(gone(window));

    window = results(main);
    ASSERT_TRUE(window);
    // Looking at the results changed nothing: closing asks no question.
    const std::size_t asked = services.messages().size();
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(services.messages().size(), asked);
}

} // namespace
