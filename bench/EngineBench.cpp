// EngineBench.cpp --- speed of one model run of a ten-year rotation and of a whole engine process on it.
#include "CalcNdyn.h"
#include "ModelFixture.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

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
    const fs::path dir = fs::temp_directory_path() / ("kavrel-bench-" + std::to_string(::getpid()));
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

    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start kavrrun");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    if (!fs::exists(dir / "TENYEAR.OUT"))
        state.SkipWithError("kavrrun wrote no results file");
    fs::remove_all(dir);
}
BENCHMARK(KavrrunScenarioProcess)->Unit(benchmark::kMillisecond);
