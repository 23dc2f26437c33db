// Process.h --- starting another program and waiting for it to end: the way the core runs the
// engine. The gui installs the real one; tests install ScriptedProcess.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ProcessOutcome {
    Ended,      // the program ran and has ended, whatever its exit status
    NotStarted, // the program could not be started
    Stopped,    // the person had it stopped before it ended
};

class ProcessService {
public:
    virtual ~ProcessService() = default;

    // Starts `program` with `arguments`, each handed over as one argument as it stands (no shell,
    // blanks and dots kept), and returns when it has ended. Meanwhile the program's windows stay
    // painted and take no input, and the person may ask to stop the run.
    virtual ProcessOutcome runAndWait(const std::string& program,
                                      const std::vector<std::string>& arguments) = 0;

    // Texts of the window that shows while a run goes on, in the person's language: what it says,
    // its stop button and the question whether to stop the run.
    std::string BusyText;
    std::string StopText;
    std::string StopQuestion;

    // The exit status of the program of the last run, when that run Ended; -1 after any other
    // outcome or a crash, 0 before the first run.
    int exitStatus() const { return exitStatus_; }

    // What the program of the last run wrote on its standard error, whole and as it wrote it, read
    // while it ran so that it never waits on a full pipe; empty after a run that did not start.
    const std::string& errorOutput() const { return errorOutput_; }

protected:
    int exitStatus_ = 0;
    std::string errorOutput_;
};

// The process service in use. Until one is installed, nothing can be started: NotStarted.
ProcessService& processService();
// Installs a service (not owned; it must outlive its use); nullptr goes back to the stand-in.
void setProcessService(ProcessService* service);

} // namespace platform
