// clCropRotationInputBounds.cpp --- the check before a run that every value the engine receives is one
// an editor lets a person enter and is calculated as what it says: the soil, the crops' values, dates and
// distribution table, the irrigations, the measurements, the fertilizations' amounts, contents, ages and
// dates, each date within the years the engine runs, a last cut within its grass, a dry matter that
// carries its fertilization, and no number, derived ones included, beyond what the engine's files can
// hold.
#include "model/ClCulture.h"
#include "model/FertUnits.h"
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
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

namespace {

// Texts of the main window's LblDataClassMsg.
constexpr int msgFertilization = 153; // a line naming a fertilization, one of its values and the range
constexpr int msgYield = 154;         // a line naming a culture, its yield and the range
constexpr int msgFromTo = 156;
constexpr int msgAtLeast = 157;
constexpr int msgAtMost = 158;
constexpr int msgMgPerLitre = 49;
constexpr int msgKgPerHa = 165;
constexpr int msgYear = 172;
constexpr int msgIrrigation = 173;   // a line naming an irrigation, one of its values and the range
constexpr int msgMeasurement = 174;  // a line naming a measurement, one of its values and the range
constexpr int msgBeyondNumber = 175; // a line naming a culture and a value beyond any number
constexpr int msgPlantDryMatter = 176;
constexpr int msgCultureValue = 177; // a line naming a culture, one of its values and the range
constexpr int msgLastCut = 178;
constexpr int msgSoilValue = 184; // a line naming a value of the soil and the range
constexpr int msgCentimetre = 203;
constexpr int msgYears = 204;
constexpr int msgKgPerHaPerYear = 205;
constexpr int msgProductPart = 220; // then the residues and the roots
constexpr int msgWeek = 227;
constexpr int msgCultureDate = 228; // a line naming a culture and a date whose week is outside the year
constexpr int msgContentOfDryMatter = 229; // a line naming a fertilization and a content per dry matter
constexpr int msgHumusBeyondNumber = 230;
constexpr int msgEmpty = 231;
constexpr int msgUnknownFertilizer = 246; // a line naming a fertilization whose fertilizer the list lacks
constexpr int msgOrganicMatter = 247;
constexpr int msgTooLittleDryMatter = 248; // a line naming a fertilization whose dry matter cannot hold it
constexpr int msgLastCutAboveYield = 249;

// The names of the soil's values, of a culture's values, and of its dates.
enum SoilValue {
    Thickness = 185,
    GroundwaterSummer,
    GroundwaterWinter,
    RootDepth,
    TextureFactor,
    TopsoilLeaching,
    SubsoilLeaching,
    OldHumusAge,
    YoungHumusAge,
    FreshHumusAge,
    Deposition,
    BareSoilEt,
    MicrobialShare,
    CnMicroOrganisms,
    AssimilationDissimilation,
    FixationLimit,
    Denitrification,
    GroundwaterN
};
enum CultureValue {
    CropRootDepth = 206,
    ProductDryMatter,
    MaxNFixation,
    ReferenceEt,
    PlantQuantity,
    PlantN,
    PlantP2O5,
    PlantK2O,
    DryMatterSplit,
    NContent,
    P2O5Content,
    K2OContent,
    AppliedShare,
    InitialAge
};
enum CultureDate { SowingDate = 223, FullCoverDate, RipeningDate, HarvestDate };
// The names of a fertilization's values.
enum Quantity {
    Amount = 155,
    DryMatter = 166,
    N = 167,
    P2O5 = 168,
    K2O = 169,
    OrgMatter = 170,
    MineralN = 171
};

// The engine reads its numbers as single-precision floats.
bool fitsTheEngine(double value)
{
    return platform::fitsFloat(value);
}

// A value and the range of the input that gives it. A value held as a single-precision float is
// judged at that precision: an input's bound, typed and stored as a float (0.6 as 0.6000000238), is
// the bound itself.
struct Judged {
    double value;
    InputRange range;
    bool heldAsFloat = false;

