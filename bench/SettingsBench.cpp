// SettingsBench.cpp --- reading the settings at start: every key of kavrel.ini through the ini layer.
#include "settings/Global.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace fs = std::filesystem;

static void LoadShippedSettings(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / "kavrel_bench_settings";
    fs::create_directories(dir);
    fs::copy_file(fs::path(KAVREL_SOURCE_DIR) / "data" / "kavrel.ini", dir / "kavrel.ini",
                  fs::copy_options::overwrite_existing);
    AppPath = dir.string();
    for (auto _ : state)
        LoadSettings();
    fs::remove_all(dir);
}
BENCHMARK(LoadShippedSettings);
