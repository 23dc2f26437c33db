// CalibrationBench.cpp --- whole calibrations of the ten-year twin field against its mineral-N measurements.
#include "EditAutoUnit.h"
#include "EngineTestFiles.h"
#include "PriceAlgUnit.h"
#include "TwinField.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

using namespace kavrrun;
namespace fs = std::filesystem;

namespace {

const std::string ProgramCore = std::string(KAVREL_PROGRAM_DIR) + "/core/";

// The shipped settings, with another budget when budget > 0.
std::string settingsWithBudget(const fs::path& dir, int budget)
{
    if (budget <= 0)
        return ProgramCore + "kavrrun.ini";
    const std::string shipped = enginetest::readAll(ProgramCore + "kavrrun.ini");
    const std::string text =
        std::regex_replace(shipped, std::regex("NIterPSet=[0-9]+"), "NIterPSet=" + std::to_string(budget));
    const fs::path path = dir / "kavrrun.ini";
    enginetest::writeAll(path, text);
    return path.string();
}

} // namespace

// The calibration as the batch runs it (RunCalibration: the search, the averages, the
// choice of what to write against the field's own values, the calibration file), from
// the field's own values, with the shipped default.par and kavrrun.ini; the argument,
// when not 0, replaces the budget NIterPSet. Each iteration draws from its own seed
// (1, 2, ...). Counters: the mean and largest RMSE (kg N/ha) of the written values over
// the seeds, the fraction of calibrations that wrote a file, the largest distance of the
// NLF1 written from the truth, and for comparison the RMSE of the field's own values and
// of the truth (the noise).
static void TwinFieldCalibration(benchmark::State& bench)
{
    enginetest::ScratchDir scratch("bench-twin-" + std::to_string(bench.range(0)));
    const std::string settings = settingsWithBudget(scratch.path(), static_cast<int>(bench.range(0)));

    ModelState m;
    twin::loadField(m, true);
    CalcKavrel(m);
    const double startRmse = twin::rmse(m);
    twin::setTruth(m);
    CalcKavrel(m);
    const double truthRmse = twin::rmse(m);

    double rmseSum = 0.0, rmseMax = 0.0, nlf1Off = 0.0;
    int written = 0, runs = 0;
    std::uint32_t seed = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        twin::loadField(m, true);
        TParamTable table;
        BindParameters(table, m);
        LoadParameterFile(table, ProgramCore + "default.par", false, true, true, true);
        RunState run;
        run.EngineSettings.load(settings);
        run.CalPath = scratch.file("TWIN.cal");
        SetRandomSeed(++seed);
        bench.ResumeTiming();

        const bool ok = RunCalibration(m, table, run) == RunOutcome::Written;

        bench.PauseTiming();
        CalcKavrel(m);
        const double rmse = twin::rmse(m);
        rmseSum += rmse;
        rmseMax = std::max(rmseMax, rmse);
        nlf1Off = std::max(nlf1Off, double(std::fabs(m.Layers[1].NLF - twin::TruthNLF1)));
        written += ok ? 1 : 0;
        ++runs;
        bench.ResumeTiming();
    }
    ClearRandomSeed();
    bench.counters["rmse"] = rmseSum / runs;
    bench.counters["written"] = double(written) / runs;
    bench.counters["rmse_max"] = rmseMax;
    bench.counters["NLF1_off"] = nlf1Off;
    bench.counters["start_rmse"] = startRmse;
    bench.counters["noise_rmse"] = truthRmse;
}
BENCHMARK(TwinFieldCalibration)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
