// Kavrrun.cpp --- the engine program: command line, log, settings and the loop over the matching files.
#include "Kavrrun.h"

#include "EditAutoUnit.h"
#include "FileIO.h"
#include "FileSearch.h"
#include "GlobalsUnit.h"
#include "SenarioUnit.h"

#include <exception>
#include <memory>

namespace kavrrun {

namespace {

constexpr const char* firstLine = "KAVREL 4.59 command line";

constexpr const char* usageText[] = {
    "KAVREL 4.59 command line",
    "",
    "Usage: KavrRun Scenario",
    "Example: kavrrun Iterations=1 c:\\kavrel42\\test.dat",
    "",
    "Results are saved to a file with the same name as the scenario,",
    "but with extension .OUT and placed in the scenario path.",
    "Existing files will be overwritten without warning!",
    "",
    "In case of an error no result file is created",
    "but an error message is reported in the log file",
    "",
};

// Reads "<key><digit>": the one character after the key, as a whole number.
// A key that does not match leaves value unchanged and says nothing of it.
bool readKeyDigit(const std::string& arg, const std::string& key, int& value, bool& converted)
{
    if (arg.compare(0, key.size(), key) != 0)
        return false;
    converted = arg.size() > key.size() && arg[key.size()] >= '0' && arg[key.size()] <= '9';
    if (converted)
        value = arg[key.size()] - '0';
    return true;
}

// Argument 1. Returns false when the program must end.
bool readIterations(RunState& run, const std::string& arg)
{
    bool converted = false;
    const bool keyMatched = readKeyDigit(arg, "Iterations=", run.Iterations, converted);
    if (keyMatched && !converted) {
        // The run goes on in iteration mode 0: each file once, without statistics.
        run.Log.line(std::string(LogError) + "Iteration parameter not valide");
        return true;
    }
    if (run.Iterations != 1 && run.Iterations != 2) {
        run.Log.line(std::string(LogError) + "Iteration parameter can only be 1 or 2");
        return false;
    }
    run.Log.line("Iterations=" + std::to_string(run.Iterations));
    return true;
}

// Argument 2. Returns false when the program must end.
bool readCalibration(RunState& run, const std::string& arg)
{
    bool converted = false;
    const bool keyMatched = readKeyDigit(arg, "Calibration=", run.Calibration, converted);
    if (keyMatched && !converted) {
        run.Calibration = 0;
        run.Log.line(std::string(LogError) + "Calibration parameter not valide");
        return true;
    }
    if (run.Calibration != 0 && run.Calibration != 1) {
        run.Log.line(std::string(LogError) + "Calibration parameter can only be 0 (don't) or 1 (do)");
        return false;
    }
    run.Log.line("Calibration=" + std::to_string(run.Calibration) + " (0=no calibration/1=calibration)");
    return true;
}

int runBatch(RunState& run, const std::vector<std::string>& args)
{
    const std::string arg1 = args.size() > 0 ? args[0] : std::string();
    const std::string arg2 = args.size() > 1 ? args[1] : std::string();
    run.ScenarioArg = args.size() > 2 ? args[2] : std::string();

    // Argument 3: a full path whose file name may hold wildcards; an empty name
    // stands for every file; the extension is always ".DAT".
    const std::string full = fullPath(run.ScenarioArg);
    const std::string folder = folderOf(full);
    std::string name = fileNameOf(full);
    if (name.empty())
        name = "*";
    run.SearchPath = changeFileExt(folder + name, ".DAT");
    const std::vector<std::string> matches = findMatchingFiles(folder, fileNameOf(run.SearchPath));

    run.Log.create(run.LogPath);
    run.Log.line(firstLine);
    run.Log.line("");
    if (matches.empty()) {
        run.Log.line(std::string(LogError) + "Scenario not found " + run.SearchPath);
        return ExitFailed;
    }
    if (!readIterations(run, arg1) || !readCalibration(run, arg2))
        return ExitFailed;
    run.Log.line("");

    // The model state and the parameter table live for the whole batch; the table
    // points into the model state.
    auto model = std::make_unique<ModelState>();
    auto table = std::make_unique<TParamTable>();
    model->ScenarioFolder = folder;
    InitRun(run, *model, *table);
    int status = ExitWritten;
    for (const std::string& match : matches) {
        const RunOutcome outcome = RunScenario(run, *model, *table, match);
        if (outcome == RunOutcome::Failed)
            status = ExitFailed;
        else if (outcome == RunOutcome::KeptValues && status == ExitWritten)
            status = ExitKeptValues;
    }
    FreeRun(*model);
    return status;
}

} // namespace

int runKavrrun(const std::string& programPath, const std::vector<std::string>& args)
{
    RunState run;
    const std::string program = fullPath(programPath);
    run.ProgramDir = folderOf(program);
    run.LogPath = changeFileExt(program, ".log");
    // The settings are read before anything else runs; a missing file gives defaults.
    run.EngineSettings.load(changeFileExt(program, ".ini"));

    if (args.empty()) {
        run.Log.create(run.LogPath);
        for (const char* text : usageText)
            run.Log.line(text);
        run.Log.close();
        return ExitFailed;
    }

    int status = ExitFailed;
    try {
        status = runBatch(run, args);
    } catch (const std::exception& e) {
        run.Log.line(std::string(LogError) + e.what());
        status = ExitFailed;
    } catch (...) {
        run.Log.line(std::string(LogError) + "unknown error");
        status = ExitFailed;
    }
    run.Log.close();
    return status;
}

} // namespace kavrrun
