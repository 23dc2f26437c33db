// clNmin.h --- nitrogen mineralised per source in one run, kg N/ha per year.
#pragma once

struct clNmin {
    double NfAppl = 0; // mineral N of the mineral fertilizer
    double NmAppl = 0; // mineral N of the other fertilizers
    double NoAppl = 0; // mineralised from the organic part of the other fertilizers
    double NCult = 0;  // from the inputs the results file calls Cult
    double NIOM = 0;   // from the soil organic matter present at the start
    double NResi = 0;  // from crop residues
    double NGrMa = 0;  // from green manures
    double NTotal = 0; // all sources
};
