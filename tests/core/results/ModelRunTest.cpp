// ModelRunTest.cpp --- a model run on the scripted engine: the command it starts, the result it stores
// and every way a run fails, one run at a time.
#include "../model/ModelFixture.h"
#include "RunFixture.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "platform/ScriptedProcess.h"
#include "platform/XmlDocument.h"
#include "results/Core.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/modLanguageCore.h"

#include <filesystem>
#include <functional>

using namespace runtest;
using enginefilestest::commText;
namespace fs = std::filesystem;

namespace {

using Action = platform::ScriptedProcess::Action;

// Adds nothing to Runs; it only gives these tests their own suite name.
class ModelRun : public Runs {};

TEST_F(ModelRun, StartsTheEngineOnTheInputFileAndStoresTheResult)
{
    struct Case {
        const char* what;
        int kind;
        const char* folder; // the temporary folder
        const char* iterations;
        const char* base;
    };
    // A field runs with Iterations=1 on Runfield.DAT, a scenario with Iterations=2 on
    // Runscena.DAT. The third case puts a blank and a dot in the folder, and the path must still
    // reach the engine as one argument, unchanged.
    const Case cases[] = {
        {"field", 1, "temp", "Iterations=1", "Runfield"},
        {"scenario", 0, "temp", "Iterations=2", "Runscena"},
        {"folder with a blank and a dot", 0, "te mp 4.5", "Iterations=2", "Runscena"},
    };
    for (const auto& c : cases) {
        // tempDir is set for each case and created before the run writes into it.
        tempDir = (scratch.path() / c.folder).string() + "/";
        fs::create_directories(tempDir);
        const std::string input = tempDir + c.base + ".DAT";
        platform::ScriptedProcess process;
        // The engine writes the default results text beside its input file.
        process.script(writes(".OUT", resultsText()));
        auto rot = rotation(c.kind);

        ASSERT_TRUE(RunModel(rot)) << c.what;
        ASSERT_EQ(process.runs().size(), 1u) << c.what;
        EXPECT_EQ(process.runs()[0].program, CoreDir + "kavrrun") << c.what;
        EXPECT_EQ(process.runs()[0].arguments,
                  (std::vector<std::string>{c.iterations, "Calibration=0", input}))
            << c.what;
        // A successful run shows no message at all.
        EXPECT_TRUE(services.messages().empty()) << c.what;
        auto result = rot->result();
        EXPECT_EQ(result->parent, rot.get()) << c.what;
        // 61000 is the organic matter the default results text holds.
        EXPECT_EQ(result->OMbegin, 61000) << c.what;
        // One Nav item for each week of the rotation's span.
        EXPECT_EQ(result->Nav()->Count(), rot->SpanInWeeks()) << c.what;
        // The MINAS balances are there: 120 kg mineral N over two years, the slurry's flat-rate N is 0
        // in the fixture list.
        ASSERT_TRUE(result->MinasForf()) << c.what;
        ASSERT_TRUE(result->MinasReal()) << c.what;
        EXPECT_FLOAT_EQ(result->MinasForf()->NAppl(), 60.0f) << c.what;
        // The real balance must come out above the flat-rate one, whose N is the 60 kg of mineral
        // N alone.
        EXPECT_GT(result->MinasReal()->NAppl(), 60.0f) << c.what;
    }
}

TEST_F(ModelRun, AFailedRunReportsKeepsNoResultAndReturnsFalse)
{
    const std::string results = temp("Runscena.OUT");
    const std::string failed = commText(16);
    // The unread message names the results file through the [FILE] placeholder.
    const std::string unread = FormatMsgText(commText(15), "[FILE]", results);
    const std::string withoutOM = resultsText({.om1 = 0, .om2 = 0});
    struct Case {
        const char* what;
        std::function<void(clCropRotation&)> before;
        Action engineRun; // none: the engine ends having written nothing
        std::vector<std::string> messages;
        int started;
    };
    // Started is 0 where the engine is missing or a stale results file cannot be removed. Results
    // cut short or without organic matter give the unread message instead of text 16.
    const Case cases[] = {
        {"engine missing", [](clCropRotation&) { fs::remove(CoreDir + "kavrrun"); }, nullptr, {failed}, 0},
        {"results of an earlier run and no start",
         [&](clCropRotation&) {
             // With no engine and the results of an earlier run in place, the stale results must
             // not be taken.
             fs::remove(CoreDir + "kavrrun");
             writeText(results, resultsText());
         },
         nullptr,
         {failed},
         0},
        {"results of an earlier run that cannot be removed",
         [&](clCropRotation&) { fs::create_directories(fs::path(results) / "inside"); },
         writes(".OUT", resultsText()),
         {failed},
         0},
        {"the engine writes no results", nullptr, nullptr, {failed}, 1},
        {"results of an earlier run and none of this one",
         [&](clCropRotation&) { writeText(results, resultsText()); },
         nullptr,
         {failed},
         1},
        {"stopped by the person",
         nullptr,
         [](const platform::ScriptedProcess::Run& run) {
             writeText(beside(run.arguments.back(), ".OUT"), resultsText());
             return platform::ProcessOutcome::Stopped;
         },
         {failed},
         1},
        {"results cut short", nullptr, writes(".OUT", resultsText({.weeks = 100})), {unread}, 1},
        {"no organic matter", nullptr, writes(".OUT", withoutOM), {unread}, 1},
        {"no organic matter on a light soil that gets some added",
         [](clCropRotation& r) { r.SoilOrgContent = 3.5f; },
         writes(".OUT", withoutOM),
         {unread},
         1},
    };
    for (const auto& c : cases) {
        const std::size_t asked = services.messages().size();
        platform::ScriptedProcess process;
        if (c.engineRun)
            process.script(c.engineRun);
        auto rot = rotation(0);
        // The rotation's result before the run, marked with OMbegin 1, so the checks below can
        // tell whether it survived.
        auto stale = rot->result();
        stale->OMbegin = 1;
        if (c.before)
            c.before(*rot);

        EXPECT_FALSE(RunModel(rot)) << c.what;
        EXPECT_EQ(process.started(), c.started) << c.what;
        EXPECT_EQ(messagesFrom(asked), c.messages) << c.what;
        // Every message of a failed run carries the Critical icon.
        for (std::size_t i = asked; i < services.asked().size(); ++i)
            EXPECT_EQ(services.asked()[i].icon, platform::MsgIcon::Critical) << c.what;
        // The scenario holds no result: not the one from before, nor the one of this run.
        EXPECT_NE(rot->result(), stale) << c.what;
        EXPECT_EQ(rot->result()->OMbegin, 0) << c.what;
        EXPECT_EQ(rot->result()->Nav()->Count(), 0) << c.what;

        // Removes the results file or the directory put in its place, and reinstalls the engine
        // for the next case.
        fs::remove_all(results);
        installEngine();
    }
}

// The engine tells on its standard error of a parameter file it passed over: that line is shown once
// the engine has ended, before what the run itself comes to, which it does not change. Nothing else
// the engine writes there is shown.
TEST_F(ModelRun, ThePassedOverParameterFileIsShownOnceTheEngineEnded)
{
    const std::string told = "Invalid file ID!: KAVREL 430 Parm File";
    struct Case {
        const char* what;
        Action engineRun;
        std::string errorOutput;
        bool stored;
        std::vector<std::string> messages;
    };
    // The parameter line is shown whether or not results are stored. A CR LF ending is dropped and
    // the bytes are converted to the text the message holds. Among other lines only that line is
    // shown, even when it has no line end, and other lines alone show nothing.
    const Case cases[] = {
        {"a run with results", writes(".OUT", resultsText()), told + "\n", true, {told}},
        {"a run that writes no results", nullptr, told + "\n", false, {told, commText(16)}},
        {"a line end of the engine's files and the code page of its files",
         writes(".OUT", resultsText()),
         "Invalid file ID!: Kavrel 430 \xe9\xe9n\r\n",
         true,
         {"Invalid file ID!: Kavrel 430 \xc3\xa9\xc3\xa9n"}},
        {"among other lines, the last without a line end",
         writes(".OUT", resultsText()),
         "kavrrun: cannot create the log /opt/kavrel/core/kavrrun.log; running without a log\n" + told,
         true,
         {told}},
        {"only what is not for the person",
         writes(".OUT", resultsText()),
         "kavrrun: cannot create the log /opt/kavrel/core/kavrrun.log; running without a log\n",
         true,
         {}},
    };
    for (const auto& c : cases) {
        const std::size_t asked = services.messages().size();
        platform::ScriptedProcess process;
        // Captured inside the script, to prove that nothing is shown before the engine has ended.
        std::size_t shownDuringRun = 0;
        process.script(
            [&](const platform::ScriptedProcess::Run& run) {
                shownDuringRun = services.messages().size() - asked;
                // Hands over to the case's action, or ends having written nothing.
                return c.engineRun ? c.engineRun(run) : platform::ProcessOutcome::Ended;
            },
            0, c.errorOutput);
        auto rot = rotation(0);

        EXPECT_EQ(RunModel(rot), c.stored) << c.what;
        EXPECT_EQ(shownDuringRun, 0u) << c.what;
        EXPECT_EQ(messagesFrom(asked), c.messages) << c.what;
        if (!c.messages.empty()) {
            EXPECT_EQ(services.asked()[asked].icon, platform::MsgIcon::Exclamation) << c.what;
        }
        // 61000 when the run stored the default results, otherwise an empty result.
        EXPECT_EQ(rot->result()->OMbegin, c.stored ? 61000 : 0) << c.what;
        fs::remove(temp("Runscena.OUT"));
    }
}

TEST_F(ModelRun, MeasurementsOutsideTheYearsStartNothing)
{
    platform::ScriptedProcess process;
    auto field = rotation(1);
    // 2009 lies before the rotation's years.
    field->NminMeasurements()->Item(1)->year = 2009;
    // Marks a result of an earlier run, which the refused run must still clear.
    field->result()->OMbegin = 1;

    EXPECT_FALSE(RunModel(field));
    EXPECT_EQ(process.runs().size(), 0u);
    ASSERT_EQ(services.messages().size(), 1u);
    // The message names data class text 121.
    EXPECT_NE(services.messages()[0].find(modelfixture::dataClassText(121)), std::string::npos);
    EXPECT_EQ(field->result()->OMbegin, 0);
}

// A yield, an amount or a content that no editor takes, as only a file edited by hand holds, and values
// the editors take that the engine would calculate as something else, are named before a run or a
// calibration starts, and neither starts.
TEST_F(ModelRun, ValuesNoEditorTakesStartNoRunNorCalibration)
{
    struct Case {
        const char* what;
        std::function<void(clCropRotation&)> change;
        std::string named;
        bool fieldOnly = false; // only a field holds irrigations of its own
    };
    // Amounts are shown in ton/ha at a thousandth of the stored value: -5 shows as -0.005 and
    // 1000000 as 1000, above the maximum of 999.
    const Case cases[] = {
        {"a negative amount",
         [](clCropRotation& r) { r.Cultures()->Item(1)->Fertilizations()->Item(1)->Amount = -5; },
         "- bemesting met Runderdrijfmest (week 12 2010) bij Aardappel (2010): hoeveelheid -0.005 ton/ha, "
         "toegestaan is 0 tot 999 ton/ha\r\n"},
        {"a yield of 9,999,999 kg/ha", [](clCropRotation& r) { r.Cultures()->Item(1)->Produce = 9999999; },
         "- de teelt Aardappel (2010): opbrengst 9999999 kg/ha, toegestaan is 100 tot 120000 kg/ha\r\n"},
        {"an amount above the maximum of its unit",
         [](clCropRotation& r) { r.Cultures()->Item(1)->Fertilizations()->Item(1)->Amount = 1000000; },
         "- bemesting met Runderdrijfmest (week 12 2010) bij Aardappel (2010): hoeveelheid 1000 ton/ha, "
         "toegestaan is 0 tot 999 ton/ha\r\n"},
        {"an organic matter left empty beside a measurement",
         [](clCropRotation& r) {
             // A missing organic content is named as empty once an organic-matter measurement
             // stands beside it.
             r.SoilOrgContent = static_cast<float>(MissingValue);
             auto m = r.OrgMeasurements()->Add();
             m->year = 2010;
             m->week = 20;
             m->val1 = 3;
         },
         "- bodem: organische stof gehalte leeg, toegestaan is 1 tot 30 %\r\n"},
        {"a dry matter of 0",
         [](clCropRotation& r) { r.Cultures()->Item(1)->Fertilizations()->Item(1)->DryMatter = 0; },
         "- bemesting met Runderdrijfmest (week 12 2010) bij Aardappel (2010): droge stof 0 kg/ton, toegestaan "
         "is ten minste 1 kg/ton bij een bemesting die N, P2O5, K2O, organische stof of N-mineraal bevat\r\n"},
        {"a fertilization in the year before the rotation",
         [](clCropRotation& r) { r.Cultures()->Item(2)->Fertilizations()->Item(1)->ApplYear = 2009; },
         "- bemesting met Kunstmest (week 16 2009) bij Mais (2011): jaar 2009, toegestaan is 2010 tot 2011\r\n"},
        {"an irrigation after the rotation",
         [](clCropRotation& r) {
             // Irrigations belong to a field, so this case sets fieldOnly.
             auto i = r.Cultures()->Item(2)->Irrigations()->Add();
             i->year = 2012;
             i->week = 20;
             i->val1 = 25;
         },
         "- beregening week 20 2012 bij Mais (2011): jaar 2012, toegestaan is 2010 tot 2011\r\n", true},
    };
    for (const auto& c : cases) {
        // Each case is tried both as a run and as a calibration, and both must be refused with the
        // same named line.
        for (bool calibration : {false, true}) {
            const std::string what = std::string(c.what) + (calibration ? ", calibration" : ", run");
            const std::size_t asked = services.messages().size();
            platform::ScriptedProcess process;
            // A calibration always takes a field. fieldOnly cases use a field for the run too.
            auto rot = rotation(calibration || c.fieldOnly ? 1 : 0);
            c.change(*rot);

            EXPECT_FALSE(calibration ? Calibrate(rot) : RunModel(rot)) << what;
            EXPECT_TRUE(process.runs().empty()) << what;
            ASSERT_EQ(messagesFrom(asked).size(), 1u) << what;
            EXPECT_NE(services.messages().back().find(c.named), std::string::npos) << what;
            // No engine input file is left behind after the refusal.
            EXPECT_FALSE(fs::exists(temp(calibration ? "Runfield.DAT" : "Runscena.DAT"))) << what;
        }
    }
}

// Writing the engine's files, which need the measurements in date order, and the checks before them
// leave the scenario as it was: its file is what it was before the run, and closing asks nothing.
TEST_F(ModelRun, ARunLeavesTheScenarioAsItWas)
{
    for (int kind : {0, 1}) {
        auto rot = rotation(kind);
        rot->Cultures()->Item(1)->Irrigated = true;
        if (kind == 1) {
            // The measurements are added out of date order. The engine's files need them sorted,
            // but the scenario must keep this order.
            auto addTo = [](clList& list, int16_t year, int16_t week, double value) {
                auto m = list.Add();
                m->year = year;
                m->week = week;
                m->val1 = value;
                m->val2 = value / 2;
            };
            addTo(*rot->NminMeasurements(), 2011, 30, 60);
            addTo(*rot->NminMeasurements(), 2010, 5, 20);
            addTo(*rot->OrgMeasurements(), 2011, 40, 2.4);
            addTo(*rot->OrgMeasurements(), 2010, 20, 2.2);
        }
        // File names with a blank, saved before the run as the scenario's own file.
        rot->origPath = temp(kind == 0 ? "Run scenario.xsc" : "Run field.xpp");
        platform::XmlDocument file;
        ASSERT_TRUE(BuildScenarioDocument(*rot, file));
        ASSERT_TRUE(file.save(rot->origPath));
        // The field text as saved, which the close check compares with.
        rot->savedFieldText = FieldSubtreeText(file);
        CurrentRotation = rot;

        platform::ScriptedProcess process;
        process.script(writes(".OUT", resultsText()));
        ASSERT_TRUE(RunModel(rot)) << kind;
        platform::XmlDocument after;
        ASSERT_TRUE(BuildScenarioDocument(*rot, after));
        // Rebuilt after the run, the document must match the one saved before it, order of
        // measurements included.
        EXPECT_EQ(FieldSubtreeText(after), FieldSubtreeText(file)) << kind;
        EXPECT_TRUE(AskSaveChanges(rot)) << kind;
        // Closing returns true without asking anything.
        EXPECT_TRUE(services.asked().empty()) << kind;
        CurrentRotation.reset();
    }
}

TEST_F(ModelRun, OneRunAtATime)
{
    platform::ScriptedProcess process;
    auto first = rotation(0);
    auto second = rotation(1);
    second->result()->OMbegin = 5;
    CurrentRotation = first;
    // The weak_ptr plus reset leave CurrentRotation as the only owner before the run. Inside the
    // run, CurrentRotation is reset too, and the scenario must stay alive, so the run itself holds
    // a reference until it ends.
    const std::weak_ptr<clCropRotation> alive = first;
    first.reset();
    bool inside = false;
    process.script([&](const platform::ScriptedProcess::Run& run) {
        // True only while the engine runs.
        inside = RunInProgress();
        // A second run, a calibration and a new scenario during the run: nothing starts, and the
        // scenario of the run stays.
        EXPECT_FALSE(RunModel(second));
        EXPECT_FALSE(Calibrate(second));
        // Stands for opening a new scenario during the run.
        CurrentRotation.reset();
        EXPECT_FALSE(alive.expired());
        writeText(beside(run.arguments.back(), ".OUT"), resultsText());
        return platform::ProcessOutcome::Ended;
    });

    // CurrentRotation is the scenario's only owner when the run begins.
    EXPECT_TRUE(RunModel(CurrentRotation));
    EXPECT_TRUE(inside);
    EXPECT_FALSE(RunInProgress());
    EXPECT_EQ(process.runs().size(), 1u);
    EXPECT_TRUE(services.messages().empty());
    // Expired after the run, so the run released its reference once it ended.
    EXPECT_TRUE(alive.expired());
    // The refused request changed nothing.
    EXPECT_EQ(second->result()->OMbegin, 5);
}

} // namespace
