// CalcNdyn.h --- the weekly soil water, organic-matter and nitrogen model and its repeat run.
#pragma once

#include "GlobalsUnit.h"

namespace kavrrun {

// One whole model run of the loaded scenario: every derived and weekly field of
// the state is filled. Floating-point errors (invalid operation, division by
// zero, overflow) raise EMathError; the state is then partly computed.
void CalcKavrel(ModelState& st);

// The repeat run of a planned scenario: restart from the end state of the run
// just made (layer water and mineral N, the three humus pools) and run again.
void DoRepeat(ModelState& st);

// The steps of CalcKavrel, in the order it calls them.
void SortCropsByWeek(ModelState& st);
void CalcCropQuantities(ModelState& st);
void SetRunWindow(ModelState& st);
void SortApplicationsByWeek(ModelState& st);
void CalcGroundwater(ModelState& st);
void CalcCropCover(ModelState& st);
void CalcWaterBalance(ModelState& st);
void CalcDecomposition(ModelState& st);
void CalcSubsoilPool(ModelState& st);
void CalcNDemand(ModelState& st);
void CalcNitrogenBalance(ModelState& st);
void MakePeriodSummaries(ModelState& st);

// Organic-matter inputs of the decomposition step (used by CalcDecomposition).
void ClearDecomposition(ModelState& st);
void AddCropResidues(ModelState& st, int crop);
void AddApplication(ModelState& st, int slot);

// What an application brings, kg/ha: its organic matter and its N split into mineral and organic
// N. An application (almost) without organic matter brings all its N as mineral N; otherwise its
// mineral share is NminPerc, at most NPercDM, and a trace of organic N is always left to track.
struct TApplicationN {
    double OM = 0.0;
    double MineralN = 0.0;
    double OrganicN = 0.0;
    bool AllMineral = false; // below 0.001 kg organic matter: nothing to track
};
TApplicationN ApplicationN(const TEngineApplication& a);
void TrackInput(ModelState& st, int start, int kind, float age0, float n0, float om0);

} // namespace kavrrun
