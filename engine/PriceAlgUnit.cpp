// PriceAlgUnit.cpp --- calibration of the fitted soil parameters by a controlled random search after Price.
#include "PriceAlgUnit.h"

#include "CalcCorr.h"
#include "CalcNdyn.h"
#include "EditAutoUnit.h"
#include "EngineLog.h"
#include "GlobalsUnit.h"
#include "IniFile.h"
#include "MyProcs.h"
#include "TrialPool.h"
#include "WholeFile.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace kavrrun {

namespace {

// Rows of the three humus-pool quantities in the parameter table.
constexpr int RowOOM = 38;
constexpr int RowYOM = 41;
constexpr int RowFOM = 44;

// When set, every TPriceAlg built afterward seeds its generator with this value, so a search
// repeats the same draws. When empty, the steady clock's count, cut to 32 bits, seeds it.
std::optional<std::uint32_t> fixedSeed;

} // namespace

void SetRandomSeed(std::uint32_t seed)
{
    fixedSeed = seed;
}

void ClearRandomSeed()
{
    fixedSeed.reset();
}

TPriceAlg::TPriceAlg(ModelState& state, TParamTable& table, EngineLog& log, const std::string& settingsPath)
    : state_(state), table_(table), log_(log)
{
    Random.seed(
        fixedSeed ? *fixedSeed
                  : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Without the settings file the constructor stops here. SettingsLoaded stays false and no
    // objective is set, so notReady() later refuses the calibration.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settingsPath, ec)) {
        log_.line(std::string(LogError) + settingsPath + " not found.");
        return;
    }
    IniFile ini;
    ini.load(settingsPath);
    log_.line(std::string(LogLoaded) + settingsPath);
    SettingsLoaded = true;
    // These are starting values before the settings are read. The population is sized for two
    // parameters until SetNParms counts the fitted rows.
    NParms = 2;
    NIterPSet = 6;
    Ftol = 0.01;
    resize(2);
    OnQTFunctionPV = [this](int aSet) { return CalcTargets(aSet); };

    const std::string section = "Price Options";
    const std::string targets = ini.readString(section, "Targets", "111110000");
    NTargets = 0;
    // Character t - 1 of Targets switches target t on, so a string shorter than PriceMaxTargets
    // leaves the rest off; with the default, the first five targets count. Scales start at 1 and
    // are set by Initialise.
    for (int t = 1; t <= PriceMaxTargets; ++t) {
        TargetOn[t] = static_cast<int>(targets.size()) >= t && targets[t - 1] == '1';
        if (TargetOn[t])
            ++NTargets;
        Weight[t] = ini.readFloat(section, "Weight" + std::to_string(t), 1.0);
        Scale[t] = 1.0;
    }
    QTType = ini.readInteger(section, "QTType", 0);
    AutoWeigh = ini.readBool(section, "AutoWeigh", false);
    KeepOM = ini.readBool(section, "KeepOM", true);
    NIterPSet = ini.readInteger(section, "NIterPSet", 6);
    // Ftol is read with a default of 0.001, replacing the 0.01 set above. It is the relative
    // spread of the objective at which Iterate stops.
    Ftol = ini.readFloat(section, "Ftol", 0.001);
}

void TPriceAlg::resize(int nParms)
{
    // The arrays are 1-based. Row 0 of Points holds no member, and slot 0 of each Values row takes
    // the trial. Example: 3 fitted parameters give PopSize 30 and 31 rows of 4 values. Resizing
    // discards the population.
    PopSize = 10 * nParms;
    Points.assign(PopSize + 1, std::vector<double>(nParms + 1, 0.0));
    Centroid.assign(nParms + 1, 0.0);
    ParamSum.assign(nParms + 1, 0.0);
    for (auto& v : Values)
        v.assign(PopSize + 1, 0.0);
}

void TPriceAlg::SetNParms(int /*value*/)
{
    if (OnSetNParms)
        OnSetNParms();
    // ParamIndex[0] is a placeholder, so fitted parameter i maps to table row ParamIndex[i]. Rows
    // are taken in ascending order, which puts the humus pools in the order old, young, fresh.
    ParamIndex.assign(1, 0);
    for (int j = 1; j <= ParamCount; ++j)
        if (table_.Rows[j].Fit == 1)
            ParamIndex.push_back(j);
    const int n = static_cast<int>(ParamIndex.size()) - 1;
    // The argument plays no part: the count comes from the Fit flags. The arrays are rebuilt only
    // when the count or the population size no longer match.
    if (n != NParms || static_cast<int>(Points.size()) != 10 * n + 1) {
        resize(n);
        NParms = n;
    }
}

