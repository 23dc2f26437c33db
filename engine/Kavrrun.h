// Kavrrun.h --- the one entry point of the engine, called by main and the tests.
#pragma once

#include <string>
#include <vector>

namespace kavrrun {

// Runs the engine as its command line asks; `programPath` is the path of the
// engine program (its log and settings file lie beside it). Returns the exit
// status: 0 when every matching model input file was run and written.
int runKavrrun(const std::string& programPath, const std::vector<std::string>& args);

} // namespace kavrrun
