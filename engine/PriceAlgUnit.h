// PriceAlgUnit.h --- calibration of the fitted soil parameters by a controlled random search after Price.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kavrrun {

struct ModelState;
struct RunState;
enum class RunOutcome;
struct TParamRow;
struct TParamTable;
class EngineLog;
class TTrialPool;
class IniFile;

inline constexpr int PriceMaxTargets = 9; // targets 1..9; 0 is the objective
inline constexpr int PriceMaxParms = 51;  // every row of the parameter table
inline constexpr int PriceMaxPop = 10 * PriceMaxParms;

// Bounds on retries, so a model that keeps failing cannot hold the search for ever.
inline constexpr int PriceMaxDrawFailures = 1000;   // failed draws in a row for one member
inline constexpr int PriceMaxIterErrors = 10;       // failed trials before an iteration is abandoned
inline constexpr int PriceMaxAbandonedInARow = 100; // abandoned iterations in a row

// Makes every search created from now on draw from this seed instead of the clock,
// so a calibration can be repeated exactly.
void SetRandomSeed(std::uint32_t seed);
// Back to seeding from the clock.
void ClearRandomSeed();

// The search. One instance per calibrated scenario; the parameters are the rows of
// the parameter table with their fit flag set, in row order.
class TPriceAlg {
public:
    using TProgressEvent = std::function<void()>;
    using TSetNParmsEvent = std::function<void()>;
    using TQTFunctionPV = std::function<double(int aSet)>;
    // One model run and its goodness of fit for the parameter values now in the model.
    using TModelRun = std::function<void()>;

    // Reads "Price Options" from the settings file at settingsPath when it exists
    // (logging which), else logs that it is missing and leaves the search without
    // an objective.
    TPriceAlg(ModelState& state, TParamTable& table, EngineLog& log, const std::string& settingsPath);
    TPriceAlg(const TPriceAlg&) = delete;
    TPriceAlg& operator=(const TPriceAlg&) = delete;

    // Collects the fitted rows; the value is not used (the table decides).
    void SetNParms(int value);
    void SetNIterPSet(int value);
    void SetFtol(double value);
    // Sets Lo and Hi for fitted parameter i (1-based), coupling the humus-pool quantities.
    void SetParamRange(int i);

    // Why a calibration cannot run (no settings, nothing fitted, no target), or empty.
    std::string notReady() const;

    void Initialise();
    void Iterate();

    // Objective handler: targets of slot s from the current fit results, then the objective.
    double CalcTargets(int s);
    // The targets given (1..9) into slot s, then the objective of the slot, which it returns. Throws
    // EMathError, the targets written, when one of them is not a number.
    double TakeTargets(int s, const std::array<double, PriceMaxTargets + 1>& targets);
    void CalcObjective(int s);
    void TargetStats(int t);
    void ParamStats();

    // The row of the parameter table of fitted parameter i (1-based).
    TParamRow& fittedRow(int i) const;

    // The fitted model variables' values, in ParamIndex order (element 0 is parameter 1),
    // and setting them from such a list.
    std::vector<float> FittedValues() const;
    void SetFittedValues(const std::vector<float>& values);
    // The objective of the values now in the fitted variables: a model run, its targets in
    // slot 0 and the objective with the search's weights and scales, so it compares with the
    // members'. Infinity when the model fails with a math error.
    double Evaluate();
    // The member with the smallest objective (the first of equals); 0 without members.
    int BestMember() const;

    // When set, the members and trials of Initialise and Iterate run on this pool, with the model run
    // of RunTrial and the targets of CalibrationTargets (ModelRun and OnQTFunctionPV are then not
    // used for them); the search draws, keeps and replaces exactly as without.
    TTrialPool* Trials = nullptr;

    TProgressEvent OnProgress;
    TSetNParmsEvent OnSetNParms;
    TQTFunctionPV OnQTFunctionPV;
    TModelRun ModelRun;

    int NParms = 0;
    int NIterPSet = 0;
    double Ftol = 0.0;
    int PopSize = 0;

    std::vector<int> ParamIndex;             // 1..NParms: table rows of the fitted parameters
    std::vector<std::vector<double>> Points; // 1..PopSize, each 1..NParms
    std::vector<double> Centroid;            // 1..NParms