void TPriceAlg::SetNIterPSet(int value)
{
    if (value != NIterPSet)
        NIterPSet = value;
}

void TPriceAlg::SetFtol(double value)
{
    if (value != Ftol)
        Ftol = value;
}

TParamRow& TPriceAlg::fittedRow(int i) const
{
    return table_.Rows[ParamIndex[i]];
}

std::vector<float> TPriceAlg::FittedValues() const
{
    std::vector<float> values;
    values.reserve(NParms);
    for (int i = 1; i <= NParms; ++i)
        values.push_back(*fittedRow(i).Variable);
    return values;
}

void TPriceAlg::SetFittedValues(const std::vector<float>& values)
{
    // values is 0-based while i is 1-based. Extra values are ignored, and missing ones leave their
    // variables as they are.
    for (int i = 1; i <= NParms && i <= static_cast<int>(values.size()); ++i)
        *fittedRow(i).Variable = values[i - 1];
}

// Runs the model on the variables as they stand and writes the targets into slot 0. A math error
// or a non-finite objective gives infinity, so a set the model fails on never compares lower than
// another.
double TPriceAlg::Evaluate()
{
    try {
        ModelRun();
        const double q = OnQTFunctionPV(0);
        return std::isfinite(q) ? q : std::numeric_limits<double>::infinity();
    } catch (const EMathError&) {
        return std::numeric_limits<double>::infinity();
    }
}

int TPriceAlg::BestMember() const
{
    // The lowest objective wins, and ties keep the lower member. With no population the result is
    // 0.
    int best = PopSize >= 1 ? 1 : 0;
    for (int m = 2; m <= PopSize; ++m)
        if (Values[0][m] < Values[0][best])
            best = m;
    return best;
}

std::string TPriceAlg::notReady() const
{
    // The checks run in a fixed order and the first reason found is returned; an empty string
    // means the search can run.
    if (!SettingsLoaded || !OnQTFunctionPV)
        return "no objective: the settings file is missing";
    if (NParms < 1)
        return "no parameter is marked to be fitted";
    if (NTargets < 1)
        return "no target is enabled in the settings";
    if (!ModelRun)
        return "no model to run";
    return {};
}

double TPriceAlg::random01()
{
    // 32 random bits scaled into [0, 1).
    return static_cast<double>(Random()) / 4294967296.0;
}

int TPriceAlg::randomMember()
{
    // random01 is below 1, so the member lies in 1..PopSize. Example: PopSize 20 and a draw of
    // 0.999 give 1 + 19 = 20.
    return 1 + static_cast<int>(random01() * PopSize);
}

