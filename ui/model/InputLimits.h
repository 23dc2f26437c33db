// InputLimits.h --- the bounds of the inputs whose values the engine receives: the editors that take
// the values configure their inputs from here, and the check before a run refuses a value that lies
// outside them, so that the two cannot drift apart.
#pragma once

#include <string>

// The values an input takes, both bounds included.
struct InputRange {
    double min;
    double max;
    // False for a value outside, and for no number at all (NaN).
    bool holds(double value) const { return value >= min && value <= max; }
};

namespace inputlimits {

// The culture form: the yield, and the yield of a ploughed grass's last cut when it is worked in; kg/ha.
inline constexpr InputRange yield{100, 120000};
// The irrigation grid: the water, mm, and its N content, mg/l.
inline constexpr InputRange irrigationWater{1, 100};
inline constexpr InputRange irrigationN{0, 100};
// The N-min grid: topsoil and subsoil, kg N/ha; either may stay empty.
inline constexpr InputRange nminTopsoil{1, 999};
inline constexpr InputRange nminSubsoil{0, 999};
// The organic-matter grid, %.
inline constexpr InputRange organicMatter{0.5, 30};
// The fertilization editor's contents as they are stored: kg per ton of product, or kg/ha for the
// mineral fertilizer; the mineral N content, and the initial age of the organic matter (years), which
// the check before a run does not bound.
inline constexpr InputRange fertContent{0, 1000};
inline constexpr InputRange fertMineralN{0, 999};
inline constexpr InputRange fertAge{0, 50};

} // namespace inputlimits

// How the fertilization editor shows a fertilization, by the unit type of its fertilizer's list record.
enum class FertUnit {
    Ton,   // amount in ton/ha, contents in kg/ton
    Kg,    // amount in kg/ha, contents in % (kg/ton / 10)
    Blank, // the mineral fertilizer: no amount shown, contents in kg/ha
    Other, // amount not shown, contents as stored, no units
};

FertUnit fertUnitOf(const std::string& unitType);

// The amount as the editor shows it: the stored kg/ha divided by this (1000 for tons).
double fertAmountDivisor(FertUnit unit);
// The amount input's range in the unit it shows; a unit whose amount has no input gives no bound above.
InputRange fertAmountRange(FertUnit unit);
// A content as the editor shows it: the stored value times this (0.1 for a fertilizer in kg: %).
double fertContentFactor(FertUnit unit);
// The unit texts the editor shows beside the amount and the contents, in the active language; empty
// where it shows none.
std::string fertAmountUnitText(FertUnit unit);
std::string fertContentUnitText(FertUnit unit);
