// MyTypes.h --- the limits of the model tables and the records of the engine's model state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavrrun {

// Table limits. Every weekly array holds the initial week 0, the weeks 1..MaxWeeks
// and the computed week after the last, hence MaxWeeks + 2 entries.
inline constexpr int MaxCrops = 40;     // crops and green manures of a rotation
inline constexpr int MaxApps = 100;     // organic inputs, the three humus pools included
inline constexpr int MaxWeeks = 520;    // simulated weeks (10 years of 52 weeks)
inline constexpr int MaxLayers = 2;     // soil layers: 1 topsoil, 2 subsoil
inline constexpr int MaxSummaries = 82; // period summaries: 40 crops + 41 bare gaps + "TOTAL"
inline constexpr int NameLength = 20;   // characters of a name in the input files
inline constexpr int WeeksPerYear = 52;
inline constexpr int TrackGroupSize = 8; // topsoil inputs the decomposition follows side by side

// Three values of a plant: product, crop residues, roots.
struct TPlantParts {
    float Prod = 0.0f;
    float Resi = 0.0f;
    float Root = 0.0f;
};

// Two values of a plant: product and crop residues.
struct TProdResi {
    float Prod = 0.0f;
    float Resi = 0.0f;
};

// One soil layer.
struct TSoilLayer {
    std::string Name;  // up to 20 characters
    float THL = 0.0f;  // thickness, cm
    float IFi = 0.0f;  // initial suction, cm
    float NMIN = 0.0f; // initial mineral N, kg N/ha
    float SMO = 0.0f;  // saturated water content, volume fraction
    float GAM = 0.0f;  // shape parameter of the retention curve
    float CRc = 0.0f;  // capillary rise: reference distance, cm
    float CRx = 0.0f;  // capillary rise: scale, cm
    float Text = 0.0f; // texture factor of the decomposition rate
    float NLF = 0.0f;  // leaching factor
    float FI = 0.0f;   // bypass-flow threshold, mm/week
    float BPF = 0.0f;  // bypass-flow fraction
};

// One crop or green manure. The first group is read from the model input file,
// the second is derived by the crop set-up and the mineral balance.
struct TEngineCrop {
    std::string Name;          // up to 20 characters
    int32_t YEAR = 0;          // rotation year the four weeks refer to
    int32_t WEEK1 = 0;         // sowing week (relative to YEAR, may exceed 52)
    int32_t WEEK2 = 0;         // full cover
    int32_t WEEK3 = 0;         // start of ripening
    int32_t WEEK4 = 0;         // harvest
    float PRODi = 0.0f;        // product yield, fresh, kg/ha
    float DMPerc = 0.0f;       // dry matter of the product, %
    float NFIXi = 0.0f;        // N fixed over the season, kg N/ha
    TPlantParts DMDistr;       // share of total dry matter, fraction
    TPlantParts NPercDM;       // N content, % of DM
    TProdResi Applied;         // share left on the field and incorporated, fraction
    TPlantParts IAGE;          // initial apparent age of the organic matter, years
    float ETMAX = 0.0f;        // crop factor at full cover
    float ResiDMPerc = 0.0f;   // dry matter of the residues, % (read, not used)
    float QUANT = 0.0f;        // planting material, fresh, kg/ha
    float PlantDMPerc = 0.0f;  // dry matter of the planting material, %
    float PlantNPercDM = 0.0f; // N of the planting material, % of DM
    TProdResi P2O5Perc;        // % of DM
    TProdResi K2OPerc;         // % of DM
    float PlantP2O5Perc = 0.0f;
    float PlantK2OPerc = 0.0f;
    float RDepth = 0.0f; // maximum rooting depth, cm
    float ProdDM = 0.0f; // kg DM/ha
    float ResiDM = 0.0f;
    float RootDM = 0.0f;
    float ProdN = 0.0f; // kg N/ha
    float ResiN = 0.0f;
    float RootN = 0.0f;
    float TotalDM = 0.0f;    // kg DM/ha
    float PlantNPerc = 0.0f; // % of DM, whole plant
    float NetNDemand = 0.0f; // kg N/ha
    float PlantDM = 0.0f;    // kg DM/ha of planting material
    float PlantN = 0.0f;     // kg N/ha of planting material
    int32_t Code = 0;        // 5 = crop, 6 = green manure
};