void TPriceAlg::SetParamRange(int i)
{
    // Sets Lo and Hi for fitted parameter i. A row other than the three humus pools keeps its
    // working limits. A pool's range depends on the current quantities in application slots 1 to 3
    // and on which pools are fitted.
    const int j = ParamIndex[i];
    if (j != RowOOM && j != RowYOM && j != RowFOM) {
        Lo = table_.Rows[j].WorkMin;
        Hi = table_.Rows[j].WorkMax;
        return;
    }
    const double o = state_.Applications[1].QUANT;
    const double y = state_.Applications[2].QUANT;
    const double f = state_.Applications[3].QUANT;
    const bool fitO = table_.Rows[RowOOM].Fit == 1;
    const bool fitY = table_.Rows[RowYOM].Fit == 1;
    const bool fitF = table_.Rows[RowFOM].Fit == 1;
    const double minO = table_.Rows[RowOOM].WorkMin, maxO = table_.Rows[RowOOM].WorkMax;
    const double minY = table_.Rows[RowYOM].WorkMin, maxY = table_.Rows[RowYOM].WorkMax;
    const double minF = table_.Rows[RowFOM].WorkMin, maxF = table_.Rows[RowFOM].WorkMax;

    // The fitted pools share a total that stays as it was when the first was drawn.
    if (j == RowOOM) {
        // Because ParamIndex is ascending, the first fitted pool fixes PoolTotal and the later
        // ones are bounded by what is left. Example: o 1000, y 500 and f 300, all fitted with
        // limits 0..2000, give a total of 1800 and an old range of 0..1800. If old is drawn as
        // 1200, young gets 0..600, and fresh is then exactly 600 minus young.
        if (fitY && fitF) {
            PoolTotal = o + y + f;
            Lo = std::max(minO, PoolTotal - maxY - maxF);
            Hi = std::min(maxO, PoolTotal - minY - minF);
        } else if (fitY) {
            PoolTotal = o + y;
            Lo = std::max(minO, PoolTotal - maxY);
            Hi = std::min(maxO, PoolTotal - minY);
        } else if (fitF) {
            PoolTotal = o + f;
            Lo = std::max(minO, PoolTotal - maxF);
            Hi = std::min(maxO, PoolTotal - minF);
        } else {
            Lo = o;
            Hi = o;
        }
    } else if (j == RowYOM) {
        if (fitO && fitF) {
            Lo = std::max(minY, PoolTotal - o - maxF);
            Hi = std::min(maxY, PoolTotal - o - minF);
        } else if (fitO) {
            // With only the old pool fitted besides, both bounds come to PoolTotal - o, so the
            // young pool takes the remainder unless its own limits cut it.
            Lo = std::max(minY, PoolTotal - o);
            Hi = std::min(maxY, PoolTotal - o);
        } else if (fitF) {
            PoolTotal = y + f;
            Lo = std::max(minY, PoolTotal - maxF);
            Hi = std::min(maxY, PoolTotal - minF);
        } else {
            Lo = y;
            Hi = y;
        }
    } else {
        if (fitO && fitY) {
            Lo = std::max(minF, PoolTotal - o - y);
            Hi = std::min(maxF, PoolTotal - o - y);
        } else if (fitO) {
            Lo = std::max(minF, PoolTotal - o);
            Hi = std::min(maxF, PoolTotal - o);
        } else if (fitY) {
            // The young pool was drawn first and fixed the total; the fresh pool takes the rest.
            Lo = std::max(minF, PoolTotal - y);
            Hi = std::min(maxF, PoolTotal - y);
        } else {
            Lo = f;
            Hi = f;
        }
    }
}

void TPriceAlg::storeMember(int p)
{
    // Copies the variables, as the model ran them, into member p.
    for (int i = 1; i <= NParms; ++i)
        Points[p][i] = *fittedRow(i).Variable;
}

void TPriceAlg::runModel(const std::vector<float>& values)
{
    // Without a pool, the values are already in the variables and the model runs here. With a
    // pool, Result receives the values and a closure that sets them and runs RunTrial; the targets
    // it returns are kept for targetsInto.
    if (!Trials) {
        ModelRun();
        return;
    }
    const TTrialResult result = Trials->Result(values, [&] {
        SetFittedValues(values);
        return RunTrial(state_);
    });
    // A failure other than a math error is rethrown unchanged, and Initialise and Iterate do not
    // catch it. A math error becomes EMathError, so the callers count the trial as failed.
    if (result.outcome == TTrialResult::Outcome::Failed)
        std::rethrow_exception(result.error);
    if (result.outcome == TTrialResult::Outcome::MathError)
        throw EMathError("the model failed on a trial");
    trialTargets_ = result.targets;
}

double TPriceAlg::targetsInto(int s)
{
    // Slot s receives the targets and the objective, taken either from the pool's stored targets
    // or from the model state the last run left.
    return Trials ? TakeTargets(s, trialTargets_) : OnQTFunctionPV(s);
}

void TPriceAlg::drawPicks(std::vector<char>& chosen, std::vector<int>& picks)
{
    // Picks NParms distinct members. Since PopSize is 10 x NParms, the redraw loop has free
    // members left to find.
    std::fill(chosen.begin(), chosen.end(), 0);
    picks.clear();
    for (int n = 0; n < NParms; ++n) {
        int r = randomMember();
        while (chosen[r])
            r = randomMember();
        chosen[r] = 1;
        picks.push_back(r);
    }
}

void TPriceAlg::centroidOf(const std::vector<int>& picks, std::vector<double>& centroid) const
{
    for (int i = 1; i <= NParms; ++i) {
        double sum = 0.0;
        for (int m : picks)
            sum += Points[m][i];
        // picks holds NParms members, so this is their mean.
        centroid[i] = sum / NParms;
    }
}

int TPriceAlg::drawReflected(const std::vector<char>& chosen)
{
    // The member to be reflected is one that is not among the picks.
    int j = randomMember();
    while (chosen[j])
        j = randomMember();
    return j;
}

