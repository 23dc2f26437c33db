// main.cpp --- main of the calculation engine: only reads its arguments.
#include "Kavrrun.h"

#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The log and the settings lie beside the program itself, wherever it was started from.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string programPath = ec ? std::string(argc > 0 ? argv[0] : "kavrrun") : self.string();
    return kavrrun::runKavrrun(programPath, args);
}
