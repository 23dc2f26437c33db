// Process.cpp --- the installed process service and its stand-in that starts nothing.
#include "platform/Process.h"

namespace platform {

namespace {

class NoProcesses : public ProcessService {
public:
    ProcessOutcome runAndWait(const std::string&, const std::vector<std::string>&) override
    {
        exitStatus_ = -1;
        errorOutput_.clear();
        return ProcessOutcome::NotStarted;
    }
};

NoProcesses none;
ProcessService* installed = nullptr;

} // namespace

ProcessService& processService()
{
    return installed ? *installed : none;
}

void setProcessService(ProcessService* service)
{
    installed = service;
}

} // namespace platform
