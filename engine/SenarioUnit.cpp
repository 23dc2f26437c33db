// SenarioUnit.cpp --- the batch run of the engine program.
#include "SenarioUnit.h"

#include "CalcCorr.h"
#include "CalcNPK.h"
#include "CalcNdyn.h"
#include "FileIO.h"
#include "PriceAlgUnit.h"
#include "ResultsFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kavrrun {

namespace fs = std::filesystem;

namespace {

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void removeFile(const std::string& path)
{
    std::error_code ec; // a file that cannot be deleted is left; the run overwrites it
    fs::remove(path, ec);
}

bool hasWildcards(const std::string& path)
{
    return fileNameOf(path).find_first_of("*?") != std::string::npos;
}

} // namespace

void TSenarioBase::Load(const std::string& path)
{
    m_.FileID.clear();
    try {
        LoadScenarioFile(m_, path);
    } catch (const std::exception&) {
        m_.FileID.clear();
        m_.ScenarioPath = m_.ScenarioFolder + "@Error.dat";
        return;
    }
    if (m_.FileID != ScenarioFileID)
        return;

    if (m_.BalanceStart >= m_.Weeks) {
        m_.BalanceStart = 1;
        m_.BalanceEnd = MaxWeeks;
    }

    const std::string parPath = m_.ScenarioFolder + changeFileExt(fileNameOf(m_.ScenarioPath), ".par");
    if (!fileExists(parPath))
        return;
    const IniFile& ini = run_.EngineSettings;
    const bool applyValue = ini.readBool("Parameter Options", "Value", false);
    const bool applyLower = ini.readBool("Parameter Options", "BPRL", true);
    const bool applyUpper = ini.readBool("Parameter Options", "BPRU", true);
    const bool applyFit = ini.readBool("Parameter Options", "Fit", true);
    const ParamFileResult result =
        LoadParameterFile(table_, parPath, applyValue, applyLower, applyUpper, applyFit);
    if (result.accepted)
        return;
    // The engine has no window to show this in: the log says it, the standard error tells the
    // program that started the engine (which shows it once the engine has ended), and the batch
    // goes on with the built-in table.
    run_.Log.line(std::string(LogError) + "Loading parameters " + parPath + "; " + InvalidParameterFileID +
                  result.fileID);
    const std::string told = std::string(InvalidParameterFileID) + result.fileID + "\n";
    std::fwrite(told.data(), 1, told.size(), stderr);
}

void InitRun(RunState& run, ModelState& m, TParamTable& table)
{
    AllocModelArrays(m);
    SetModelDefaults(m);
    BindParameters(table, m);
    ResetParameters(table, m);
    // A name with wildcards cannot be opened as one file: no parameter file then.
    if (run.ScenarioArg.empty() || hasWildcards(run.ScenarioArg))
        return;
    TSenarioBase senario(run, m, table);
    senario.Load(run.ScenarioArg);
}

