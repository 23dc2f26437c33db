// ResultsBench.cpp --- speed of reading the results file of a ten-year rotation back after a run.
#include "model/clCropRotation.h"
#include "results/Core.h"
#include "results/clResult.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

// The results file the engine program writes for the ten-year rotation of the engine tests (520
// weekly rows), read with ReadResultsFile as after every run: six sections and the weekly series.
static void ReadTenYearResults(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("kavrel-results-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "core");
    const fs::path data = fs::path(KAVREL_TEST_DATA_DIR) / "engine";
    fs::copy_file(KAVREL_ENGINE_EXE, dir / "core" / "kavrrun", fs::copy_options::overwrite_existing);
    fs::copy_file(data / "tenyear.DAT", dir / "TENYEAR.DAT", fs::copy_options::overwrite_existing);
    fs::copy_file(data / "tenyear.env", dir / "TENYEAR.env", fs::copy_options::overwrite_existing);
    std::vector<std::string> args = {(dir / "core" / "kavrrun").string(), "Iterations=2", "Calibration=0",
                                     (dir / "TENYEAR.DAT").string()};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);

    const std::string results = (dir / "TENYEAR.OUT").string();
    const clCropRotation rotation;
    if (!ReadResultsFile(results, 520, 2030, rotation))
        state.SkipWithError("no results file of 520 weeks");
    for (auto _ : state) {
        auto result = ReadResultsFile(results, 520, 2030, rotation);
        benchmark::DoNotOptimize(result->Nav()->MaxNmin());
    }
    fs::remove_all(dir);
}
BENCHMARK(ReadTenYearResults)->Unit(benchmark::kMicrosecond);
