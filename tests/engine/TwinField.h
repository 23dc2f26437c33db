// TwinField.h --- a field whose mineral-N measurements come from the model itself with a known truth.
//
// The ten-year rotation of tests/data/engine/tenyear.DAT and .env is the field. Four of its
// fitted parameters were set to a truth (below), the model was run, and both layers' mineral N
// was sampled twice a year (early spring and late autumn) in years 2 to 9, with 5 % noise:
// tests/data/engine/twin.MIN, written by twin_field_generator with a fixed seed. A calibration
// that starts from the file's own values should find its way back to the truth.
#pragma once

#include "CalcNdyn.h"
#include "FileIO.h"
#include "GlobalsUnit.h"
#include "SenarioUnit.h"

#include <cmath>
#include <string>
#include <vector>

namespace kavrrun::twin {

// The truth the measurements were made with; the file holds CNM 7.5, Text1 1.0, NLF1 0.85
// and oAge 24. Every value lies well inside the working bounds of the shipped default.par.
inline constexpr float TruthCNM = 8.75f;
inline constexpr float TruthText1 = 1.2f;
inline constexpr float TruthNLF1 = 1.2f;
inline constexpr float TruthOAge = 18.0f;

// Relative noise of the measurements (one standard deviation).
inline constexpr double NoiseFraction = 0.05;

// The seed of the noise.
inline constexpr unsigned NoiseSeed = 20260522u;

// The weeks of the year that are measured, in rotation years 2 to 9.
inline constexpr int SpringWeek = 8;
inline constexpr int AutumnWeek = 45;

inline std::vector<int> measuredWeeks()
{
    std::vector<int> weeks;
    for (int year = 2; year <= 9; ++year) {
        weeks.push_back(52 * (year - 1) + SpringWeek);
        weeks.push_back(52 * (year - 1) + AutumnWeek);
    }
    return weeks;
}

inline std::string dataFile(const std::string& name)
{
    return std::string(KAVREL_TEST_DATA_DIR) + "/engine/" + name;
}

// The field with the file's own values; with its measurements when withMeasurements.
inline void loadField(ModelState& m, bool withMeasurements)
{
    AllocModelArrays(m);
    SetModelDefaults(m);
    LoadScenarioFile(m, dataFile("tenyear.DAT"));
    ClearWeeklyInputs(m);
    LoadEnvironmentFile(m, dataFile("tenyear.env"), 1);
    if (withMeasurements)
        LoadNminFile(m, dataFile("twin.MIN"), 1);
}

inline void setTruth(ModelState& m)
{
    m.CNM = TruthCNM;
    m.Layers[1].Text = TruthText1;
    m.Layers[1].NLF = TruthNLF1;
    m.Applications[1].IAGE = TruthOAge;
}

// Root mean square difference (kg N/ha) of the simulated mineral N of both layers from the
// measurements, over every measured value, for the model run last made.
inline double rmse(const ModelState& m)
{
    double sum = 0.0;
    int n = 0;
    for (int r = 1; r <= m.Weeks; ++r) {
        const TWeekState& w = m.WeekState[r];
        if (w.Ni1 > 0) {
            sum += (double(w.N1) - w.Ni1) * (double(w.N1) - w.Ni1);
            ++n;
        }
        if (w.Ni2 > 0) {
            sum += (double(w.N2) - w.Ni2) * (double(w.N2) - w.Ni2);
            ++n;
        }
    }
    return n > 0 ? std::sqrt(sum / n) : 0.0;
}

} // namespace kavrrun::twin
