// ResultsFile.h --- the results file (".OUT") that the user interface reads back after a run.
#pragma once

#include "GlobalsUnit.h"

#include <string>

namespace kavrrun {

inline constexpr const char* ResultsFileID = "Kavrel 500 Out1 File";

// Writes the results of the run in st to path when no file is there or overwrite
// is true; otherwise does nothing. Throws std::runtime_error when the file cannot
// be written; the caller removes what was left of it.
void SaveResultsFile(ModelState& st, const std::string& path, bool overwrite);

// Appends the weekly rows of available N, demand, leaching and mineral N to out:
// one row per simulated week, the cumulative columns restarting at each sowing.
void WriteAvailabilityRows(ModelState& st, std::string& out);

} // namespace kavrrun