    InputRange held() const
    {
        return heldAsFloat ? InputRange{double(float(range.min)), double(float(range.max))} : range;
    }
    bool allowed(double v) const
    {
        return held().holds(heldAsFloat && fitsTheEngine(v) ? double(float(v)) : v);
    }
};

// A value passes when an input takes it, or when it is the standard the reference lists give for it.
bool passes(const Judged& j, std::initializer_list<double> standards = {})
{
    if (!fitsTheEngine(j.value))
        return false;
    return j.allowed(j.value) ||
           std::any_of(standards.begin(), standards.end(), [&](double s) { return s == j.value; });
}

std::string number(double value, int digits = 7)
{
    return platform::localeText(value, digits);
}

// A value outside its range as the message shows it: with as many digits as tell it from the range's
// bounds, so that 120000.01 does not read as the bound 120000.
std::string refusedNumber(const Judged& j, double shownPerStored = 1)
{
    const double shown = j.value * shownPerStored;
    int digits = 7;
    for (; digits < 17 && std::isfinite(shown); ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, shown);
        if (!j.allowed(std::strtod(text, nullptr) / shownPerStored))
            break;
    }
    return number(shown, digits);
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

bool isWeekOfTheYear(int16_t week)
{
    return inputlimits::week.holds(week);
}

// A date as the grids name it; a week outside the year as it is stored.
std::string dateText(int16_t week, int16_t year)
{
    const std::string weekText =
        isWeekOfTheYear(week) ? trimmed(WeekName(week)) : DataClassText(msgWeek) + " " + std::to_string(week);
    return weekText + " " + std::to_string(year);
}

std::string fertilizationName(const clFertilization& f)
{
    const std::string name = !trimmed(f.MyName).empty()
                                 ? trimmed(f.MyName)
                                 : trimmed(GetFertilizer(f.fertid()).fertName[size_t(ListLanguage())]);
    return name + " (" + dateText(f.ApplWeek, f.ApplYear) + ")";
}

// A span of years, both included.
struct Years {
    int first;
    int last;

    bool holds(int year) const { return year >= first && year <= last; }
};

std::string yearsText(const Years& years)
{
    return DataClassText(msgFromTo, "[MIN]", std::to_string(years.first), "[MAX]",
                         std::to_string(years.last));
}

class Judge {
public:
    // The engine's weeks run from the first culture's sowing year to the later of the last culture's
    // harvest year and its last green manure's: every date it receives lies in those years.
    explicit Judge(const clCropRotation& rotation)
        : rotation_(rotation), rotationYears_{rotation.startyear(), rotation.endYear()}
    {}

    std::string lines;

