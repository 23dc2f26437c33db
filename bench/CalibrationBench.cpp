// CalibrationBench.cpp --- whole calibrations of the twin fields against their mineral-N measurements.
#include "EditAutoUnit.h"
#include "EngineTestFiles.h"
#include "PriceAlgUnit.h"
#include "TwinField.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace kavrrun;
namespace fs = std::filesystem;

namespace {

const std::string ProgramCore = std::string(KAVREL_PROGRAM_DIR) + "/core/";

// The shipped settings, with another budget when budget > 0 and another tolerance when ftol > 0.
std::string settingsWith(const fs::path& dir, int budget, double ftol)
{
    if (budget <= 0 && ftol <= 0)
        return ProgramCore + "kavrrun.ini";
    std::string text = enginetest::readAll(ProgramCore + "kavrrun.ini");
    if (budget > 0)
        text =
            std::regex_replace(text, std::regex("NIterPSet=[0-9]+"), "NIterPSet=" + std::to_string(budget));
    if (ftol > 0) {
        char value[32];
        std::snprintf(value, sizeof value, "Ftol=%g", ftol);
        text = std::regex_replace(text, std::regex("Ftol=[0-9.]+"), value);
    }
    const fs::path path = dir / "kavrrun.ini";
    enginetest::writeAll(path, text);
    return path.string();
}

} // namespace

// The calibration as the batch runs it (RunCalibration: the search, the averages, the choice of
// what to write against the field's own values, the calibration file) of twin::HarderTwins()[a0],
// from the field's own values, with the shipped default.par and kavrrun.ini; a1, when not 0,
// replaces the budget NIterPSet, a2, when not 0, the tolerance Ftol by a2 / 10000. Iteration k
// draws from seed k. Counters, each RMSE (kg N/ha, both layers, every measured value) relative to
// the RMSE of the truth (the noise): r1, r2, r3 of the values each seed wrote (of the field's own
// values when it wrote none), start of the field's own values; worse counts the seeds whose
// written values fit worse than the start, kept those that wrote nothing.
static void TwinCalibration(benchmark::State& bench)
{
    const twin::Twin& tw = twin::HarderTwins().at(size_t(bench.range(0)));
    enginetest::ScratchDir scratch("bench-twin-" + std::to_string(bench.range(0)) + "-" +
                                   std::to_string(bench.range(1)) + "-" + std::to_string(bench.range(2)));
    const std::string settings =
        settingsWith(scratch.path(), static_cast<int>(bench.range(1)), double(bench.range(2)) / 10000.0);

    ModelState m;
    twin::loadTwin(m, tw);
    CalcKavrel(m);
    const double startRmse = twin::rmse(m);
    twin::setParameters(m, tw.truth);
    CalcKavrel(m);
    const double noiseRmse = twin::rmse(m);

    std::vector<double> ratios;
    int worse = 0, kept = 0;
    std::uint32_t seed = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        twin::loadTwin(m, tw);
        TParamTable table;
        BindParameters(table, m);
        LoadParameterFile(table, ProgramCore + "default.par", false, true, true, true);
        RunState run;
        run.EngineSettings.load(settings);
        run.CalPath = scratch.file("TWIN.cal");
        SetRandomSeed(++seed);
        bench.ResumeTiming();

        const RunOutcome outcome = RunCalibration(m, table, run);

        bench.PauseTiming();
        // The model holds the values written, or the field's own when none were.
        CalcKavrel(m);
        const double rmse = twin::rmse(m);
        ratios.push_back(rmse / noiseRmse);
        worse += rmse > startRmse ? 1 : 0;
        kept += outcome == RunOutcome::Written ? 0 : 1;
        bench.ResumeTiming();
    }
    ClearRandomSeed();
    for (size_t k = 0; k < ratios.size() && k < 3; ++k)
        bench.counters["r" + std::to_string(k + 1)] = ratios[k];
    bench.counters["start"] = startRmse / noiseRmse;
    bench.counters["noise"] = noiseRmse;
    bench.counters["worse"] = worse;
    bench.counters["kept"] = kept;
    bench.counters["years"] = tw.years;
    bench.SetLabel(tw.name);
}
BENCHMARK(TwinCalibration)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {10, 15, 0, 30, 40}, {0}})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0}, {100, 500}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
