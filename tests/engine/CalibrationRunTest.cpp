// CalibrationRunTest.cpp --- whole calibrations of a field against measurements the model itself computed.
#include "CalibrationField.h"
#include "EditAutoUnit.h"
#include "EngineTestFiles.h"
#include "PriceAlgUnit.h"
#include "TrialPool.h"
#include "TwinField.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace kavrrun;

namespace {

// The settings file and the parameter file the build puts beside the engine.
const std::string ShippedSettings = std::string(KAVREL_PROGRAM_DIR) + "/core/kavrrun.ini";
const std::string ShippedParameters = std::string(KAVREL_PROGRAM_DIR) + "/core/default.par";

std::vector<std::string> lines(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The values of a calibration file's value line, read as the interactive program reads them.
std::vector<float> calibratedValues(const fs::path& cal)
{
    const std::vector<std::string> text = lines(cal);
    EXPECT_EQ(text.size(), 5u);
    std::vector<float> values;
    if (text.size() < 5)
        return values;
    std::string line = text[4];
    for (char& c : line)
        if (c == ',')
            c = '.';
    std::istringstream tokens(line);
    for (std::string t; tokens >> t;)
        values.push_back(std::stof(t));
    return values;
}

bool logHas(const std::vector<std::string>& log, const std::string& start)
{
    for (const std::string& l : log)
        if (l.rfind(start, 0) == 0)
            return true;
    return false;
}

// The objectives of the log line "Objective: start S, averages A, best member B; written: W".
struct Objectives {
    bool found = false;
    double start = 0, averages = 0, best = 0;
    std::string written;
};

Objectives objectivesOf(const std::vector<std::string>& log)
{
    Objectives o;
    for (const std::string& l : log) {
        char written[64] = {};
        if (std::sscanf(l.c_str(), "Objective: start %lf, averages %lf, best member %lf; written: %63[^\n]",
                        &o.start, &o.averages, &o.best, written) == 4) {
            o.found = true;
            o.written = written;
        }
    }
    return o;
}

// Moves the fitted parameters well away from the values that made the measurements.
void misjudge(ModelState& m)
{
    m.MWU = 0.2f;
    m.CNM = 20.0f;
    m.ADM = 0.9f;
    m.NFix0 = 300.0f;
    m.DNF = 3.0f;
    m.Layers[1].Text = 4.0f;
    m.Layers[1].NLF = 3.0f;
    m.Layers[2].NLF = 0.2f;
    m.Applications[1].IAGE = 60.0f;
    m.Applications[2].IAGE = 20.0f;
    m.Applications[3].IAGE = 8.0f;
}

class CalibrationRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::measuredFiveYearField(m);
        BindParameters(table, m);
        misjudge(m);
        run.Log.create((dir / "kavrrun.log").string());
        run.EngineSettings.load(ShippedSettings);
        run.CalPath = (dir / "FIELD.cal").string();
    }
    void TearDown() override
    {
        ClearRandomSeed();
        run.Log.close();
    }

    enginetest::ScratchDir scratch{
        "calrun-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path dir = scratch.path();
    ModelState m;
    TParamTable table;
    RunState run;
};

} // namespace

TEST_F(CalibrationRun, SearchLowersTheObjectiveStaysInBoundsAndRepeatsWithASeed)
{
    auto calibrate = [&](std::uint32_t seed) {
        misjudge(m);
        SetRandomSeed(seed);
        TPriceAlg alg(m, table, run.Log, ShippedSettings);
        alg.SetNParms(0);
        alg.ModelRun = [&] {
            CalcKavrel(m);
            CalcCorrelation(m);
        };
        EXPECT_EQ(alg.NParms, 11);
        alg.ModelRun();
        const double before = alg.CalcTargets(0);
        alg.Initialise();
        const double meanDrawn = alg.MeanVal[0];
        const double bestDrawn = alg.MinVal[0];
        alg.Iterate();
        EXPECT_LT(alg.MeanVal[0], meanDrawn);
        EXPECT_LT(alg.MinVal[0], bestDrawn);
        EXPECT_LT(alg.MinVal[0], 0.5 * before);
        CopyAvg(alg);
        std::vector<float> values;
        for (int i = 1; i <= alg.NParms; ++i) {
            const TParamRow& row = alg.fittedRow(i);
            EXPECT_GE(*row.Variable, row.WorkMin) << row.Name;
            EXPECT_LE(*row.Variable, row.WorkMax) << row.Name;
            for (int p = 1; p <= alg.PopSize; ++p) {
                EXPECT_GE(alg.Points[p][i], row.WorkMin) << row.Name;
                EXPECT_LE(alg.Points[p][i], row.WorkMax) << row.Name;
            }
            values.push_back(*row.Variable);
        }
        values.push_back(float(alg.IterCount));
        return values;
    };
    const std::vector<float> first = calibrate(2024);
    EXPECT_EQ(calibrate(2024), first);
}

