// clCropRotationInputBounds.cpp --- the check before a run that every value the engine receives is one
// an editor lets a person enter: the yields, the irrigations, the measurements, the fertilizations'
// amounts, contents and years, and no number beyond what the engine's files can hold.
#include "model/ClCulture.h"
#include "model/InputLimits.h"
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

// Texts of the main window's LblDataClassMsg.
constexpr int msgFertilization = 153; // a line naming a fertilization, one of its values and the range
constexpr int msgYield = 154;         // a line naming a culture, its yield and the range
constexpr int msgFromTo = 156;
constexpr int msgAtLeast = 157;
constexpr int msgAtMost = 158;
constexpr int msgKgPerHa = 165;
constexpr int msgYear = 172;
constexpr int msgIrrigation = 173;    // a line naming an irrigation, one of its values and the range
constexpr int msgMeasurement = 174;   // a line naming a measurement, one of its values and the range
constexpr int msgBeyondNumber = 175;  // a line naming a culture and a value beyond any number
constexpr int msgPlantDryMatter = 176;
constexpr int msgCultureValue = 177;  // a line naming a culture, one of its values and the range
constexpr int msgLastCut = 178;

// The names of a fertilization's values.
enum Quantity { Amount = 155, DryMatter = 166, N = 167, P2O5 = 168, K2O = 169, OrgMatter = 170, MineralN = 171 };