    // The soil's values; its organic matter only when `organicMatter`.
    void soil(bool regionChosen, bool organicMatter)
    {
        const clCropRotation& r = rotation_;
        const clCropRotation fresh; // a new scenario's values are the standards
        // What the last calibration wrote passes too; NaN equals nothing.
        const auto calibrated = [&](float clCropRotation::*member) {
            const auto& members = clCropRotation::calibratedValues;
            const auto at = std::find(members.begin(), members.end(), member);
            return r.lastCalibration && at != members.end()
                       ? double((*r.lastCalibration)[size_t(at - members.begin())])
                       : std::numeric_limits<double>::quiet_NaN();
        };
        const std::string cm = DataClassText(msgCentimetre);
        const std::string years = DataClassText(msgYears);
        constexpr double inf = std::numeric_limits<double>::infinity();
        using namespace inputlimits;
        // Whole centimetres.
        soilValue(Thickness, {double(r.SoilUpperThickness), topsoilThickness}, cm, {});
        // The old humus the engine starts from follows from the organic matter. The soil step takes
        // any content beside an organic-matter measurement, but one left empty (the missing mark) or
        // below the input's lower bound gives a pool of nothing or less; the upper side keeps the soil
        // step's own bound.
        if (organicMatter) {
            const Judged fromBelow{r.SoilOrgContent, {soilOrganicMatter.min, inf}, true};
            if (!fromBelow.allowed(fromBelow.value))
                soilLine(DataClassText(msgOrganicMatter), {r.SoilOrgContent, soilOrganicMatter, true}, "%");
        }
        soilValue(GroundwaterSummer, {double(r.GWsummer), groundwater}, cm, {});
        soilValue(GroundwaterWinter, {double(r.GWWinter), groundwater}, cm, {});
        // A scenario's subsoil reaches 30 cm below the topsoil whatever its rooting depth. A thickness
        // outside its own range is named as such: the rooting depth is judged against the nearest
        // thickness the dialog takes, so that it is not blamed for the thickness.
        if (r.rotationType == 1) {
            const double thickness =
                std::clamp(double(r.SoilUpperThickness), topsoilThickness.min, topsoilThickness.max);
            soilValue(RootDepth, {double(r.soilRootDepth), rootDepth(thickness)}, cm,
                      {double(fresh.soilRootDepth)});
        }
        // A value held as a float; its standards are a new scenario's, unless given, and what the last
        // calibration wrote.
        const auto value = [&](SoilValue what, float clCropRotation::*member, const InputRange& range,
                               const std::string& unit, std::optional<double> standard = std::nullopt) {
            soilValue(what, {r.*member, range, true}, unit,
                      {standard.value_or(fresh.*member), calibrated(member)});
        };
        using R = clCropRotation;
        // A topsoil type not chosen yet leaves the soil incomplete, and gives no standard.
        const SoilRecord topsoil = GetSoil(r.SoilUpperType);
        if (r.SoilUpperType != 0 && topsoil.soilId == r.SoilUpperType)
            value(TextureFactor, &R::soilUpperTextFact, textureFactor, {}, topsoil.textureFactor);
        value(TopsoilLeaching, &R::soilUpperNleach, nLeaching, {});
        value(SubsoilLeaching, &R::soilLowerNleach, nLeaching, {});
        value(OldHumusAge, &R::humusoAge, oldHumusAge, years);
        value(YoungHumusAge, &R::humusyAge, youngHumusAge, years);
        value(FreshHumusAge, &R::humusfAge, freshHumusAge, years);
        // A region not chosen yet leaves its step incomplete, and gives no standard.
        if (regionChosen)
            value(Deposition, &R::Ndep, nDeposition, DataClassText(msgKgPerHaPerYear),
                  GetRegion(r.region).nDeposition);
        value(BareSoilEt, &R::ETbare, bareSoilEt, {});
        value(MicrobialShare, &R::soilMWU, microbialShare, {});
        value(CnMicroOrganisms, &R::soilCNMicro, cnMicroOrganisms, {});
        value(AssimilationDissimilation, &R::soilAsDis, assimilationDissimilation, {});
        value(FixationLimit, &R::soilNFixCeil, nFixationLimit, DataClassText(msgKgPerHa));
        value(Denitrification, &R::soilDenitr, denitrification, {});
        value(GroundwaterN, &R::soilNcontGW, groundwaterN, DataClassText(msgMgPerLitre));
    }

    // The old humus the engine starts from follows from the organic matter and the thickness; the
    // content is bounded above only by the soil step, and only while there is no organic-matter
    // measurement.
    void humus()
    {
        const clCropRotation& r = rotation_;
        if (!fitsTheEngine(OldHumusQuantity(r.SoilUpperType, r.SoilOrgContent, r.SoilUpperThickness, true)))
            add(DataClassText(msgHumusBeyondNumber, "[VALUE]", number(r.SoilOrgContent) + " %"));
    }