void TPriceAlg::setTrial(const std::vector<double>& centroid, int j)
{
    for (int i = 1; i <= NParms; ++i) {
        TParamRow& row = fittedRow(i);
        // The trial is the member reflected through the centroid. Example: centroid 5 and member 8
        // give 2 x 5 - 8 = 2.
        double value = 2.0 * centroid[i] - Points[j][i];
        // With KeepOM, the value is clamped in double to the range from SetParamRange; for a pool,
        // that range reflects the pools already set in this trial. Otherwise the value is cast to
        // float first and then clamped to its working limits.
        if (KeepOM) {
            SetParamRange(i);
            value = std::min(std::max(value, Lo), Hi);
            *row.Variable = static_cast<float>(value);
        } else {
            *row.Variable = static_cast<float>(value);
            *row.Variable = std::min(std::max(*row.Variable, row.WorkMin), row.WorkMax);
        }
    }
}

std::vector<std::vector<float>> TPriceAlg::foreseeTrials(int count)
{
    // Draws the next count trials as Iterate would. It then restores the generator, the variables,
    // PoolTotal, Lo and Hi, so the real search draws exactly the same numbers afterward.
    const std::mt19937 random = Random;
    const std::vector<float> values = FittedValues();
    const double poolTotal = PoolTotal, lo = Lo, hi = Hi;
    std::vector<char> chosen(PopSize + 1, 0);
    std::vector<int> picks;
    std::vector<double> centroid(NParms + 1, 0.0);
    std::vector<std::vector<float>> trials;
    for (int n = 0; n < count; ++n) {
        drawPicks(chosen, picks);
        centroidOf(picks, centroid);
        setTrial(centroid, drawReflected(chosen));
        trials.push_back(FittedValues());
    }
    Random = random;
    SetFittedValues(values);
    PoolTotal = poolTotal;
    Lo = lo;
    Hi = hi;
    return trials;
}

void TPriceAlg::Initialise()
{
    if (const std::string why = notReady(); !why.empty())
        throw std::runtime_error("Calibration not possible: " + why);
    Evaluations = 0;
    IterCount = 0;
    IterErrors = 0;
    if (OnProgress)
        OnProgress();

    // p is the next member to fill. A failed trial does not advance it, so the population ends
    // with PopSize members the model ran on.
    int p = 1;
    int failuresInARow = 0;
    while (p <= PopSize) {
        // The values of the members still to fill are drawn in turn, each from the ranges the one before
        // left; with a pool they are all drawn ahead and run side by side, then taken in order.
        const int round = Trials ? PopSize - p + 1 : 1;
        std::vector<std::vector<float>> drawn;
        // Each draw starts from the variables the previous draw left, so SetParamRange takes the
        // pool quantities from that draw.
        for (int a = 0; a < round; ++a) {
            for (int i = 1; i <= NParms; ++i) {
                TParamRow& row = fittedRow(i);
                const double r = random01();
                if (KeepOM) {
                    SetParamRange(i);
                    *row.Variable = static_cast<float>(Lo + r * (Hi - Lo));
                } else {
                    *row.Variable = static_cast<float>(row.WorkMin + r * (row.WorkMax - row.WorkMin));
                }
            }
            drawn.push_back(FittedValues());
        }
        // The pool is told of every value set of the round before any of them is run.
        if (Trials)
            Trials->Foresee(drawn);
        for (const std::vector<float>& values : drawn) {
            try {
                runModel(values);
                const double q = targetsInto(p);
                if (!std::isfinite(q))
                    throw EMathError("objective is not a number");
                // With a pool, the member is taken from values itself, since the variables are not
                // set from them here.
                if (Trials) {
                    for (int i = 1; i <= NParms; ++i)
                        Points[p][i] = values[size_t(i - 1)];
                } else {
                    storeMember(p);
                }
                ++p;
                failuresInARow = 0;
            } catch (const EMathError&) {
                ++gErr;
                // PriceMaxDrawFailures failures in a row end the calibration; a success resets the
                // count.
                if (++failuresInARow >= PriceMaxDrawFailures) {
                    log_.line("Initialise gErr :" + std::to_string(gErr));
                    throw std::runtime_error(
                        "Calibration stopped: the model failed for " + std::to_string(failuresInARow) +
                        " parameter sets in a row while filling member " + std::to_string(p));
                }
            }
            // Evaluations also counts the failed runs.
            ++Evaluations;
            if (OnProgress)
                OnProgress();
        }
        // The fitted variables hold the values drawn last, from which the next are drawn.
        if (Trials)
            SetFittedValues(drawn.back());
    }
    log_.line("Initialise gErr :" + std::to_string(gErr));

    // Each scale brings a target to about 1, using its mean over the population. A mean of 4 gives
    // 0.25; a mean below 0.01 gives 100 and one above 100 gives 0.01. The scales act only with
    // AutoWeigh.
    for (int t = 1; t <= PriceMaxTargets; ++t) {
        TargetStats(t);
        if (MeanVal[t] < 0.01)
            Scale[t] = 100.0;
        else if (MeanVal[t] > 100.0)
            Scale[t] = 0.01;
        else
            Scale[t] = 1.0 / MeanVal[t];
    }
    // The objectives are recomputed because the members were scored while every scale was still 1.
    // TargetStats(0) then gives the worst member and the spread that Iterate starts from.
    for (int m = 1; m <= PopSize; ++m)
        CalcObjective(m);
    TargetStats(0);
    ParamStats();
    if (OnProgress)
        OnProgress();
}