    bool SettingsLoaded = false;
    std::array<bool, PriceMaxTargets + 1> TargetOn{};
    int NTargets = 0;
    std::array<double, PriceMaxTargets + 1> Weight{};
    std::array<double, PriceMaxTargets + 1> Scale{};
    int QTType = 0;
    bool AutoWeigh = false;
    bool KeepOM = true;

    // Values[t][slot]: t = 0 the objective, 1..9 the targets; slot 0 is the trial.
    std::array<std::vector<double>, PriceMaxTargets + 1> Values;
    std::array<double, PriceMaxTargets + 1> MinVal{};
    std::array<double, PriceMaxTargets + 1> MaxVal{};
    std::array<int, PriceMaxTargets + 1> MaxIdx{};
    std::array<double, PriceMaxTargets + 1> MeanVal{};
    std::vector<double> ParamSum; // 1..NParms

    double Lo = 0.0;
    double Hi = 0.0;
    double PoolTotal = 0.0; // kg OM/ha, total of the fitted humus pools when the first was drawn

    int Evaluations = 0;
    int IterCount = 0;
    int IterErrors = 0;         // math errors of the current phase of Iterate
    static inline int gErr = 0; // math errors while filling populations, over the whole process

    std::mt19937 Random;

private:
    double random01();
    int randomMember();
    void resize(int nParms);
    void storeMember(int p);
    // The model run of a member or trial whose values are also in the fitted variables; throws
    // EMathError when the model fails on them. targetsInto then gives slot s its targets.
    void runModel(const std::vector<float>& values);
    double targetsInto(int s);
    // The parts of an iteration: the members its centroid is made of, the centroid, the member to
    // reflect through it, and the trial, put in the fitted variables.
    void drawPicks(std::vector<char>& chosen, std::vector<int>& picks);
    void centroidOf(const std::vector<int>& picks, std::vector<double>& centroid) const;
    int drawReflected(const std::vector<char>& chosen);
    void setTrial(const std::vector<double>& centroid, int j);
    // The values of up to count trials the search would make next, were the one now in the fitted
    // variables to run without taking a member's place; the search itself is left as it is.
    std::vector<std::vector<float>> foreseeTrials(int count);

    std::array<double, PriceMaxTargets + 1> trialTargets_{}; // of the last runModel on Trials

    ModelState& state_;
    TParamTable& table_;
    EngineLog& log_;
};

// Every fitted parameter := its mean over the final population.
void CopyAvg(const TPriceAlg& alg);
// One log line of the fitted parameters' current values, each "  #0.00".
void WriteAvg(const TPriceAlg& alg, EngineLog& log);
// The decimal separator of the regional settings ('.' when they give none).
char LocaleDecimalSeparator();
// "  #0.00" with the given decimal separator.
std::string FormatAvgValue(double value, char decimalSeparator);
// The values as the calibration file gives them back: rounded to hundredths as
// FormatAvgValue rounds them.
std::vector<float> AsWritten(std::vector<float> values);
// Writes the calibration file of the fitted parameters' current values; an older
// file of that name is replaced. Throws std::runtime_error when it cannot be written.
void SaveCalibrationFile(const TPriceAlg& alg, const std::string& path, char decimalSeparator);

// What a calibration writes: whichever of the final population's averages and its best
// member has the smaller objective (the averages on a tie), when that is smaller than the
// start's; else nothing.
enum class CalibrationChoice { Averages, BestMember, Nothing };
CalibrationChoice ChooseCalibrationResult(double startObjective, double averagesObjective,
                                          double bestObjective);

// The calibration of the current scenario after its results file: the search over the
// fitted rows of the table, their averages, a last model run with them and, when the better
// of the averages and the best member fits better than the scenario's own values, the
// calibration file of that one at run.CalPath, each step logged. Written: the file is there.
// KeptValues: nothing fitted better, so no file is written, the log says so and the model
// holds the scenario's own values again. Failed: the file could not be saved (logged). A
// search that cannot run or gives up throws, for the batch to report.
RunOutcome RunCalibration(ModelState& state, TParamTable& table, RunState& run);

} // namespace kavrrun
