// EngineLog.h --- the engine's log: a text file beside the program, one CR LF line per entry.
#pragma once

#include <string>

namespace kavrrun {

// Prefixes of the log lines, each 9 characters long.
inline constexpr const char* LogError = "ERROR:   ";
inline constexpr const char* LogLoaded = "LOADED:  ";
inline constexpr const char* LogCreated = "CREATED: ";

// A parameter file whose first line is not the identifier: this text and the 20 characters read
// make up the line of the log and the line on the standard error that the user interface shows.
inline constexpr const char* InvalidParameterFileID = "Invalid file ID!: ";

class EngineLog {
public:
    EngineLog() = default;
    ~EngineLog() { close(); }
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    // Creates the log anew at path (an old log is overwritten). When it cannot be
    // created the engine still runs: that is said once on the error output, and
    // the lines are dropped. Returns whether the log is open.
    bool create(const std::string& path);

    // Writes one line, ending it with CR LF; flushed at once so that a log read while
    // the engine runs, or after it failed, holds every line written so far.
    void line(const std::string& text);

    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace kavrrun