void TPriceAlg::Iterate()
{
    if (const std::string why = notReady(); !why.empty())
        throw std::runtime_error("Calibration not possible: " + why);
    // k chooses the values a trial competes on. With QTType 2 it is the first enabled target from
    // k onward; otherwise it is 0, the overall objective.
    int k = 1;
    Evaluations = 0;
    IterErrors = 0;
    if (OnProgress)
        OnProgress();

    std::vector<char> chosen(PopSize + 1, 0);
    std::vector<int> picks;
    picks.reserve(NParms);
    int abandonedInARow = 0;
    // The number of completed evaluations allowed. Example: NIterPSet 6 and PopSize 20 give 120.
    const int budget = NIterPSet * PopSize;
    // Trials foreseen beyond the one asked for: one for each helper.
    const int lookAhead = Trials ? Trials->Helpers() : 0;

    for (;;) {
        int iterationErrors = 0;
        drawPicks(chosen, picks);
        centroidOf(picks, Centroid);

        bool completed = false;
        // A failed trial is retried with another reflected member and the same centroid, at most
        // PriceMaxIterErrors times.
        while (!completed && iterationErrors < PriceMaxIterErrors) {
            setTrial(Centroid, drawReflected(chosen));
            const std::vector<float> values = FittedValues();
            if (Trials) {
                // This trial and those that would follow it, for the helpers to run meanwhile.
                std::vector<std::vector<float>> next = foreseeTrials(lookAhead);
                next.insert(next.begin(), values);
                Trials->Foresee(next);
            }
            try {
                runModel(values);
                if (QTType == 2 && NTargets > 0) {
                    while (!TargetOn[k])
                        k = k % PriceMaxTargets + 1;
                } else {
                    k = 0;
                }
                const double q = targetsInto(0);
                if (!std::isfinite(q))
                    throw EMathError("objective is not a number");
                // The trial replaces the worst member only when it beats that member's value under
                // k. Its targets are then copied into the member's slot, and the statistics are
                // refreshed so the next worst member is known.
                if (Values[k][0] < MaxVal[k]) {
                    const int worst = MaxIdx[k];
                    storeMember(worst);
                    targetsInto(worst);
                    TargetStats(0);
                    if (QTType == 2)
                        for (int t = 1; t <= PriceMaxTargets; ++t)
                            TargetStats(t);
                }
                completed = true;
            } catch (const EMathError&) {
                ++iterationErrors;
                ++IterErrors;
            }
        }

        if (completed) {
            abandonedInARow = 0;
            ++Evaluations;
            ++IterCount;
            if (OnProgress)
                OnProgress();
        } else if (++abandonedInARow >= PriceMaxAbandonedInARow) {
            throw std::runtime_error("Calibration stopped: " + std::to_string(abandonedInARow) +
                                     " iterations in a row abandoned after " +
                                     std::to_string(PriceMaxIterErrors) + " model errors each");
        }

        if (Evaluations >= budget)
            break;
        // This is the relative spread of the population's objective. Example: best 0.9 and worst
        // 1.1 give 2 x 0.2 / 2.0 = 0.2. The 1e-8 keeps the division finite when both are 0.
        const double spread =
            2.0 * std::fabs(MaxVal[0] - MinVal[0]) / (std::fabs(MaxVal[0] + MinVal[0]) + 1e-8);
        if (spread < Ftol)
            break;
    }

    for (int t = 0; t <= PriceMaxTargets; ++t)
        TargetStats(t);
    ParamStats();
    if (OnProgress)
        OnProgress();
}

