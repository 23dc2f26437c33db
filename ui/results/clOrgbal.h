// clOrgbal.h --- the organic-matter supply and decay of one run per source, kg/ha per year.
#pragma once

struct clOrgbal {
    double SupplAppl = 0;  // supplied with fertilizers and manure
    double SupplGrMan = 0; // with green manures
    double SupplResi = 0;  // with crop residues
    double DecayAppl = 0;
    double DecayCult = 0;
    double DecayIOM = 0; // of the soil organic matter present at the start
    double DecayRESI = 0;
    double DecayGrMan = 0;
    double OMBal = 0;
};
