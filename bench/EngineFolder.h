// EngineFolder.h --- an engine program in a scratch folder beside the ten-year rotation of the engine
// tests and the twin field, written as files, started the way the program starts it.
#pragma once

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Starts a program (args[0] its path) with the environment of this process and waits for it. Its exit
// status, or -1 when it could not be started or did not end by itself.
inline int startAndWait(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// core/kavrrun (the engine as built, or another one) with the shipped kavrrun.ini beside it, and beside
// core/: TENYEAR.DAT and .env, the ten-year rotation, and TWIN.DAT, .env, .MIN and .par, the same
// rotation with the measurements of the twin field and the shipped default.par. Removed at the end.
class EngineFolder {
public:
    explicit EngineFolder(const std::string& name = "engine",
                          const std::filesystem::path& program = KAVREL_ENGINE_EXE)
        : dir_(std::filesystem::temp_directory_path() /
               ("kavrel-bench-" + name + "-" + std::to_string(::getpid())))
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "core");
        const fs::path data = fs::path(KAVREL_TEST_DATA_DIR) / "engine";
        const fs::path core = fs::path(KAVREL_PROGRAM_DIR) / "core";
        const auto copy = [](const fs::path& from, const fs::path& to) {
            fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        };
        copy(program, engine());
        copy(core / "kavrrun.ini", dir_ / "core" / "kavrrun.ini");
        for (const char* name : {"TENYEAR", "TWIN"}) {
            copy(data / "tenyear.DAT", dir_ / (std::string(name) + ".DAT"));
            copy(data / "tenyear.env", dir_ / (std::string(name) + ".env"));
        }
        copy(data / "twin.MIN", dir_ / "TWIN.MIN");
        copy(core / "default.par", dir_ / "TWIN.par");
    }
    ~EngineFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;

    std::filesystem::path engine() const { return dir_ / "core" / "kavrrun"; }
    // The ten-year rotation's model input file and the results file the engine writes beside it.
    std::filesystem::path input() const { return dir_ / "TENYEAR.DAT"; }
    std::filesystem::path results() const { return dir_ / "TENYEAR.OUT"; }

    // The command line of a scenario run of the ten-year rotation: "Iterations=2 Calibration=0".
    std::vector<std::string> scenarioRun() const
    {
        return {engine().string(), "Iterations=2", "Calibration=0", input().string()};
    }
    // The command line of a calibration of the twin field: "Iterations=1 Calibration=1".
    std::vector<std::string> calibration() const
    {
        return {engine().string(), "Iterations=1", "Calibration=1", (dir_ / "TWIN.DAT").string()};
    }

    // The scenario run, waited for; false when the engine could not be started.
    bool runScenario() const { return startAndWait(scenarioRun()) >= 0; }

private:
    std::filesystem::path dir_;
};

} // namespace bench
