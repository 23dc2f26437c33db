// EngineBench.cpp --- speed of one model run of a ten-year rotation and of a whole engine process on it.
#include "CalcNdyn.h"
#include "EngineFolder.h"
#include "ModelFixture.h"

#include <benchmark/benchmark.h>
#include <filesystem>

// CalcKavrel on 520 weeks with 20 crops and green manures and 40 fertilizations.
static void CalcKavrelTenYears(benchmark::State& state)
{
    kavrrun::ModelState m;
    kavrrun::fixture::tenYearRotation(m);
    for (auto _ : state) {
        kavrrun::CalcKavrel(m);
        benchmark::DoNotOptimize(m.WeekState[520].AvailCum);
    }
}
BENCHMARK(CalcKavrelTenYears)->Unit(benchmark::kMicrosecond);

// The whole "kavrrun Iterations=2" process on the same rotation written as files:
// start, reading, model run, repeat run, balance, results file and log.
static void KavrrunScenarioProcess(benchmark::State& state)
{
    const bench::EngineFolder folder;
    for (auto _ : state) {
        if (!folder.runScenario()) {
            state.SkipWithError("cannot start kavrrun");
            break;
        }
    }
    if (!std::filesystem::exists(folder.results()))
        state.SkipWithError("kavrrun wrote no results file");
}
BENCHMARK(KavrrunScenarioProcess)->Unit(benchmark::kMillisecond);
