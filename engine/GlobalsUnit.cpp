// GlobalsUnit.cpp --- sizing and initial values of the engine's model state.
#include "GlobalsUnit.h"

namespace kavrrun {

void AllocModelArrays(ModelState& m)
{
    // assign() rather than resize(): records left from a previous batch are zeroed too.
    m.Crops.assign(MaxCrops + 1, TEngineCrop{});
    m.Applications.assign(MaxApps + 1, TEngineApplication{});
    // Slot 0 is never written; slots 1..82 leave room for the worst case of 40 crops
    // each after a bare gap, a bare gap after the last, and "TOTAL".
    m.Summaries.assign(MaxSummaries + 1, TPeriodSummary{});
    m.WeekState.assign(MaxWeeks + 2, TWeekState{});
    m.Track.assign(MaxWeeks + 2, TTrackWeek{});
}

void SetModelDefaults(ModelState& m)
{
    m.Year = 1;
    m.Week = 1;
    m.Weeks = 312;
    m.BalanceStart = 1;
    m.BalanceEnd = MaxWeeks;
    m.NLayers = MaxLayers;
    m.NCrops = 1;
    m.NApps = 3;
    m.P2O5Dep = 2.0f;
    m.K2ODep = 6.0f;
    m.Layers[1].Name = "fine sand";
    m.Layers[2].Name = "fine sand";

    TEngineCrop& templ = m.Crops[0];
    templ = TEngineCrop{};
    templ.Name = "Untitled";
    templ.YEAR = 1;
    templ.WEEK1 = 1;
    templ.WEEK2 = 1;
    templ.WEEK3 = 52;
    templ.WEEK4 = 52;
    templ.DMPerc = 100.0f;
    templ.Code = 5;
    m.Crops[1] = templ;

    static const char* const poolNames[] = {"Old Organic Matter", "Young Organic Matter",
                                            "Fresh Organic Matter"};
    for (int i = 1; i <= 3; ++i) {
        TEngineApplication& pool = m.Applications[i];
        pool.Name = poolNames[i - 1];
        pool.ACT = 3;
        pool.YR = 1;
        pool.WK = 1;
        pool.QUANT = 0.0f;
        pool.DMPerc = 100.0f;
        pool.OMPercDM = 100.0f;
    }
}

void CopyModelState(ModelState& to, const ModelState& from)
{
    static_cast<ModelStateValues&>(to) = from;
}

void FreeModelArrays(ModelState& m)
{
    m.Crops = {};
    m.Applications = {};
    m.Summaries = {};
    m.WeekState = {};
    m.Track = {};
}

} // namespace kavrrun