TEST_F(CalibrationRun, WritesTheCalibrationFileAndLogsEveryStep)
{
    SetRandomSeed(99);
    EXPECT_EQ(RunCalibration(m, table, run), RunOutcome::Written);
    run.Log.close();

    const std::vector<std::string> cal = lines(run.CalPath);
    ASSERT_EQ(cal.size(), 5u);
    EXPECT_EQ(cal[0], "Kavrel 500 Cal1 File");
    EXPECT_EQ(cal[1], "");
    EXPECT_EQ(cal[2], "[Calibration result]");
    EXPECT_EQ(cal[3], "   MWU    CNM   ADM    NFx0    DNF Text1  NLF1  NLF2   oAge   yAge   fAge");
    std::istringstream tokens(cal[4]);
    int count = 0;
    for (std::string t; tokens >> t;)
        ++count;
    EXPECT_EQ(count, 11);
    EXPECT_EQ(cal[4].rfind("  ", 0), 0u);
    EXPECT_NE(cal[4].back(), ' ');

    // The log, in order: each expected line is the start of a later line than the one before.
    const std::vector<std::string> log = lines(dir / "kavrrun.log");
    const std::vector<std::string> expected = {"LOADED:  " + ShippedSettings,
                                               "Start PriceAlg.Initialise",
                                               "Initialise gErr :",
                                               "Eind PriceAlg.Initialise",
                                               "Start PriceAlg.Iterate",
                                               "Eind PriceAlg.Iterate",
                                               "Iterations: ",
                                               "Start copy avg",
                                               "Eind copy avg",
                                               "Start write avg",
                                               "  ",
                                               "Eind write avg",
                                               "Start CalcNdyn.CalcKavrel",
                                               "Eind CalcNdyn.CalcKavrel",
                                               "Objective: start ",
                                               "CREATED: " + run.CalPath};
    size_t at = 0;
    for (const std::string& e : expected) {
        while (at < log.size() && log[at].rfind(e, 0) != 0)
            ++at;
        ASSERT_LT(at, log.size()) << "missing or out of order: " << e;
        ++at;
    }
    for (const std::string& l : log)
        EXPECT_EQ(l.rfind("ERROR", 0), std::string::npos) << l;
    // The file holds the averages the log gives, unless the best member fitted better.
    const Objectives judged = objectivesOf(log);
    ASSERT_TRUE(judged.found);
    const auto averages = std::find(log.begin(), log.end(), "Start write avg") + 1;
    EXPECT_EQ(*averages == cal[4], judged.written == "the averages") << judged.written;
}

TEST_F(CalibrationRun, AnOldCalibrationFileThatCannotBeRemovedStopsTheCalibration)
{
    // A folder in the way of the calibration file cannot be deleted or overwritten.
    fs::create_directories(fs::path(run.CalPath) / "in the way");
    int before = TPriceAlg::gErr;
    EXPECT_EQ(RunCalibration(m, table, run), RunOutcome::Failed);
    run.Log.close();
    const std::vector<std::string> log = lines(dir / "kavrrun.log");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "ERROR:   Saving results " + run.CalPath +
                          "; Message: an older calibration file cannot be deleted");
    EXPECT_EQ(TPriceAlg::gErr, before);
}