    void culture(ClCulture& c, bool greenManure)
    {
        const CropRecord record = GetCrop(c.CropID());
        const std::string kgPerHa = DataClassText(msgKgPerHa);
        const Judged yield{c.Produce, inputlimits::yield};
        if (!passes(yield, {record.stdYield, record.organicYield, record.classYield[0], record.classYield[1],
                            record.classYield[2], record.classYield[3], record.classYield[4]}))
            add(FormatMsgText(DataClassText(msgYield, "[VALUE]", withUnit(refusedNumber(yield), kgPerHa),
                                            "[RANGE]", rangeText(inputlimits::yield, kgPerHa)),
                              "[CULT]", cultureName(c)));
        // The last cut's yield reaches the engine only when a ploughed grass's last cut is worked in.
        // It is part of the grass's yield: the cut periods before it share what is left.
        if (c.isGrassPlow() && c.grassLastAsAppl) {
            cultureValue(c, DataClassText(msgLastCut), {c.grassLastAsApplProduce, inputlimits::yield},
                         kgPerHa, {record.stdYield / 3});
            if (c.grassLastAsApplProduce > c.Produce)
                add(FormatMsgText(DataClassText(msgLastCutAboveYield, "[LAST]",
                                                withUnit(number(c.grassLastAsApplProduce), kgPerHa),
                                                "[YIELD]", withUnit(number(c.Produce), kgPerHa)),
                                  "[CULT]", cultureName(c)));
        }
        cultureValues(c, record);
        dates(c);

        // A scenario's crop holds its standard irrigation only; a field's green manures their own.
        if (!greenManure || rotation_.rotationType == 1)
            irrigations(c, record);
        // The fertilization editor lists the crops only, and the engine receives their fertilizations.
        if (!greenManure && c.hasFertilizations())
            for (const auto& f : *c.Fertilizations())
                fertilization(c, *f);
    }

    void measurements(const clList& list, const InputRange& first, const InputRange& second, bool withSecond)
    {
        for (const auto& item : list) {
            const std::string date = dateText(item->week, item->year);
            const auto line = [&](const std::string& what, const std::string& value,
                                  const std::string& range) {
                const std::string text =
                    DataClassText(msgMeasurement, "[VALUE]", value, "[RANGE]", range, "[DATE]", date);
                add(FormatMsgText(text, "[ROW]", list.rowTitle, "[WHAT]", what));
            };
            const auto judge = [&](double value, bool canBeEmpty, const InputRange& range,
                                   const std::string& title, const std::string& unit) {
                const Judged j{value, range};
                if ((canBeEmpty && value == MissingValue) || passes(j))
                    return;
                const std::string shown =
                    value == MissingValue ? DataClassText(msgEmpty) : withUnit(refusedNumber(j), unit);
                line(title, shown, rangeText(range, unit));
            };
            if (!isWeekOfTheYear(item->week))
                line(DataClassText(msgWeek), std::to_string(item->week), rangeText(inputlimits::week, {}));
            judge(item->val1, list.CanBeEmpty1, first, list.title1, list.dimension1);
            if (withSecond)
                judge(item->val2, list.CanBeEmpty2, second, list.title2, list.dimension2);
        }
    }

private:
    void add(const std::string& line) { lines += line + "\r\n"; }

    void soilValue(SoilValue what, const Judged& j, const std::string& unit,
                   std::initializer_list<double> standards)
    {
        if (!passes(j, standards))
            soilLine(DataClassText(what), j, unit);
    }

    void soilLine(const std::string& what, const Judged& j, const std::string& unit)
    {
        // An input left empty, as the texture factor is before a topsoil type is chosen.
        const std::string shown =
            j.value == MissingValue ? DataClassText(msgEmpty) : withUnit(refusedNumber(j), unit);
        add(FormatMsgText(DataClassText(msgSoilValue, "[VALUE]", shown, "[RANGE]", rangeText(j.range, unit)),
                          "[WHAT]", what));
    }

    void cultureValue(const ClCulture& c, const std::string& what, const Judged& j, const std::string& unit,
                      std::initializer_list<double> standards)
    {
        if (passes(j, standards))
            return;
        // The values first, the names last, so that nothing of theirs is read as a placeholder.
        const std::string line = DataClassText(msgCultureValue, "[VALUE]", withUnit(refusedNumber(j), unit),
                                               "[RANGE]", rangeText(j.range, unit));
        add(FormatMsgText(line, "[WHAT]", what, "[CULT]", cultureName(c)));
    }

