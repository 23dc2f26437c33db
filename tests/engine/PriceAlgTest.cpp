// PriceAlgTest.cpp --- the calibration search, its settings, the pool coupling and the calibration file.
#include "EditAutoUnit.h"
#include "EngineLog.h"
#include "EngineTestFiles.h"
#include "GlobalsUnit.h"
#include "MyProcs.h"
#include "PriceAlgUnit.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;
using namespace kavrrun;

namespace {

// Reading in binary keeps the \r\n line ends for the exact comparisons. A file that cannot be
// opened yields an empty string.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode writes the \r\n line ends unchanged on every platform.
void writeText(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// A scratch folder with a log and, optionally, a settings file.
class PriceAlgFixture : public ::testing::Test {
protected:
    // Every row starts unfitted and points at its own slot vars[j], so vars[2] is the value of row
    // 2. The seed is cleared so that only a test that sets one gets a repeatable draw.
    void SetUp() override
    {
        log.create((dir / "kavrrun.log").string());
        AllocModelArrays(state);
        SetModelDefaults(state);
        for (int j = 1; j <= ParamCount; ++j) {
            table.Rows[j].Fit = 0;
            table.Rows[j].Variable = &vars[j];
        }
        ClearRandomSeed();
    }
    void TearDown() override
    {
        // The seed is cleared again, so a seed set in one test cannot reach the next.
        ClearRandomSeed();
        log.close();
    }

    // Each call overwrites the one settings file with a [Price Options] section made of the given
    // lines and returns its path.
    std::string settings(const std::string& priceOptions)
    {
        const fs::path p = dir / "kavrrun.ini";
        writeText(p, "[Price Options]\r\n" + priceOptions);
        return p.string();
    }
    std::string logText()
    {
        // The log is closed first so that its buffered lines are on disk. The test cannot log
        // anything after this.
        log.close();
        return readAll(dir / "kavrrun.log");
    }
    // This marks a row as fitted and gives it the working range the search must stay within.
    void fit(int row, float lo, float hi)
    {
        table.Rows[row].Fit = 1;
        table.Rows[row].WorkMin = lo;
        table.Rows[row].WorkMax = hi;
    }

    // The folder is named after the running test so tests do not share files. It must be declared
    // before dir, which is initialised from scratch.path().
    enginetest::ScratchDir scratch{
        "pricealg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path dir = scratch.path();
    EngineLog log;
    ModelState state;
    TParamTable table;
    // Slot 0 is unused. SetUp takes &vars[j] for j up to ParamCount, so ParamCount must stay below
    // 52.
    std::array<float, 52> vars{};
};

// A smooth bowl with its minimum 1 at (MWU, CNM) = (0.3, 40); the offset keeps the
// relative spread of the objective meaningful.
double bowl(float mwu, float cnm)
{
    // At (0.3, 40) both squares are 0 and the value is 1. Dividing by 99 brings CNM's range of
    // 0..99 to the scale of MWU's 0..1, so CNM = 139 adds exactly 1.
    return 1.0 + (mwu - 0.3) * (mwu - 0.3) + ((cnm - 40.0) / 99.0) * ((cnm - 40.0) / 99.0);
}

// Objective handler of the tests: the value is target 1, the objective follows from it.
double judge(TPriceAlg& alg, int s, double value)
{
    // Values is indexed [target][member], with target 0 holding the objective. The value goes in
    // as target 1 of member s, and CalcObjective combines the enabled targets into Values[0][s].
    alg.Values[1][s] = value;
    alg.CalcObjective(s);
    return alg.Values[0][s];
}

} // namespace

TEST_F(PriceAlgFixture, FindsTheMinimumOfAKnownFunctionWithinBoundsAndRepeatsExactly)
{
    // The many iterations and the very small Ftol let the search converge close to the known
    // minimum.
    const std::string ini = settings("NIterPSet=500\r\nFtol=0.0000001\r\n");
    fit(2, 0.0f, 1.0f);
    fit(4, 0.0f, 99.0f);

    // The result is returned as a tuple of exact floats and an iteration count, so a second run
    // with the same seed must repeat the first bit for bit.
    auto calibrate = [&](std::uint32_t seed) {
        SetRandomSeed(seed);
        TPriceAlg alg(state, table, log, ini);
        alg.SetNParms(0);
        // The model run does nothing; the objective is computed directly from the bound variables
        // vars[2] and vars[4].
        alg.ModelRun = [] {};
        alg.OnQTFunctionPV = [&](int s) { return judge(alg, s, bowl(vars[2], vars[4])); };
        EXPECT_EQ(alg.notReady(), "");
        alg.Initialise();
        // MeanVal[0] is the population's mean objective after filling, and Iterate must end below
        // it.
        const double before = alg.MeanVal[0];
        alg.Iterate();
        EXPECT_LT(alg.MeanVal[0], before);
        EXPECT_GT(alg.IterCount, 0);
        // Points[m][i] holds member m's value of the i-th fitted row in row order, so column 1 is
        // MWU with range 0..1 and column 2 is CNM with range 0..99.
        for (int m = 1; m <= alg.PopSize; ++m) {
            EXPECT_GE(alg.Points[m][1], 0.0);
            EXPECT_LE(alg.Points[m][1], 1.0);
            EXPECT_GE(alg.Points[m][2], 0.0);
            EXPECT_LE(alg.Points[m][2], 99.0);
        }
        // CopyAvg writes the result into the bound variables, which are read next.
        CopyAvg(alg);
        return std::make_tuple(vars[2], vars[4], alg.IterCount);
    };

    const auto [mwu, cnm, iterations] = calibrate(7);
    EXPECT_NEAR(mwu, 0.3, 0.01);
    EXPECT_NEAR(cnm, 40.0, 1.0);
    EXPECT_EQ(calibrate(7), std::make_tuple(mwu, cnm, iterations));
}

TEST_F(PriceAlgFixture, AMinimumOutsideTheBoundsEndsOnTheBound)
{
    fit(2, 0.0f, 1.0f);
    fit(4, 0.0f, 99.0f);
    // Trials beyond a bound are moved onto it, with and without the pool coupling.
    for (const char* keepOM : {"KeepOM=1\r\n", "KeepOM=0\r\n"}) {
        SCOPED_TRACE(keepOM);
        SetRandomSeed(3);
        TPriceAlg alg(state, table, log,
                      settings(std::string("NIterPSet=300\r\nFtol=0.0000001\r\n") + keepOM));
        alg.SetNParms(0);
        alg.ModelRun = [] {};
        // Falls towards MWU = 1.5, beyond the upper bound 1.
        alg.OnQTFunctionPV = [&](int s) {
            // The CNM term is an absolute value, so it has a kink at 50 rather than a smooth
            // minimum.
            return judge(alg, s, 1.0 + (vars[2] - 1.5) * (vars[2] - 1.5) + std::fabs(vars[4] - 50.0) / 99.0);
        };
        alg.Initialise();
        alg.Iterate();
        CopyAvg(alg);
        EXPECT_NEAR(vars[2], 1.0, 0.01);
        // The exact upper bound of 1 must never be exceeded, not even by rounding.
        EXPECT_LE(vars[2], 1.0f);
    }
}

TEST_F(PriceAlgFixture, WithQTType2TrialsAreJudgedByTheFirstEnabledTarget)
{
    fit(2, 0.0f, 1.0f);
    SetRandomSeed(5);
    // Targets=011000000 enables targets 2 and 3. With QTType 2 only the first enabled target,
    // target 2, is judged, so the search must end near 0.2. The sum of the two targets would have
    // its minimum at 0.7, because 2(x-0.2)+10(x-0.8)=0 gives x=0.7.
    TPriceAlg alg(state, table, log, settings("Targets=011000000\r\nQTType=2\r\nNIterPSet=200\r\n"));
    alg.SetNParms(0);
    alg.ModelRun = [] {};
    // Target 2 alone is lowest at MWU = 0.2; the sum of targets 2 and 3 near 0.7.
    alg.OnQTFunctionPV = [&](int s) {
        alg.Values[2][s] = 1.0 + (vars[2] - 0.2) * (vars[2] - 0.2);
        alg.Values[3][s] = 1.0 + 5.0 * (vars[2] - 0.8) * (vars[2] - 0.8);
        alg.CalcObjective(s);
        return alg.Values[0][s];
    };
    alg.Initialise();
    alg.Iterate();
    CopyAvg(alg);
    EXPECT_NEAR(vars[2], 0.2, 0.02);
}

TEST_F(PriceAlgFixture, ReadsPriceOptionsWithTheirDefaults)
{
    // The on array is indexed by target number, with slot 0 unused.
    struct Case {
        const char* text;
        std::array<bool, 10> on;
        int nTargets;
        double weight3;
        double ftol;
        int nIter;
        bool keepOM;
    };
    // With no keys, targets 1 to 5 are on, with weight 1, Ftol 0.001, 6 iterations and KeepOM on.
    // Digit i of Targets switches target i, so "101" turns on targets 1 and 3. Values that cannot
    // be parsed, such as "abc" and "x", fall back to their defaults. Only nine digits count, so
    // the twelve-digit string turns on targets 8 and 9. An empty Targets value turns every target
    // off rather than restoring the default.
    const Case cases[] = {
        {"", {false, true, true, true, true, true, false, false, false, false}, 5, 1.0, 0.001, 6, true},
        {"Targets=101\r\nWeight3=abc\r\nFtol=x\r\nKeepOM=0\r\nNIterPSet=9\r\n",
         {false, true, false, true, false, false, false, false, false, false},
         2,
         1.0,
         0.001,
         9,
         false},
        {"Targets=000000011111\r\nWeight3=2.5\r\nFtol=0.05\r\n",
         {false, false, false, false, false, false, false, false, true, true},
         2,
         2.5,
         0.05,
         6,
         true},
        {"Targets=\r\n", {}, 0, 1.0, 0.001, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TPriceAlg alg(state, table, log, settings(c.text));
        EXPECT_TRUE(alg.SettingsLoaded);
        for (int t = 1; t <= 9; ++t)
            EXPECT_EQ(alg.TargetOn[t], c.on[t]) << "target " << t;
        EXPECT_EQ(alg.NTargets, c.nTargets);
        EXPECT_DOUBLE_EQ(alg.Weight[3], c.weight3);
        EXPECT_DOUBLE_EQ(alg.Ftol, c.ftol);
        EXPECT_EQ(alg.NIterPSet, c.nIter);
        EXPECT_EQ(alg.KeepOM, c.keepOM);
    }
    // A successful read is logged as "LOADED:  " followed by the path and \r\n.
    EXPECT_NE(logText().find("LOADED:  " + (dir / "kavrrun.ini").string() + "\r\n"), std::string::npos);
}

TEST_F(PriceAlgFixture, ObjectiveIsTheSumOrTheLargestWeightedTarget)
{
    // Targets 1 to 3 are enabled, and target 2 has weight 2.
    TPriceAlg alg(state, table, log, settings("Targets=111000000\r\nWeight2=2\r\n"));
    alg.SetNParms(0);
    alg.Values[1][0] = 0.5;
    alg.Values[2][0] = 0.75;
    alg.Values[3][0] = 0.25;
    // Target 4 holds a large value but is not enabled, so it must not appear in any objective.
    alg.Values[4][0] = 10.0; // not enabled
    alg.Scale[1] = 100.0;
    struct Case {
        int qtType;
        bool autoWeigh;
        double expected;
    };
    // Weighted, the targets are 0.5, 1.5 and 0.25. QTType 0 sums them to 2.25, and QTType 1 takes
    // the largest, 1.5. AutoWeigh also multiplies by Scale; Scale[1] = 100 turns target 1's 0.5
    // into 50, while the other scales leave their terms as they are.
    for (const Case& c : {Case{0, false, 0.5 + 1.5 + 0.25}, Case{1, false, 1.5},
                          Case{0, true, 50.0 + 1.5 + 0.25}, Case{1, true, 50.0}}) {
        alg.QTType = c.qtType;
        alg.AutoWeigh = c.autoWeigh;
        alg.CalcObjective(0);
        EXPECT_DOUBLE_EQ(alg.Values[0][0], c.expected) << c.qtType << " " << c.autoWeigh;
    }
}

TEST_F(PriceAlgFixture, TargetsComeFromTheFitAndTheTotalSummary)
{
    TPriceAlg alg(state, table, log, settings("Targets=111111111\r\n"));
    fit(2, 0.0f, 1.0f);
    alg.SetNParms(0);
    // The same member index, 4, is used throughout, and the targets are written to column 4 of
    // Values.
    state.Fit[1] = TFitStats{5, 40.0f, 10.0f, 3, -0.8f, 0, 1.0f, 0.0f};
    state.Fit[2] = TFitStats{0, 1.0f, 0.0f, 0, 0.0f, 0, 1.0f, 0.0f};
    state.SummaryCount = 2;
    state.Summaries[1].NDemand = 999.0f; // a crop period, not the whole run
    state.Summaries[2].NDemand = 200.0f;
    state.Summaries[2].NUptake = 150.0f;
    // All nine targets are enabled, so the return value is their sum; the expected values give
    // 0.25+0.25+2+0.2+1 = 3.7.
    const double q = alg.CalcTargets(4);
    // Target 5 comes from the last summary: (200 - 150) / 200 = 0.25.
    const double expected[10] = {0, 0.25, 0, 0, 0, 0.25, 2, 0, 0.2, 1};
    for (int t = 1; t <= 9; ++t)
        EXPECT_NEAR(alg.Values[t][4], expected[t], 1e-6) << "target " << t;
    EXPECT_NEAR(q, 0.25 + 0.25 + 2 + 0.2 + 1, 1e-6);

    // The relative N shortage: an uptake above the demand is no shortage, never a negative one.
    struct Case {
        float demand, uptake;
        double shortage;
    };
    // An uptake equal to or above the demand gives 0, no uptake gives 1, and a demand of 0 gives 0
    // rather than a division.
    for (const Case& c : {Case{200.0f, 200.0f, 0.0}, Case{200.0f, 800.0f, 0.0}, Case{200.0f, 0.0f, 1.0},
                          Case{0.0f, 50.0f, 0.0}}) {
        state.Summaries[2].NDemand = c.demand;
        state.Summaries[2].NUptake = c.uptake;
        alg.CalcTargets(4);
        EXPECT_DOUBLE_EQ(alg.Values[5][4], c.shortage) << c.demand << " " << c.uptake;
        // The objective stays non-negative in every one of these cases.
        EXPECT_GE(alg.Values[0][4], 0.0);
    }
}

TEST(CalibrationChoice, TheBetterOfTheAveragesAndTheBestMemberWhenBetterThanTheStart)
{
    const double none = std::numeric_limits<double>::infinity(); // the model failed on those values
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double start, averages, best;
        CalibrationChoice choice;
    };
    // The lower of averages and best member is taken when it is strictly below the start, and a
    // tie between the two goes to Averages. NaN is treated like infinity. A value equal to the
    // start is not an improvement, so 0.4/0.4/0.4 gives Nothing. When the start itself failed, any
    // finite result beats it.
    for (const Case& c :
         {Case{0.43, 0.20, 0.11, CalibrationChoice::BestMember}, // both beat the start: the better one
          Case{0.4, 0.1, 0.2, CalibrationChoice::Averages}, Case{0.4, 0.1, 0.1, CalibrationChoice::Averages},
          Case{0.4, 0.5, 0.3, CalibrationChoice::BestMember},
          Case{0.4, 0.3, 0.5, CalibrationChoice::Averages},
          Case{0.4, none, 0.3, CalibrationChoice::BestMember},
          Case{0.4, nan, 0.3, CalibrationChoice::BestMember},
          Case{0.4, 0.3, nan, CalibrationChoice::Averages}, Case{0.4, 0.4, 0.4, CalibrationChoice::Nothing},
          Case{0.4, 0.5, 0.6, CalibrationChoice::Nothing}, Case{none, 0.5, 0.6, CalibrationChoice::Averages},
          Case{nan, 0.6, 0.5, CalibrationChoice::BestMember},
          Case{none, none, none, CalibrationChoice::Nothing}}) {
        EXPECT_EQ(ChooseCalibrationResult(c.start, c.averages, c.best), c.choice)
            << c.start << " " << c.averages << " " << c.best;
    }
}

TEST_F(PriceAlgFixture, AutoWeighScalesByThePopulationMean)
{
    // Target 1 is always 0 (scale 100), target 2 is 0.5 (scale 2), target 5 is 500 (scale 0.01).
    TPriceAlg alg(state, table, log, settings("Targets=110010000\r\nAutoWeigh=1\r\nNIterPSet=1\r\n"));
    fit(2, 0.0f, 1.0f);
    alg.SetNParms(0);
    alg.ModelRun = [] {};
    alg.OnQTFunctionPV = [&](int s) {
        alg.Values[1][s] = 0.0;
        alg.Values[2][s] = 0.5;
        alg.Values[5][s] = 500.0;
        alg.CalcObjective(s);
        return alg.Values[0][s];
    };
    // Initialise fills the population and sets the scales. A mean of 0.5 gives scale 2 and a mean
    // of 500 gives 0.01, which is the inverse of the mean; a mean of 0 gives 100.
    alg.Initialise();
    EXPECT_DOUBLE_EQ(alg.Scale[1], 100.0);
    EXPECT_DOUBLE_EQ(alg.Scale[2], 2.0);
    EXPECT_DOUBLE_EQ(alg.Scale[5], 0.01);
    // Member 1's objective is 0·100 + 0.5·2 + 500·0.01 = 6.
    EXPECT_DOUBLE_EQ(alg.Values[0][1], 0.0 + 1.0 + 5.0);
    // Every member alike: the spread is 0 and the search stops after one iteration.
    alg.Iterate();
    EXPECT_EQ(alg.IterCount, 1);
}

TEST_F(PriceAlgFixture, HumusPoolsFittedTogetherKeepTheirTotal)
{
    const std::string ini = settings("");
    state.Applications[1].QUANT = 90000.0f;
    state.Applications[2].QUANT = 8000.0f;
    state.Applications[3].QUANT = 2000.0f;
    struct Case {
        bool o, y, f;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, true, false}, Case{true, false, true},
                          Case{false, true, true}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.o) + std::to_string(c.y) + std::to_string(c.f));
        // Rows 38, 41 and 44 are bound here to the QUANT of pools 1, 2 and 3, which total 90000 +
        // 8000 + 2000 = 100000.
        const int rows[3] = {38, 41, 44};
        const bool fitted[3] = {c.o, c.y, c.f};
        for (int p = 0; p < 3; ++p) {
            table.Rows[rows[p]].Variable = &state.Applications[p + 1].QUANT;
            table.Rows[rows[p]].Fit = fitted[p] ? 1 : 0;
            table.Rows[rows[p]].WorkMin = 0.0f;
            table.Rows[rows[p]].WorkMax = 999999.0f;
        }
        const double total = 100000.0;
        // The second pool's value is read before any search, for the case where only that pool is
        // fitted.
        const double alone = state.Applications[2].QUANT;
        SetRandomSeed(11);
        TPriceAlg alg(state, table, log, ini);
        alg.SetNParms(0);
        alg.ModelRun = [] {};
        alg.OnQTFunctionPV = [&](int s) { return judge(alg, s, 1.0 + 1e-6 * state.Applications[1].QUANT); };
        alg.Initialise();
        for (int m = 1; m <= alg.PopSize; ++m) {
            double sum = 0.0;
            for (int i = 1; i <= alg.NParms; ++i)
                sum += alg.Points[m][i];
            // When only row 41 is fitted, every member keeps the pool's value of 8000. In the
            // other cases, each member's fitted values plus the unfitted pools must still total
            // 100000, within 0.05.
            if (c.y && !c.o && !c.f) {
                EXPECT_EQ(alg.Points[m][1], alone);
            } else {
                double unfitted = 0.0;
                for (int p = 0; p < 3; ++p)
                    if (!fitted[p])
                        unfitted += state.Applications[p + 1].QUANT;
                EXPECT_NEAR(sum + unfitted, total, 0.05) << "member " << m;
            }
            for (int i = 1; i <= alg.NParms; ++i)
                EXPECT_GE(alg.Points[m][i], 0.0);
        }
        // The pools are restored after each case, because the next case reads its own unfitted
        // totals and the value for the lone second pool from the state.
        state.Applications[1].QUANT = 90000.0f;
        state.Applications[2].QUANT = 8000.0f;
        state.Applications[3].QUANT = 2000.0f;
    }
}

