// clCropRotation.cpp --- the scenario object: defaults, derived period, merged irrigations, checks and XML.
#include "model/clCropRotation.h"

#include "model/ClCulture.h"
#include "model/InputLimits.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/Scenarios.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/Locale.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "results/clResult.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"
#include "views/CropPlan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int16_t norm(double setting)
{
    return platform::cint(setting); // halves to the even neighbour
}

// The name of a soil type in the list language, with the trailing blanks of the list's field.
std::string soilName(int16_t id)
{
    // GetSoil's record holds one name per list language, and ListLanguage picks the entry, so the
    // text follows the list language of the moment rather than the one of the file.
    return GetSoil(id).soilName[size_t(ListLanguage())];
}

} // namespace

// Pointers to the eleven float soil and humus members, so that code holding this array can visit
// each of them on any scenario through `scenario.*pointer`.
const std::array<float clCropRotation::*, 11> clCropRotation::calibratedValues = {
    &clCropRotation::soilMWU,         &clCropRotation::soilCNMicro,     &clCropRotation::soilAsDis,
    &clCropRotation::soilNFixCeil,    &clCropRotation::soilDenitr,      &clCropRotation::soilUpperTextFact,
    &clCropRotation::soilUpperNleach, &clCropRotation::soilLowerNleach, &clCropRotation::humusoAge,
    &clCropRotation::humusyAge,       &clCropRotation::humusfAge};

// The four leaching limits start from the global settings, rounded by norm. `::MaxNleach` names
// the global, because the member of that name is in scope here.
clCropRotation::clCropRotation()
    : MaxNLeachNature(norm(MaxNleachNature)), MaxNleach(norm(::MaxNleach)),
      MaxNLeachSens(norm(MaxNleachSens)), MaxPLeach(norm(MaxPleach))
{}

// Setting drought sensitivity also overwrites both groundwater depths: 250 and 250 when sensitive,
// 120 in summer and 80 in winter when not. setXML assigns droughtSensitive_ directly and so
// bypasses this.
void clCropRotation::setSoilDroughtSensitive(bool v)
{
    droughtSensitive_ = v;
    if (v) {
        GWsummer = 250;
        GWWinter = 250;
    } else {
        GWsummer = 120;
        GWWinter = 80;
    }
}

// For a field (rotationType 1), the lower layer is the rooting depth less the top layer. For
// example, a root depth of 100 and a top layer of 30 give 70, and a top layer of 120 gives -50,
// which SoilGaps reports. Any other type has a fixed 30.
int16_t clCropRotation::SoilLowerThickness() const
{
    if (rotationType == 1)
        return int16_t(soilRootDepth - SoilUpperThickness);
    return 30;
}

// Built on first use. The list takes the scenario's rotationType at creation only, so a later
// change to rotationType does not reach a list that already exists.
std::shared_ptr<clCultures> clCropRotation::Cultures()
{
    if (!cultures_) {
        cultures_ = std::make_shared<clCultures>();
        cultures_->rotationType = rotationType;
    }
    return cultures_;
}

// Unlike Cultures(), this creates nothing, so const code and checks can ask without building an
// empty list.
bool clCropRotation::hasCultures() const
{
    return cultures_ && cultures_->Count() > 0;
}

// Built on first use and kept, so every caller shares the same result object.
std::shared_ptr<clResult> clCropRotation::result()
{
    if (!result_)
        result_ = std::make_shared<clResult>();
    return result_;
}

// The texts a measurement list shows in the grids and the report, in the language of the moment.
namespace {

// Called when the list is built and again by RetitleLists, so the shown titles follow a change of
// language while the XML names stay fixed.
void titleOrgMeasurements(clList& l)
{
    l.title = DataClassText(12);
    l.rowTitle = DataClassText(13);
    l.title1 = DataClassText(14);
}

// Both columns take the same unit text (42).
void titleNminMeasurements(clList& l)
{
    l.title = DataClassText(39);
    l.rowTitle = DataClassText(40);
    l.title1 = DataClassText(41);
    l.dimension1 = DataClassText(42);
    l.title2 = DataClassText(43);
    l.dimension2 = DataClassText(42);
}

} // namespace