double TPriceAlg::CalcTargets(int s)
{
    // Reads the targets from the model state's current run.
    return TakeTargets(s, CalibrationTargets(state_));
}

double TPriceAlg::TakeTargets(int s, const std::array<double, PriceMaxTargets + 1>& targets)
{
    // All targets are stored before any is checked, so slot s holds the failed set's targets when
    // EMathError is thrown.
    for (int t = 1; t <= PriceMaxTargets; ++t)
        Values[t][s] = targets[t];
    for (int t = 1; t <= PriceMaxTargets; ++t)
        if (!std::isfinite(Values[t][s]))
            throw EMathError("calibration target " + std::to_string(t) + " is not a number");
    CalcObjective(s);
    return Values[0][s];
}

void TPriceAlg::CalcObjective(int s)
{
    // Disabled targets are skipped. QTType 1 takes the largest weighted term, starting from 0, and
    // any other type sums the terms. Example: terms 2 and 3 give 3 under QTType 1 and 5 otherwise.
    double q = 0.0;
    for (int t = 1; t <= PriceMaxTargets; ++t) {
        if (!TargetOn[t])
            continue;
        double term = Values[t][s] * Weight[t];
        if (AutoWeigh)
            term *= Scale[t];
        if (QTType == 1)
            q = std::max(q, term);
        else
            q += term;
    }
    Values[0][s] = q;
}

void TPriceAlg::TargetStats(int t)
{
    if (PopSize < 1) {
        MinVal[t] = MaxVal[t] = MeanVal[t] = 0.0;
        MaxIdx[t] = 0;
        return;
    }
    // Slot 0, the trial, is left out. MaxIdx keeps the first member with the largest value.
    const std::vector<double>& v = Values[t];
    MinVal[t] = v[1];
    MaxVal[t] = v[1];
    MaxIdx[t] = 1;
    double sum = 0.0;
    for (int m = 1; m <= PopSize; ++m) {
        if (v[m] < MinVal[t])
            MinVal[t] = v[m];
        if (v[m] > MaxVal[t]) {
            MaxVal[t] = v[m];
            MaxIdx[t] = m;
        }
        sum += v[m];
    }
    MeanVal[t] = sum / PopSize;
}

void TPriceAlg::ParamStats()
{
    // These sums feed CopyAvg and must be refreshed after the population changes.
    for (int i = 1; i <= NParms; ++i) {
        double sum = 0.0;
        for (int m = 1; m <= PopSize; ++m)
            sum += Points[m][i];
        ParamSum[i] = sum;
    }
}

void CopyAvg(const TPriceAlg& alg)
{
    if (alg.PopSize < 1)
        return;
    // Writes each fitted parameter's mean over the population into its variable. Example: members
    // 2, 4 and 9 give 5.
    for (int i = 1; i <= alg.NParms; ++i)
        *alg.fittedRow(i).Variable = static_cast<float>(alg.ParamSum[i] / alg.PopSize);
}

char LocaleDecimalSeparator()
{
    // The numeric category the environment names (LC_ALL, else LC_NUMERIC, else LANG), set in the C
    // library only to read its separator and put back at once, so that nothing else of the engine
    // formats by it. A program linked statically finds a locale's data only through setlocale.
    static const char sep = [] {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        const std::string previous = current ? current : "C";
        char separator = '.';
        // An empty locale name takes the locale from the environment. If that locale cannot be
        // set, the separator stays '.'.
        if (std::setlocale(LC_NUMERIC, "")) {
            const std::lconv* conventions = std::localeconv();
            if (conventions && conventions->decimal_point && conventions->decimal_point[0] != '\0')
                separator = conventions->decimal_point[0];
        }
        std::setlocale(LC_NUMERIC, previous.c_str());
        return separator;
    }();
    return sep;
}

namespace {

// A value in hundredths, the half rounded away from zero, as the calibration file gives it.
long long hundredthsOf(double value)
{
    return std::llround(value * 100.0);
}

// An objective in the log: four decimals, or "none" when the model failed on the values.
std::string formatObjective(double q)
{
    if (!std::isfinite(q))
        return "none";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", q);
    return buf;
}

} // namespace

