// ListsBench.cpp --- reading the shipped reference lists at start, and the crop lookup the windows repeat.
#include "settings/Global.h"
#include "settings/Lists.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace fs = std::filesystem;

static void LoadShippedLists(benchmark::State& state)
{
    DataDir = (fs::path(KAVREL_PROGRAM_DIR) / "lijsten").string() + "/";
    ActiveLanguage = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLists());
}
BENCHMARK(LoadShippedLists);

// The last crop of the list: every lookup walks the whole table.
static void LookUpLastCrop(benchmark::State& state)
{
    DataDir = (fs::path(KAVREL_PROGRAM_DIR) / "lijsten").string() + "/";
    ActiveLanguage = 0;
    LoadLists();
    const auto id = static_cast<std::int16_t>(CropTable[CropTable.upperBound()].cropId);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCrop(id));
}
BENCHMARK(LookUpLastCrop);
