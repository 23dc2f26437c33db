// main.cpp --- main of the calculation engine: only reads its arguments.
#include "Kavrrun.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The log and the settings lie beside the program itself, wherever it was started from.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string programPath = ec ? std::string(argc > 0 ? argv[0] : "kavrrun") : self.string();
    const int status = kavrrun::runKavrrun(programPath, args);
    // Every file of the run is written and closed by now. The program leaves without the C library's
    // exit: no destructors, no freeing, no handlers to run, only what stdio may still hold written out.
    std::fflush(nullptr);
    _exit(status);
}