// Built on first use. The XML names are language-free and never change, so files read in any
// language. Only the titles come from DataClassText.
std::shared_ptr<clList> clCropRotation::OrgMeasurements()
{
    if (!orgMeasurements_) {
        auto l = std::make_shared<clList>();
        l->xmlTitle = "OrgMatterMeasurements";
        l->xmlRowTitle = "OrgMeasurement";
        l->xmlTitle1 = "OrgMat";
        l->dimension1 = "%";
        l->min1 = inputlimits::organicMatter.min;
        l->max1 = inputlimits::organicMatter.max;
        l->numDecs1 = 1;
        l->xmlTitle2 = "orgN";
        l->dimension2 = "%";
        titleOrgMeasurements(*l);
        orgMeasurements_ = l;
    }
    return orgMeasurements_;
}

// Both columns may be left empty, and each column takes its bounds from inputlimits.
std::shared_ptr<clList> clCropRotation::NminMeasurements()
{
    if (!nminMeasurements_) {
        auto l = std::make_shared<clList>();
        l->xmlTitle = "NminMeasurements";
        l->xmlRowTitle = "NminMeasurement";
        l->xmlTitle1 = "upsoil";
        l->min1 = inputlimits::nminTopsoil.min;
        l->max1 = inputlimits::nminTopsoil.max;
        l->numDecs1 = 1;
        l->CanBeEmpty1 = true;
        l->xmlTitle2 = "lowsoil";
        l->min2 = inputlimits::nminSubsoil.min;
        l->max2 = inputlimits::nminSubsoil.max;
        l->CanBeEmpty2 = true;
        titleNminMeasurements(*l);
        nminMeasurements_ = l;
    }
    return nminMeasurements_;
}

// Only lists that already exist are retitled. A list built later takes the titles of that moment
// anyway.
void clCropRotation::RetitleLists()
{
    if (orgMeasurements_)
        titleOrgMeasurements(*orgMeasurements_);
    if (nminMeasurements_)
        titleNminMeasurements(*nminMeasurements_);
    if (cultures_)
        for (const auto& culture : *cultures_)
            culture->RetitleIrrigations();
}

// Returns a new merged copy each call, so edits to it do not reach the cultures. Each row's extra
// print column holds the plan number of its crop or green manure.
std::shared_ptr<clList> clCropRotation::Irrigations()
{
    // Created with rotationType 1 only to obtain an irrigation list configured like a culture's.
    // The temporary culture goes out of scope and only the clone is returned.
    if (!hasCultures()) {
        // No culture to copy the configuration from: an empty list configured as a culture's.
        ClCulture none;
        none.rotationType = 1;
        auto empty = none.Irrigations()->Clone();
        empty->CaptionXtraPrintCol = DataClassText(81);
        return empty;
    }
    // The first culture's clone supplies both the list configuration and that culture's own rows,
    // which all take number 1.
    auto merged = cultures_->Item(1)->Irrigations()->Clone();
    merged->CaptionXtraPrintCol = DataClassText(81);
    for (const auto& item : *merged)
        item->valueXtraPrintCol = "1";
    // Each row is cloned into the merged list, so the cultures' own rows are never shared with it.
    const auto addAll = [&merged](clList& list, int number) {
        for (const auto& item : list) {
            auto copy = merged->Add({}, item->Clone());
            copy->valueXtraPrintCol = std::to_string(number);
        }
    };
    // Every culture is listed under its number in the plan, where each crop is followed by its
    // green manures. A field's green manures carry the irrigations the person gave them, and the
    // field is calculated with that water; a scenario holds only the standard irrigations of its
    // irrigated crops.
    int number = 1;
    // A culture's green manures are added from i = 1 on, including the first culture's. Only the
    // culture's own rows skip i = 1, because the clone already holds them.
    for (int i = 1; i <= cultures_->Count(); ++i) {
        ClCulture& crop = *cultures_->Item(i);
        if (i > 1)
            addAll(*crop.Irrigations(), number);
        const int manures = crop.hasGreenManurings() ? crop.GreenManurings()->Count() : 0;
        if (rotationType == 1)
            for (int g = 1; g <= manures; ++g)
                addAll(*crop.GreenManurings()->Item(g)->Irrigations(), number + g);
        // The number advances past the green manures for every rotation type, so a scenario's
        // numbers still match the plan. For example, crop 1 with two green manures takes 1
        // (manures 2 and 3), and crop 2 takes 4.
        number += 1 + manures;
    }
    // Rows were appended culture by culture, so the merged list is sorted once at the end.
    merged->Sort();
    return merged;
}

