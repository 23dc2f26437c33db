// TrialPool.h --- the calibration's model runs on more cores: helper threads, each running the model on
// its own copy of the model state, take the trials the search will probably ask for next.
#pragma once

#include "PriceAlgUnit.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kavrrun {

struct ModelState;

// What the model run of one set of the fitted values gave.
struct TTrialResult {
    enum class Outcome {
        Ran,       // the targets hold the run's goodness of fit (not necessarily numbers)
        MathError, // the model failed with a floating-point error
        Failed,    // another error, kept in error
    };
    Outcome outcome = Outcome::Ran;
    std::array<double, PriceMaxTargets + 1> targets{}; // 1..9
    std::exception_ptr error;
};

// The targets (1..9) of the model run last made on the state.
std::array<double, PriceMaxTargets + 1> CalibrationTargets(const ModelState& st);

// A model run of the state as it is (CalcKavrel, CalcCorrelation) and its targets.
TTrialResult RunTrial(ModelState& st);

// Whether trials may run on copies of the model state: not when a fitted parameter is one that a model
// run writes back into the state or reads to write something back (the groundwater set points and the
// layer thicknesses, the N contents of the humus pools), for then each run depends on the runs before.
bool TrialsMayRunApart(const TParamTable& table, const std::vector<int>& fittedRows);

// How many helper threads a calibration uses: one fewer than the processor's threads, or the number
// set by SetCalibrationHelpers.
int CalibrationHelpers();
// Sets the number of helpers of every calibration from now on; below 0, back to the processor's.
void SetCalibrationHelpers(int helpers);

class TTrialPool {
public:
    // helpers threads, each with a copy of `state` as it is now; fittedRows are the table rows of the
    // fitted parameters, in the order of the values of a trial.
    TTrialPool(const ModelState& state, const std::vector<int>& fittedRows, int helpers);
    ~TTrialPool();
    TTrialPool(const TTrialPool&) = delete;
    TTrialPool& operator=(const TTrialPool&) = delete;

    // The trials the search will probably ask for next, the most likely first: the helpers take them in
    // this order. What was foreseen before and not taken yet is dropped.
    void Foresee(const std::vector<std::vector<float>>& trials);

    // The result of the trial with these values: a helper's when one has run it or runs it now, else
    // that of runHere, run by the caller.
    TTrialResult Result(const std::vector<float>& values, const std::function<TTrialResult()>& runHere);

    int Helpers() const { return static_cast<int>(helpers_.size()); }

private:
    struct Job {
        std::vector<float> values;
        bool running = false;
        bool done = false;
        TTrialResult result;
    };
    struct Helper;

    void help(Helper& helper);
    std::vector<std::shared_ptr<Job>>::iterator find(const std::vector<float>& values);

    std::vector<std::unique_ptr<Helper>> helpers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_; // a job waits, or the pool stops
    std::condition_variable done_; // a job is done
    std::deque<std::shared_ptr<Job>> waiting_;
    std::vector<std::shared_ptr<Job>> jobs_; // every job not yet asked for: waiting, running or done
    bool stop_ = false;
};

} // namespace kavrrun
