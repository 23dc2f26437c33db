// ResultsWindowTest.cpp --- the results window on results of the scripted engine: its view list and
// stepping, anchoring and redrawing, tips, the MINAS views that change nothing by being drawn, a
// second scenario opened, run and cleared, the report's pictures, the balance of a grazed field and
// value axes of extreme results.
#include "../core/model/ModelFixture.h"
#include "../core/results/RunFixture.h"
#include "controls/cTooltip.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/FormRuntime.h"
#include "platform/ScriptedProcess.h"
#include "platform/Shapes.h"
#include "platform/XmlDocument.h"
#include "results/Core.h"
#include "results/clMinBal.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/modLanguageCore.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"
#include "views/frmGraphResult.h"
#include "views/minas.h"
#include "views/mineralBal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using platform::twipsHeight;
using platform::twipsLeft;
using platform::twipsTop;
using platform::twipsWidth;

namespace {

// Fixture for the results window over a scripted engine. A test makes a scenario current with
// `current`, builds `frmGraphResult` on it, and calls `shown` before checking anything drawn.
// `saved` writes files for the comparison and open tests, and `listed` reads the views the list
// offers.
class ResultsWindow : public runtest::Runs {
protected:
    // `MinasDisclaimerHook` and `CurrentRotation` are globals that outlive the test. Resetting
    // them keeps the next test from seeing this test's scenario, or a hook whose lambda still
    // refers to a local of a test that has ended.
    ~ResultsWindow() override
    {
        MinasDisclaimerHook = nullptr;
        CurrentRotation.reset();
    }

    // The fixture's scenario or field, current, with the result of a scripted run.
    std::shared_ptr<clCropRotation> current(int kind, const runtest::ResultsValues& values = {})
    {
        // Kind 0 is a scenario and 1 a field, as the first test's trace names them. The scripted
        // process lives only inside this call, so it scripts this one run and no later one.
        CurrentRotation = rotation(kind);
        // The engine's run is replaced by writing an `.OUT` results file built from `values`.
        // `RunModel` must then read it back for the scenario to hold a result.
        platform::ScriptedProcess engine;
        engine.script(runtest::writes(".OUT", runtest::resultsText(values)));
        EXPECT_TRUE(RunModel(CurrentRotation));
        return CurrentRotation;
    }
    // Writes a scenario file and returns its path.
    std::string saved(clCropRotation& rotation, const std::string& file) const
    {
        // The document is filled from the rotation and saved under the scratch directory, so every
        // file these tests open lies in one place per test.
        platform::XmlDocument document;
        EXPECT_TRUE(BuildScenarioDocument(rotation, document));
        const std::string path = (scratch.path() / file).string();
        EXPECT_TRUE(document.save(path));
        return path;
    }
    // `processEvents` lets the drawing the show starts finish before the caller checks anything.
    // The first test finds no bar segments before this call and five after it.
    static void shown(frmGraphResult& window)
    {
        window.show();
        QApplication::processEvents();
    }
    // Collects each list entry's item data, which is a view number and not a position. Views 5 and
    // 6 are left out, so view 7 sits at index 5.
    static std::vector<std::int32_t> listed(const frmGraphResult& window)
    {
        std::vector<std::int32_t> views;
        for (int i = 0; i < window.CboView->count(); ++i)
            views.push_back(platform::itemData(window.CboView, i));
        return views;
    }
};

// The window opens on view 0 with only that view's control shown and Previous off. While it lives
// it is the `IncapsulatedDialog`, and it draws nothing until it is shown.
TEST_F(ResultsWindow, LoadingListsSevenViewsShowsTheFirstAndDrawsNothingUntilItShows)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "scenario" : "field");
        current(kind);
        frmGraphResult window;
        // The key depends only on the kind: a field gives `RV`, a scenario `SCEN`.
        EXPECT_EQ(window.ViewKey(), kind == 1 ? QStringLiteral("RV") : QStringLiteral("SCEN"));
        EXPECT_EQ(listed(window), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 7, 8}));
        EXPECT_EQ(window.CboView->itemText(0), QStringLiteral("Stikstof beschikbaarheid"));
        EXPECT_EQ(window.CboView->itemText(6), QStringLiteral("Organische stof aanvoer en afbraak"));
        // Label 6 has a text even though view 6 is not among the seven listed.
        EXPECT_EQ(window.LblGraphs(6)->text(), QStringLiteral("Minealenbalans MINAS forfaitair"));
        EXPECT_EQ(window.CboView->currentIndex(), 0);
        EXPECT_EQ(window.CurrentView(), 0);
        // Checks every view up to `lastView`, including the unlisted 5 and 6, so that no hidden
        // view's control is left showing.
        for (int v = 0; v <= frmGraphResult::lastView; ++v)
            EXPECT_EQ(platform::isShown(window.viewControl(v)), v == 0) << v;
        EXPECT_FALSE(window.CmdPrev->isEnabled());
        EXPECT_TRUE(window.CmdNext->isEnabled());
        EXPECT_EQ(platform::helpContextId(&window), 2000);
        EXPECT_EQ(IncapsulatedDialog, &window);
        EXPECT_EQ(window.LblScenario->text(), QString::fromStdString(CurrentRotation->RotationName));

        // Before `shown` the mineral bar holds no segments; after it, five, one per part of
        // scenario 1's bar.
        EXPECT_TRUE(window.DblBarMineral->segments().empty());
        shown(window);
        EXPECT_EQ(window.DblBarMineral->segments().size(), 5u);
        EXPECT_EQ(window.CPNAv->title(), DataClassText(53));
        // 131 is the default results' applied N of 131.1, rounded; the grazed-field test below
        // starts from the same 131.1.
        EXPECT_EQ(window.mineralBalFine->cell('N', 100)->text(), QStringLiteral("131"));
        // The second balance picture stays hidden while no comparison is loaded.
        EXPECT_FALSE(platform::isShown(window.mineralBalFine->PicBal2));
    }
    // Each window is destroyed at the end of its loop pass, and that clears the global again.
    EXPECT_EQ(IncapsulatedDialog, nullptr);
}