// The chart is cleared first, so a scenario without cultures leaves it empty. Identifiers carry
// the 1-based culture index and the 1-based item index within its kind, which lets a click be
// traced back to the item.
void clCropRotation::Redraw(CropPlan& cp)
{
    cp.clear();
    if (!hasCultures())
        return;
    const clCultures& cultures = *cultures_;
    // The range ends with the last crop's harvest; its green manures do not widen it.
    cp.SetXRange(cultures.Item(1)->SowYear(), cultures.Item(cultures.Count())->harvestyear());
    // The fertilization letter is never reset, so letters run on across cultures. The first
    // fertilization of crop 2 follows the last one of crop 1.
    int letter = 0;
    // One row per crop and one per green manure, in plan order. For example, crop 1 with two green
    // manures fills rows 1 to 3, and crop 2 takes row 4.
    int16_t running = 0;
    for (int32_t i = 1; i <= cultures.Count(); ++i) {
        ClCulture& c = *cultures.Item(i);
        // The crop's background colour also marks its fertilizations, irrigations and notes.
        const auto back = ChartColor(c.BackColor);
        ++running;
        cp.SetCrop(DateOfWeek(c.sowWeek(), c.SowYear()), DateOfWeek(c.harvestWeek(), c.harvestyear()),
                   running, back, ChartColor(c.ForeColor), planItemId(PlanItemKind::Culture, i));
        if (c.hasGreenManurings()) {
            int32_t n = 0;
            for (const auto& g : *c.GreenManurings()) {
                ++running;
                cp.SetGrMan(DateOfWeek(g->sowWeek(), g->SowYear()),
                            DateOfWeek(g->harvestWeek(), g->harvestyear()), running, ChartColor(g->BackColor),
                            ChartColor(g->ForeColor), planItemId(PlanItemKind::GreenManure, i, ++n));
            }
        }
        if (c.hasFertilizations()) {
            int32_t n = 0;
            for (const auto& f : *c.Fertilizations())
                cp.SetFert(DateOfWeek(f->ApplWeek, f->ApplYear), fertilizationLetter(++letter), back,
                           planItemId(PlanItemKind::Fertilization, i, ++n));
        }
        // The item counter restarts for each kind, so each kind's identifiers start at 1.
        int32_t n = 0;
        for (const auto& item : *c.Irrigations())
            cp.SetIrrigation(DateOfWeek(item->week, item->year), back,
                             planItemId(PlanItemKind::Irrigation, i, ++n));
        // A field's green manure is calculated with its own irrigations: they are drawn too.
        if (rotationType == 1 && c.hasGreenManurings()) {
            // The green manure's 1-based position goes into the identifier beside the irrigation's
            // own position.
            int32_t g = 0;
            for (const auto& green : *c.GreenManurings()) {
                ++g;
                n = 0;
                for (const auto& item : *green->Irrigations())
                    cp.SetIrrigation(DateOfWeek(item->week, item->year), back,
                                     planItemId({.kind = PlanItemKind::GreenManureIrrigation,
                                                 .culture = i,
                                                 .item = ++n,
                                                 .greenManure = g}));
            }
        }
        // Notes are numbered from 1 again, separately from the irrigations.
        n = 0;
        for (const auto& note : *c.notes())
            cp.setNote(DateOfWeek(note->week, note->year), back, planItemId(PlanItemKind::Note, i, ++n));
    }
}

// Built line by line with CR LF. Values are formatted with the locale's decimal separator to one
// decimal.
std::string clCropRotation::SoilTooltip() const
{
    // The soil names keep their trailing blanks, all 40 characters of the list's field.
    std::string t = std::string(fixedtexts::soilTipUpperLayer) + "\r\n";
    // The thickness is written in whole centimetres, followed by the top soil name.
    t += "   " + std::to_string(SoilUpperThickness) + "cm " + soilName(SoilUpperType) + "\r\n";
    t += "   pH: " + platform::localeFixed(SoilpH, 1) + "\r\n";
    // Left empty beside the organic-matter measurements, it shows empty.
    const std::string organic =
        SoilOrgContent == MissingValue ? "" : " " + platform::localeFixed(SoilOrgContent, 1);
    t += "   " + DataClassText(6) + organic + "\r\n";
    // Text 7 or 8, depending on the drought-sensitive flag.
    t += "   " + DataClassText(droughtSensitive_ ? 7 : 8) + "\r\n";
    t += DataClassText(9) + " \r\n";
    t += "   " + soilName(SoilLowerType);
    return t;
}

