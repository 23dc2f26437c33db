// clNAv.h --- one week of the nitrogen-availability series of a run, kg N/ha.
#pragma once

#include <cstdint>

struct clNAv {
    int16_t week = 0; // 0 to 51: the 52nd week of a year counts as week 0 of the next
    int16_t year = 0; // calendar year
    double Avail = 0;
    double Uptake = 0;
    double Leach = 0;
    double NminUpper = 0; // simulated mineral N of the upper layer
    double NminLower = 0; // of the lower layer
};