// On a grazed field the applied N leaves out the N that circulates within the farm, while the surplus
// the engine gives still holds it: the balance view shows the surplus as the report does, from the
// unrounded terms.
TEST_F(ResultsWindow, TheBalanceOfAGrazedFieldShowsTheReportsSurplus)
{
    // Culture 2 becomes a grazed grass year sown in 2011. Only grazing makes the engine report an
    // internal N circulation, which the assertions below need to be above 1.
    CurrentRotation = rotation(1);
    auto grass = CurrentRotation->Cultures()->Item(2);
    grass->setCropID(modelfixture::GrassYear);
    grass->setSowYear(2011);
    // The crop's relative years moved its fertilization along with the culture: it stays in 2011.
    grass->Fertilizations()->Item(1)->ApplYear = 2011;
    grass->grassUsage = 1; // grazed
    platform::ScriptedProcess engine;
    engine.script(runtest::writes(".OUT", runtest::resultsText()));
    // Any failed run's last message is printed with the failure, to show why the run was refused.
    ASSERT_TRUE(RunModel(CurrentRotation)) << services.messages().back();
    ASSERT_GT(CurrentRotation->internalNCirculationPerYear, 1.0);
    const clMinBal& b = *CurrentRotation->result()->minbal();
    // The applied N in the balance is the 131.1 of the results less the circulation, so it no
    // longer holds the grazing.
    ASSERT_DOUBLE_EQ(b.NAppl, 131.1 - CurrentRotation->internalNCirculationPerYear);

    frmGraphResult window;
    shown(window);
    // The report's surplus row is found by its bold label, then the text of the first numeric cell
    // after it. 16 is the length of `<Td class='num'>`, so `cell` points just past that tag.
    const std::string report = CurrentRotation->result()->HTMLBalances(false);
    // An empty label would make the search match any `<b></b>`, so the label must have a text.
    ASSERT_FALSE(DataClassText(108).empty());
    const std::size_t row = report.find("<b>" + DataClassText(108) + "</b>");
    ASSERT_NE(row, std::string::npos);
    const std::size_t cell = report.find("<Td class='num'>", row) + 16;
    const std::string reported = report.substr(cell, report.find('<', cell) - cell);
    EXPECT_EQ(window.mineralBalFine->cell('N', 105)->text().toStdString(), reported);
    // The surplus is rebuilt from the unrounded terms and rounded once with `lround`. The engine's
    // own NBal of 31.5 would round to 32, so the next line makes sure that value is not what is
    // shown.
    EXPECT_EQ(reported, std::to_string(std::lround(b.NAppl + b.NFix + b.Ndep - b.NHarv)));
    EXPECT_NE(reported, "32"); // the engine's NBal, 31.5, which still holds the grazing
}