// The first culture's sowing year, or 0 without cultures.
int16_t clCropRotation::startyear() const
{
    return hasCultures() ? cultures_->Item(1)->SowYear() : int16_t(0);
}

// Only the last culture counts: the later of its harvest year and its last green manure's harvest
// year. For example, a crop harvested in 2025 with a green manure harvested in 2026 gives 2026.
int16_t clCropRotation::endYear() const
{
    if (!hasCultures())
        return 0;
    const auto& last = cultures_->Item(cultures_->Count());
    int16_t g = 0;
    if (last->hasGreenManurings() && last->GreenManurings()->Count() > 0)
        g = last->GreenManurings()->Item(last->GreenManurings()->Count())->harvestyear();
    return std::max(last->harvestyear(), g);
}

// Paired with endYear: in the same year the later week wins, and otherwise AbsHArvWeek decides
// which harvest is later.
int16_t clCropRotation::EndWeek() const
{
    if (!hasCultures())
        return 0;
    const auto& last = cultures_->Item(cultures_->Count());
    if (!last->hasGreenManurings() || last->GreenManurings()->Count() == 0)
        return last->harvestWeek();
    const auto& gm = last->GreenManurings()->Item(last->GreenManurings()->Count());
    if (gm->harvestyear() == last->harvestyear())
        return std::max(last->harvestWeek(), gm->harvestWeek());
    // Harvested in different years: the week of whichever harvest is the later one, so that
    // (endYear, EndWeek) is a real harvest date.
    return gm->AbsHArvWeek() > last->AbsHArvWeek() ? gm->harvestWeek() : last->harvestWeek();
}

// Whole calendar years, counted inclusively and ignoring weeks. For example, 2024 to 2026 gives 3
// × 52 = 156. Without cultures, both years are 0 and the result is 52.
int32_t clCropRotation::SpanInWeeks() const
{
    return (int32_t(endYear()) - startyear() + 1) * 52;
}

// Rotation type 0 (a scenario) gives ".xsc", type 1 (a field) gives ".xpp", and any other type
// gives an empty text.
std::string clCropRotation::fileExtension() const
{
    if (rotationType == 0)
        return ".xsc";
    if (rotationType == 1)
        return ".xpp";
    return "";
}

std::string clCropRotation::rotationTypeString() const
{
    if (rotationType == 0)
        return DataClassText(11);
    if (rotationType == 1)
        return DataClassText(10);
    return "";
}

// The UTF-8 lead byte gives the character's length, so a multi-byte character counts once and
// becomes a single "_". Blanks are skipped and not counted. For example, "a.b c" gives "a_bc", and
// a name of only blanks gives "kavrel".
std::string clCropRotation::FilenameIn8Dig() const
{
    // The first eight characters (not bytes) of the name without blanks.
    std::string name;
    int characters = 0;
    for (size_t i = 0; i < RotationName.size() && characters < 8;) {
        const unsigned char c = static_cast<unsigned char>(RotationName[i]);
        if (c == ' ') {
            ++i;
            continue;
        }
        size_t len = 1;
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        const bool safe = len == 1 && (std::isalnum(c) || c == '-' || c == '_');
        // The engine files must stay in the temporary folder and the engine's command line
        // must name only them: separators, dots, wildcards and the like become "_".
        name += safe ? char(c) : '_';
        i += len;
        ++characters;
    }
    return name.empty() ? "kavrel" : name;
}

// For soil types up to 3 that are not calibrated, organic matter is capped at 2.5% and scaled by
// 0.8. For example, 30 cm at 4% gives 42000 × 2.5 × 0.8 = 84000 uncalibrated against 168000
// calibrated, each before the young and fresh quantities are subtracted.
double OldHumusQuantity(std::int16_t soilType, double orgMatter, std::int16_t thickness, bool calibrated)
{
    // cm x 1.4 (bulk density, kg/dm3) x 1000 gives kg soil per ha per % organic matter.
    const double perPercent = thickness * 1.4 * 1000;
    if (soilType <= 3 && !calibrated)
        return perPercent * std::min(orgMatter, 2.5) * 0.8 - youngHumusQuantity - freshHumusQuantity;
    return perPercent * orgMatter - youngHumusQuantity - freshHumusQuantity;
}

