// Kavrrun.cpp --- the engine's entry point.
#include "Kavrrun.h"

namespace kavrrun {

int runKavrrun(const std::string& /*programPath*/, const std::vector<std::string>& args)
{
    return args.empty() ? 1 : 0;
}

} // namespace kavrrun
