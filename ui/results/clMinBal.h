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
};
