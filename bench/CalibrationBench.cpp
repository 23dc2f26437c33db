// CalibrationBench.cpp --- a whole calibration of a five-year field with 20 mineral-N measurements.
#include "CalibrationField.h"
#include "EditAutoUnit.h"
#include "EngineLog.h"
#include "PriceAlgUnit.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace kavrrun;

// The search with the shipped settings (eleven fitted parameters, 110 members, at
// most 660 iterations), the averages and the last model run, as the batch runs them.
static void WholeCalibrationFiveYears(benchmark::State& bench)
{
    ModelState m;
    fixture::measuredFiveYearField(m);
    TParamTable table;
    BindParameters(table, m);
    EngineLog log; // not opened: the lines are dropped
    const std::string settings = std::string(KAVREL_PROGRAM_DIR) + "/core/kavrrun.ini";
    SetRandomSeed(1);
    for (auto _ : bench) {
        TPriceAlg alg(m, table, log, settings);
        alg.SetNParms(0);
        alg.ModelRun = [&m] {
            CalcKavrel(m);
            CalcCorrelation(m);
        };
        alg.Initialise();
        alg.Iterate();
        CopyAvg(alg);
        CalcKavrel(m);
        bench.counters["iterations"] = alg.IterCount;
    }
}
BENCHMARK(WholeCalibrationFiveYears)->Unit(benchmark::kMillisecond);