    // The values of the culture form and its distribution table, against the standards of the crop.
    void cultureValues(const ClCulture& c, const CropRecord& r)
    {
        using namespace inputlimits;
        const std::string cm = DataClassText(msgCentimetre), percent = "%",
                          kgPerHa = DataClassText(msgKgPerHa);
        const auto value = [&](CultureValue what, float v, const InputRange& range, const std::string& unit,
                               float standard) {
            cultureValue(c, DataClassText(what), {v, range, true}, unit, {standard});
        };
        value(CropRootDepth, c.RDepth, cropRootDepth, cm, r.rootDepth);
        value(ProductDryMatter, c.DMPerc, productDryMatter, percent, r.dmPerc);
        value(MaxNFixation, c.NFIXi, nFixation, kgPerHa, r.nFixMax);
        value(ReferenceEt, c.ETMAX, referenceEt, {}, r.etMax);
        value(PlantQuantity, c.PLantQUANT, plantQuantity, kgPerHa, r.plantQuant);
        // Read from a file as it stands, it is held as given and written as a single-precision float.
        const double plantDm = c.PlantDMPercGiven();
        if (!fitsTheEngine(plantDm))
            add(FormatMsgText(DataClassText(msgBeyondNumber, "[WHAT]", DataClassText(msgPlantDryMatter),
                                            "[VALUE]", number(plantDm)),
                              "[CULT]", cultureName(c)));
        else
            cultureValue(c, DataClassText(msgPlantDryMatter), {plantDm, plantDryMatter, true}, percent,
                         {r.plantDmPerc});
        value(PlantN, c.PlantNpercDM, plantN, percent, r.plantNPerc);
        value(PlantP2O5, c.PLantP2O5, plantP2O5, percent, r.plantP2O5);
        value(PlantK2O, c.PLantK2O, plantK2O, percent, r.plantK2O);

        // The rows of the table: the product, the residues and, where it has three members, the roots.
        const auto row = [&](CultureValue what, const typDistr& d, int members, const InputRange& range,
                             const std::string& unit, const float* standards) {
            const float values[] = {d.Prod, d.Resi, d.root};
            for (int i = 0; i < members; ++i)
                cultureValue(c, DataClassText(what) + " (" + DataClassText(msgProductPart + i) + ")",
                             {values[i], range, true}, unit, {standards[i]});
        };
        row(DryMatterSplit, *c.DMDistr, 3, dryMatterShare, {}, r.dmDistr.data());
        row(NContent, *c.NpercDM, 3, nContent, percent, r.nPercDm.data());
        row(P2O5Content, *c.P2O5perc, 2, p2o5Content, percent, r.p2o5Perc.data());
        row(K2OContent, *c.K2Operc, 2, k2oContent, percent, r.k2oPerc.data());
        row(AppliedShare, *c.Applied, 2, appliedShare, {}, r.appliedShare.data());
        row(InitialAge, *c.IAGE, 3, initialAge, DataClassText(msgYears), r.initialAge.data());
    }

    // Each date's week lies in the year, as the date lists give it.
    void dates(const ClCulture& c)
    {
        const struct {
            CultureDate what;
            int16_t week, year;
        } dates[] = {{SowingDate, c.sowWeek(), c.SowYear()},
                     {FullCoverDate, c.FcovWeek, c.FcovYear},
                     {RipeningDate, c.ripeweek, c.RipeYear},
                     {HarvestDate, c.harvestWeek(), c.harvestyear()}};
        for (const auto& d : dates) {
            if (!isWeekOfTheYear(d.week)) {
                const std::string line =
                    DataClassText(msgCultureDate, "[DATE]", dateText(d.week, d.year), "[MIN]",
                                  number(inputlimits::week.min), "[MAX]", number(inputlimits::week.max));
                add(FormatMsgText(line, "[WHAT]", DataClassText(d.what), "[CULT]", cultureName(c)));
            }
            // A culture harvested after the last culture's harvest year is cut short where the run ends.
            if ((d.what == SowingDate || d.what == HarvestDate) && !rotationYears_.holds(d.year)) {
                const std::string line = DataClassText(msgCultureValue, "[VALUE]", dateText(d.week, d.year),
                                                       "[RANGE]", yearsText(rotationYears_));
                add(FormatMsgText(line, "[WHAT]", DataClassText(d.what), "[CULT]", cultureName(c)));
            }
        }
    }