// The engine reads its numbers as single-precision floats.
bool fitsTheEngine(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

// A value passes when an input takes it, or when it is the standard the reference lists give for it.
bool passes(double value, const InputRange& range, std::initializer_list<double> standards = {})
{
    if (!fitsTheEngine(value))
        return false;
    return range.holds(value) ||
           std::any_of(standards.begin(), standards.end(), [value](double s) { return s == value; });
}

std::string number(double value)
{
    return platform::localeText(value, 7);
}

std::string withUnit(const std::string& text, const std::string& unit)
{
    return unit.empty() ? text : text + " " + unit;
}

// The range of a value as the message says it: "0 to 999 ton/ha", "at least 0 kg/ha", "at most
// 120000 kg/ha"; an infinite bound is none.
std::string rangeText(const InputRange& range, const std::string& unit)
{
    if (std::isinf(range.max))
        return withUnit(DataClassText(msgAtLeast, "[MIN]", number(range.min)), unit);
    if (std::isinf(range.min))
        return withUnit(DataClassText(msgAtMost, "[MAX]", number(range.max)), unit);
    return withUnit(DataClassText(msgFromTo, "[MIN]", number(range.min), "[MAX]", number(range.max)), unit);
}

std::string cultureName(const ClCulture& c)
{
    return trimmed(GetCrop(c.CropID()).cropName[size_t(ListLanguage())]) + " (" +
           std::to_string(c.cultYear()) + ")";
}

std::string dateText(int16_t week, int16_t year)
{
    return trimmed(WeekName(week)) + " " + std::to_string(year);
}

std::string fertilizationName(const clFertilization& f)
{
    const std::string name = !trimmed(f.MyName).empty()
                                 ? trimmed(f.MyName)
                                 : trimmed(GetFertilizer(f.fertid()).fertName[size_t(ListLanguage())]);
    return name + " (" + dateText(f.ApplWeek, f.ApplYear) + ")";
}

// The years a fertilization may lie in: from the year before the first sowing, as the fertilization
// editor offers it for every crop but the first, to the last harvest of the rotation.
struct Years {
    int first;
    int last;
};

Years fertilizationYears(const clCultures& cultures, int startYear)
{
    int last = std::numeric_limits<int>::min();
    for (const auto& c : cultures) {
        last = std::max(last, int(c->harvestyear()));
        if (c->hasGreenManurings())
            for (const auto& gm : *c->GreenManurings())
                last = std::max(last, int(gm->harvestyear()));
    }
    return {startYear - 1, last};
}

class Judge {
public:
    explicit Judge(const clCropRotation& rotation) : rotation_(rotation) {}

    std::string lines;

    void culture(ClCulture& c, bool greenManure, const Years& years)
    {
        const CropRecord record = GetCrop(c.CropID());
        const std::string kgPerHa = DataClassText(msgKgPerHa);
        if (!passes(c.Produce, inputlimits::yield,
                    {record.stdYield, record.organicYield, record.classYield[0], record.classYield[1],
                     record.classYield[2], record.classYield[3], record.classYield[4]}))
            add(FormatMsgText(DataClassText(msgYield, "[VALUE]", withUnit(number(c.Produce), kgPerHa), "[RANGE]",
                                            rangeText(inputlimits::yield, kgPerHa)),
                              "[CULT]", cultureName(c)));
        // The last cut's yield reaches the engine only when a ploughed grass's last cut is worked in.
        if (c.isGrassPlow() && c.grassLastAsAppl &&
            !passes(c.grassLastAsApplProduce, inputlimits::yield, {record.stdYield / 3}))
            add(FormatMsgText(DataClassText(msgCultureValue, "[WHAT]", DataClassText(msgLastCut), "[VALUE]",
                                            withUnit(number(c.grassLastAsApplProduce), kgPerHa), "[RANGE]",
                                            rangeText(inputlimits::yield, kgPerHa)),
                              "[CULT]", cultureName(c)));
        // Read from a file as it stands, it is held as given and written as a single-precision float.
        if (!fitsTheEngine(c.PlantDMPerc()))
            add(FormatMsgText(DataClassText(msgBeyondNumber, "[WHAT]", DataClassText(msgPlantDryMatter), "[VALUE]",
                                            number(c.PlantDMPercGiven())),
                              "[CULT]", cultureName(c)));

        // A scenario's crop holds its standard irrigation only; a field's green manures their own.
        if (!greenManure || rotation_.rotationType == 1)
            irrigations(c, record);
        // The fertilization editor lists the crops only, and the engine receives their fertilizations.
        if (!greenManure && c.hasFertilizations())
            for (const auto& f : *c.Fertilizations())
                fertilization(c, *f, years);
    }

    void measurements(const clList& list, const InputRange& first, const InputRange& second, bool withSecond)
    {
        for (const auto& item : list) {
            const auto judge = [&](double value, bool canBeEmpty, const InputRange& range,
                                   const std::string& title, const std::string& unit) {
                if ((canBeEmpty && value == MissingValue) || passes(value, range))
                    return;
                const std::string line =
                    DataClassText(msgMeasurement, "[VALUE]", withUnit(number(value), unit), "[RANGE]",
                                  rangeText(range, unit), "[DATE]", dateText(item->week, item->year));
                add(FormatMsgText(line, "[ROW]", list.rowTitle, "[WHAT]", title));
            };
            judge(item->val1, list.CanBeEmpty1, first, list.title1, list.dimension1);
            if (withSecond)
                judge(item->val2, list.CanBeEmpty2, second, list.title2, list.dimension2);
        }
    }

private:
    void add(const std::string& line) { lines += line + "\r\n"; }

    void irrigations(ClCulture& c, const CropRecord& record)
    {
        const auto list = c.Irrigations();
        for (const auto& item : *list) {
            const auto judge = [&](double value, const InputRange& range, std::initializer_list<double> standards,
                                   const std::string& title, const std::string& unit) {
                if (passes(value, range, standards))
                    return;
                // The values first, the list names last, so that nothing of theirs is read as a placeholder.
                const std::string line =
                    DataClassText(msgIrrigation, "[VALUE]", withUnit(number(value), unit), "[RANGE]",
                                  rangeText(range, unit), "[WHAT]", title);
                add(FormatMsgText(line, "[ROW]", list->rowTitle, "[DATE]", dateText(item->week, item->year),
                                  "[CULT]", cultureName(c)));
            };
            judge(item->val1, inputlimits::irrigationWater, {double(record.stdIrrSowing), double(record.stdIrrSeason)},
                  list->title1, list->dimension1);
            judge(item->val2, inputlimits::irrigationN, {}, list->title2, list->dimension2);
        }
    }

    void fertilization(const ClCulture& culture, const clFertilization& f, const Years& years)
    {
        const FertilizerRecord record = GetFertilizer(f.fertid());
        const FertUnit unit = fertUnitOf(record.amountUnit);
        const auto line = [&](Quantity what, const std::string& value, const std::string& range) {
            // The values first, the names the person typed last, so that nothing of theirs is read as a
            // placeholder.
            const std::string text = DataClassText(msgFertilization, "[WHAT]", DataClassText(what), "[VALUE]", value,
                                                   "[RANGE]", range);
            add(FormatMsgText(text, "[FERT]", fertilizationName(f), "[CULT]", cultureName(culture)));
        };
        // A stored value in kg/ha or kg/ton against its input's range, both told in the units the editor
        // shows them in.
        const auto judge = [&](Quantity what, double stored, const InputRange& shownRange, double shownPerStored,
                               const std::string& unitText, double standard) {
            const InputRange storedRange{shownRange.min / shownPerStored, shownRange.max / shownPerStored};
            if (!passes(stored, storedRange, {standard}))
                line(what, withUnit(number(stored * shownPerStored), unitText), rangeText(shownRange, unitText));
        };
        const auto content = [&](Quantity what, float stored, const InputRange& range, float standard) {
            const double factor = fertContentFactor(unit);
            judge(what, stored, {range.min * factor, range.max * factor}, factor, fertContentUnitText(unit),
                  standard);
        };
        // The mineral fertilizer's amount, dry matter and organic matter follow from its N, P2O5 and K2O
        // (its editor shows none of them), and so does what the engine receives.
        const bool mineral = f.fertid() == 0;
        if (!mineral) {
            const double divisor = fertAmountDivisor(unit);
            judge(Amount, f.Amount, fertAmountRange(unit), 1 / divisor, fertAmountUnitText(unit), record.stdAmount);
            content(DryMatter, f.DryMatter, inputlimits::fertContent, record.dryMatter);
        }
        content(N, f.N(), inputlimits::fertContent, record.nTotal);
        content(P2O5, f.P2O5(), inputlimits::fertContent, record.p2o5);
        content(K2O, f.K2O(), inputlimits::fertContent, record.k2o);
        if (!mineral)
            content(OrgMatter, f.OrgMatter, inputlimits::fertContent, record.organicMatter);
        content(MineralN, f.nMin, inputlimits::fertMineralN, record.nMineral);
        if (f.ApplYear < years.first || f.ApplYear > years.last) {
            const std::string text = DataClassText(msgFertilization, "[WHAT]", DataClassText(msgYear), "[VALUE]",
                                                   std::to_string(f.ApplYear), "[RANGE]",
                                                   DataClassText(msgFromTo, "[MIN]", std::to_string(years.first),
                                                                 "[MAX]", std::to_string(years.last)));
            add(FormatMsgText(text, "[FERT]", fertilizationName(f), "[CULT]", cultureName(culture)));
        }
    }

    const clCropRotation& rotation_;
};

} // namespace

bool clCropRotation::ValuesWithinInputBounds() const
{
    Judge judge(*this);
    if (cultures_ && cultures_->Count() > 0) {
        const Years years = fertilizationYears(*cultures_, startyear());
        for (const auto& culture : *cultures_) {
            judge.culture(*culture, false, years);
            if (culture->hasGreenManurings())
                for (const auto& gm : *culture->GreenManurings())
                    judge.culture(*gm, true, years);
        }
    }
    // Only a field's measurements reach the engine; the N-min grid lets either layer stay empty.
    if (rotationType == 1) {
        if (nminMeasurements_)
            judge.measurements(*nminMeasurements_, inputlimits::nminTopsoil, inputlimits::nminSubsoil, true);
        if (orgMeasurements_)
            judge.measurements(*orgMeasurements_, inputlimits::organicMatter, {}, false);
    }
    if (judge.lines.empty())
        return true;
    platform::services().messageBox(DataClassText(0) + "\r\n\r\n" + judge.lines + "\r\n" + DataClassText(4),
                                    platform::MsgButtons::OK, platform::MsgIcon::Critical, DataClassText(5));
    return false;
}
