// EngineSpeedBench.cpp --- the engine program as a process, measured against another process started
// the same way in turn: A B A B ... Each side's median wall time, and the median of the ratios A / B of
// the pairs, which the load of a shared machine moves less than either time.
#include "EngineFolder.h"
#include "Kavrrun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One process started and waited for: its wall time in seconds and its exit status.
struct Timed {
    double seconds = 0.0;
    int status = -1;
};

Timed timed(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    const int status = bench::startAndWait(args);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), status};
}

// Pairs of processes, A then B, one pair per iteration; the time of an iteration is A's. okA and okB
// tell a good exit status of each side. An untimed pair first brings both programs into memory.
template <typename OkA, typename OkB>
void runPairs(benchmark::State& state, const std::vector<std::string>& a, const std::vector<std::string>& b,
              OkA okA, OkB okB)
{
    timed(a);
    timed(b);
    std::vector<double> timesA, timesB, ratios;
    for (auto _ : state) {
        const Timed x = timed(a);
        const Timed y = timed(b);
        if (!okA(x.status) || !okB(y.status)) {
            state.SkipWithError(("exit status " + std::to_string(x.status) + " of " + a[0] + ", " +
                                 std::to_string(y.status) + " of " + b[0])
                                    .c_str());
            return;
        }
        state.SetIterationTime(x.seconds);
        timesA.push_back(x.seconds);
        timesB.push_back(y.seconds);
        ratios.push_back(x.seconds / y.seconds);
    }
    state.counters["A_ms"] = median(timesA) * 1000.0;
    state.counters["B_ms"] = median(timesB) * 1000.0;
    state.counters["A/B"] = median(ratios);
}

bool written(int status)
{
    return status == kavrrun::ExitWritten;
}

// A calibration either writes its file or keeps the values; both are a whole calibration.
bool calibrated(int status)
{
    return status == kavrrun::ExitWritten || status == kavrrun::ExitKeptValues;
}

} // namespace

// A: "kavrrun Iterations=2 Calibration=0" on the ten-year rotation (start, reading, model run, repeat
// run, balance, results file, log). B: /bin/true with the same arguments: the cost of any process.
static void KavrrunScenarioAgainstTrue(benchmark::State& state)
{
    const bench::EngineFolder folder("scenario");
    std::vector<std::string> trueRun = folder.scenarioRun();
    trueRun[0] = "/bin/true";
    runPairs(state, folder.scenarioRun(), trueRun, written, [](int status) { return status == 0; });
}
BENCHMARK(KavrrunScenarioAgainstTrue)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// A: the calibration of the twin field as the program starts it ("Iterations=1 Calibration=1", the
// shipped settings and parameter file), with the engine as built. B: the same with the reference engine
// named by the environment variable KAVREL_REFERENCE_ENGINE (bench/README.md says how to build it); without
// it the pair is skipped. Each draws from the clock; while no trial of the search fails, the number of
// model runs, and so the time, does not depend on the seed.
static void CalibrationAgainstReference(benchmark::State& state)
{
    const char* reference = std::getenv("KAVREL_REFERENCE_ENGINE");
    if (reference == nullptr || *reference == '\0') {
        state.SkipWithError("skipped: set KAVREL_REFERENCE_ENGINE to the path of the reference kavrrun");
        return;
    }
    if (!std::filesystem::is_regular_file(reference)) {
        state.SkipWithError((std::string("skipped: no reference engine at ") + reference).c_str());
        return;
    }
    const bench::EngineFolder ours("calibration");
    const bench::EngineFolder theirs("calibration-reference", reference);
    runPairs(state, ours.calibration(), theirs.calibration(), calibrated, calibrated);
}
BENCHMARK(CalibrationAgainstReference)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
