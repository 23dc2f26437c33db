// clCropRotationInputBounds.cpp --- the check before a run that the yields, amounts and contents lie
// within what the editors let a person enter.
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Texts of the main window's LblDataClassMsg.
constexpr int msgFertilization = 153; // a line naming a fertilization, one of its values and the range
constexpr int msgYield = 154;         // a line naming a culture, its yield and the range
constexpr int msgQuantities = 155;    // the names of a fertilization's values, separated by ","
constexpr int msgFromTo = 156;
constexpr int msgAtLeast = 157;
constexpr int msgAtMost = 158;

constexpr double noBound = std::numeric_limits<double>::infinity();

// The largest yield the culture editor takes, kg/ha.
constexpr double maxYield = 120000;

// A fertilization's values in the order of the names of msgQuantities.
enum Quantity { Amount, DryMatter, N, P2O5, K2O, OrgMatter, MineralN };

// Contents are refused only when negative: what a run must not be given is a negative content, while a
// high one is a fertilizer the person may well mean.
constexpr double maxContent = noBound;

// A fertilization's amount and contents in the units the fertilization editor shows them in, by the
// unit type of its fertilizer.
struct ShownUnits {
    double amountDivisor; // shown amount = stored amount (kg/ha) / amountDivisor
    std::string amountUnit;
    double maxAmount;      // stored, kg/ha; infinite: the editor sets no maximum
    double contentDivisor; // shown content = stored content / contentDivisor
    std::string contentUnit;
};

ShownUnits shownUnits(const clFertilization& f)
{
    const std::string unit = upperCase(trimmed(GetFertilizer(f.fertid()).amountUnit));
    if (unit == "TON")
        return {1000, "ton/ha", 999000, 1, "kg/ton"};
    if (unit == "KG")
        return {1, "kg/ha", 9999, 10, "%"};
    if (unit.empty())
        return {1, "kg/ha", 999, 1, "kg/ha"};
    return {1, "kg/ha", noBound, 1, "kg/ton"};
}

std::string number(double value)
{
    return platform::localeText(value, 7);
}

// The range of a value as the message says it: "0 to 999 ton/ha", "at least 0 kg/ha", "at most
// 120000 kg/ha"; an infinite bound is none.
std::string rangeText(double min, double max, const std::string& unit)
{
    if (std::isinf(max))
        return DataClassText(msgAtLeast, "[MIN]", number(min)) + " " + unit;
    if (std::isinf(min))
        return DataClassText(msgAtMost, "[MAX]", number(max)) + " " + unit;
    return DataClassText(msgFromTo, "[MIN]", number(min), "[MAX]", number(max)) + " " + unit;
}

std::string cultureName(const ClCulture& c)
{
    return trimmed(GetCrop(c.CropID()).cropName[size_t(ListLanguage())]) + " (" +
           std::to_string(c.cultYear()) + ")";
}

std::string fertilizationName(const clFertilization& f)
{
    const std::string name = !trimmed(f.MyName).empty()
                                 ? trimmed(f.MyName)
                                 : trimmed(GetFertilizer(f.fertid()).fertName[size_t(ListLanguage())]);
    return name + " (" + trimmed(WeekName(f.ApplWeek)) + " " + std::to_string(f.ApplYear) + ")";
}

std::vector<std::string> quantityNames()
{
    std::vector<std::string> names;
    const std::string all = DataClassText(msgQuantities);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = all.find(',', start);
        names.push_back(trimmed(all.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

// Appends a line for each value of the fertilization that the fertilization editor would not take.
void judgeFertilization(const ClCulture& culture, const clFertilization& f,
                        const std::vector<std::string>& names, std::string& lines)
{
    const ShownUnits units = shownUnits(f);
    const auto judge = [&](Quantity what, double stored, double maxStored, double divisor,
                           const std::string& unit) {
        if (stored >= 0 && stored <= maxStored)
            return;
        const std::string name = size_t(what) < names.size() ? names[size_t(what)] : std::string();
        // The values first, the names the person typed last, so that nothing of theirs is read as a
        // placeholder.
        const std::string line =
            DataClassText(msgFertilization, "[WHAT]", name, "[VALUE]", number(stored / divisor) + " " + unit,
                          "[RANGE]", rangeText(0, maxStored / divisor, unit));
        lines += FormatMsgText(line, "[FERT]", fertilizationName(f), "[CULT]", cultureName(culture)) + "\r\n";
    };
    // The mineral fertilizer's amount, dry matter and organic matter follow from its N, P2O5 and K2O
    // (its editor shows none of them), and so does what the engine receives.
    const bool mineral = f.fertid() == 0;
    if (!mineral) {
        judge(Amount, f.Amount, units.maxAmount, units.amountDivisor, units.amountUnit);
        judge(DryMatter, f.DryMatter, maxContent, units.contentDivisor, units.contentUnit);
    }
    judge(N, f.N(), maxContent, units.contentDivisor, units.contentUnit);
    judge(P2O5, f.P2O5(), maxContent, units.contentDivisor, units.contentUnit);
    judge(K2O, f.K2O(), maxContent, units.contentDivisor, units.contentUnit);
    if (!mineral)
        judge(OrgMatter, f.OrgMatter, maxContent, units.contentDivisor, units.contentUnit);
    judge(MineralN, f.nMin, maxContent, units.contentDivisor, units.contentUnit);
}

} // namespace

bool clCropRotation::ValuesWithinInputBounds() const
{
    std::string lines;
    if (cultures_) {
        const std::vector<std::string> names = quantityNames();
        const auto judgeCulture = [&](ClCulture& c) {
            if (c.Produce > maxYield)
                lines += FormatMsgText(DataClassText(msgYield, "[VALUE]", number(c.Produce) + " kg/ha",
                                                     "[RANGE]", rangeText(-noBound, maxYield, "kg/ha")),
                                       "[CULT]", cultureName(c)) +
                         "\r\n";
            if (c.hasFertilizations())
                for (const auto& f : *c.Fertilizations())
                    judgeFertilization(c, *f, names, lines);
        };
        for (const auto& culture : *cultures_) {
            judgeCulture(*culture);
            if (culture->hasGreenManurings())
                for (const auto& gm : *culture->GreenManurings())
                    judgeCulture(*gm);
        }
    }
    if (lines.empty())
        return true;
    platform::services().messageBox(DataClassText(0) + "\r\n\r\n" + lines + "\r\n" + DataClassText(4),
                                    platform::MsgButtons::OK, platform::MsgIcon::Critical, DataClassText(5));
    return false;
}
