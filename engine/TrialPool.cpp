// TrialPool.cpp --- the calibration's model runs on more cores.
#include "TrialPool.h"

#include "CalcCorr.h"
#include "CalcNdyn.h"
#include "EditAutoUnit.h"
#include "GlobalsUnit.h"
#include "MyProcs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace kavrrun {

namespace {

std::atomic<int> helpersSet{-1};

// Compares the bytes, not the float values, so two trials with the same NaN bits count as the same
// trial, which == would never allow.
bool sameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    // Bit for bit: -0 and 0 are different trials.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

// Slot 0 stays 0 and slots 1 to 9 hold the targets. Targets 1 to 4 divide an error by a measured
// mean, so a zero mean gives an infinity or NaN, which is kept for the caller to check.
std::array<double, PriceMaxTargets + 1> CalibrationTargets(const ModelState& st)
{
    std::array<double, PriceMaxTargets + 1> v{};
    const TFitStats& top = st.Fit[1];
    const TFitStats& sub = st.Fit[2];
    v[1] = top.MAE / top.MeanMeas;
    v[2] = sub.MAE / sub.MeanMeas;
    v[3] = top.OMMAE / top.OMMeanMeas;
    v[4] = sub.OMMAE / sub.OMMeanMeas;
    // The last summary covers the whole run.
    double shortage = 0.0;
    // SummaryCount indexes Summaries directly, so a count of 0 or one past the end leaves the
    // shortage at 0. Example: a demand of 100 and an uptake of 80 give (100 - 80) / 100 = 0.2.
    if (st.SummaryCount > 0 && st.SummaryCount < static_cast<int>(st.Summaries.size())) {
        const TPeriodSummary& total = st.Summaries[st.SummaryCount];
        if (total.NDemand > 0.0f)
            shortage = (static_cast<double>(total.NDemand) - total.NUptake) / total.NDemand;
    }
    // An uptake above the demand is no shortage: a negative target would let a member with a
    // surplus score below every fit and never be replaced. A not-a-number stays, for the check after.
    if (shortage < 0.0)
        shortage = 0.0;
    v[5] = shortage;
    // Each of these is the number of N-min points not counted in Within20, for the top layer and
    // then the sub layer.
    v[6] = top.NminCount - top.Within20;
    v[7] = sub.NminCount - sub.Within20;
    // Only the strength of the correlation counts: 0.9 and -0.9 both give 0.1.
    v[8] = 1.0 - std::fabs(top.Correlation);
    v[9] = 1.0 - std::fabs(sub.Correlation);
    return v;
}

// EMathError gets its own outcome. Any other exception is stored in the result rather than let
// out, because an exception escaping a helper thread would end the program.
TTrialResult RunTrial(ModelState& st)
{
    TTrialResult result;
    try {
        CalcKavrel(st);
        CalcCorrelation(st);
    } catch (const EMathError&) {
        result.outcome = TTrialResult::Outcome::MathError;
        return result;
    } catch (...) {
        result.outcome = TTrialResult::Outcome::Failed;
        result.error = std::current_exception();
        return result;
    }
    result.targets = CalibrationTargets(st);
    return result;
}

bool TrialsMayRunApart(const TParamTable& table, const std::vector<int>& fittedRows)
{
    // CalcGroundwater moves the set points below the layers; AddApplication lowers a pool's mineral N
    // share to its N content.
    static const char* const writtenBack[] = {"GWTwk1", "GWT1", "GWTwk2", "GWT2", "THL1",
                                              "THL2",   "oNc",  "yNc",    "fNc"};
    // A single fitted row that matches any written-back name makes the trials depend on each
    // other.
    for (int row : fittedRows)
        for (const char* name : writtenBack)
            if (table.Rows[row].Name == name)
                return false;
    return true;
}

int CalibrationHelpers()
{
    const int set = helpersSet.load();
    if (set >= 0)
        return set;
    // Example: 8 hardware threads give 7 helpers. When the count is unknown (0) or 1, there are no
    // helpers.
    const unsigned threads = std::thread::hardware_concurrency();
    return threads > 1 ? static_cast<int>(threads) - 1 : 0;
}

void SetCalibrationHelpers(int helpers)
{
    helpersSet.store(helpers < 0 ? -1 : helpers);
}

// A helper's own model state, and its fitted variables in the order of a trial's values.
struct TTrialPool::Helper {
    ModelState state;
    std::vector<float*> variables;
};

// Each helper binds its own table to its own copy, so the stored variable pointers write into that
// helper's state only. The table itself is dropped once the pointers are taken.
TTrialPool::TTrialPool(const ModelState& state, const std::vector<int>& fittedRows, int helpers)
{
    for (int h = 0; h < helpers; ++h) {
        auto helper = std::make_unique<Helper>();
        CopyModelState(helper->state, state);
        TParamTable table;
        BindParameters(table, helper->state);
        for (int row : fittedRows)
            helper->variables.push_back(table.Rows[row].Variable);
        helpers_.push_back(std::move(helper));
    }
    // Threads start only after every copy is made, so no copy runs concurrently with a model run.
    for (auto& helper : helpers_)
        threads_.emplace_back([this, h = helper.get()] { help(*h); });
}

TTrialPool::~TTrialPool()
{
    {
        // stop_ is set under the mutex, so a helper between its predicate check and its wait
        // cannot miss the wake-up. Jobs still waiting are abandoned, and join lets a running trial
        // finish.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void TTrialPool::help(Helper& helper)
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (stop_)
            return;
        const std::shared_ptr<Job> job = waiting_.front();
        waiting_.pop_front();
        // running is set before the unlock, so Foresee keeps this job and Result waits for it
        // instead of running it again.
        job->running = true;
        lock.unlock();
        // The trial's values go into the helper's own state in fitted-row order. If the sizes
        // differ, only the shorter length is copied.
        for (size_t i = 0; i < helper.variables.size() && i < job->values.size(); ++i)
            *helper.variables[i] = job->values[i];
        TTrialResult result = RunTrial(helper.state);
        lock.lock();
        // The shared_ptr keeps the job alive even after Foresee or Result has taken it out of
        // jobs_.
        job->result = std::move(result);
        job->done = true;
        done_.notify_all();
    }
}

std::vector<std::shared_ptr<TTrialPool::Job>>::iterator TTrialPool::find(const std::vector<float>& values)
{
    return std::find_if(jobs_.begin(), jobs_.end(),
                        [&](const std::shared_ptr<Job>& job) { return sameValues(job->values, values); });
}

void TTrialPool::Foresee(const std::vector<std::vector<float>>& trials)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Jobs not started and results nobody will ask for any more go.
        waiting_.clear();
        // Waiting jobs always go. Running jobs stay, and finished jobs stay only if they are
        // foreseen again. A dropped job that is foreseen again is queued anew in the new order.
        std::erase_if(jobs_, [&](const std::shared_ptr<Job>& job) {
            if (!job->running)
                return true;
            return job->done && std::none_of(trials.begin(), trials.end(), [&](const std::vector<float>& t) {
                       return sameValues(job->values, t);
                   });
        });
        for (const std::vector<float>& values : trials) {
            // A trial that is already running, finished or listed twice gets no second job.
            if (find(values) != jobs_.end())
                continue;
            auto job = std::make_shared<Job>();
            job->values = values;
            jobs_.push_back(job);
            waiting_.push_back(job);
        }
    }
    work_.notify_all();
}

TTrialResult TTrialPool::Result(const std::vector<float>& values,
                                const std::function<TTrialResult()>& runHere)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto at = find(values);
    if (at == jobs_.end()) {
        lock.unlock();
        return runHere();
    }
    const std::shared_ptr<Job> job = *at;
    // The job leaves jobs_, so each result is handed out once. Asking again for the same values
    // runs them here.
    jobs_.erase(at);
    if (!job->running) {
        // Not started yet: the caller runs it rather than wait.
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), job));
        lock.unlock();
        return runHere();
    }
    done_.wait(lock, [&] { return job->done; });
    return job->result;
}

} // namespace kavrrun
