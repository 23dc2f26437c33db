// ScriptedProcess.h --- a process service for tests: each run is a scripted action, typically
// writing the files the real program would write, and every run asked for is recorded.
#pragma once

#include "platform/Process.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class ScriptedProcess : public ProcessService {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
    };
    // What a run does and how it ends.
    using Action = std::function<ProcessOutcome(const Run&)>;

    // Installs itself for its lifetime.
    ScriptedProcess() { setProcessService(this); }
    ~ScriptedProcess() override { setProcessService(nullptr); }
    ScriptedProcess(const ScriptedProcess&) = delete;
    ScriptedProcess& operator=(const ScriptedProcess&) = delete;

    // Actions, taken in order by the runs that start, each ending with its exit status when it
    // Ended and with `errorOutput` as what the program wrote on its standard error. A run beyond the
    // script ends at once having done nothing, with status 0.
    void script(Action action, int exitStatus = 0, std::string errorOutput = {})
    {
        actions_.push_back({std::move(action), exitStatus, std::move(errorOutput)});
    }

    // Like the real service, a program that is not an existing file does not start (and takes no
    // action of the script). Every run asked for is recorded, started or not.
    ProcessOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments) override;

    const std::vector<Run>& runs() const { return runs_; }
    int started() const { return started_; }

private:
    struct Scripted {
        Action action;
        int exitStatus = 0;
        std::string errorOutput;
    };
    std::deque<Scripted> actions_;
    std::vector<Run> runs_;
    int started_ = 0;
};

} // namespace platform