// --- Checks --------------------------------------------------------------------------

bool clCropRotation::IsSoilComplete()
{
    // Complete exactly when SoilGaps finds nothing, so both always agree.
    return SoilGaps().empty();
}

// Gaps are reported in a fixed order, one entry per missing item. The call is not const because
// OrgMeasurements() builds the list if it is absent.
std::vector<clCropRotation::SoilGap> clCropRotation::SoilGaps()
{
    // A type the soil list does not hold is no choice, as none is.
    const auto chosen = [](int16_t type) { return type != 0 && GetSoil(type).soilId == type; };
    std::vector<SoilGap> gaps;
    if (!chosen(SoilUpperType))
        gaps.push_back(SoilGap::TopsoilType);
    if (SoilUpperThickness == 0)
        gaps.push_back(SoilGap::Thickness);
    // Strict bounds: a pH equal to soilMinPh or soilMaxPh is a gap, and so is a NaN, which fails
    // both comparisons.
    if (!(SoilpH > float(soilMinPh) && SoilpH < float(soilMaxPh)))
        gaps.push_back(SoilGap::pH);
    // An organic-matter value outside its bounds is a gap only while there are no organic-matter
    // measurements to stand in for it.
    if ((SoilOrgContent < float(soilminorg) || SoilOrgContent > float(soilMaxorg)) &&
        OrgMeasurements()->Count() == 0)
        gaps.push_back(SoilGap::OrganicMatter);
    if (!chosen(SoilLowerType))
        gaps.push_back(SoilGap::SubsoilType);
    // A field whose top layer reaches below the rooting depth would give the engine a lower
    // layer of negative thickness.
    if (SoilLowerThickness() < 0)
        gaps.push_back(SoilGap::RootDepth);
    return gaps;
}

bool clCropRotation::IsRegionCompleted() const
{
    // A region the active country's list does not hold (from a file of another country, or written
    // with other lists) counts as none: there is no weather to run it on, and it is chosen again.
    if (region < 1)
        return false;
    // The region is accepted only when the record found carries the asked id and belongs to the
    // active country.
    const RegionRecord known = GetRegion(region);
    return known.regionId == region && IsOfActiveCountry(known);
}

bool clCropRotation::IsCulturesComplete() const
{
    return hasCultures();
}

// At least one fertilization across all cultures. An existing but empty culture list gives false.
bool clCropRotation::IsFertsComplete() const
{
    if (!cultures_)
        return false;
    int32_t n = 0;
    for (const auto& c : *cultures_)
        n += c->Fertilizations()->Count();
    return n > 0;
}

// Each check runs before the results are combined, so none is skipped by short-circuiting.
bool clCropRotation::IsAllComplete()
{
    const bool ferts = IsFertsComplete();
    const bool cultures = IsCulturesComplete();
    const bool regionDone = IsRegionCompleted();
    const bool soil = IsSoilComplete();
    return ferts && cultures && regionDone && soil;
}

