// ResultsBench.cpp --- speed of reading the results file of a ten-year rotation back after a run.
#include "EngineFolder.h"
#include "model/clCropRotation.h"
#include "results/Core.h"
#include "results/clResult.h"

#include <benchmark/benchmark.h>
#include <string>

// The results file the engine program writes for the ten-year rotation of the engine tests (520
// weekly rows), read with ReadResultsFile as after every run: six sections and the weekly series.
static void ReadTenYearResults(benchmark::State& state)
{
    const bench::EngineFolder folder;
    folder.runScenario();
    const std::string results = folder.results().string();
    const clCropRotation rotation;
    if (!ReadResultsFile(results, 520, 2030, rotation))
        state.SkipWithError("no results file of 520 weeks");
    for (auto _ : state) {
        auto result = ReadResultsFile(results, 520, 2030, rotation);
        benchmark::DoNotOptimize(result->Nav()->MaxNmin());
    }
}
BENCHMARK(ReadTenYearResults)->Unit(benchmark::kMicrosecond);
