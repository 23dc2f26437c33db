// FertUnits.h --- the units in which the fertilization editor shows a fertilization, by its fertilizer's
// unit type: the amount in ton/ha or kg/ha, the contents in kg/ton, % or kg/ha.
#pragma once

#include "model/InputLimits.h"

#include <string>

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
