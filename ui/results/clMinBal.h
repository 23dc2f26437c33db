// clMinBal.h --- the actual mineral balance of one run, kg/ha per year (P as P2O5, K as K2O).
#pragma once

struct clMinBal {
    double NAppl = 0; // N supplied with fertilizers and manure, less the farm's own circulation
    double NFix = 0;
    double Ndep = 0;
    double NHarv = 0;
    double NBal = 0; // N surplus
    double NDen = 0;
    double Nleach = 0;
    double NoIncr = 0; // increase of the organic N in the soil (organic-matter build-up)
    double NmIncr = 0; // increase of the mineral N in the soil
    double PAppl = 0;
    double PDep = 0;
    double PHarv = 0;
    double PBal = 0;
    double KAppl = 0;
    double KDep = 0;
    double KHarv = 0;
    double KBal = 0;

    // The surpluses from the terms above: what came in less what left with the products. The results
    // window and the report show these, not NBal, PBal and KBal: the reader takes the N that circulates
    // within the farm (grazing) out of NAppl, and NBal as the engine gives it still holds it.
    double NSurplus() const { return NAppl + NFix + Ndep - NHarv; }
    double PSurplus() const { return PAppl + PDep - PHarv; }
    double KSurplus() const { return KAppl + KDep - KHarv; }
};