// One organic input: slots 1..3 the old, young and fresh humus pools, then the fertilizations.
struct TEngineApplication {
    std::string Name;      // up to 20 characters
    int32_t ACT = 0;       // kind: 1, 2 or 4 a fertilization, 3 a humus pool
    int32_t YR = 0;        // rotation year of application
    int32_t WK = 0;        // week of application
    float QUANT = 0.0f;    // quantity, fresh, kg/ha
    float DMPerc = 0.0f;   // dry matter, %
    float OMPercDM = 0.0f; // organic matter, % of DM
    float NPercDM = 0.0f;  // total N, % of DM
    float IAGE = 0.0f;     // initial apparent age, years
    float P2O5Perc = 0.0f; // % of DM
    float K2OPerc = 0.0f;  // % of DM
    float NminPerc = 0.0f; // mineral N, % of DM (part of the total N)
};

// The state of one simulated week (86 values). Amounts "per week" are those of the week.
struct TWeekState {
    float GWT = 0.0f;      // groundwater depth below surface, cm
    float NGW = 0.0f;      // N concentration of the groundwater, mg N/l
    float EqWater1 = 0.0f; // water in equilibrium with the groundwater, mm
    float EqWater2 = 0.0f;
    float CapRiseMax1 = 0.0f; // largest possible capillary rise, mm/week
    float CapRiseMax2 = 0.0f;
    float Tc = 0.0f;   // mean temperature, degrees C (weather file)
    float Rain = 0.0f; // mm/week (weather file)
    float ET0 = 0.0f;  // reference evapotranspiration, mm/week (weather file)
    float Irr = 0.0f;  // irrigation, mm/week (irrigation file)
    float NIrr = 0.0f; // N in the irrigation water, kg N/ha/week
    float Ni1 = 0.0f;  // measured mineral N, kg N/ha; 0 = no measurement (N-min file)
    float Ni2 = 0.0f;
    float MeasOM1 = 0.0f; // measured organic matter, kg OM/ha; no file fills them
    float MeasOM2 = 0.0f;
    float CropFactor = 0.0f;
    float RootDepth = 0.0f; // cm
    float RootFrac1 = 0.0f; // share of the roots in layer 1
    float PotET = 0.0f;     // mm/week
    float NDemand = 0.0f;   // kg N/ha/week
    float NFix = 0.0f;      // kg N/ha/week
    float Denit1 = 0.0f;    // kg N/ha/week
    float Denit2 = 0.0f;
    float BypassFrac1 = 0.0f; // fraction
    float BypassFrac2 = 0.0f;
    float Bypass1 = 0.0f;     // mm/week
    float Bypass2 = 0.0f;     // mm/week (negative: part of Bypass1 stays in layer 2)
    float Infil1 = 0.0f;      // mm/week
    float Inflow2 = 0.0f;     // mm/week
    float Water1After = 0.0f; // mm
    float Water2After = 0.0f;
    float Transp1 = 0.0f; // mm/week
    float Transp2 = 0.0f;
    float Perc1 = 0.0f;    // mm/week (negative: upward)
    float Perc2 = 0.0f;    // mm/week (negative: capillary rise)
    float Flux12 = 0.0f;   // mm/week
    float Drainage = 0.0f; // mm/week
    float Water1 = 0.0f;   // mm at the start of the week
    float Water2 = 0.0f;
    float Theta1 = 0.0f; // volume fraction
    float Theta2 = 0.0f;
    float Suction1 = 0.0f; // cm
    float Suction2 = 0.0f;
    float pF1 = 0.0f;
    float pF2 = 0.0f;
    float TempFactor = 0.0f;
    float MoistFactor1 = 0.0f;
    float RateFactor1 = 0.0f;
    float Transp = 0.0f;       // mm/week
    float InputOM = 0.0f;      // kg OM/ha
    float InputN = 0.0f;       // kg N/ha
    float OMDecay = 0.0f;      // kg OM/ha/week
    float NMineral = 0.0f;     // kg N/ha/week
    float NMineralCum = 0.0f;  // kg N/ha
    float NMinCumKind1 = 0.0f; // kg N/ha
    float NMinCumKind2 = 0.0f;
    float NMinCumKind4 = 0.0f;
    float NMinCumKind3 = 0.0f;
    float NMinCumResi = 0.0f;
    float NMinCumGrMa = 0.0f;
    float RateFactor2 = 0.0f;
    float SubOM = 0.0f;       // kg OM/ha
    float SubN = 0.0f;        // kg N/ha
    float SubOMDecay = 0.0f;  // kg OM/ha/week
    float SubNMineral = 0.0f; // kg N/ha/week
    float SubNMineralCum = 0.0f;
    float NBypass1 = 0.0f; // kg N/ha/week
    float NBypass2 = 0.0f;
    float NInput1 = 0.0f; // kg N/ha/week
    float NInput2 = 0.0f;
    float N1After = 0.0f; // kg N/ha
    float N2After = 0.0f;
    float Uptake1 = 0.0f; // kg N/ha/week
    float Uptake2 = 0.0f;
    float Leach1 = 0.0f; // kg N/ha/week
    float Leach2 = 0.0f;
    float NFlux12 = 0.0f; // kg N/ha/week
    float NLeach = 0.0f;  // kg N/ha/week
    float N1 = 0.0f;      // kg N/ha at the start of the week
    float N2 = 0.0f;
    float Uptake = 0.0f;    // kg N/ha/week, fixation included
    float NInputCum = 0.0f; // kg N/ha
    float NDemandCum = 0.0f;
    float UptakeCum = 0.0f;
    float LeachCum = 0.0f;
    float AvailCum = 0.0f;
};

