// CalcNPK.h --- the yearly N, P2O5 and K2O balance of the field over the balance window.
#pragma once

#include "GlobalsUnit.h"

namespace kavrrun {

// Fills st.NPKBal (kg/ha per year) from the crops, the fertilizations and the
// weekly state of the run just made.
void CalcNPKbal(ModelState& st);

} // namespace kavrrun