// Next and Previous pass over the MINAS views, copying the allowed losses into them on the way, and
// the list follows; the disclaimer never shows.
TEST_F(ResultsWindow, StepsOverTheMinasViewsAndTheListFollows)
{
    // Allowed losses 77 and 21 are set on the scenario so that stepping can be seen copying them
    // into the MINAS views. The hook counts any disclaimer that would show.
    auto rot = current(0);
    rot->MaxNleach = 77;
    rot->MaxPLeach = 21;
    int disclaimers = 0;
    MinasDisclaimerHook = [&](QWidget*) { ++disclaimers; };
    frmGraphResult window;
    shown(window);
    // Four clicks of Next go 0→1→2→3→4. The fifth skips the unlisted 5 and 6 and lands on view 7,
    // at list index 5.
    for (int k = 0; k < 4; ++k)
        window.CmdNext->click();
    EXPECT_EQ(window.CurrentView(), 4);
    window.CmdNext->click();
    EXPECT_EQ(window.CurrentView(), 7);
    EXPECT_EQ(window.CboView->currentIndex(), 5);
    EXPECT_EQ(window.MinasReal->MaxNleach(), 77);
    EXPECT_EQ(window.MinasReal->cell('P', 105)->text(), QStringLiteral("21"));
    // Previous from 7 skips back to 4. The forfait view got the 77 on the way, and the help id
    // follows the view: 2004 here against 2000 on view 0.
    window.CmdPrev->click();
    EXPECT_EQ(window.CurrentView(), 4);
    EXPECT_EQ(window.CboView->currentIndex(), 4);
    EXPECT_EQ(window.MinasForf->MaxNleach(), 77);
    EXPECT_TRUE(platform::isShown(window.mineralBalFine));
    EXPECT_EQ(platform::helpContextId(&window), 2004);

    // Jumping to the last view, 8, disables Next. Choosing index 3 in the list moves to view 3 and
    // enables both buttons.
    window.Reposition(1, 8);
    EXPECT_EQ(window.CurrentView(), 8);
    EXPECT_FALSE(window.CmdNext->isEnabled());
    EXPECT_TRUE(window.CmdPrev->isEnabled());
    window.CboView->setCurrentIndex(3);
    EXPECT_EQ(window.CurrentView(), 3);
    EXPECT_TRUE(window.CmdNext->isEnabled());
    EXPECT_TRUE(window.CmdPrev->isEnabled());
    EXPECT_TRUE(platform::isShown(window.DblBarMineral));
    EXPECT_FALSE(platform::isShown(window.viewControl(8)));
    // Asked for a MINAS view, it shows the next one offered.
    window.Reposition(1, 6);
    EXPECT_EQ(window.CurrentView(), 7);
    EXPECT_EQ(disclaimers, 0);
    EXPECT_EQ(rot->MaxNleach, 77);
}

// The positions are in twips. After the window widens by 960, the views, the title picture and the
// right-hand buttons take all 960, while the list and the second-scenario box split it, 480 each.
TEST_F(ResultsWindow, AWiderWindowWidensItsViewsAndMovesItsButtonsAndRedraws)
{
    current(0);
    frmGraphResult window;
    shown(window);
    struct Place {
        QWidget* control;
        double left, top, width, height;
    };
    const std::vector<Place> before = {
        {window.viewControl(0), 120, 840, 9375, 3375},   {window.viewControl(8), 120, 840, 9375, 3375},
        {window.CboView, 120, 360, 3255, 315},           {window.lblscen2, 3720, 420, 2115, 195},
        {window.TxtScenario2, 5880, 360, 2775, 315},     {window.CmdOpenScenario2, 8760, 360, 315, 335},
        {window.CmdClearScenario2, 9120, 360, 315, 335}, {window.CmdPrev, 4020, 4440, 1095, 375},
        {window.CmdOk, 8280, 4440, 1095, 375},           {window.Picscenario, 0, 0, 11115, 315},
    };
    // Each control is compared on its whole rectangle, and a failure is named by the control's
    // object name.
    for (const Place& p : before)
        EXPECT_EQ(
            QRectF(twipsLeft(p.control), twipsTop(p.control), twipsWidth(p.control), twipsHeight(p.control)),
            QRectF(p.left, p.top, p.width, p.height))
            << p.control->objectName().toStdString();

    window.CPNAv->setTitle("stale");
    platform::setTwipsWidth(&window, 9600 + 960);
    QApplication::processEvents();
    const std::vector<Place> after = {
        {window.viewControl(0), 120, 840, 9375 + 960, 3375},
        {window.viewControl(4), 120, 840, 9375 + 960, 3375},
        {window.CboView, 120, 360, 3255 + 480, 315},
        {window.lblscen2, 3720 + 480, 420, 2115, 195},
        {window.TxtScenario2, 5880 + 480, 360, 2775 + 480, 315},
        {window.CmdOpenScenario2, 8760 + 960, 360, 315, 335},
        {window.CmdClearScenario2, 9120 + 960, 360, 315, 335},
        {window.CmdNext, 5220 + 960, 4440, 1095, 375},
        {window.cmdPrint, 7080 + 960, 4440, 1095, 375},
        {window.Picscenario, 0, 0, 11115 + 960, 315},
    };
    for (const Place& p : after)
        EXPECT_EQ(
            QRectF(twipsLeft(p.control), twipsTop(p.control), twipsWidth(p.control), twipsHeight(p.control)),
            QRectF(p.left, p.top, p.width, p.height))
            << p.control->objectName().toStdString();
    // The top line's end follows the new width. The lower line keeps its height, 4335, because
    // only the width changed.
    EXPECT_EQ(window.Line1->X2(), 9360 + 960);
    EXPECT_EQ(window.Line2->Y1(), 4335);
    EXPECT_EQ(window.CPNAv->title(), DataClassText(53));
}