// One week of the decomposition of a single organic input.
struct TTrackWeek {
    float Factor = 0.0f;  // decomposition rate factor
    float Age = 0.0f;     // apparent age, years
    float OM = 0.0f;      // kg OM/ha left
    float N = 0.0f;       // kg N/ha left
    float Decay = 0.0f;   // kg OM/ha/week
    float NMin = 0.0f;    // kg N/ha/week
    float NMinCum = 0.0f; // kg N/ha
};

// Summary of one crop period, bare gap or the whole run.
struct TPeriodSummary {
    std::string Name;  // crop name, "bare" or "TOTAL"
    int32_t First = 0; // relative weeks covered
    int32_t Last = 0;
    float RainIrr = 0.0f;         // mm
    float PotET = 0.0f;           // mm
    float Transp = 0.0f;          // mm
    float Drainage = 0.0f;        // mm
    float DrainagePerWeek = 0.0f; // mm/week
    float NInput = 0.0f;          // kg N/ha
    float NFix = 0.0f;
    float NDemand = 0.0f;
    float NUptake = 0.0f;
    float Denit1 = 0.0f;
    float NLeach = 0.0f;
    float NLeachPerWeek = 0.0f;      // kg N/ha/week
    std::array<float, 7> NMinKind{}; // kg N/ha by kind 1..6 (index 0 unused)
    float NMineral = 0.0f;           // kg N/ha
    float NMineralPerWeek = 0.0f;    // kg N/ha/week
    float Denit2 = 0.0f;
    float SubNMineral = 0.0f;
};

// Results of the mineral balance, kg/ha per year (P and K as P2O5 and K2O).
struct TNPKBalance {
    float NResi = 0.0f;
    float NGrMa = 0.0f;
    float NHarv = 0.0f;
    float PHarv = 0.0f;
    float KHarv = 0.0f;
    float NAppl = 0.0f;
    float PAppl = 0.0f;
    float KAppl = 0.0f;
    float NfAppl = 0.0f;
    float NmAppl = 0.0f;
    float PDep = 0.0f;
    float KDep = 0.0f;
    float NFix = 0.0f;
    float NDen = 0.0f;
    float NLeach = 0.0f;
    float NmDecr = 0.0f;
    float NoDecr = 0.0f;
};

// Goodness of fit of one soil layer against the measurements.
struct TFitStats {
    int32_t NminCount = 0;
    float MeanMeas = 0.0f; // kg N/ha
    float MAE = 0.0f;      // kg N/ha
    int32_t Within20 = 0;
    float Correlation = 0.0f;
    int32_t OMCount = 0;
    float OMMeanMeas = 0.0f; // kg OM/ha
    float OMMAE = 0.0f;      // kg OM/ha
};

} // namespace kavrrun
