// TwinField.h --- fields whose mineral-N measurements come from the model itself with a known truth.
//
// The ten-year rotation of tests/data/engine/tenyear.DAT and .env is the field. Some of its
// fitted parameters are set to a truth, the model is run, and both layers' mineral N is sampled
// in early spring and late autumn with 5 % noise. A calibration that starts from the file's own
// values should find its way back to measurements as close as their noise.
//
// The twin of the tests (the truth below, measured in years 2 to 9) keeps its measurements in
// tests/data/engine/twin.MIN, written by twin_field_generator with a fixed seed. The harder twins
// of the calibration benchmark (HarderTwins) are measured in memory the same way.
#pragma once

#include "CalcNdyn.h"
#include "EditAutoUnit.h"
#include "FileIO.h"
#include "GlobalsUnit.h"
#include "SenarioUnit.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kavrrun::twin {

// The truth the measurements of twin.MIN were made with; the file holds CNM 7.5, Text1 1.0,
// NLF1 0.85 and oAge 24. Every value lies well inside the working bounds of the shipped default.par.
inline constexpr float TruthCNM = 8.75f;
inline constexpr float TruthText1 = 1.2f;
inline constexpr float TruthNLF1 = 1.2f;
inline constexpr float TruthOAge = 18.0f;

// Relative noise of the measurements (one standard deviation).
inline constexpr double NoiseFraction = 0.05;

// The seed of the noise.
inline constexpr unsigned NoiseSeed = 20260522u;

// The weeks of the year that are measured.
inline constexpr int SpringWeek = 8;
inline constexpr int AutumnWeek = 45;