// Tips in plain text, wrapping at 240 pixels; the bars' tip is the segment under the mouse, and
// nothing before.
TEST_F(ResultsWindow, TipsNameTheScenarioAndTheBarUnderTheMouse)
{
    // The description holds markup that the tip shows literally, since tips are plain text. The
    // mineral bar has no tip until a segment reports a hover; the organic bar gets none from that
    // signal.
    auto rot = current(0);
    rot->Description = "Zand <b>met</b> gras";
    frmGraphResult window;
    cTooltip& tips = window.Tips();
    EXPECT_EQ(tips.MaxTipWidth(), 240);
    EXPECT_EQ(tips.ToolText(window.Picscenario), QStringLiteral("Zand <b>met</b> gras"));
    EXPECT_EQ(tips.ToolText(window.TxtScenario2),
              QStringLiteral("Klik op het mapje om een 2e scenario te openen"));
    EXPECT_EQ(tips.ToolText(window.CmdClearScenario2), QStringLiteral("2e scenario uit beeld verwijderen"));
    EXPECT_EQ(tips.ToolText(window.DblBarMineral), QString());
    emit window.DblBarMineral->SegmentHover(QStringLiteral("N gemineraliseerd uit gewasresten\r\n12 kg/ha"));
    EXPECT_EQ(tips.ToolText(window.DblBarMineral),
              QStringLiteral("N gemineraliseerd uit gewasresten\r\n12 kg/ha"));
    EXPECT_EQ(tips.ToolText(window.DblBarOrganic), QString());
}

// A scenario both leaching-sensitive and in a nature area: drawing shows it leaching-sensitive in both
// MINAS views and changes nothing in the scenario; a click on a box does.
TEST_F(ResultsWindow, DrawingTheMinasViewsChangesNothingAClickOnABoxDoes)
{
    // A field, which opens as it was saved.
    auto rot = rotation(1);
    // The scenario is both a nature area and leaching-sensitive. It is saved and opened again as a
    // field so that it reaches the window as a file would bring it.
    rot->IsNature = true;
    rot->IsSensSoil = true;
    CurrentRotation = OpenScenario(saved(*rot, "beide.xpp"), 1);
    ASSERT_TRUE(CurrentRotation);
    {
        // The braces end the scripted engine once this run is done, so no later call finds it.
        platform::ScriptedProcess engine;
        engine.script(runtest::writes(".OUT", runtest::resultsText()));
        ASSERT_TRUE(RunModel(CurrentRotation));
    }
    frmGraphResult window;
    shown(window);
    // With both flags set, both MINAS views tick only leaching-sensitive, and the window's flags
    // for scenario 1 agree with them.
    for (minas* m : {window.MinasReal, window.MinasForf}) {
        EXPECT_TRUE(m->ChkLeachSens(1)->isChecked());
        EXPECT_FALSE(m->ChkReserve(1)->isChecked());
    }
    EXPECT_TRUE(window.LeachSensFlags(1));
    EXPECT_FALSE(window.NatureFlags(1));
    EXPECT_TRUE(CurrentRotation->IsNature);
    EXPECT_TRUE(CurrentRotation->IsSensSoil);
    // After a redraw, `AskSaveChanges` asks nothing, which shows that drawing did not mark the
    // scenario as changed.
    window.Redraw();
    const std::size_t asked = services.asked().size();
    EXPECT_TRUE(AskSaveChanges(CurrentRotation));
    EXPECT_EQ(services.asked().size(), asked);

    // A click on the reserve box does change the scenario: it stays a nature area, loses leaching
    // sensitivity, and the other MINAS view follows.
    window.MinasForf->ChkReserve(1)->click();
    EXPECT_TRUE(CurrentRotation->IsNature);
    EXPECT_FALSE(CurrentRotation->IsSensSoil);
    EXPECT_TRUE(window.MinasReal->ChkReserve(1)->isChecked());
    EXPECT_FALSE(window.MinasReal->ChkLeachSens(1)->isChecked());
}

