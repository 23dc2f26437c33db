// InputLimits.h --- the bounds of the inputs whose values the engine receives: the editors that take
// the values configure their inputs from here, and the check before a run refuses a value that lies
// outside them, so that the two cannot drift apart.
#pragma once

#include <algorithm>

// The values an input takes, both bounds included.
struct InputRange {
    double min;
    double max;
    // False for a value outside, and for no number at all (NaN).
    bool holds(double value) const { return value >= min && value <= max; }
};

namespace inputlimits {

// ---- The soil dialog ------------------------------------------------------------------------------

// pH and organic matter, %: the dialog's inputs. The check before a run leaves them to the soil step's
// own bounds ([Bounds] of the settings), which decide whether the soil is complete.
inline constexpr InputRange pH{3, 8};
inline constexpr InputRange soilOrganicMatter{1, 30};
// The topsoil's thickness, cm (a scenario chooses 20, 25, 30 or 35).
inline constexpr InputRange topsoilThickness{20, 35};
// The lowest (summer) and highest (winter) groundwater level, cm below the surface.
inline constexpr InputRange groundwater{50, 500};
// The rooting depth of a field, cm: at least 10 cm below the topsoil, and never less than 20.
inline constexpr double rootDepthDesignMin = 20;
inline constexpr double rootDepthBelowTopsoil = 10;
inline constexpr double rootDepthMax = 150;
inline constexpr InputRange rootDepth(double topsoilThickness)
{
    return {std::max(rootDepthDesignMin, topsoilThickness + rootDepthBelowTopsoil), rootDepthMax};
}
// The topsoil's texture factor, and the N leaching factors of both layers.
inline constexpr InputRange textureFactor{0.3, 1.5};
inline constexpr InputRange nLeaching{0.5, 1.5};
// The apparent ages of the old, young and fresh humus, years.
inline constexpr InputRange oldHumusAge{14, 27};
inline constexpr InputRange youngHumusAge{3, 14};
inline constexpr InputRange freshHumusAge{1, 3};
// N deposition, kg N/ha per year; the regions' own (15 to 27 kg) lie within.
inline constexpr InputRange nDeposition{10, 100};
// The evaporation of bare soil as a share of the reference, the share of the topsoil's microbial
// biomass that takes part (MWO), the C/N ratio and assimilation/dissimilation ratio of the
// micro-organisms.
inline constexpr InputRange bareSoilEt{0.2, 1};
inline constexpr InputRange microbialShare{0, 1};
inline constexpr InputRange cnMicroOrganisms{5, 10};
inline constexpr InputRange assimilationDissimilation{0.2, 0.6};
// The limit of N fixation, kg N/ha; the denitrification factor; the N content of the groundwater, mg/l.
inline constexpr InputRange nFixationLimit{5, 50};
inline constexpr InputRange denitrification{0, 0.7};
inline constexpr InputRange groundwaterN{0, 200};

// ---- The culture form -----------------------------------------------------------------------------

// The yield, and the yield of a ploughed grass's last cut when it is worked in; kg/ha.
inline constexpr InputRange yield{100, 120000};
// The root depth, cm; the dry matter of the product, %; the maximal N fixation, kg N/ha; the reference
// crop evaporation as a share of the reference.
inline constexpr InputRange cropRootDepth{20, 120};
inline constexpr InputRange productDryMatter{2, 100};
inline constexpr InputRange nFixation{0, 3000};
inline constexpr InputRange referenceEt{1.0, 1.2};
// The planting material: quantity, kg/ha; dry matter, %; N, P2O5 and K2O, % of the dry matter.
inline constexpr InputRange plantQuantity{0, 5000};
inline constexpr InputRange plantDryMatter{0, 100};
inline constexpr InputRange plantN{0, 6};
inline constexpr InputRange plantP2O5{0, 2.5};
inline constexpr InputRange plantK2O{0, 10};
// The distribution table, for the product, the residues and the roots: the share of the dry matter; N,
// P2O5 and K2O, % of the dry matter; the share worked in; the initial age of the organic matter, years.
inline constexpr InputRange dryMatterShare{0, 1};
inline constexpr InputRange nContent{0.2, 6};
inline constexpr InputRange p2o5Content{0, 2.5};
inline constexpr InputRange k2oContent{0, 20};
inline constexpr InputRange appliedShare{0, 1};
inline constexpr InputRange initialAge{0, 100};

// ---- The measurement and irrigation grids ---------------------------------------------------------

// The irrigation grid: the water, mm, and its N content, mg/l.
inline constexpr InputRange irrigationWater{1, 100};
inline constexpr InputRange irrigationN{0, 100};
// The N-min grid: topsoil and subsoil, kg N/ha; either may stay empty.
inline constexpr InputRange nminTopsoil{1, 999};
inline constexpr InputRange nminSubsoil{0, 999};
// The organic-matter grid, %.
inline constexpr InputRange organicMatter{0.5, 30};
// The week of a measurement, an irrigation, a fertilization and a crop's dates, as the grids and the
// date lists give it.
inline constexpr InputRange week{1, 52};

// ---- The fertilization editor ---------------------------------------------------------------------

// The contents as they are stored: kg per ton of product, or kg/ha for the mineral fertilizer; the
// mineral N content, and the initial age of the organic matter, years.
inline constexpr InputRange fertContent{0, 1000};
inline constexpr InputRange fertMineralN{0, 999};
inline constexpr InputRange fertAge{0, 50};

} // namespace inputlimits
