// CalibrationTest.cpp --- the calibration file read into a field, a calibration run on the scripted
// engine, and the offer to calibrate when the fifth N-min measurement is entered.
#include "../model/ModelFixture.h"
#include "RunFixture.h"
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "platform/ScriptedProcess.h"
#include "results/Core.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"

#include <filesystem>
#include <functional>

using namespace runtest;
using enginefilestest::commText;
namespace fs = std::filesystem;

namespace {

// The same eleven values as fileValues, written once with decimal commas and once with decimal
// points. Each value takes exactly six characters, so substr(6) in the "beyond any range" case
// drops the first value and puts "  1E99" in its place.
const std::string elevenWithCommas = "  0,82  7,50  0,40  12,00  0,25  1,10  0,90  0,80  30,00  5,00  1,50";
const std::string elevenWithPoints = "  0.82  7.50  0.40  12.00  0.25  1.10  0.90  0.80  30.00  5.00  1.50";

// The eleven calibrated values of a field, in the order of the file.
std::vector<float> calibrated(const clCropRotation& f)
{
    // The order matches fileValues element by element, so comparing the two vectors checks each
    // field against the value at the same position in the file.
    return {f.soilMWU,    f.soilCNMicro,       f.soilAsDis,       f.soilNFixCeil,
            f.soilDenitr, f.soilUpperTextFact, f.soilUpperNleach, f.soilLowerNleach,
            f.humusoAge,  f.humusyAge,         f.humusfAge};
}

// The expected values after a successful read. EXPECT_EQ compares them with ==, so the reader must
// produce the same floats that these literals give, whether the file uses commas or points.
const std::vector<float> fileValues = {0.82f, 7.5f, 0.4f, 12.0f, 0.25f, 1.1f, 0.9f, 0.8f, 30.0f, 5.0f, 1.5f};

// Adds nothing to Runs; it only gives these tests their own suite name.
class Calibration : public Runs {};

TEST_F(Calibration, TheCalibrationFileIntoTheField)
{
    // Each case removes this file first, so one case's calibration file never carries over into
    // the next.
    const std::string path = temp("X.cal");
    struct Case {
        const char* what;
        std::string text; // empty: no file
        bool read;
    };
    // Only the first three cases read. A file with ten or twelve values, with no value line, with
    // an empty value line or with a value out of range is rejected as a whole, and so is a missing
    // file.
    const Case cases[] = {
        {"decimal commas", calibrationText(elevenWithCommas), true},
        {"decimal points", calibrationText(elevenWithPoints), true},
        {"more blanks around", calibrationText(" " + elevenWithPoints + "   "), true},
        {"ten values", calibrationText("  0,82  7,50  0,40  12,00  0,25  1,10  0,90  0,80  30,00  5,00"),
         false},
        {"twelve values", calibrationText(elevenWithCommas + "  2,00"), false},
        {"no value line", "Kavrel 500 Cal1 File\r\n\r\n[Calibration result]\r\n   MWU\r\n", false},
        {"an empty value line", calibrationText(""), false},
        {"a value beyond any range", calibrationText("  1E99" + elevenWithPoints.substr(6)), false},
        {"no file", "", false},
    };
    for (const auto& c : cases) {
        // fs::remove returns false on an absent file instead of throwing, so the first pass and
        // the "no file" case need no check.
        fs::remove(path);
        // An empty text stands for "no file": nothing is written, and the reader meets a missing
        // path.
        if (!c.text.empty())
            writeText(path, c.text);
        clCropRotation field;
        // Snapshot of a fresh field, so the failing cases can show that no value was written
        // before the rejection.
        const auto before = calibrated(field);
        // Taken before the read, so the stored date can be held between this reading and a second
        // now() taken after it.
        const platform::OleDate from = platform::now();
        EXPECT_EQ(ReadCalibrationFile(path, field), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(calibrated(field), fileValues) << c.what;
            EXPECT_TRUE(field.Callibrated) << c.what;
            // The calibration date must lie between the two clock readings taken around the read.
            EXPECT_GE(field.CallibrationDate, from) << c.what;
            EXPECT_LE(field.CallibrationDate, platform::now()) << c.what;
        } else {
            // A rejected file leaves every value, the flag and the zero date exactly as a new
            // field has them.
            EXPECT_EQ(calibrated(field), before) << c.what;
            EXPECT_FALSE(field.Callibrated) << c.what;
            EXPECT_EQ(field.CallibrationDate, 0) << c.what;
        }
    }
}

TEST_F(Calibration, ACalibrationRunStoresTheValuesAndSaysSo)
{
    // Records each start of a program. The script given to it decides what a start does and how it
    // ends.
    platform::ScriptedProcess process;
    const std::string input = temp("Runfield.DAT");
    // A parameter file of an earlier run beside the input is replaced by the engine folder's.
    writeText(temp("Runfield.par"), "old");
    int busyDuringRun = 0;
    std::string parameters;
    // Runs while the engine is started. It captures the busy depth and the parameter file at that
    // moment, then writes a full calibration file beside the input file, which is the last
    // argument.
    process.script([&](const platform::ScriptedProcess::Run& run) {
        busyDuringRun = services.busyDepth();
        parameters = enginefilestest::readBytes(temp("Runfield.par"));
        writeText(beside(run.arguments.back(), ".cal"), calibrationText(elevenWithCommas));
        return platform::ProcessOutcome::Ended;
    });
    // Kind 1 is a field. Calibration is run on a field in every test here.
    auto field = rotation(1);

    EXPECT_TRUE(Calibrate(field));
    ASSERT_EQ(process.runs().size(), 1u);
    EXPECT_EQ(process.runs()[0].program, CoreDir + "kavrrun");
    // Exactly one iteration, calibration switched on, and the input path passed last as a single
    // argument.
    EXPECT_EQ(process.runs()[0].arguments,
              (std::vector<std::string>{"Iterations=1", "Calibration=1", input}));
    EXPECT_EQ(parameters, enginefilestest::readBytes(CoreDir + "default.par"));
    // The busy state is held exactly one level deep while the engine runs and released once it has
    // ended.
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(services.busyDepth(), 0);
    // One message only, engine text 18, shown with the Information icon.
    EXPECT_EQ(services.messages(), std::vector<std::string>{commText(18)});
    EXPECT_EQ(services.asked()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(calibrated(*field), fileValues);
    EXPECT_TRUE(field->Callibrated);
}

TEST_F(Calibration, AFailedCalibrationChangesNothing)
{
    const std::string calibrationFile = temp("Runfield.cal");
    const std::string failed = commText(17);
    struct Case {
        const char* what;
        std::function<void(clCropRotation&)> before;
        // A null action, together with exitStatus, is what the engine reports after writing
        // nothing.
        platform::ScriptedProcess::Action engineRun; // none: the engine ends having written nothing
        bool toldFailed;                             // else only the measurement check speaks
        int started;
        int exitStatus = 0;
    };
    // The started count is 0 where something stops the run before the engine starts. Exit status 2
    // on its own means values kept, but a calibration file or a Stopped outcome alongside it still
    // counts as a failure.
    const Case cases[] = {
        {"the engine writes no calibration file", nullptr, nullptr, true, 1},
        {"the engine fails", nullptr, nullptr, true, 1, 1},
        {"a calibration file although the engine says it kept the values", nullptr,
         writes(".cal", calibrationText("  0,82  7,50")), true, 1, 2},
        {"kept values, but stopped by the person", nullptr,
         [](const platform::ScriptedProcess::Run&) { return platform::ProcessOutcome::Stopped; }, true, 1, 2},
        {"ten values", nullptr,
         writes(".cal", calibrationText("  0,82  7,50  0,40  12,00  0,25  1,10  0,90")), true, 1},
        {"stopped by the person", nullptr,
         [](const platform::ScriptedProcess::Run& run) {
             writeText(beside(run.arguments.back(), ".cal"), calibrationText(elevenWithCommas));
             return platform::ProcessOutcome::Stopped;
         },
         true, 1},
        {"an earlier calibration file and no start",
         [&](clCropRotation&) {
             // With the engine gone and a calibration file of an earlier run in place, the stale
             // file must not be read as this run's result.
             fs::remove(CoreDir + "kavrrun");
             writeText(calibrationFile, calibrationText(elevenWithCommas));
         },
         nullptr, true, 0},
        {"an earlier calibration file and none of this run",
         [&](clCropRotation&) { writeText(calibrationFile, calibrationText(elevenWithCommas)); }, nullptr,
         true, 1},
        {"an earlier calibration file that cannot be removed",
         [&](clCropRotation&) { fs::create_directories(fs::path(calibrationFile) / "inside"); },
         writes(".cal", calibrationText(elevenWithCommas)), true, 0},
        {"no default parameter file", [](clCropRotation&) { fs::remove(CoreDir + "default.par"); },
         writes(".cal", calibrationText(elevenWithCommas)), true, 0},
        {"measurements outside the years",
         [](clCropRotation& f) { f.NminMeasurements()->Item(1)->year = 2012; }, nullptr, false, 0},
    };
    for (const auto& c : cases) {
        // The message count before this case. messagesFrom(asked) then returns only the messages
        // this case produced.
        const std::size_t asked = services.messages().size();
        platform::ScriptedProcess process;
        process.script(c.engineRun, c.exitStatus);
        auto field = rotation(1);
        // Taken before c.before runs, because some case actions change the field.
        const auto before = calibrated(*field);
        if (c.before)
            c.before(*field);

        EXPECT_FALSE(Calibrate(field)) << c.what;
        EXPECT_EQ(process.started(), c.started) << c.what;
        const auto told = messagesFrom(asked);
        if (c.toldFailed) {
            EXPECT_EQ(told, std::vector<std::string>{failed}) << c.what;
            EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Critical) << c.what;
        } else {
            // Exactly one message, and it is not the failure text.
            ASSERT_EQ(told.size(), 1u) << c.what;
            EXPECT_NE(told[0], failed) << c.what;
        }
        EXPECT_EQ(calibrated(*field), before) << c.what;
        EXPECT_FALSE(field->Callibrated) << c.what;
        EXPECT_EQ(services.busyDepth(), 0) << c.what;

        // Restores what a case may have changed: it removes the calibration file or the directory
        // put in its place, reinstalls the engine and rewrites default.par with its header line.
        // Each case then starts from the same engine folder.
        fs::remove_all(calibrationFile);
        installEngine();
        writeText(CoreDir + "default.par", "Kavrel 430 Parm File\r\n");
    }
}

// The engine found no values that fit better than the field's own: no failure, and the person is
// told in plain words that the soil values stay as they are.
TEST_F(Calibration, ACalibrationThatKeepsTheValuesSaysSo)
{
    platform::ScriptedProcess process;
    // Exit status 2 with no file written.
    process.script(nullptr, 2);
    auto field = rotation(1);
    const auto before = calibrated(*field);

    // False although nothing failed. Calibrate's result reports whether values were stored, not
    // whether the run went wrong.
    EXPECT_FALSE(Calibrate(field));
    EXPECT_EQ(process.started(), 1);
    // Text 21 with the Information icon, where a failure shows text 17 with Critical.
    EXPECT_EQ(services.messages(), std::vector<std::string>{commText(21)});
    EXPECT_EQ(services.asked()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(calibrated(*field), before);
    EXPECT_FALSE(field->Callibrated);
    EXPECT_EQ(services.busyDepth(), 0);
}

TEST_F(Calibration, OfferedWhenTheFifthMeasurementIsEntered)
{
    struct Case {
        const char* what;
        int before, entered;
        bool alreadyCalibrated, complete;
        platform::MsgResult answer;
        bool engineWrites;
        bool asked, ran, reported;
        int16_t organicYear = 0; // an organic-matter measurement of that year; 0 for none
    };
    using platform::MsgResult;
    // In these cases the Yes/No question appears when a single entry takes the count from below
    // five to five or more, on a field that is complete, not yet calibrated and has no
    // organic-matter measurement before the rotation. "ran" means the engine started; "reported"
    // means the calibration was stored.
    const Case cases[] = {
        {"fourth to fifth, Yes", 4, 1, false, true, MsgResult::Yes, true, true, true, true},
        {"fourth to sixth, Yes, the calibration fails", 4, 2, false, true, MsgResult::Yes, false, true, true,
         false},
        {"fourth to fifth, No", 4, 1, false, true, MsgResult::No, true, true, false, false},
        {"fifth to sixth", 5, 1, false, true, MsgResult::Yes, true, false, false, false},
        {"third to fourth", 3, 1, false, true, MsgResult::Yes, true, false, false, false},
        {"already calibrated", 4, 1, true, true, MsgResult::Yes, true, false, false, false},
        {"incomplete field", 4, 1, false, false, MsgResult::Yes, true, false, false, false},
        {"organic matter measured before the rotation", 4, 1, false, true, MsgResult::Yes, true, false, false,
         false, 2009},
    };
    // In this test the owner is only compared, inside the grid hook, with the pointer given to
    // OfferCalibration, so any distinct address serves.
    QWidget* const owner = reinterpret_cast<QWidget*>(&services);
    for (const auto& c : cases) {
        const std::size_t asked = services.asked().size();
        platform::ScriptedProcess process;
        if (c.engineWrites)
            process.script(writes(".cal", calibrationText(elevenWithPoints)));
        if (c.asked)
            services.answer(c.answer);
        auto field = rotation(1);
        auto& list = *field->NminMeasurements();
        // Cleared so that before counts exactly the measurements the case means.
        list.clear();
        auto measure = [&list](int n) {
            for (int i = 0; i < n; ++i) {
                auto m = list.Add();
                m->year = 2010;
                // Each measurement gets its own week. Count is read after Add, so on an empty list
                // the first gets week 11 and the fifth week 15.
                m->week = static_cast<int16_t>(10 + list.Count());
                m->val1 = 40;
                m->val2 = 20;
            }
        };
        measure(c.before);
        field->Callibrated = c.alreadyCalibrated;
        if (!c.complete)
            field->region = 0;
        if (c.organicYear != 0) {
            auto organic = field->OrgMeasurements()->Add();
            // 2009 lies before the rotation, which starts in 2010.
            organic->year = c.organicYear;
            organic->week = 10;
        }
        int grids = 0, infos = 0;
        // Takes the place of the measurement grid. It checks the arguments the grid is opened with
        // (the list, the first measurement year, week 1, help 9 and the owner), then enters
        // c.entered measurements as if the person had typed them.
        MeasurementGridHook = [&](const std::shared_ptr<clList>& l, int16_t year, int16_t week, int32_t help,
                                  QWidget* o) {
            ++grids;
            EXPECT_EQ(l.get(), &list);
            EXPECT_EQ(year, FirstMeasurementYear());
            EXPECT_EQ(week, 1);
            EXPECT_EQ(help, 9);
            EXPECT_EQ(o, owner);
            measure(c.entered);
        };
        // Counted, and true is returned, so the info step never stops the offer.
        CalibrationInfoHook = [&] {
            ++infos;
            return true;
        };

        bool ranCalibration = false;
        OfferCalibration(field, ranCalibration, owner);
        // The grid and the info step come once in every case, whether or not a question follows.
        EXPECT_EQ(grids, 1) << c.what;
        EXPECT_EQ(infos, 1) << c.what;
        // The question is recognized by its YesNo buttons on the first message shown after this
        // case began.
        const bool question =
            services.asked().size() > asked && services.asked()[asked].buttons == platform::MsgButtons::YesNo;
        EXPECT_EQ(question, c.asked) << c.what;
        if (question) {
            EXPECT_EQ(services.asked()[asked].icon, platform::MsgIcon::Question);
            EXPECT_EQ(services.asked()[asked].text, FormatMsgText(commText(19))) << c.what;
        }
        // Measurements outside the rotation are named, by their dates, instead of the offer.
        const std::string outside = DataClassText(122) + "\r\n    " + WeekName(10) + " 2009\r\n";
        const bool named = services.asked().size() > asked &&
                           services.asked()[asked].text.find(outside) != std::string::npos;
        EXPECT_EQ(named, c.organicYear != 0) << c.what;
        EXPECT_EQ(process.runs().size(), c.ran ? 1u : 0u) << c.what;
        EXPECT_EQ(ranCalibration, c.reported) << c.what;
        // A field that was calibrated already stays so. Otherwise only a stored calibration sets
        // the flag.
        EXPECT_EQ(field->Callibrated, c.reported || c.alreadyCalibrated) << c.what;
    }
    // The hooks are globals, so they are cleared to keep them out of later tests.
    MeasurementGridHook = nullptr;
    CalibrationInfoHook = nullptr;
}

// A parameter file the engine passed over (it fitted the built-in parameters within the built-in
// bounds): that is shown once the engine has ended, before the outcome of the calibration, which
// stays what it is, a kept calibration (exit status 2) included.
TEST_F(Calibration, ThePassedOverParameterFileIsShownBeforeTheOutcome)
{
    // The line the engine writes on standard error. It is passed to script as the third argument.
    const std::string told = "Invalid file ID!: KAVREL 430 Parm File";
    struct Case {
        const char* what;
        platform::ScriptedProcess::Action engineRun;
        int exitStatus;
        bool stored;
        std::string outcome;
    };
    // In all three outcomes the parameter line comes first, then the outcome's own text. The
    // Calibrate result and the flag follow the outcome alone.
    const Case cases[] = {
        {"calibrated", writes(".cal", calibrationText(elevenWithCommas)), 0, true, commText(18)},
        {"values kept", nullptr, 2, false, commText(21)},
        {"failed", nullptr, 1, false, commText(17)},
    };
    for (const auto& c : cases) {
        const std::size_t asked = services.messages().size();
        platform::ScriptedProcess process;
        process.script(c.engineRun, c.exitStatus, told + "\n");
        auto field = rotation(1);

        EXPECT_EQ(Calibrate(field), c.stored) << c.what;
        EXPECT_EQ(messagesFrom(asked), (std::vector<std::string>{told, c.outcome})) << c.what;
        // The first message, the parameter line, carries the Exclamation icon.
        EXPECT_EQ(services.asked()[asked].icon, platform::MsgIcon::Exclamation) << c.what;
        EXPECT_EQ(field->Callibrated, c.stored) << c.what;
        // Removed so no case starts with the previous case's calibration file.
        fs::remove(temp("Runfield.cal"));
    }
}

} // namespace