bool clCropRotation::WithinCoreBounds() const
{
    // Every exceeded limit adds a line, so one message lists all of them.
    std::string msg = DataClassText(0) + "\r\n\r\n";
    bool ok = true;
    // Counted on the copy the engine receives: grass split into its cut periods with its
    // grazing and ploughing, and the three humus pools ahead of the fertilizations.
    int32_t crops = 0, applications = 3;
    if (cultures_) {
        const auto engineCopy = cultures_->Clone(true);
        crops = engineCopy->Count() + engineCopy->noOfGrMans();
        applications += engineCopy->noOfFerts();
    }
    // Crops and green manures of the engine copy count together against MaxCrops.
    if (crops > MaxCrops) {
        ok = false;
        msg += DataClassText(1) + " " + std::to_string(MaxCrops) + "\r\n";
    }
    // The span limit is shown in years: MaxWeeks divided by 52.
    if (SpanInWeeks() > MaxWeeks) {
        ok = false;
        msg += DataClassText(2) + " " + platform::localeText(double(MaxWeeks) / 52) + "\r\n";
    }
    // The message subtracts the three pools already counted, so the person sees the number of
    // fertilizations they may enter.
    if (applications > MaxApps) {
        ok = false;
        msg += DataClassText(3) + " " + std::to_string(MaxApps - 3) + "\r\n";
    }
    // A date further from its sowing than the longest run cannot be part of one, and is counted in
    // weeks from the sowing year in the engine's files.
    if (cultures_) {
        const std::string years = platform::localeText(double(MaxWeeks) / 52);
        auto judgeDates = [&](const ClCulture& c) {
            const struct {
                int16_t year, week;
            } dates[] = {
                {c.FcovYear, c.FcovWeek}, {c.RipeYear, c.ripeweek}, {c.harvestyear(), c.harvestWeek()}};
            // A date within MaxWeeks of the sowing, measured as 52 × year + week, passes. Each
            // date outside adds its own line.
            for (const auto& d : dates) {
                if (std::abs(52 * int32_t(d.year) + d.week - c.absSowWeek()) <= MaxWeeks)
                    continue;
                ok = false;
                // The crop name is trimmed and shown in the list language, with the culture year
                // in brackets, so the line can be matched to the plan.
                const std::string name = trimmed(GetCrop(c.CropID()).cropName[size_t(ListLanguage())]) +
                                         " (" + std::to_string(c.cultYear()) + ")";
                msg += FormatMsgText(DataClassText(128), "[CULT]", name, "[DATE]",
                                     trimmed(WeekName(d.week)) + " " + std::to_string(d.year), "[YEARS]",
                                     years) +
                       "\r\n";
            }
        };
        for (const auto& culture : *cultures_) {
            judgeDates(*culture);
            if (culture->hasGreenManurings())
                for (const auto& gm : *culture->GreenManurings())
                    judgeDates(*gm);
        }
    }
    msg += "\r\n" + DataClassText(4);
    // Nothing is shown when all limits hold; the caller only gets true.
    if (!ok)
        platform::services().messageBox(msg, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                        DataClassText(5));
    return ok;
}

// Measurements are compared by year only. A measurement in any week of endYear passes, while one
// in the year after endYear is reported. Without cultures, both bounds are 0, so every measurement
// is outside.
bool clCropRotation::MeasurementsWithinBounds()
{
    std::string msg = DataClassText(0) + "\r\n\r\n";
    bool ok = true;
    // Judged on a sorted copy: the lists keep the order the person entered.
    auto judge = [&](const clList& entered, int text) {
        const auto list = entered.Clone();
        list->Sort();
        const auto outside = [&](int32_t i) {
            return list->Item(i)->year < startyear() || list->Item(i)->year > endYear();
        };
        // The first and last of the sorted copy decide whether a list is reported. Once it is,
        // each measurement outside the years is listed.
        if (list->Count() > 0 && (outside(1) || outside(list->Count()))) {
            ok = false;
            msg += DataClassText(text) + "\r\n";
            // Each by its date as the measurement grid shows it, so that it can be found there.
            for (int32_t i = 1; i <= list->Count(); ++i)
                if (outside(i))
                    msg += "    " + WeekName(list->Item(i)->week) + " " +
                           std::to_string(list->Item(i)->year) + "\r\n";
        }
    };
    // Both lists are built here if absent. An empty list never fails.
    judge(*NminMeasurements(), 121);
    judge(*OrgMeasurements(), 122);
    msg += "\r\n" + DataClassText(4);
    if (!ok)
        platform::services().messageBox(msg, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                        DataClassText(5));
    return ok;
}

// --- XML -------------------------------------------------------------------------------

namespace {

// "dd mmm yyyy hh:mm"; informative only.
std::string calibrationDateText(double date)
{
    // getXML places this text inside the CallibrationDate element. setXML reads only `val`, so the
    // text never goes back into the member.
    const platform::ShownTime t = platform::shownTime(date);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d %s %04d %02d:%02d", platform::day(t.day),
                  platform::locale().shortMonthNames[size_t(platform::month(t.day) - 1)].c_str(),
                  platform::year(t.day), t.hour, t.minute);
    return buf;
}

// Names both the parent element and the missing child in the message. setXML catches the error and
// returns it as its reason.
pugi::xml_node requiredChild(pugi::xml_node parent, const char* name)
{
    pugi::xml_node c = firstChild(parent, name);
    if (!c)
        throw XmlReadError(DataClassText(145, "[ELEMENT]", parent.name(), "[NAME]", name));
    return c;
}

} // namespace