TEST_F(PriceAlgFixture, WithoutSettingsOrFittedParametersNothingIsEvaluated)
{
    int runs = 0;
    {
        // The settings path does not exist, so SettingsLoaded stays false. The fit flag is set
        // after construction but before SetNParms, as the other tests also do.
        TPriceAlg alg(state, table, log, (dir / "missing.ini").string());
        fit(2, 0.0f, 1.0f);
        alg.SetNParms(0);
        alg.ModelRun = [&] { ++runs; };
        EXPECT_NE(alg.notReady().find("settings file"), std::string::npos);
        // Both entry points refuse an unready search by throwing, before any model run.
        EXPECT_THROW(alg.Initialise(), std::runtime_error);
        EXPECT_THROW(alg.Iterate(), std::runtime_error);
    }
    table.Rows[2].Fit = 0;
    {
        TPriceAlg alg(state, table, log, settings(""));
        alg.SetNParms(0);
        alg.ModelRun = [&] { ++runs; };
        // No row is fitted, so NParms is 0 and notReady names the missing parameters.
        EXPECT_EQ(alg.NParms, 0);
        EXPECT_NE(alg.notReady().find("no parameter"), std::string::npos);
        EXPECT_THROW(alg.Initialise(), std::runtime_error);
    }
    fit(2, 0.0f, 1.0f);
    {
        TPriceAlg alg(state, table, log, settings("Targets=000000000\r\n"));
        alg.SetNParms(0);
        alg.ModelRun = [&] { ++runs; };
        EXPECT_NE(alg.notReady().find("no target"), std::string::npos);
    }
    // In none of the three refusals did ModelRun run.
    EXPECT_EQ(runs, 0);
    // The missing settings file is logged as "ERROR:   " followed by the path and " not found.".
    EXPECT_NE(logText().find("ERROR:   " + (dir / "missing.ini").string() + " not found.\r\n"),
              std::string::npos);
}