// Opening a comparison: a cancelled dialog, an incomplete file, a file beyond the engine's limits and a
// failed run change nothing; a run that leaves a result is shown beside the current scenario until it
// is cleared.
TEST_F(ResultsWindow, ASecondScenarioIsRunAndShownBesideTheFirstUntilItIsCleared)
{
    // The comparison differs from the current scenario in name, description, soil and nature flag,
    // and is shifted a year as a saved scenario opens. `empty` holds only a name and a type, so it
    // is incomplete.
    auto rot = current(0);
    // Saved as it opens: starting next year.
    auto other = rotation(0);
    other->RotationName = "Vergelijking";
    other->Description = "Andere bodem";
    other->SoilUpperType = 1;
    other->IsNature = true;
    ShiftScenarioToNextYear(*other);
    const std::string complete = saved(*other, "vergelijking.xsc");
    auto empty = std::make_shared<clCropRotation>();
    empty->rotationType = 0;
    empty->RotationName = "Onvolledig";
    const std::string incomplete = saved(*empty, "onvolledig.xsc");

    platform::ScriptedProcess engine;
    frmGraphResult window;
    shown(window);
    const std::size_t before = services.messages().size();
    // Counts only the messages shown since the window opened, so each step's new message can be
    // counted.
    const auto messages = [&] { return services.messages().size() - before; };

    // A cancelled file dialog gives no comparison and no message.
    services.chooseFile({});
    window.CmdOpenScenario2->click();
    EXPECT_FALSE(window.CompareRotation());
    EXPECT_EQ(messages(), 0u);

    // The incomplete file gives one critical message naming the scenario, and no comparison.
    services.chooseFile(incomplete);
    window.CmdOpenScenario2->click();
    EXPECT_FALSE(window.CompareRotation());
    ASSERT_EQ(messages(), 1u);
    EXPECT_EQ(
        services.messages().back(),
        "De gegevens van het scenario Onvolledig zijn niet compleet, het kan daardoor niet gebruikt worden "
        "als vergelijkend scenario.\r\n     U moet het scenario eerst openen en alle gegevens invullen "
        "voordat u het hier kan gebruiken");
    EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Critical);

    // Lowering `MaxCrops` to 1 puts the complete file beyond the engine's limit. It is restored
    // right after the click, so the assertions below cannot leave it at 1.
    const std::int16_t maxCrops = MaxCrops;
    MaxCrops = 1;
    services.chooseFile(complete);
    window.CmdOpenScenario2->click();
    MaxCrops = maxCrops;
    EXPECT_FALSE(window.CompareRotation());
    EXPECT_EQ(messages(), 2u);
    EXPECT_TRUE(engine.runs().empty());

    // The comparison's run gives applied N 88, so its column can be told from scenario 1's.
    runtest::ResultsValues values;
    values.nAppl = 88;
    engine.script(runtest::writes(".OUT", runtest::resultsText(values)));
    services.chooseFile(complete);
    window.CmdOpenScenario2->click();
    ASSERT_TRUE(window.CompareRotation());
    // A weak pointer, to check later whether the window still holds the comparison or has released
    // it.
    const std::weak_ptr<clCropRotation> taken = window.CompareRotation();
    EXPECT_EQ(window.TxtScenario2->text(), QStringLiteral("Vergelijking"));
    EXPECT_EQ(window.Tips().ToolText(window.TxtScenario2), QStringLiteral("Andere bodem"));
    EXPECT_EQ(window.LblScenario->text(), QStringLiteral("Scenario 1: Run scenario"));
    // The bars double to 10 and 14 segments with both scenarios, and the label gains a `Scenario
    // 1:` prefix.
    EXPECT_EQ(window.DblBarMineral->segments().size(), 10u);
    EXPECT_EQ(window.DblBarOrganic->segments().size(), 14u);
    EXPECT_TRUE(platform::isShown(window.mineralBalFine->PicBal2));
    EXPECT_EQ(window.mineralBalFine->cell('N', 200)->text(), QStringLiteral("88"));
    EXPECT_TRUE(window.NatureFlags(2));
    for (minas* m : {window.MinasReal, window.MinasForf})
        EXPECT_TRUE(m->ChkReserve(2)->isChecked());
    EXPECT_EQ(messages(), 2u);

    // The comparison's marks are the window's: unticking one leaves both scenarios as they are.
    window.MinasReal->SetReserve(2, false);
    EXPECT_FALSE(window.NatureFlags(2));
    EXPECT_FALSE(window.MinasForf->ChkReserve(2)->isChecked());
    EXPECT_TRUE(window.CompareRotation()->IsNature);
    EXPECT_FALSE(rot->IsNature);

    // A comparison whose bars need a taller axis has scenario 1 drawn on that axis too.
    window.CompareRotation()->result()->nMin()->NIOM = 500;
    window.Redraw();
    EXPECT_GE(window.DblBarMineral->scenario1Max(), 500);

    // A run that leaves no results file keeps the comparison shown.
    engine.script([](const platform::ScriptedProcess::Run&) { return platform::ProcessOutcome::Ended; });
    services.chooseFile(complete);
    window.CmdOpenScenario2->click();
    EXPECT_EQ(window.CompareRotation(), taken.lock());
    EXPECT_EQ(services.messages().back(), enginefilestest::commText(16));
    services.chooseFile({});
    window.CmdOpenScenario2->click();
    EXPECT_EQ(window.CompareRotation(), taken.lock());

    // Clearing drops the window's hold on the comparison. Because `taken` expires, nothing else
    // held it. The text, tip, label, pictures and the five segments return to scenario 1 alone.
    window.CmdClearScenario2->click();
    EXPECT_FALSE(window.CompareRotation());
    EXPECT_TRUE(taken.expired());
    EXPECT_EQ(window.TxtScenario2->text(), QString());
    EXPECT_EQ(window.Tips().ToolText(window.TxtScenario2),
              QStringLiteral("Klik op het mapje om een 2e scenario te openen"));
    EXPECT_EQ(window.LblScenario->text(), QStringLiteral("Run scenario"));
    EXPECT_FALSE(platform::isShown(window.mineralBalFine->PicBal2));
    EXPECT_FALSE(platform::isShown(window.MinasReal->PicBal2));
    EXPECT_EQ(window.DblBarMineral->segments().size(), 5u);
}