// Spring and autumn of the rotation years firstYear to lastYear, as run weeks.
inline std::vector<int> measuredWeeks(int firstYear = 2, int lastYear = 9)
{
    std::vector<int> weeks;
    for (int year = firstYear; year <= lastYear; ++year) {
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

// A standard normal number by Box-Muller from the raw generator, whose output the
// standard fixes, so the measurements come out the same with every compiler.
inline double standardNormal(std::mt19937& random)
{
    const double u1 = (static_cast<double>(random()) + 1.0) / 4294967297.0; // (0, 1)
    const double u2 = static_cast<double>(random()) / 4294967296.0;         // [0, 1)
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

// One measured value, as the interactive program writes it: one decimal, above 0
// (a 0 would count as no measurement).
inline double measured(double simulated, std::mt19937& random)
{
    const double value = simulated * (1.0 + NoiseFraction * standardNormal(random));
    return std::max(0.1, std::round(value * 10.0) / 10.0);
}

// One measured week: the mineral N of the top layer and of the subsoil, kg N/ha.
struct Measurement {
    int week = 0;
    double top = 0, sub = 0;
};

// The measurements of the model run last made, in the given weeks, with the noise of `seed`.
inline std::vector<Measurement> sample(const ModelState& m, const std::vector<int>& weeks, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Measurement> out;
    for (int week : weeks) {
        const double top = measured(m.WeekState[week].N1, random);
        const double sub = measured(m.WeekState[week].N2, random);
        out.push_back({week, top, sub});
    }
    return out;
}

// A harder twin: the first `years` years of the field, a truth of parameters named as in the
// parameter table, measured in spring and autumn of the years firstYear to lastYear.
struct Twin {
    const char* name;
    int years;
    int firstYear, lastYear;
    std::vector<std::pair<const char*, float>> truth;
    unsigned seed;
};

// The truths lie across the working bounds of the shipped default.par, several within a tenth of
// their range from a bound (CNM 5-10, ADM 0.2-0.6, DNF 0-0.7, Text1 0.3-1.5, NLF1 and NLF2
// 0.5-1.5, oAge 14-27, yAge 3-14, fAge 1-3, MWU 0-1, NFix0 5-50). The first is the twin of twin.MIN.
inline const std::vector<Twin>& HarderTwins()
{
    static const std::vector<Twin> twins = {
        {"ten years, inside",
         10,
         2,
         9,
         {{"CNM", TruthCNM}, {"Text1", TruthText1}, {"NLF1", TruthNLF1}, {"oAge", TruthOAge}},
         NoiseSeed},
        {"ten years, near the lower bounds",
         10,
         2,
         9,
         {{"CNM", 5.4f}, {"ADM", 0.22f}, {"DNF", 0.04f}, {"Text1", 0.4f}, {"NLF1", 0.58f}, {"oAge", 15.0f}},
         101u},
        {"ten years, near the upper bounds",
         10,
         2,
         9,
         {{"CNM", 9.7f},
          {"DNF", 0.65f},
          {"Text1", 1.42f},
          {"NLF1", 1.45f},
          {"NLF2", 1.44f},
          {"yAge", 13.0f},
          {"fAge", 2.85f}},
         102u},
        {"five years, near the lower bounds",
         5,
         1,
         5,
         {{"MWU", 0.08f}, {"Text1", 0.5f}, {"NLF1", 0.6f}, {"NLF2", 0.55f}, {"oAge", 14.8f}, {"yAge", 3.5f}},
         103u},
        {"five years, near the upper bounds",
         5,
         1,
         5,
         {{"CNM", 9.6f}, {"ADM", 0.57f}, {"NFix0", 47.0f}, {"Text1", 1.4f}, {"NLF1", 1.42f}, {"oAge", 26.0f}},
         104u},
        {"five years, across",
         5,
         1,
         5,
         {{"CNM", 5.5f}, {"DNF", 0.6f}, {"Text1", 1.4f}, {"NLF1", 0.55f}, {"NLF2", 1.45f}, {"fAge", 1.1f}},
         105u},
        {"ten years, every value near a bound",
         10,
         2,
         9,
         {{"MWU", 0.95f},
          {"CNM", 5.3f},
          {"ADM", 0.58f},
          {"NFix0", 7.0f},
          {"DNF", 0.66f},
          {"Text1", 0.35f},
          {"NLF1", 1.46f},
          {"NLF2", 0.54f},
          {"oAge", 26.5f},
          {"yAge", 3.4f},
          {"fAge", 2.9f}},
         106u},
        {"five years, every value near a bound",
         5,
         1,
         5,
         {{"MWU", 0.05f},
          {"CNM", 9.8f},
          {"ADM", 0.23f},
          {"NFix0", 48.0f},
          {"DNF", 0.03f},
          {"Text1", 1.45f},
          {"NLF1", 0.55f},
          {"NLF2", 1.47f},
          {"oAge", 14.5f},
          {"yAge", 13.5f},
          {"fAge", 1.1f}},
         107u},
    };
    return twins;
}

// Sets each named parameter of `values` in the model, through the parameter table.
inline void setParameters(ModelState& m, const std::vector<std::pair<const char*, float>>& values)
{
    TParamTable table;
    BindParameters(table, m);
    for (const auto& [name, value] : values) {
        bool found = false;
        for (int j = 1; j <= ParamCount && !found; ++j)
            if (table.Rows[j].Name == name) {
                *table.Rows[j].Variable = value;
                found = true;
            }
        if (!found)
            throw std::invalid_argument(std::string("no parameter ") + name);
    }
}

// The twin's field with the file's own values and the measurements of its truth.
inline void loadTwin(ModelState& m, const Twin& twin)
{
    loadField(m, false);
    m.Weeks = 52 * twin.years;
    setParameters(m, twin.truth);
    CalcKavrel(m);
    const std::vector<Measurement> measurements =
        sample(m, measuredWeeks(twin.firstYear, twin.lastYear), twin.seed);
    loadField(m, false);
    m.Weeks = 52 * twin.years;
    for (const Measurement& x : measurements) {
        m.WeekState[x.week].Ni1 = float(x.top);
        m.WeekState[x.week].Ni2 = float(x.sub);
    }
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