std::string FormatAvgValue(double value, char decimalSeparator)
{
    // The output is two blanks, the sign, the whole part, the separator and two digits. Example:
    // -2.346 gives -235 hundredths and "  -2.35", or "  -2,35" with a comma. Negating in unsigned
    // also covers the most negative value.
    const long long hundredths = hundredthsOf(value);
    const unsigned long long a = hundredths < 0 ? -static_cast<unsigned long long>(hundredths)
                                                : static_cast<unsigned long long>(hundredths);
    char buf[48];
    std::snprintf(buf, sizeof buf, "  %s%llu%c%02llu", hundredths < 0 ? "-" : "", a / 100, decimalSeparator,
                  a % 100);
    return buf;
}

std::vector<float> AsWritten(std::vector<float> values)
{
    // Rounds each value to hundredths, so it is judged as the calibration file will give it back.
    for (float& v : values)
        v = static_cast<float>(static_cast<double>(hundredthsOf(v)) / 100.0);
    return values;
}

void WriteAvg(const TPriceAlg& alg, EngineLog& log)
{
    const char sep = LocaleDecimalSeparator();
    std::string line;
    // Logs the current variables in fitted order; after CopyAvg, these are the averages.
    for (int i = 1; i <= alg.NParms; ++i)
        line += FormatAvgValue(*alg.fittedRow(i).Variable, sep);
    log.line(line);
}

void SaveCalibrationFile(const TPriceAlg& alg, const std::string& path, char decimalSeparator)
{
    std::string text = "Kavrel 500 Cal1 File\r\n"
                       "\r\n"
                       "[Calibration result]\r\n"
                       "   MWU    CNM   ADM    NFx0    DNF Text1  NLF1  NLF2   oAge   yAge   fAge\r\n";
    // The values go on one line in fitted order, formatted as in the log.
    for (int i = 1; i <= alg.NParms; ++i)
        text += FormatAvgValue(*alg.fittedRow(i).Variable, decimalSeparator);
    text += "\r\n";

    // Written beside the file and renamed over it, so an old file of an earlier run
    // is either replaced or the failure is reported.
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path temp = target;
    temp += ".tmp";
    switch (WriteWholeFile(temp.string(), text)) {
    case WriteOutcome::NotCreated:
        throw std::runtime_error("cannot create " + temp.string());
    case WriteOutcome::NotWritten: {
        std::error_code ignored;
        // A temporary file written only in part is removed before the error is raised.
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot write " + temp.string());
    }
    case WriteOutcome::Written:
        break;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot replace " + path + ": " + ec.message());
    }
}

CalibrationChoice ChooseCalibrationResult(double startObjective, double averagesObjective,
                                          double bestObjective)
{
    // A value the model could not be run on (infinite, or not a number) never wins.
    auto judged = [](double objective) {
        // NaN counts as infinity, and infinity stays as it is. The better candidate must beat the
        // start strictly, and on a tie between the two candidates the averages win. Example: start
        // 2.0, averages 1.5 and best 1.2 choose the best member; a start of 1.0 chooses nothing.
        return std::isnan(objective) ? std::numeric_limits<double>::infinity() : objective;
    };
    const bool bestWins = judged(bestObjective) < judged(averagesObjective);
    const double better = bestWins ? judged(bestObjective) : judged(averagesObjective);
    if (!(better < judged(startObjective)))
        return CalibrationChoice::Nothing;
    return bestWins ? CalibrationChoice::BestMember : CalibrationChoice::Averages;
}