// A second scenario with a yield no editor takes is saved and opened as it is, but not run.
TEST_F(ResultsWindow, AComparisonWithAValueNoEditorTakesIsNotRun)
{
    // A yield of 9999999 is outside the allowed 100 to 120000 kg/ha. The file opens, but the
    // window shows one message naming the range and starts no run.
    current(0);
    auto other = rotation(0);
    other->Cultures()->Item(1)->Produce = 9999999;
    ShiftScenarioToNextYear(*other);
    const std::string path = saved(*other, "opbrengst.xsc");
    platform::ScriptedProcess engine;
    frmGraphResult window;
    shown(window);
    const std::size_t before = services.messages().size();

    services.chooseFile(path);
    window.CmdOpenScenario2->click();
    EXPECT_FALSE(window.CompareRotation());
    EXPECT_TRUE(engine.runs().empty());
    ASSERT_EQ(services.messages().size(), before + 1);
    EXPECT_NE(
        services.messages().back().find(": opbrengst 9999999 kg/ha, toegestaan is 100 tot 120000 kg/ha"),
        std::string::npos)
        << services.messages().back();
}

// OK, or Escape, closes the window; nothing of it stays.
TEST_F(ResultsWindow, ClosingReleasesTheComparison)
{
    // Each pass builds a heap window deleted on close, loads a comparison, then closes it by OK or
    // by Escape.
    current(0);
    platform::ScriptedProcess engine;
    const std::string second = saved(*rotation(0), "tweede.xsc");
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "OK");
        QPointer<frmGraphResult> window = new frmGraphResult;
        window->setAttribute(Qt::WA_DeleteOnClose);
        shown(*window);
        engine.script(runtest::writes(".OUT", runtest::resultsText()));
        services.chooseFile(second);
        window->CmdOpenScenario2->click();
        const std::weak_ptr<clCropRotation> taken = window->CompareRotation();
        ASSERT_FALSE(taken.expired());
        if (escape)
            QTest::keyClick(window->CboView, Qt::Key_Escape);
        else
            window->CmdOk->click();
        // A delete-on-close window is removed through a posted deferred delete. Sending those
        // events here is what lets the `QPointer` go null before it is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window);
        EXPECT_TRUE(taken.expired());
        EXPECT_EQ(IncapsulatedDialog, nullptr);
    }
}

// ---- Report pictures ----------------------------------------------------------------------------