RunOutcome RunScenario(RunState& run, ModelState& m, TParamTable& table, const std::string& matchName)
{
    const std::string folder = folderOf(run.SearchPath);
    run.CurName = matchName;
    run.CurPath = folder + matchName;
    run.OutPath = changeFileExt(run.CurPath, ".OUT");
    run.CalPath = changeFileExt(run.CurPath, ".cal");
    removeFile(run.OutPath);
    removeFile(run.CalPath);

    try {
        LoadScenarioFile(m, run.CurPath);
    } catch (const std::exception& e) {
        run.Log.line(std::string(LogError) + "Loading scenario " + run.CurPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }
    if (m.FileID != ScenarioFileID) {
        run.Log.line(std::string(LogError) + "Loading scenario " + run.CurPath + "; ID: " + m.FileID);
        return RunOutcome::Failed;
    }
    run.Log.line(std::string(LogLoaded) + run.CurPath);

    if (run.Iterations == 2)
        ApplyStandardValues(m);

    // Weekly weather, irrigation and N-min of a previous file of the batch must not
    // fill the weeks that this file's own files leave out.
    ClearWeeklyInputs(m);

    // The weather file is the one named like the model input file; the name
    // written inside the model input file is not used.
    const std::string envPath = changeFileExt(run.CurPath, ".env");
    if (!fileExists(envPath)) {
        run.Log.line(std::string(LogError) + "Environment not found " + envPath);
        return RunOutcome::Failed;
    }
    // A broken weather, irrigation or N-min file ends this file's run only.
    try {
        LoadEnvironmentFile(m, envPath, 1);
    } catch (const std::exception& e) {
        run.Log.line(std::string(LogError) + "Loading environment " + envPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }
    if (m.FileID != EnvironmentFileID) {
        run.Log.line(std::string(LogError) + "Loading environment " + envPath + "; ID: " + m.FileID);
        return RunOutcome::Failed;
    }
    run.Log.line(std::string(LogLoaded) + envPath);

    const std::string irrPath = changeFileExt(run.CurPath, ".IRR");
    const std::string minPath = changeFileExt(run.CurPath, ".MIN");
    try {
        if (fileExists(irrPath))
            LoadIrrigationFile(m, irrPath, 1);
    } catch (const std::exception& e) {
        run.Log.line(std::string(LogError) + "Loading irrigation " + irrPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }
    try {
        if (fileExists(minPath))
            LoadNminFile(m, minPath, 1);
    } catch (const std::exception& e) {
        run.Log.line(std::string(LogError) + "Loading Nmin " + minPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }

    return RunModelPhase(run, m, table);
}

void FreeRun(ModelState& m)
{
    FreeModelArrays(m);
}

void ApplyStandardValues(ModelState& m)
{
    m.ETBare = 0.5f;
    m.MWU = 0.75f;
    m.CNM = 7.5f;
    m.ADM = 0.35f;
    m.NFix0 = 25.0f;
    m.DN0 = 0.0f;
    m.DNF = 0.1f;
    m.P2O5Dep = 2.0f;
    m.K2ODep = 6.0f;
    m.oNc2 = 4.5f;
    m.GWTwk1 = 7.0f;
    m.NGW1 = 15.0f;
    m.GWTwk2 = 29.0f;
    m.NGW2 = 15.0f;
    m.NLayers = MaxLayers;
    for (int l = 1; l <= MaxLayers; ++l) {
        m.Layers[l].NLF = 0.85f;
        m.Layers[l].FI = 0.0f;
        m.Layers[l].BPF = 0.0f;
    }
    m.oOM2 = 0.0f;
    m.oAge2 = 24.0f;
    m.DN02 = 50.0f;
    m.DNF2 = 0.3f;

    // The humus pools: old, young, fresh (their quantities come from the file).
    const float nPercDM[] = {5.8f, 5.0f, 3.0f};
    const float iage[] = {24.0f, 4.0f, 1.4f};
    for (int i = 1; i <= 3; ++i) {
        TEngineApplication& pool = m.Applications[i];
        pool.ACT = 3;
        pool.YR = 1;
        pool.WK = 1;
        pool.DMPerc = 100.0f;
        pool.OMPercDM = 100.0f;
        pool.P2O5Perc = 0.0f;
        pool.K2OPerc = 0.0f;
        pool.NminPerc = 0.0f;
        pool.NPercDM = nPercDM[i - 1];
        pool.IAGE = iage[i - 1];
    }
}

void ClearWeeklyInputs(ModelState& m)
{
    for (TWeekState& w : m.WeekState) {
        w.Tc = w.Rain = w.ET0 = 0.0f;
        w.Irr = w.NIrr = 0.0f;
        w.Ni1 = w.Ni2 = 0.0f;
    }
}

RunOutcome RunModelPhase(RunState& run, ModelState& m, TParamTable& table)
{
    EngineLog& log = run.Log;
    auto step = [&log](const char* name, auto&& work) {
        log.line(std::string("Start ") + name);
        work();
        log.line(std::string("Eind ") + name);
    };
    try {
        step("CalcNdyn.CalcKavrel", [&] { CalcKavrel(m); });
        if (run.Iterations == 2) {
            log.line("Start CalcNdyn.DoRepeat (Iterations = 2)");
            DoRepeat(m);
            log.line("Eind CalcNdyn.DoRepeat");
        }
        step("CalcNPK.CalcNPKbal", [&] { CalcNPKbal(m); });
        if (run.Iterations == 1)
            step("CalcCorr.CalcCorrelation", [&] { CalcCorrelation(m); });
        try {
            SaveResultsFile(m, run.OutPath, true);
        } catch (const std::exception& e) {
            removeFile(run.OutPath);
            log.line(std::string(LogError) + "Saving results " + run.OutPath + "; Message: " + e.what());
            return RunOutcome::Failed;
        }
        log.line(std::string(LogCreated) + run.OutPath);
        // The results file keeps the run before the calibration.
        if (run.Calibration == 1)
            return RunCalibration(m, table, run);
        return RunOutcome::Written;
    } catch (const std::exception& e) {
        log.line(std::string(LogError) + "Calculating scenario " + run.CurPath + "; Message: " + e.what());
        return RunOutcome::Failed;
    }
}

} // namespace kavrrun
