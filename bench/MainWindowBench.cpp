// MainWindowBench.cpp --- speed of starting the program's main window: the settings, the lists, the
// picture library, the steps and their anchoring; with the example scenario on the command line; and
// one refresh of the steps after the scenario changed.
#include "BenchApplication.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "shell/FrmMain.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const std::string example = std::string(KAVREL_PROGRAM_DIR) + "/scenarios/Voorbeeld scenario.xsc";

// A program folder of its own: settings on the shipped lists, and the shipped picture library.
class ProgramFolder {
public:
    ProgramFolder()
    {
        ensureApplication();
        fs::create_directories(dir_);
        std::ofstream((dir_ / "kavrel.ini").string(), std::ios::binary)
            << "[Dirs]\nDataDir=" << KAVREL_PROGRAM_DIR << "/lijsten/\n"
            << "[languages]\nactive=0\n[countries]\nactive=NL\n[Colors]\nshowStartupfrm=false\n";
        fs::copy_file(fs::path(KAVREL_PROGRAM_DIR) / "kavrdata.rcc", dir_ / "kavrdata.rcc",
                      fs::copy_options::overwrite_existing);
        AppPath = dir_.string();
    }
    ~ProgramFolder() { fs::remove_all(dir_); }

private:
    fs::path dir_ = fs::temp_directory_path() / "kavrel_bench_main_window";
    platform::ScriptedServices services_;
};

void StartWithoutAFile(benchmark::State& state)
{
    ProgramFolder folder;
    for (auto _ : state) {
        FrmMain main;
        benchmark::DoNotOptimize(main.listsLoaded());
    }
}
BENCHMARK(StartWithoutAFile)->Unit(benchmark::kMillisecond);

void StartWithTheExample(benchmark::State& state)
{
    ProgramFolder folder;
    for (auto _ : state) {
        FrmMain main(QString::fromStdString(example));
        benchmark::DoNotOptimize(CurrentRotation.get());
    }
    CurrentRotation.reset();
}
BENCHMARK(StartWithTheExample)->Unit(benchmark::kMillisecond);

void RefreshTheSteps(benchmark::State& state)
{
    ProgramFolder folder;
    FrmMain main(QString::fromStdString(example));
    for (auto _ : state) {
        main.resetAllCompleted();
        main.refreshInfo();
    }
    CurrentRotation.reset();
}
BENCHMARK(RefreshTheSteps)->Unit(benchmark::kMillisecond);

} // namespace