TEST_F(CalibrationRun, WithoutSettingsTheCalibrationFailsBeforeAnyModelRun)
{
    run.EngineSettings.load((dir / "kavrrun.ini").string());
    run.ProgramDir = dir.string() + "/";
    fs::path stale = run.CalPath;
    std::ofstream(stale, std::ios::binary)
        << "Kavrel 500 Cal1 File\r\n\r\n[Calibration result]\r\nx\r\n  1,00\r\n";
    EXPECT_THROW(RunCalibration(m, table, run), std::runtime_error);
    EXPECT_FALSE(fs::exists(stale));
    run.Log.close();
    const std::vector<std::string> log = lines(dir / "kavrrun.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "ERROR:   " + (dir / "kavrrun.ini").string() + " not found.");
}

// The twin field, calibrated with the shipped files as the batch does it, from the field's own
// values and from the truth itself. What the calibration file gives back never fits worse than
// the start; from the field's own values it comes back to the measurements' noise.
TEST(TwinFieldCalibration, RecoversTheTruthAndNeverWritesAWorseFit)
{
    struct Case {
        const char* start;
        bool fromTruth;
    };
    for (const Case& c : {Case{"the field's own values", false}, Case{"the truth", true}}) {
        SCOPED_TRACE(c.start);
        enginetest::ScratchDir scratch(std::string("twin-") + (c.fromTruth ? "truth" : "own"));
        ModelState m;
        twin::loadField(m, true);
        if (c.fromTruth)
            twin::setTruth(m);
        TParamTable table;
        BindParameters(table, m);
        RunState run;
        ASSERT_TRUE(run.EngineSettings.load(ShippedSettings));
        const IniFile& ini = run.EngineSettings;
        ASSERT_TRUE(LoadParameterFile(table, ShippedParameters,
                                      ini.readBool("Parameter Options", "Value", false),
                                      ini.readBool("Parameter Options", "BPRL", true),
                                      ini.readBool("Parameter Options", "BPRU", true),
                                      ini.readBool("Parameter Options", "Fit", true))
                        .accepted);
        run.Log.create(scratch.file("kavrrun.log"));
        run.CalPath = scratch.file("TWIN.cal");

        // The judge: the objective of the shipped settings, by the same targets and weights.
        TPriceAlg judge(m, table, run.Log, ShippedSettings);
        judge.SetNParms(0);
        judge.ModelRun = [&m] {
            CalcKavrel(m);
            CalcCorrelation(m);
        };
        ASSERT_EQ(judge.NParms, 11);
        const std::vector<float> start = judge.FittedValues();
        const double startObjective = judge.Evaluate();

        SetRandomSeed(1);
        const RunOutcome outcome = RunCalibration(m, table, run);
        ClearRandomSeed();
        run.Log.close();
        const std::vector<std::string> log = lines(scratch.path() / "kavrrun.log");
        EXPECT_TRUE(logHas(log, "Objective: start ")) << "no line of the objectives";

        ASSERT_NE(outcome, RunOutcome::Failed);
        if (outcome == RunOutcome::KeptValues) {
            EXPECT_TRUE(c.fromTruth) << "the field's own values were not improved";
            EXPECT_FALSE(fs::exists(run.CalPath));
            EXPECT_TRUE(logHas(log, "Calibration kept the scenario's values, none fitted the measurements "
                                    "better; no calibration file " +
                                        run.CalPath));
            EXPECT_EQ(judge.FittedValues(), start);
            continue;
        }
        const std::vector<float> calibrated = calibratedValues(run.CalPath);
        ASSERT_EQ(calibrated.size(), 11u);
        judge.SetFittedValues(calibrated);
        const double writtenObjective = judge.Evaluate();
        EXPECT_LT(writtenObjective, startObjective);
        // What was written is the better of the two answers, by the objectives the log names.
        const Objectives judged = objectivesOf(log);
        ASSERT_TRUE(judged.found);
        EXPECT_NEAR(judged.start, startObjective, 1e-4);
        EXPECT_EQ(judged.written, judged.best < judged.averages ? "the best member" : "the averages");
        EXPECT_NEAR(writtenObjective, std::min(judged.averages, judged.best), 1e-4);
        if (c.fromTruth)
            continue;

        const double calibratedRmse = twin::rmse(m);
        judge.SetFittedValues(start);
        twin::setTruth(m);
        judge.ModelRun();
        const double noiseRmse = twin::rmse(m);
        EXPECT_LE(calibratedRmse, 1.5 * noiseRmse);
        EXPECT_NEAR(calibrated[6], twin::TruthNLF1, 0.1); // NLF1, the seventh fitted parameter
    }
}

// When neither the averages nor the best member fit better than the start, nothing is written and
// the values are kept, which is no error:
// here the start made the measurements, and the only target, the error of the topsoil, is 0.
TEST_F(CalibrationRun, NoBetterFitWritesNoFileAndKeepsTheStartValues)
{
    fixture::measuredFiveYearField(m); // the start values made the measurements
    BindParameters(table, m);
    const std::string settings = (dir / "kavrrun.ini").string();
    enginetest::writeAll(settings, "[Price Options]\r\nTargets=100000000\r\nNIterPSet=1\r\n");
    run.EngineSettings.load(settings);
    auto fitted = [&] {
        std::vector<float> values;
        for (int j = 1; j <= ParamCount; ++j)
            if (table.Rows[j].Fit == 1)
                values.push_back(*table.Rows[j].Variable);
        return values;
    };
    const std::vector<float> start = fitted();

    SetRandomSeed(5);
    EXPECT_EQ(RunCalibration(m, table, run), RunOutcome::KeptValues);
    run.Log.close();

    EXPECT_FALSE(fs::exists(run.CalPath));
    EXPECT_EQ(fitted(), start);
    const std::vector<std::string> log = lines(dir / "kavrrun.log");
    EXPECT_TRUE(logHas(log, "Objective: start 0.0000, averages "));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Calibration kept the scenario's values, none fitted the measurements better; "
                          "no calibration file " +
                              run.CalPath);
    for (const std::string& l : log)
        EXPECT_EQ(l.rfind("ERROR", 0), std::string::npos) << l;
    const auto objective = std::find_if(log.begin(), log.end(),
                                        [](const std::string& l) { return l.rfind("Objective:", 0) == 0; });
    ASSERT_NE(objective, log.end());
    EXPECT_NE(objective->find("; written: nothing"), std::string::npos) << *objective;
}