int pixelsOf(const QImage& image, QRgb colour)
{
    // Counts exact colour matches. The images are converted to RGB32 first, so their pixels carry
    // full alpha like `qRgb` values do.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// A comparison is loaded, yet all seven pictures show scenario 1 only. Making them twice checks
// that a second round overwrites the first files.
TEST_F(ResultsWindow, TheReportsSevenPicturesOfTheCurrentScenarioOnly)
{
    current(0);
    frmGraphResult window;
    shown(window);
    // A comparison is shown; the pictures leave it out.
    platform::ScriptedProcess engine;
    engine.script(runtest::writes(".OUT", runtest::resultsText()));
    services.chooseFile(saved(*rotation(0), "tweede.xsc"));
    window.CmdOpenScenario2->click();
    ASSERT_TRUE(window.CompareRotation());
    // Before any picture is made, the hidden print chart is 100 pixels tall.
    EXPECT_EQ(twipsHeight(window.CPPrint), platform::twipsFromPixels(100));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(window.MakeGifs());
        // The bar pictures' heights are given as 0 and checked only to be at least 180, because
        // their height is not fixed.
        const std::pair<const char*, QSize> files[] = {
            {"scenario.gif", {600, 150}}, {"nmin.gif", {600, 275}},    {"nav.gif", {600, 275}},
            {"nleach.gif", {600, 275}},   {"organic.gif", {600, 275}}, {"nmineral.gif", {600, 0}},
            {"orgbal.gif", {600, 0}}};
        std::map<std::string, QImage> gif;
        for (const auto& [file, size] : files) {
            const QString path = QString::fromStdString(tempDir + file);
            EXPECT_EQ(QImageReader(path).format(), QByteArray("gif")) << file;
            gif[file] = QImage(path).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(gif[file].width(), size.width()) << file;
            if (size.height() > 0)
                EXPECT_EQ(gif[file].height(), size.height()) << file;
            else
                EXPECT_GE(gif[file].height(), 180) << file;
        }
        EXPECT_FALSE(window.CPPrint->isVisible());
        EXPECT_FALSE(window.DblBarPrint->isVisible());
        // The uptake line in red, no line of a second scenario (blue, cyan).
        EXPECT_GT(pixelsOf(gif["nav.gif"], qRgb(255, 0, 0)), 20);
        EXPECT_EQ(pixelsOf(gif["nav.gif"], qRgb(0, 0, 255)), 0);
        EXPECT_EQ(pixelsOf(gif["nav.gif"], qRgb(0, 255, 255)), 0);
        // The bars of scenario 1 only, with the last swatch of each legend inside the picture.
        EXPECT_EQ(window.DblBarPrint->segments().size(), 7u);
        EXPECT_GT(pixelsOf(gif["nmineral.gif"], qRgb(255, 128, 0)), 20);
        // The centre of a legend swatch in the print bar's coordinates, which the picture shares.
        // Index 4 of the mineral legend and index 3 of the organic legend are the last swatches,
        // so these checks test that each legend fits inside its picture.
        const auto swatchMiddle = [&](const char* name, int k) {
            const auto& s = window.DblBarPrint->shape(QString::fromLatin1(name), k);
            return QPoint(int((s.x1 + s.x2) / 2), int((s.y1 + s.y2) / 2));
        };
        const QPoint lastMineral = swatchMiddle("ShpLegMineral", 4);
        ASSERT_LT(lastMineral.y(), gif["nmineral.gif"].height());
        EXPECT_EQ(gif["nmineral.gif"].pixel(lastMineral), qRgb(192, 64, 0));
        const QPoint lastOrganic = swatchMiddle("ShpLegOrg", 3);
        ASSERT_LT(lastOrganic.y(), gif["orgbal.gif"].height());
        EXPECT_EQ(gif["orgbal.gif"].pixel(lastOrganic), qRgb(255, 255, 0));
    }
    // The print chart keeps the 275-pixel height that its last picture left.
    EXPECT_EQ(twipsHeight(window.CPPrint), platform::twipsFromPixels(275));
}

// ---- Value axes of extreme results -------------------------------------------------------------

// A results file of a field gone wild: an uptake up to 43,680 kg N/ha, mineral N up to 93,600,
// leaching between -3,000 and +2,700, 43,500 kg N/ha mineralised from the soil and an organic-matter
// supply of 146,000 kg/ha a year.
std::string extremeResults()
{
    // `replaceValues` skips a section's title line and its column heads, then replaces the first
    // data line. The weekly table is cut after its heading and rebuilt. With 104 weeks, week 104
    // gives uptake 104×420 = 43,680 and N1 104×900 = 93,600, and leach runs from (0−10)×300 =
    // −3,000 to (19−10)×300 = 2,700.
    runtest::ResultsValues values;
    values.om2 = 9000000;
    std::string t = runtest::resultsText(values);
    // The line after a section's title and column heads.
    const auto replaceValues = [&t](const std::string& section, const std::string& line) {
        const std::size_t heads = t.find("\r\n", t.find(section)) + 2;
        const std::size_t from = t.find("\r\n", heads) + 2;
        t.replace(from, t.find("\r\n", from) - from, line);
    };
    replaceValues("[Stikstof mineralisatie", " 100 200 300 0 43500 2000 0 46100");
    replaceValues("[Organische stof balans", " 1000 145000 0 400 300 128000 900 0 16700");
    const std::string weekly = "   week  Avail Uptake  Leach     N1     N2\r\n";
    // Erasing drops everything after the weekly heading, so the rebuilt weeks end the file.
    t.erase(t.find(weekly) + weekly.size());
    for (int w = 1; w <= values.weeks; ++w)
        t += " " + std::to_string(w) + " " + std::to_string(w * 10) + " " + std::to_string(w * 420) + " " +
             std::to_string((w % 20 - 10) * 300) + " " + std::to_string(w * 900) + " 15\r\n";
    return t;
}