TEST_F(PriceAlgFixture, AModelThatKeepsFailingEndsTheSearchWithAClearMessage)
{
    const std::string ini = settings("");
    fit(2, 0.0f, 1.0f);
    {
        // Every draw fails: filling the population gives up.
        TPriceAlg alg(state, table, log, ini);
        alg.SetNParms(0);
        // Each model run throws, so filling member 1 fails repeatedly until Initialise gives up
        // with a runtime_error naming the member.
        alg.ModelRun = [] { throw EMathError("division by zero"); };
        try {
            alg.Initialise();
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("in a row while filling member 1"), std::string::npos);
        }
    }
    {
        // The population fills, then every trial fails: iterations are abandoned, a bounded number of times.
        TPriceAlg alg(state, table, log, ini);
        alg.SetNParms(0);
        bool failing = false;
        int runs = 0;
        alg.ModelRun = [&] {
            ++runs;
            if (failing)
                throw EMathError("overflow");
        };
        alg.OnQTFunctionPV = [&](int s) { return judge(alg, s, 1.0 + vars[2]); };
        alg.Initialise();
        failing = true;
        // A failed model run makes Evaluate return infinity, the same marker
        // ChooseCalibrationResult treats as a failure.
        EXPECT_EQ(alg.Evaluate(), std::numeric_limits<double>::infinity());
        runs = 0;
        EXPECT_THROW(alg.Iterate(), std::runtime_error);
        // Iterate gives up after exactly PriceMaxAbandonedInARow times PriceMaxIterErrors model
        // runs, and no iteration is counted.
        EXPECT_EQ(runs, PriceMaxAbandonedInARow * PriceMaxIterErrors);
        EXPECT_EQ(alg.IterCount, 0);
    }
    {
        // Some failures are absorbed: the failed draw is repeated and counted.
        const int before = TPriceAlg::gErr;
        TPriceAlg alg(state, table, log, ini);
        alg.SetNParms(0);
        int calls = 0;
        alg.ModelRun = [&] {
            // Every third model run throws. Each failed draw is repeated, so the evaluations
            // during Initialise exceed PopSize by the failures counted in gErr.
            if (++calls % 3 == 0)
                throw EMathError("invalid operation");
        };
        alg.OnQTFunctionPV = [&](int s) { return judge(alg, s, 1.0 + vars[2]); };
        alg.Initialise();
        EXPECT_EQ(alg.Evaluations, alg.PopSize + (TPriceAlg::gErr - before));
        EXPECT_GT(TPriceAlg::gErr, before);
        alg.Iterate();
        // Failures during iterations are counted in IterErrors instead of ending the search.
        EXPECT_GT(alg.IterErrors, 0);
    }
    EXPECT_NE(logText().find("Initialise gErr :"), std::string::npos);
}