// A calibration whose trials run on helper threads draws, keeps and replaces exactly as one that runs
// them in turn: the same calibration file and the same log, with the shipped parameter file, with wide
// bounds under which the model fails on some trials (so that members are drawn again and trials made
// anew), and with a layer thickness fitted, which the model run reads to move the groundwater below the
// layers, so that each run depends on those before and the trials must run in turn.
TEST(TwinFieldCalibration, HelpersChangeNothing)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parLines; // a line of default.par and its stand-in
    };
    const Case cases[] = {
        {"shipped", {}},
        {"wide bounds",
         {{"CNM          8.3        5       10    2    1", "CNM          8.3        0       99    2    1"},
          {"DNF          0.3        0      0.7    2    1", "DNF          0.3        0       99    2    1"},
          {"Text1          1      0.3      1.5    2    1", "Text1          1        0        9    2    1"},
          {"NLF1           1      0.5      1.5    2    1", "NLF1           1        0        9    2    1"}}},
        {"layer thickness fitted",
         {{"THL1          30        5      100    0    0", "THL1          30       20       60    0    1"}}},
    };
    const std::string shippedPar = enginetest::readAll(ShippedParameters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string par = shippedPar;
        for (const auto& [line, standIn] : c.parLines) {
            ASSERT_NE(par.find(line), std::string::npos) << line;
            par = enginetest::replaced(par, line, standIn);
        }
        enginetest::ScratchDir scratch("twin-helpers");
        enginetest::writeAll(scratch.path() / "TWIN.par", par);
        // A short search: what counts is that both ways make it alike.
        const std::string settings = scratch.file("kavrrun.ini");
        enginetest::writeAll(settings, enginetest::replaced(enginetest::readAll(ShippedSettings),
                                                            "NIterPSet=20", "NIterPSet=3"));

        auto calibrate = [&](int helpers) {
            ModelState m;
            twin::loadField(m, true);
            TParamTable table;
            BindParameters(table, m);
            EXPECT_TRUE(LoadParameterFile(table, scratch.file("TWIN.par"), false, true, true, true).accepted);
            RunState run;
            run.EngineSettings.load(settings);
            run.Log.create(scratch.file("kavrrun.log"));
            run.CalPath = scratch.file("TWIN.cal");
            SetCalibrationHelpers(helpers);
            SetRandomSeed(4);
            TPriceAlg::gErr = 0; // the log counts the failed draws of the process
            const RunOutcome outcome = RunCalibration(m, table, run);
            ClearRandomSeed();
            SetCalibrationHelpers(-1);
            run.Log.close();
            return std::make_pair(outcome, enginetest::readAll(scratch.path() / "kavrrun.log") +
                                               enginetest::readAll(run.CalPath));
        };
        const auto inTurn = calibrate(0);
        EXPECT_NE(inTurn.first, RunOutcome::Failed);
        for (int helpers : {1, 3}) {
            const auto withHelpers = calibrate(helpers);
            EXPECT_EQ(withHelpers.first, inTurn.first) << helpers << " helpers";
            EXPECT_EQ(withHelpers.second, inTurn.second) << helpers << " helpers";
        }
        if (std::string(c.name) == "wide bounds") {
            EXPECT_EQ(inTurn.second.find("Initialise gErr :0\r\n"), std::string::npos) << "no member failed";
        }
    }
}
