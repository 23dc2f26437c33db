// FertUnits.cpp --- the fertilization editor's units by the fertilizer's unit type.
#include "model/FertUnits.h"

#include "model/ModelCommon.h"

#include <limits>

namespace {

// The main window's texts of the units (LblDataClassMsg).
constexpr int msgTonPerHa = 163;
constexpr int msgKgPerTon = 164;
constexpr int msgKgPerHa = 165;

} // namespace

// The type is matched after trimmed and upperCase, so only a result of exactly "TON" or "KG" picks
// Ton or Kg; a result that is empty gives Blank, any other text Other.
FertUnit fertUnitOf(const std::string& unitType)
{
    const std::string unit = upperCase(trimmed(unitType));
    if (unit == "TON")
        return FertUnit::Ton;
    if (unit == "KG")
        return FertUnit::Kg;
    return unit.empty() ? FertUnit::Blank : FertUnit::Other;
}

double fertAmountDivisor(FertUnit unit)
{
    // A ton fertilizer shows its stored kg/ha in tons: 2500 kg/ha shows as 2.5.
    return unit == FertUnit::Ton ? 1000 : 1;
}

InputRange fertAmountRange(FertUnit unit)
{
    switch (unit) {
    case FertUnit::Ton:
        return {0, 999};
    case FertUnit::Kg:
        return {0, 9999};
    case FertUnit::Blank:
        return {0, 999};
    case FertUnit::Other:
        break;
    }
    // Other leaves the switch and gets 0 to infinity, so no amount fails this check.
    return {0, std::numeric_limits<double>::infinity()};
}

double fertContentFactor(FertUnit unit)
{
    // For Kg, a stored 50 kg/ton shows as 5 %.
    return unit == FertUnit::Kg ? 0.1 : 1;
}

std::string fertAmountUnitText(FertUnit unit)
{
    switch (unit) {
    case FertUnit::Ton:
        return DataClassText(msgTonPerHa);
    case FertUnit::Kg:
        return DataClassText(msgKgPerHa);
    case FertUnit::Blank:
    case FertUnit::Other:
        break;
    }
    // Blank and Other show no amount unit.
    return {};
}

std::string fertContentUnitText(FertUnit unit)
{
    switch (unit) {
    case FertUnit::Ton:
        return DataClassText(msgKgPerTon);
    case FertUnit::Kg:
        return "%";
    case FertUnit::Blank:
        return DataClassText(msgKgPerHa);
    case FertUnit::Other:
        break;
    }
    // Only Other shows no content unit.
    return {};
}
