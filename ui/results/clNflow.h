// clNflow.h --- the nitrogen flows of one run, kg N/ha per year.
#pragma once

struct clNflow {
    double Ngrman = 0; // N from green manures
    double Ndep = 0;   // deposition
    double NFix = 0;   // fixation
    double NfAppl = 0; // applied with the mineral fertilizer
    double NmAppl = 0; // mineral N applied with the other fertilizers
    double NoAppl = 0; // organic N applied with the other fertilizers
    double nMin = 0;   // mineralisation
    double NUpt = 0;   // uptake
    double NHarv = 0;  // removed with the harvest
    double NResi = 0;  // in crop residues
    double NDen = 0;   // denitrification
    double Nleach = 0; // leaching
};