    void irrigations(ClCulture& c, const CropRecord& record)
    {
        const auto list = c.Irrigations();
        for (const auto& item : *list) {
            const auto line = [&](const std::string& what, const std::string& value,
                                  const std::string& range) {
                // The values first, the list names last, so that nothing of theirs is read as a placeholder.
                const std::string text =
                    DataClassText(msgIrrigation, "[VALUE]", value, "[RANGE]", range, "[WHAT]", what);
                add(FormatMsgText(text, "[ROW]", list->rowTitle, "[DATE]", dateText(item->week, item->year),
                                  "[CULT]", cultureName(c)));
            };
            const auto judge = [&](double value, const InputRange& range,
                                   std::initializer_list<double> standards, const std::string& title,
                                   const std::string& unit) {
                const Judged j{value, range};
                if (!passes(j, standards))
                    line(title, withUnit(refusedNumber(j), unit), rangeText(range, unit));
            };
            // The engine's weeks run through the rotation's years only.
            if (!rotationYears_.holds(item->year))
                line(DataClassText(msgYear), std::to_string(item->year), yearsText(rotationYears_));
            if (!isWeekOfTheYear(item->week))
                line(DataClassText(msgWeek), std::to_string(item->week), rangeText(inputlimits::week, {}));
            judge(item->val1, inputlimits::irrigationWater,
                  {double(record.stdIrrSowing), double(record.stdIrrSeason)}, list->title1, list->dimension1);
            judge(item->val2, inputlimits::irrigationN, {}, list->title2, list->dimension2);
        }
    }

