// EngineFolder.h --- the engine program as built, in a scratch folder beside the ten-year rotation of
// the engine tests written as files, started the way the program starts it.
#pragma once

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// core/kavrrun and TENYEAR.DAT and TENYEAR.env in a folder of this process, removed at the end.
class TenYearEngineFolder {
public:
    TenYearEngineFolder()
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "core");
        const fs::path data = fs::path(KAVREL_TEST_DATA_DIR) / "engine";
        fs::copy_file(KAVREL_ENGINE_EXE, engine(), fs::copy_options::overwrite_existing);
        fs::copy_file(data / "tenyear.DAT", dir_ / "TENYEAR.DAT", fs::copy_options::overwrite_existing);
        fs::copy_file(data / "tenyear.env", dir_ / "TENYEAR.env", fs::copy_options::overwrite_existing);
    }
    ~TenYearEngineFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TenYearEngineFolder(const TenYearEngineFolder&) = delete;
    TenYearEngineFolder& operator=(const TenYearEngineFolder&) = delete;

    std::filesystem::path engine() const { return dir_ / "core" / "kavrrun"; }
    // The model input file and the results file the engine writes beside it.
    std::filesystem::path input() const { return dir_ / "TENYEAR.DAT"; }
    std::filesystem::path results() const { return dir_ / "TENYEAR.OUT"; }

    // The engine with "Iterations=2 Calibration=0" on the input file, waited for; false when it could
    // not be started.
    bool runScenario() const
    {
        std::vector<std::string> args = {engine().string(), "Iterations=2", "Calibration=0",
                                         input().string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        waitpid(pid, &status, 0);
        return true;
    }

private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("kavrel-bench-" + std::to_string(::getpid()));
};

} // namespace bench
