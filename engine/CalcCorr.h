// CalcCorr.h --- goodness of fit of the simulated against the measured mineral N and organic matter.
#pragma once

#include "GlobalsUnit.h"

namespace kavrrun {

// Fills the N-min statistics of st.Fit for both layers, then the organic-matter ones.
void CalcCorrelation(ModelState& st);

// Fills the organic-matter statistics of st.Fit for both layers.
void CalcOMCorrelation(ModelState& st);

} // namespace kavrrun
