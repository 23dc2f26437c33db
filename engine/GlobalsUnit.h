// GlobalsUnit.h --- the engine's model state and the program-wide run state.
#pragma once

#include "EngineLog.h"
#include "IniFile.h"
#include "MyTypes.h"

#include <array>
#include <string>
#include <vector>

namespace kavrrun {

// The values of a model state (below), which CopyModelState copies.
struct ModelStateValues {
    // Identity of the files read last (set by the readers, written into the results file).
    std::string FileID;                   // identifier read last by any reader, at most 20 characters
    std::string ScenarioPath = "NEW.DAT"; // full path of the model input file read last
    std::string ScenarioFolder;           // its folder, ending with the separator
    std::string EnvPath = "NEW.ENV";      // full path of the weather file read last

    // Run settings and soil-process parameters.
    int32_t Year = 0;    // rotation year of the first simulated week
    int32_t Week = 0;    // week of the first simulated week
    int32_t Weeks = 0;   // length of the run, 1..520
    float ETBare = 0.0f; // crop factor of bare soil
    float MWU = 0.0f;    // transpiration ratio below which growth is reduced, fraction
    float pH = 0.0f;
    float CNM = 0.0f;     // C/N ratio of the micro-organisms
    float ADM = 0.0f;     // assimilation/dissimilation ratio of the micro-organisms
    float NDep = 0.0f;    // N deposition, kg N/ha/year
    float NFix0 = 0.0f;   // mineral N of layer 1 above which fixation declines, kg N/ha
    float DN0 = 0.0f;     // denitrification threshold of layer 1, kg N/ha
    float DNF = 0.0f;     // denitrification factor of layer 1
    float P2O5Dep = 0.0f; // kg/ha/year
    float K2ODep = 0.0f;  // kg/ha/year
    float oOM2 = 0.0f;    // old organic matter of the subsoil, kg OM/ha
    float oNc2 = 0.0f;    // its N content, % of OM
    float oAge2 = 0.0f;   // its apparent age, years
    float DN02 = 0.0f;    // denitrification threshold of layer 2, kg N/ha
    float DNF2 = 0.0f;    // denitrification factor of layer 2
    float GWTwk1 = 0.0f;  // first groundwater set point: week of year,
    float GWT1 = 0.0f;    //   depth below surface, cm,
    float NGW1 = 0.0f;    //   N concentration, mg N/l
    float GWTwk2 = 0.0f;  // second groundwater set point
    float GWT2 = 0.0f;
    float NGW2 = 0.0f;

    int32_t NLayers = 0;
    std::array<TSoilLayer, MaxLayers + 1> Layers{}; // 1 topsoil, 2 subsoil

    int32_t NCrops = 0;
    std::vector<TEngineCrop> Crops; // slots 0..40; 0 is the template
    int32_t NApps = 0;
    std::vector<TEngineApplication> Applications; // slots 0..100; 1..3 the humus pools

    std::vector<TWeekState> WeekState; // by relative week 0..521
    std::vector<TTrackWeek> Track;     // by week since the input started, 0..521

    std::vector<TPeriodSummary> Summaries; // slots 1..SummaryCount
    int32_t SummaryCount = 0;

    // Derived run constants.
    int32_t FirstWeek = 0; // absolute weeks
    int32_t LastWeek = 0;
    std::array<float, MaxLayers + 1> WiltWater{}; // mm at pF 4.2, by layer
    std::array<float, MaxLayers + 1> InitWater{}; // mm at suction IFi, by layer
    std::array<float, MaxLayers + 1> SoilRate{};  // texture factor x pH factor, by layer
    float NDepWeek = 0.0f;                        // kg N/ha/week

    // End pools of the topsoil: 1 old, 2 young, 3 fresh.
    std::array<float, 4> PoolOM{};  // kg OM/ha
    std::array<float, 4> PoolN{};   // kg N/ha
    std::array<float, 4> PoolAge{}; // years

    // Organic-matter totals of a run, kg OM/ha, in all and by kind 1..6.
    float OMSupplied = 0.0f;
    std::array<float, 7> OMSuppliedBy{};
    float OMDecayed = 0.0f;
    std::array<float, 7> OMDecayedBy{};

    // Balance window, relative weeks.
    int32_t BalanceStart = 0;
    int32_t BalanceEnd = 0;

    TNPKBalance NPKBal;                         // mineral balance
    std::array<TFitStats, MaxLayers + 1> Fit{}; // goodness of fit by layer
};

// The one model state of the engine process: inputs of the scenario being run,
// the weekly course the model computes, and the results of balance and fit.
// Every scenario of a batch overwrites it. Arrays described as numbered from 1
// (layers, pools, kinds) keep an unused slot 0 so the numbers index them directly.
// The parameter table holds pointers into it, so it is never copied or moved as a
// whole; another state can be given its values (CopyModelState), as the helpers of
// a calibration are, each running the model on its own state.
struct ModelState : ModelStateValues {
    ModelState() = default;
    ModelState(const ModelState&) = delete;
    ModelState& operator=(const ModelState&) = delete;
};

// Gives `to` every value of `from`, its records included; a parameter table bound to
// `to` stays bound to `to`.
void CopyModelState(ModelState& to, const ModelState& from);

// Sizes the records (41 crops, 101 applications, summaries, 522 weeks, 522 track
// weeks) and fills every record with zeros.
void AllocModelArrays(ModelState& m);

// The initial values of an engine process, before the first scenario is loaded.
void SetModelDefaults(ModelState& m);

// Releases the records again (end of the batch).
void FreeModelArrays(ModelState& m);

// How the run of one model input file ended.
enum class RunOutcome {
    Written,    // its results file and, when asked, its calibration file were written
    KeptValues, // its results file was written; the calibration found no values that fit the
                // measurements better than the file's own, so there is no calibration file
    Failed,     // it failed, as the log says
};

// The program-wide state of one engine process.
struct RunState {
    RunState() = default;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    int Iterations = 0;      // 1 = one run with fit statistics, 2 = standard values and repeat run
    int Calibration = 0;     // 1 = calibrate and write the calibration file
    std::string ProgramDir;  // folder of the engine program, ending with the separator
    std::string LogPath;     // the program's path with ".log"
    std::string SearchPath;  // argument 3 as a full path with ".DAT"
    std::string ScenarioArg; // argument 3 as given on the command line
    std::string CurName;     // file name of the current match
    std::string CurPath;     // its full path
    std::string OutPath;     // CurPath with ".OUT"
    std::string CalPath;     // CurPath with ".cal"

    EngineLog Log;          // the log beside the program
    IniFile EngineSettings; // kavrrun.ini beside the program
};

} // namespace kavrrun