    void fertilization(const ClCulture& culture, const clFertilization& f)
    {
        const FertilizerRecord record = GetFertilizer(f.fertid());
        // A fertilizer the list lacks (or its "none", -1) has no name, units or standards, and no menu
        // offers it.
        if (f.fertid() < 0 || record.fertId != f.fertid()) {
            add(FormatMsgText(DataClassText(msgUnknownFertilizer, "[ID]", std::to_string(f.fertid()),
                                            "[DATE]", dateText(f.ApplWeek, f.ApplYear)),
                              "[CULT]", cultureName(culture)));
            return;
        }
        const FertUnit unit = fertUnitOf(record.amountUnit);
        const auto add = [&](const std::string& text) {
            // The values first, the names the person typed last, so that nothing of theirs is read as a
            // placeholder.
            this->add(FormatMsgText(text, "[FERT]", fertilizationName(f), "[CULT]", cultureName(culture)));
        };
        const auto line = [&](const std::string& what, const std::string& value, const std::string& range) {
            add(DataClassText(msgFertilization, "[WHAT]", what, "[VALUE]", value, "[RANGE]", range));
        };
        // A stored value in kg/ha or kg/ton against its input's range, both told in the units the editor
        // shows them in.
        const auto judge = [&](Quantity what, const Judged& stored, double shownPerStored,
                               const std::string& unitText, double standard) {
            if (!passes(stored, {standard}))
                line(DataClassText(what), withUnit(refusedNumber(stored, shownPerStored), unitText),
                     rangeText({stored.range.min * shownPerStored, stored.range.max * shownPerStored},
                               unitText));
        };
        const double factor = fertContentFactor(unit);
        const auto content = [&](Quantity what, float stored, const InputRange& range, float standard) {
            // The range as stored, kg/ton; the editor shows it times the factor.
            judge(what, {stored, range, true}, factor, fertContentUnitText(unit), standard);
        };
        // The mineral fertilizer's amount, dry matter and organic matter follow from its N, P2O5 and K2O
        // (its editor shows none of them), and so does what the engine receives.
        const bool mineral = f.fertid() == 0;
        if (!mineral) {
            const double divisor = fertAmountDivisor(unit);
            const InputRange shown = fertAmountRange(unit);
            judge(Amount, {f.Amount, {shown.min * divisor, shown.max * divisor}}, 1 / divisor,
                  fertAmountUnitText(unit), record.stdAmount);
            content(DryMatter, f.DryMatter, inputlimits::fertContent, record.dryMatter);
        }
        content(N, f.N(), inputlimits::fertContent, record.nTotal);
        content(P2O5, f.P2O5(), inputlimits::fertContent, record.p2o5);
        content(K2O, f.K2O(), inputlimits::fertContent, record.k2o);
        if (!mineral)
            content(OrgMatter, f.OrgMatter, inputlimits::fertContent, record.organicMatter);
        content(MineralN, f.nMin, inputlimits::fertMineralN, record.nMineral);
        const Judged age{f.IAGE, inputlimits::fertAge, true};
        if (!passes(age, {record.orgAge}))
            line(DataClassText(InitialAge), withUnit(refusedNumber(age), DataClassText(msgYears)),
                 rangeText(inputlimits::fertAge, DataClassText(msgYears)));

        // The engine receives the contents per dry matter, in a model input file that carries the dry
        // matter in whole kg per ton. Less than one kg holds nothing there, and a small enough dry matter
        // takes a content beyond any number. The mineral fertilizer's dry matter is the sum of its
        // contents, all of which it holds.
        const bool holdsSomething =
            f.N() != 0 || f.P2O5() != 0 || f.K2O() != 0 || f.OrgMatter != 0 || f.nMin != 0;
        const Judged dryMatter{f.DryMatter, {1, std::numeric_limits<double>::infinity()}, true};
        const std::string contentUnit = fertContentUnitText(unit);
        if (!mineral && holdsSomething && f.DryMatter >= 0 && !dryMatter.allowed(dryMatter.value))
            add(DataClassText(msgTooLittleDryMatter, "[VALUE]",
                              withUnit(refusedNumber(dryMatter, factor), contentUnit), "[MIN]",
                              withUnit(number(dryMatter.range.min * factor), contentUnit)));
        else if (f.DryMatter != 0)
            for (const auto& [what, stored] :
                 {std::pair{OrgMatter, f.OrgMatter}, std::pair{N, f.N()}, std::pair{MineralN, f.nMin},
                  std::pair{P2O5, f.P2O5()}, std::pair{K2O, f.K2O()}})
                if (!fitsTheEngine(double(stored) / double(f.DryMatter) * 100))
                    add(DataClassText(msgContentOfDryMatter, "[WHAT]", DataClassText(what), "[VALUE]",
                                      withUnit(number(double(stored) * factor), contentUnit), "[DRY]",
                                      withUnit(number(double(f.DryMatter) * factor), contentUnit)));

        if (!rotationYears_.holds(f.ApplYear))
            line(DataClassText(msgYear), std::to_string(f.ApplYear), yearsText(rotationYears_));
        if (!isWeekOfTheYear(f.ApplWeek))
            line(DataClassText(msgWeek), std::to_string(f.ApplWeek), rangeText(inputlimits::week, {}));
    }

    const clCropRotation& rotation_;
    const Years rotationYears_;
};

} // namespace

std::string clCropRotation::SoilValuesOutsideInputBounds()
{
    const std::vector<SoilGap> gaps = SoilGaps();
    Judge judge(*this);
    judge.soil(IsRegionCompleted(),
               std::find(gaps.begin(), gaps.end(), SoilGap::OrganicMatter) == gaps.end());
    judge.humus();
    return judge.lines;
}

bool clCropRotation::ValuesWithinInputBounds() const
{
    Judge judge(*this);
    judge.soil(IsRegionCompleted(), true);
    judge.humus();
    if (cultures_ && cultures_->Count() > 0) {
        for (const auto& culture : *cultures_) {
            judge.culture(*culture, false);
            if (culture->hasGreenManurings())
                for (const auto& gm : *culture->GreenManurings())
                    judge.culture(*gm, true);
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