TEST(CalibrationFile, ValuesAreFormattedWithTwoDecimalsAndTheGivenSeparator)
{
    struct Case {
        double value;
        char sep;
        const char* text;
    };
    // Each value gets two leading spaces, two decimals and the given separator, with no grouping
    // of thousands. 0.125 is exact in binary and becomes 0.13, and -3.256 becomes -3,26.
    for (const Case& c : {Case{7.5, ',', "  7,50"}, Case{0.75, '.', "  0.75"}, Case{0.0, ',', "  0,00"},
                          Case{24.004, '.', "  24.00"}, Case{0.125, '.', "  0.13"},
                          Case{-3.256, ',', "  -3,26"}, Case{1234.5, '.', "  1234.50"}}) {
        EXPECT_EQ(FormatAvgValue(c.value, c.sep), c.text) << c.value;
    }
}

TEST_F(PriceAlgFixture, CalibrationFileHasFiveLinesAndReplacesAnOldOne)
{
    TPriceAlg alg(state, table, log, settings(""));
    fit(2, 0.0f, 1.0f);
    fit(4, 0.0f, 99.0f);
    fit(40, 0.0f, 99.0f);
    alg.SetNParms(0);
    vars[2] = 0.82f;
    vars[4] = 7.5f;
    vars[40] = 24.0f;
    const fs::path cal = dir / "FIELD.cal";
    // The old file holds a stale result with a different separator. All of it must be replaced,
    // not appended to.
    writeText(cal, "Kavrel 500 Cal1 File\r\n\r\n[Calibration result]\r\nold\r\n  9,99\r\n");
    SaveCalibrationFile(alg, cal.string(), ',');
    // The header always lists the eleven names. The values line holds only the fitted rows, in row
    // order: rows 2, 4 and 40 give 0,82, 7,50 and 24,00.
    EXPECT_EQ(readAll(cal), "Kavrel 500 Cal1 File\r\n"
                            "\r\n"
                            "[Calibration result]\r\n"
                            "   MWU    CNM   ADM    NFx0    DNF Text1  NLF1  NLF2   oAge   yAge   fAge\r\n"
                            "  0,82  7,50  24,00\r\n");
    // No temporary file is left beside the result.
    EXPECT_FALSE(fs::exists(dir / "FIELD.cal.tmp"));

    // A folder that cannot be written: the failure is reported, never a silent keep.
    EXPECT_THROW(SaveCalibrationFile(alg, (dir / "no such folder" / "FIELD.cal").string(), '.'),
                 std::runtime_error);

    WriteAvg(alg, log);
    // WriteAvg formats with the locale's decimal separator, so the expected text is built the same
    // way. Passing 0.82f keeps the same float rounding as vars[2].
    const char sep = LocaleDecimalSeparator();
    EXPECT_NE(logText().find(FormatAvgValue(0.82f, sep) + FormatAvgValue(7.5, sep) +
                             FormatAvgValue(24.0, sep) + "\r\n"),
              std::string::npos);
}