// The value labels a chart shows, of the label arrays named.
std::vector<QRect> valueLabels(const platform::ChartCanvas& chart, std::initializer_list<const char*> arrays)
{
    // Only labels that are not hidden are collected, since a hidden label cannot overlap what is
    // shown.
    std::vector<QRect> labels;
    for (const char* name : arrays)
        for (int i : chart.controls().indexes(QString::fromLatin1(name)))
            if (const auto* t = chart.text(QString::fromLatin1(name), i); t && !t->isHidden())
                labels.push_back(t->geometry());
    return labels;
}

// An axis passes with at least two labels, none starting left of the chart, and no two rectangles
// meeting.
void expectApart(const std::vector<QRect>& labels, const std::string& what)
{
    EXPECT_GE(labels.size(), 2u) << what;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].left(), 0) << what;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << what << ": labels " << i << " and " << j;
    }
}

// Every value axis of the window, at its first size and larger, and of the report's pictures, at
// theirs, keeps its labels apart.
TEST_F(ResultsWindow, ValueAxesOfExtremeResultsKeepTheirLabelsApart)
{
    // A field run on the extreme results file. An uptake above 43000 confirms the file was read as
    // written.
    CurrentRotation = rotation(1);
    platform::ScriptedProcess engine;
    engine.script(runtest::writes(".OUT", extremeResults()));
    ASSERT_TRUE(RunModel(CurrentRotation));
    clResult& r = *CurrentRotation->result();
    ASSERT_GT(r.Nav()->MaxUptake(), 43000);
    frmGraphResult window;
    shown(window);

    const auto timeCharts = [&](const std::string& where) {
        for (CropPlanControl* cp : {window.CPNAv, window.CPNmin, window.CPNLeach, window.CPOrganic})
            expectApart(valueLabels(*cp, {"LabelY"}), where + " " + cp->objectName().toStdString());
    };
    const auto barCharts = [&](const std::string& where) {
        for (DblBar* bar : {window.DblBarMineral, window.DblBarOrganic})
            expectApart(valueLabels(*bar, {"labelY1", "labelY2"}),
                        where + " " + bar->objectName().toStdString());
    };
    timeCharts("first size");
    barCharts("first size");
    // At the first size the uptake axis labels in steps, its second label reading 5000.
    EXPECT_EQ(window.CPNAv->text(QStringLiteral("LabelY"), 1)->text(), QStringLiteral("5000"));
    window.resize(1200, 800);
    QApplication::processEvents();
    timeCharts("1200 x 800");
    barCharts("1200 x 800");

    // The report draws its pictures in its two hidden charts, the last of each kind staying there.
    ASSERT_TRUE(window.MakeGifs());
    expectApart(valueLabels(*window.CPPrint, {"LabelY"}), "organic.gif");
    expectApart(valueLabels(*window.DblBarPrint, {"labelY1"}), "orgbal.gif");
    const std::pair<const char*, void (clResult::*)(CropPlan&, clCropRotation*)> pictures[] = {
        {"nmin.gif", &clResult::DrawNmin},
        {"nav.gif", &clResult::DrawNAv},
        {"nleach.gif", &clResult::DrawNLeach},
    };
    for (const auto& [picture, draw] : pictures) {
        (r.*draw)(*window.CPPrint, nullptr);
        EXPECT_EQ(window.CPPrint->size(), QSize(600, 275)) << picture;
        expectApart(valueLabels(*window.CPPrint, {"LabelY"}), picture);
    }
    // The mineral bar picture is drawn again for scenario 1 alone to check its axis.
    window.DblBarPrint->SetMineral(1, {}, *r.nMin());
    expectApart(valueLabels(*window.DblBarPrint, {"labelY1"}), "nmineral.gif");
}

// Without a result, and then with an unwritable temp directory, `MakeGifs` fails without asking
// anything. It writes no picture, leaves the print bar empty and does not create the missing
// directory.
TEST_F(ResultsWindow, NoPicturesWithoutAResultOrWhereNoneCanBeWritten)
{
    current(0);
    frmGraphResult window;
    // Replaces the current scenario with a fresh one that has never been run, so there is no
    // result.
    CurrentRotation = rotation(0);
    const std::size_t asked = services.asked().size();
    EXPECT_FALSE(window.MakeGifs());
    for (const auto& entry : fs::directory_iterator(tempDir))
        EXPECT_NE(entry.path().extension(), ".gif") << entry.path();
    EXPECT_EQ(services.asked().size(), asked);
    EXPECT_TRUE(window.DblBarPrint->segments().empty());

    current(0);
    const std::string temp = tempDir;
    // The temp directory is pointed at a path that does not exist, and it is restored at the end
    // so later tests keep the real one.
    tempDir = (scratch.path() / "missing").string() + "/";
    EXPECT_FALSE(window.MakeGifs());
    EXPECT_FALSE(fs::exists(tempDir));
    tempDir = temp;
}

} // namespace
