// ScriptedProcess.cpp --- the scripted process service of the tests.
#include "platform/ScriptedProcess.h"

#include <filesystem>
#include <system_error>

namespace platform {

// Each call records the run first, then resets the status to -1 and clears the error output, so a
// run that never starts keeps nothing from the run before it.
ProcessOutcome ScriptedProcess::runAndWait(const std::string& program,
                                           const std::vector<std::string>& arguments)
{
    runs_.push_back(Run{program, arguments});
    exitStatus_ = -1;
    errorOutput_.clear();
    std::error_code ec;
    if (program.empty() || !std::filesystem::is_regular_file(program, ec))
        return ProcessOutcome::NotStarted;
    ++started_;
    if (actions_.empty()) {
        exitStatus_ = 0;
        return ProcessOutcome::Ended;
    }
    Scripted next = std::move(actions_.front());
    actions_.pop_front();
    // A copy rather than a reference: a nested runAndWait from the action appends to runs_, which
    // may move its elements and leave a reference to back() dangling.
    const Run run = runs_.back(); // the action may ask for another run
    const ProcessOutcome outcome = next.action ? next.action(run) : ProcessOutcome::Ended;
    exitStatus_ = outcome == ProcessOutcome::Ended ? next.exitStatus : -1;
    errorOutput_ = next.errorOutput;
    return outcome;
}

} // namespace platform
