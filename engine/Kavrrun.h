// Kavrrun.h --- the one entry point of the engine, called by main and the tests.
#pragma once

#include <string>
#include <vector>

namespace kavrrun {

// Exit statuses of the engine program.
inline constexpr int ExitWritten = 0; // every matching file was run and all it asked for written
inline constexpr int ExitFailed = 1;  // something failed: the command line, a file or a run (see the log)
// Every file was run, but a calibration found no values that fit the measurements better than
// the file's own and wrote no calibration file: the values are to be kept.
inline constexpr int ExitKeptValues = 2;

// Runs the engine as its command line asks; `programPath` is the path of the
// engine program (its log and settings file lie beside it). Returns the exit status.
int runKavrrun(const std::string& programPath, const std::vector<std::string>& args);

} // namespace kavrrun