RunOutcome RunCalibration(ModelState& state, TParamTable& table, RunState& run)
{
    namespace fs = std::filesystem;
    EngineLog& log = run.Log;

    // A calibration file of an earlier run must never be read as the result of this one.
    std::error_code ec;
    fs::remove(run.CalPath, ec);
    // When the old file survives removal, it is truncated to empty and the run fails.
    if (fs::exists(run.CalPath, ec)) {
        if (std::FILE* emptied = std::fopen(run.CalPath.c_str(), "wb"))
            std::fclose(emptied);
        log.line(std::string(LogError) + "Saving results " + run.CalPath +
                 "; Message: an older calibration file cannot be deleted");
        return RunOutcome::Failed;
    }

    // Uses the path of the engine's settings file, or kavrrun.ini in the program folder when that
    // path is empty.
    const std::string settingsPath =
        run.EngineSettings.path().empty() ? run.ProgramDir + "kavrrun.ini" : run.EngineSettings.path();
    TPriceAlg alg(state, table, log, settingsPath);
    // Counting the fitted rows fills ParamIndex and resizes the population before anything is
    // drawn.
    alg.SetNParms(alg.NParms);
    alg.ModelRun = [&state] {
        CalcKavrel(state);
        CalcCorrelation(state);
    };
    // Checked here, before any run, so a missing setting ends with an exception rather than a
    // half-done search.
    if (const std::string why = alg.notReady(); !why.empty())
        throw std::runtime_error("Calibration not possible: " + why);

    auto step = [&log](const char* name, auto&& work) {
        log.line(std::string("Start ") + name);
        work();
        log.line(std::string("Eind ") + name);
    };
    // The scenario's own values, to judge the result against.
    const std::vector<float> start = alg.FittedValues();
    {
        // The search's model runs on more cores, where each run depends only on its own values.
        std::unique_ptr<TTrialPool> pool;
        // ParamIndex without its placeholder: the table rows of the fitted parameters.
        const std::vector<int> fittedRows(alg.ParamIndex.begin() + 1, alg.ParamIndex.end());
        // A pool is used only when there are helpers and the fitted rows allow trials to run
        // apart; otherwise every run is made in this thread.
        if (const int helpers = CalibrationHelpers(); helpers > 0 && TrialsMayRunApart(table, fittedRows)) {
            pool = std::make_unique<TTrialPool>(state, fittedRows, helpers);
            alg.Trials = pool.get();
        }
        step("PriceAlg.Initialise", [&] { alg.Initialise(); });
        step("PriceAlg.Iterate", [&] { alg.Iterate(); });
        // Unhooked before the pool is destroyed at the end of the block, so nothing below refers
        // to it.
        alg.Trials = nullptr;
    }
    log.line("Iterations: " + std::to_string(alg.IterCount));

    // Everything is judged after the search, with the weights and scales the members were
    // judged by, and as the calibration file would give the values back (in hundredths).
    alg.SetFittedValues(start);
    // The start values are judged after the search, so they use the final scales. The best member
    // is then judged on its rounded values.
    const double startObjective = alg.Evaluate();
    const int best = alg.BestMember();
    const std::vector<float> bestValues =
        AsWritten(std::vector<float>(alg.Points[best].begin() + 1, alg.Points[best].end()));
    alg.SetFittedValues(bestValues);
    const double bestObjective = alg.Evaluate();

    // From here on, the variables hold the averages, which are logged and then judged after
    // rounding to hundredths.
    step("copy avg", [&] { CopyAvg(alg); });
    step("write avg", [&] { WriteAvg(alg, log); });
    double averagesObjective = 0.0;
    step("CalcNdyn.CalcKavrel", [&] {
        alg.SetFittedValues(AsWritten(alg.FittedValues()));
        averagesObjective = alg.Evaluate();
    });

    const CalibrationChoice choice =
        ChooseCalibrationResult(startObjective, averagesObjective, bestObjective);
    if (choice == CalibrationChoice::BestMember) {
        alg.SetFittedValues(bestValues);
        alg.Evaluate(); // the model state then holds the run of the values written
    }
    const char* written = choice == CalibrationChoice::Averages     ? "the averages"
                          : choice == CalibrationChoice::BestMember ? "the best member"
                                                                    : "nothing";
    log.line("Objective: start " + formatObjective(startObjective) + ", averages " +
             formatObjective(averagesObjective) + ", best member " + formatObjective(bestObjective) +
             "; written: " + written);
    if (choice == CalibrationChoice::Nothing) {
        // Not a failure: the scenario's own values fit best and are kept.
        alg.SetFittedValues(start);
        log.line("Calibration kept the scenario's values, none fitted the measurements better; "
                 "no calibration file " +
                 run.CalPath);
        return RunOutcome::KeptValues;
    }

    try {
        SaveCalibrationFile(alg, run.CalPath, LocaleDecimalSeparator());
    } catch (const std::exception& e) {
        // A failed save leaves no calibration file behind, and the run is reported as failed.
        fs::remove(run.CalPath, ec);
        log.line(std::string(LogError) + "Saving results " + run.CalPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }
    log.line(std::string(LogCreated) + run.CalPath);
    return RunOutcome::Written;
}

} // namespace kavrrun
