// SenarioUnit.h --- the batch run: preparing the model state, running one model input file, releasing.
#pragma once

#include "EditAutoUnit.h"
#include "GlobalsUnit.h"

#include <string>

namespace kavrrun {

// Reads one model input file and applies the parameter file that lies beside it.
class TSenarioBase {
public:
    TSenarioBase(RunState& run, ModelState& m, TParamTable& table) : run_(run), m_(m), table_(table) {}
    TSenarioBase(const TSenarioBase&) = delete;
    TSenarioBase& operator=(const TSenarioBase&) = delete;

    // A failure reading the model input file ends the load without a message; a
    // parameter file with a wrong identifier gets an ERROR line in the log and a line
    // on the standard error, and is left out; an error inside a parameter file passes on.
    void Load(const std::string& path);

private:
    RunState& run_;
    ModelState& m_;
    TParamTable& table_;
};

// Prepares the batch: model state sized and set to its initial values, the
// parameter table bound and reset, and the file named by argument 3 (as given)
// read once so that a parameter file beside it is applied.
void InitRun(RunState& run, ModelState& m, TParamTable& table);

// Runs one matching file (its file name in the folder of run.SearchPath): reads
// its model input, weather, irrigation and N-min files, then the model phase.
// An error in a weather, irrigation or N-min file ends this file's run only.
RunOutcome RunScenario(RunState& run, ModelState& m, TParamTable& table, const std::string& matchName);

// Releases the model state of the batch.
void FreeRun(ModelState& m);

// The standard values of a scenario run (iteration mode 2), applied after the model input file.
void ApplyStandardValues(ModelState& m);

// The model phase of one loaded file: model run, repeat run, mineral balance, fit,
// results file and calibration. Logs its own steps and failures.
RunOutcome RunModelPhase(RunState& run, ModelState& m, TParamTable& table);

// Sets the weekly weather, irrigation and N-min fields of every week to 0.
void ClearWeeklyInputs(ModelState& m);

} // namespace kavrrun