// Indentation levels L to L3 nest the elements: field, then soil, then groundWater, upper, lower
// and minas. Each container is closed at its own level after its children.
pugi::xml_node clCropRotation::getXML(pugi::xml_node parent, int16_t indent)
{
    const int16_t L = indent;
    pugi::xml_node field = AddChildElement(L, parent, "field");
    setAttr(field, "name", RotationName);
    const int16_t L1 = int16_t(L + 1), L2 = int16_t(L + 2), L3 = int16_t(L + 3);
    AddValueElement(region, "region", field, L1);
    AddValueElement(Description, "description", field, L1);
    AddValueElement(Ndep, "Ndep", field, L1);
    AddValueElement(Callibrated, "Callibrated", field, L1);
    pugi::xml_node date = AddValueElement(CallibrationDate, "CallibrationDate", field, L1);
    // The element carries the number in `val` and the readable date as text.
    appendText(date, calibrationDateText(CallibrationDate));

    pugi::xml_node soil = AddChildElement(L1, field, "soil");
    AddValueElement(ETbare, "etBare", soil, L2);
    AddValueElement(SoilOrgContent, "orgCont", soil, L2);
    AddValueElement(SoilpH, "ph", soil, L2);
    AddValueElement(soilMWU, "mwu", soil, L2);
    AddValueElement(soilCNMicro, "cnMicro", soil, L2);
    AddValueElement(soilAsDis, "asDis", soil, L2);
    AddValueElement(soilNFixCeil, "NfixCeil", soil, L2);
    AddValueElement(soilDenitr, "denitr", soil, L2);

    pugi::xml_node gw = AddChildElement(L2, soil, "groundWater");
    AddValueElement(GWsummer, "summer", gw, L3);
    AddValueElement(GWWinter, "winter", gw, L3);
    AddValueElement(soilNcontGW, "Ncont", gw, L3);
    AddValueElement(droughtSensitive_, "droughtsens", gw, L3);
    CloseIndentation(L2, gw);

    pugi::xml_node upper = AddChildElement(L2, soil, "upper");
    // The type element carries the soil id in `val` and the soil name as text. Reading uses only
    // `val`, so the id decides the soil.
    appendText(AddValueElement(SoilUpperType, "type", upper, L3), soilName(SoilUpperType));
    AddValueElement(SoilUpperThickness, "thickness", upper, L3);
    AddValueElement(soilUpperNleach, "Nleach", upper, L3);
    AddValueElement(soilUpperTextFact, "text", upper, L3);
    AddValueElement(humusfAge, "humusfAge", upper, L3);
    AddValueElement(humusoAge, "humusoAge", upper, L3);
    AddValueElement(humusyAge, "humusyAge", upper, L3);
    CloseIndentation(L2, upper);

    pugi::xml_node lower = AddChildElement(L2, soil, "lower");
    appendText(AddValueElement(SoilLowerType, "type", lower, L3), soilName(SoilLowerType));
    AddValueElement(soilRootDepth, "rootDepth", lower, L3);
    AddValueElement(soilLowerNleach, "Nleach", lower, L3);
    CloseIndentation(L2, lower);

    pugi::xml_node minas = AddChildElement(L2, soil, "minas");
    AddValueElement(IsNature, "nature", minas, L3);
    AddValueElement(IsSensSoil, "sens", minas, L3);
    AddValueElement(MaxNLeachNature, "maxNleachNature", minas, L3);
    AddValueElement(MaxNleach, "maxNleach", minas, L3);
    AddValueElement(MaxNLeachSens, "maxNleachSens", minas, L3);
    AddValueElement(MaxPLeach, "MaxPLeach", minas, L3);
    CloseIndentation(L2, minas);
    CloseIndentation(L1, soil);

    // Both lists go into `soil` after its closing indentation, and setXML looks for them there by
    // their xmlTitle.
    OrgMeasurements()->getXML(soil, L1);
    NminMeasurements()->getXML(soil, L1);

    // Cultures() builds an empty list if none exists, so a scenario without cultures writes no
    // culture elements.
    auto cultures = Cultures();
    for (int i = 1; i <= cultures->Count(); ++i)
        cultures->Item(i)->getXML(field, L1);
    CloseIndentation(L, field);
    return field;
}

// Required: the `name` attribute and the soil, groundWater, upper, lower and minas elements. Any
// other absent element leaves its member unchanged. On failure, the members read before the
// failing step keep their new values, and the result is false with the reason in `why` when it is
// given.
bool clCropRotation::setXML(pugi::xml_node fldNode, const std::string& filename, std::string* why)
{
    try {
        origPath = filename;
        RotationName = requiredAttr(fldNode, "name");
        ReadValueElement("description", Description, fldNode);
        ReadValueElement("Ndep", Ndep, fldNode);
        ReadValueElement("region", region, fldNode);
        ReadBooleanElement("Callibrated", Callibrated, fldNode);
        // Read as a number from `val`. A value the calendar does not hold becomes 0.
        ReadValueElement("CallibrationDate", CallibrationDate, fldNode);
        // A date the calendar does not hold reads as none, as a field that was never calibrated has.
        if (!platform::isCalendarDate(CallibrationDate))
            CallibrationDate = 0;

        pugi::xml_node soil = requiredChild(fldNode, "soil");
        ReadValueElement("etBare", ETbare, soil);
        ReadValueElement("orgCont", SoilOrgContent, soil);
        ReadValueElement("mwu", soilMWU, soil);
        ReadValueElement("cnMicro", soilCNMicro, soil);
        ReadValueElement("asDis", soilAsDis, soil);
        ReadValueElement("NfixCeil", soilNFixCeil, soil);
        ReadValueElement("denitr", soilDenitr, soil);
        ReadValueElement("ph", SoilpH, soil);

        pugi::xml_node gw = requiredChild(soil, "groundWater");
        ReadValueElement("summer", GWsummer, gw);
        ReadValueElement("winter", GWWinter, gw);
        ReadValueElement("Ncont", soilNcontGW, gw);
        ReadValueElement("droughtsens", droughtSensitive_, gw); // the depths stay as read

        pugi::xml_node upper = requiredChild(soil, "upper");
        ReadValueElement("type", SoilUpperType, upper);
        ReadValueElement("thickness", SoilUpperThickness, upper);
        ReadValueElement("Nleach", soilUpperNleach, upper);
        ReadValueElement("text", soilUpperTextFact, upper);
        ReadValueElement("humusfAge", humusfAge, upper);
        ReadValueElement("humusoAge", humusoAge, upper);
        ReadValueElement("humusyAge", humusyAge, upper);

        pugi::xml_node lower = requiredChild(soil, "lower");
        ReadValueElement("type", SoilLowerType, lower);
        ReadValueElement("rootDepth", soilRootDepth, lower);
        ReadValueElement("Nleach", soilLowerNleach, lower);

        pugi::xml_node minas = requiredChild(soil, "minas");
        ReadValueElement("nature", IsNature, minas);
        ReadValueElement("sens", IsSensSoil, minas);
        ReadValueElement("maxNleachNature", MaxNLeachNature, minas);
        ReadValueElement("maxNleach", MaxNleach, minas);
        ReadValueElement("maxNleachSens", MaxNLeachSens, minas);
        ReadValueElement("MaxPLeach", MaxPLeach, minas);

        // A missing series element leaves that list as it is.
        for (const auto& list : {OrgMeasurements(), NminMeasurements()})
            if (pugi::xml_node series = firstChild(soil, list->xmlTitle))
                list->setXML(series);

        auto cultures = Cultures();
        // Each crop and each of its green manures takes the next number, as in the crop plan.
        int number = 1;
        // Only element children named exactly "culture" are read, in document order. Text nodes
        // and other elements are skipped.
        for (pugi::xml_node c = fldNode.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || std::string_view(c.name()) != "culture")
                continue;
            auto culture = cultures->Add();
            culture->readXML(c, number);
            // For example, a first culture with one green manure takes 1, and the next culture
            // takes 3, matching the numbering of Irrigations() and the plan.
            number += 1 + (culture->hasGreenManurings() ? culture->GreenManurings()->Count() : 0);
        }
    } catch (const XmlReadError& e) {
        if (why)
            *why = e.what();
        return false;
    } catch (const platform::OverflowError&) {
        if (why)
            *why = DataClassText(147);
        return false;
    }
    return true;
}
