// ClCulture.cpp --- a crop or green manure: crop defaults, date rules, copies, irrigation and hover text.
#include "model/ClCulture.h"

#include "model/InputLimits.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/VbNumbers.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"

#include <algorithm>
#include <cmath>

// Sowing and harvest year both start as the current calendar year until setCropID or setSowYear
// changes them.
ClCulture::ClCulture()
{
    SowYear_ = currentCalendarYear();
    harvestyear_ = SowYear_;
}

CropRecord ClCulture::crop() const
{
    return GetCrop(CropID_);
}

// The value is stored as a double but always given out rounded to the nearest float.
float ClCulture::PlantDMPerc() const
{
    return platform::nearestFloat(plantDMPerc_);
}

// The flag records that the value was not read from a file, so getXML writes it back as a float.
void ClCulture::setPlantDMPerc(float v)
{
    plantDMPerc_ = v;
    plantDMPercIsDouble_ = false;
}

// A value read from a file keeps its double precision when getXML writes it back.
void ClCulture::setPlantDMPercFromFile(double v)
{
    plantDMPerc_ = v;
    plantDMPercIsDouble_ = true;
}

// A negative id only stores the id and leaves every other value as it was.
void ClCulture::setCropID(int16_t id)
{
    CropID_ = id;
    if (id < 0)
        return;
    const CropRecord r = crop();
    cropType = r.cropKind;
    // A cropKind of 1 takes the standard yield. Every other kind takes classYield[2] and sets
    // Appreciation to 2, which getStandardProduce maps to the same class yield.
    if (cropType == 1)
        Produce = r.stdYield;
    else {
        Produce = r.classYield[2];
        Appreciation = 2;
    }
    // Relative years: the caller sets the sowing year afterwards, which moves the culture.
    sowWeek_ = r.stdSowWeek;
    harvestWeek_ = r.stdHarvestWeek;
    SowYear_ = r.sowYearOffset;
    harvestyear_ = r.harvestYearOffset;
    weeksSowToCover_ = r.weeksSowToCover;
    weeksRipeToHarvest_ = r.weeksRipeToHarvest;
    // The cover and ripe dates are computed only after the weeks, years and week spans above are
    // set, because both computations read them.
    getStandardFcovDate(FcovWeek, FcovYear);
    getStandardRipeDate(ripeweek, RipeYear);
    DMPerc = r.dmPerc;
    NFIXi = r.nFixMax;
    RDepth = r.rootDepth;
    ETMAX = r.etMax;
    DMDistr->Prod = r.dmDistr[0];
    DMDistr->Resi = r.dmDistr[1];
    DMDistr->root = r.dmDistr[2];
    NpercDM->Prod = r.nPercDm[0];
    NpercDM->Resi = r.nPercDm[1];
    NpercDM->root = r.nPercDm[2];
    Applied->Prod = r.appliedShare[0];
    Applied->Resi = r.appliedShare[1];
    IAGE->Prod = r.initialAge[0];
    IAGE->Resi = r.initialAge[1];
    IAGE->root = r.initialAge[2];
    PLantQUANT = r.plantQuant;
    setPlantDMPerc(r.plantDmPerc);
    PlantNpercDM = r.plantNPerc;
    PLantP2O5 = r.plantP2O5;
    PLantK2O = r.plantK2O;
    P2O5perc->Prod = r.p2o5Perc[0];
    P2O5perc->Resi = r.p2o5Perc[1];
    K2Operc->Prod = r.k2oPerc[0];
    K2Operc->Resi = r.k2oPerc[1];
    // The grass values are set for every crop, whatever its kind; grassLastAsApplProduce becomes a
    // third of the crop's standard yield.
    grassCloverPart = 400;
    grassUsage = 2;
    grassLastAsApplProduce = r.stdYield / 3;
}

// A new sowing week moves the standard cover date but leaves the ripe date as it is.
void ClCulture::setSowWeek(int16_t week)
{
    sowWeek_ = week;
    getStandardFcovDate(FcovWeek, FcovYear);
}

// The whole culture moves by the difference, including its harvest, cover and ripe years, notes,
// irrigations, fertilizations and green manures. Going from SowYear 0 to 3 shifts everything by 3;
// an overflow throws and leaves the culture unchanged.
void ClCulture::setSowYear(int16_t year)
{
    ShiftYear(platform::cint(double(year) - SowYear_));
}

void ClCulture::setHarvestWeek(int16_t week)
{
    harvestWeek_ = week;
    getStandardRipeDate(ripeweek, RipeYear);
}

// Only a grass-plow crop moves whole. For any other crop only the harvest year changes, and the
// ripe date is then computed again from it.
void ClCulture::setHarvestyear(int16_t year)
{
    if (isGrassPlow())
        ShiftYear(platform::cint(double(year) - harvestyear_));
    harvestyear_ = year;
    getStandardRipeDate(ripeweek, RipeYear);
}

// Created empty on first use, so a caller always gets a list and shares it with this culture.
std::shared_ptr<clFertilizations> ClCulture::Fertilizations()
{
    if (!fertilizations_)
        fertilizations_ = std::make_shared<clFertilizations>();
    return fertilizations_;
}

std::shared_ptr<clCultures> ClCulture::GreenManurings()
{
    if (!greenManurings_) {
        greenManurings_ = std::make_shared<clCultures>();
        // A field's green manures keep their own irrigations, as its crops do.
        greenManurings_->rotationType = rotationType;
    }
    return greenManurings_;
}

std::shared_ptr<clNotes> ClCulture::notes()
{
    if (!notes_)
        notes_ = std::make_shared<clNotes>();
    return notes_;
}

std::shared_ptr<clResult> ClCulture::result()
{
    if (!result_)
        result_ = std::make_shared<clResult>();
    return result_;
}

// The texts the irrigation list shows in the grid and the report, in the language of the moment.
static void titleIrrigations(clList& l)
{
    l.title = DataClassText(44);
    l.rowTitle = DataClassText(45);
    l.title1 = DataClassText(46);
    l.dimension1 = DataClassText(47);
    l.title2 = DataClassText(48);
    l.dimension2 = DataClassText(49);
}

// A list that does not exist yet gets its titles from titleIrrigations when Irrigations() creates
// it.
void ClCulture::RetitleIrrigations()
{
    // A scenario's crop builds its list anew, titles included, each time it is asked for it; a
    // field's crop keeps its own, whose column titles stay those of a measured list.
    if (irrigations_ && rotationType != 0)
        titleIrrigations(*irrigations_);
}

// For rotationType 0 a new list replaces the old one on every call, so nothing added to a
// scenario's list outlives the next call. For any other type the list is created once and kept.
std::shared_ptr<clList> ClCulture::Irrigations()
{
    if (!irrigations_ || rotationType == 0) {
        auto l = std::make_shared<clList>();
        l->xmlTitle = "irrigations";
        l->xmlRowTitle = "irrigation";
        l->xmlTitle1 = "mm";
        l->min1 = inputlimits::irrigationWater.min;
        l->max1 = inputlimits::irrigationWater.max;
        l->numDecs1 = 1;
        l->xmlTitle2 = "Ncont";
        l->min2 = inputlimits::irrigationN.min;
        l->max2 = inputlimits::irrigationN.max;
        titleIrrigations(*l);
        irrigations_ = l;
    }
    // A scenario's list holds at most one standard item: the sowing amount at the sowing date,
    // else the season amount halfway between sowing and harvest. A crop that is not Irrigated gets
    // an empty list.
    if (rotationType == 0 && Irrigated) {
        irrigations_->title1.clear();
        irrigations_->title2.clear();
        const CropRecord r = crop();
        // A crop list that gives no standard amount gives no standard irrigation: an item
        // without date or amount would reach the engine as week 0 of year 0.
        if (r.stdIrrSowing >= 1) {
            auto item = irrigations_->Add();
            item->year = SowYear_;
            item->week = sowWeek_;
            item->val1 = r.stdIrrSowing;
        } else if (r.stdIrrSeason >= 1) {
            // nearbyint rounds in the current rounding mode, by default half to even: sowing at
            // 166 and harvest at 213 give 189.5, rounded to 190.
            const int32_t m = int32_t(std::nearbyint((double(absSowWeek()) + AbsHArvWeek()) / 2));
            auto item = irrigations_->Add();
            // A midpoint on a year boundary is week 52 of the year before, not week 0.
            item->week = int16_t((m - 1) % 52 + 1);
            item->year = int16_t((m - 1) / 52);
            item->val1 = r.stdIrrSeason;
        }
    }
    return irrigations_;
}

// The earliest of this culture's sowing and any green manure's sowing, each taken as 52 x year +
// week.
int32_t ClCulture::AbsStartWeek() const
{
    int32_t start = absSowWeek();
    if (greenManurings_)
        for (const auto& gm : *greenManurings_)
            start = std::min(start, 52 * int32_t(gm->SowYear()) + gm->sowWeek());
    return start;
}

// The sowing year counted from the crop's standard sowing offset, shown in brackets by Tooltip.
int16_t ClCulture::cultYear() const
{
    return int16_t(SowYear_ - crop().sowYearOffset);
}

// A harvest year before the sowing year gives no value at all.
std::optional<int16_t> ClCulture::GrowWeeks() const
{
    if (harvestyear_ < SowYear_)
        return std::nullopt;
    return int16_t(AbsHArvWeek() - absSowWeek());
}

// When a given culture is harvested after this one's sowing, the cover week is counted from that
// harvest with one week fewer; otherwise it is counted from this culture's own sowing.
void ClCulture::getStandardFcovDate(int16_t& week, int16_t& year, const ClCulture* cult) const
{
    if (cult && cult->AbsHArvWeek() > absSowWeek())
        AddWeeks(cult->harvestyear(), cult->harvestWeek(), int16_t(weeksSowToCover_ - 1), year, week);
    else
        AddWeeks(SowYear_, sowWeek_, weeksSowToCover_, year, week);
}

// The ripe date lies weeksRipeToHarvest weeks before the harvest.
void ClCulture::getStandardRipeDate(int16_t& week, int16_t& year) const
{
    AddWeeks(harvestyear_, harvestWeek_, int16_t(-weeksRipeToHarvest_), year, week);
}

// The harvest year keeps the crop's standard distance from sowing: offsets 0 and 1 with sowing in
// year 3 give year 4.
void ClCulture::getStandardHarvestDate(int16_t& week, int16_t& year) const
{
    const CropRecord r = crop();
    week = r.stdHarvestWeek;
    year = platform::cint(double(SowYear_) + r.harvestYearOffset - r.sowYearOffset);
}

// A negative appr gives the organic or standard yield, 0 to 4 give that class yield, and anything
// above 4 gives 0.
double ClCulture::getStandardProduce(bool organic, int16_t appr) const
{
    const CropRecord r = crop();
    if (appr < 0)
        return organic ? r.organicYield : r.stdYield;
    if (appr <= 4)
        return r.classYield[appr];
    return 0;
}

namespace {

// The sum is formed in 32 bits, so it cannot overflow before it is tested against the 16-bit
// range.
bool fits(int32_t year, int16_t years)
{
    return year + years >= -32768 && year + years <= 32767;
}

} // namespace

// A scenario's irrigations are left out of the check, since that list is rebuilt and its items are
// not moved.
bool ClCulture::canShift(int16_t Years) const
{
    for (int32_t y : {int32_t(harvestyear_), int32_t(SowYear_), int32_t(FcovYear), int32_t(RipeYear)})
        if (!fits(y, Years))
            return false;
    if (notes_)
        for (const auto& n : *notes_)
            if (!fits(n->year, Years))
                return false;
    if (irrigations_ && rotationType != 0)
        for (const auto& i : *irrigations_)
            if (!fits(i->year, Years))
                return false;
    if (fertilizations_)
        for (const auto& f : *fertilizations_)
            if (!fits(f->ApplYear, Years))
                return false;
    if (greenManurings_)
        for (const auto& gm : *greenManurings_)
            if (!gm->canShift(Years))
                return false;
    return true;
}

// notes(), and for a non-scenario Irrigations(), create empty lists when none exist. Green manures
// are shifted recursively, after canShift has already checked them.
void ClCulture::shiftUnchecked(int16_t Years)
{
    harvestyear_ = int16_t(harvestyear_ + Years);
    SowYear_ = int16_t(SowYear_ + Years);
    FcovYear = int16_t(FcovYear + Years);
    RipeYear = int16_t(RipeYear + Years);
    for (const auto& n : *notes())
        n->year = int16_t(n->year + Years);
    // A scenario's list is rebuilt from the moved dates at its next read.
    if (rotationType != 0)
        for (const auto& i : *Irrigations())
            i->year = int16_t(i->year + Years);
    if (fertilizations_)
        for (const auto& f : *fertilizations_)
            f->ApplYear = int16_t(f->ApplYear + Years);
    if (greenManurings_)
        for (const auto& gm : *greenManurings_)
            gm->shiftUnchecked(Years);
}

void ClCulture::ShiftYear(int16_t Years)
{
    // Checked whole before anything moves, so an overflow leaves the culture as it was.
    if (!canShift(Years))
        throw platform::OverflowError();
    shiftUnchecked(Years);
}

// The order matters. setCropID loads the crop's defaults, setSowYear moves them from the offset
// year to the real one, and setHarvestyear follows. The stored cover and ripe dates and all other
// values then replace the computed defaults.
std::shared_ptr<ClCulture> ClCulture::Clone(bool cloneGrManurings, bool cloneFertilizations)
{
    auto c = std::make_shared<ClCulture>();
    c->setCropID(CropID_);
    c->setSowWeek(sowWeek_);
    c->setSowYear(SowYear_);
    c->setHarvestWeek(harvestWeek_);
    c->setHarvestyear(harvestyear_);
    c->FcovWeek = FcovWeek;
    c->FcovYear = FcovYear;
    c->RipeYear = RipeYear;
    c->ripeweek = ripeweek;
    c->RDepth = RDepth;
    c->Irrigated = Irrigated;
    c->Tag = Tag;
    c->Appreciation = Appreciation;
    c->bio = bio;
    c->ETMAX = ETMAX;
    c->cropType = cropType;
    c->rotationType = rotationType;
    c->ColorID = ColorID;
    c->BackColor = BackColor;
    c->ForeColor = ForeColor;
    c->StrawTaken = StrawTaken;
    c->Produce = Produce;
    c->DMPerc = DMPerc;
    c->NFIXi = NFIXi;
    c->grassUsage = grassUsage;
    c->grassCloverPart = grassCloverPart;
    c->grassLastAsAppl = grassLastAsAppl;
    c->grassLastAsApplProduce = grassLastAsApplProduce;
    c->DMDistr = DMDistr->Clone();
    c->NpercDM = NpercDM->Clone();
    c->P2O5perc = P2O5perc->Clone();
    c->K2Operc = K2Operc->Clone();
    c->Applied = Applied->Clone();
    c->IAGE = IAGE->Clone();
    c->PLantQUANT = PLantQUANT;
    c->plantDMPerc_ = plantDMPerc_;
    c->plantDMPercIsDouble_ = plantDMPercIsDouble_;
    c->PlantNpercDM = PlantNpercDM;
    c->PLantP2O5 = PLantP2O5;
    c->PLantK2O = PLantK2O;
    // Calling notes() and Irrigations() here creates them on the source if absent. For a scenario,
    // Irrigations() also rebuilds the source's list before it is copied.
    c->notes_ = notes()->Clone();
    c->irrigations_ = Irrigations()->Clone();
    // Green manures are copied without their own green manures or fertilizations, under the keys
    // "Item1", "Item2" and so on.
    if (cloneGrManurings && greenManurings_)
        for (int i = 1; i <= greenManurings_->Count(); ++i)
            c->GreenManurings()->Add("Item" + std::to_string(i), 0,
                                     greenManurings_->Item(i)->Clone(false, false));
    if (cloneFertilizations && fertilizations_)
        for (int i = 1; i <= fertilizations_->Count(); ++i)
            c->Fertilizations()->Add("Item" + std::to_string(i), fertilizations_->Item(i)->Clone());
    return c;
}

// Three lines: the crop name in upper case with its cultivation year, the sowing and harvest week
// names, and the produce in the locale's format.
std::string ClCulture::Tooltip() const
{
    const CropRecord r = crop();
    std::string t =
        upperCase(trimmed(r.cropName[size_t(ListLanguage())])) + " (" + std::to_string(cultYear()) + ")\r\n";
    t += trimmed(WeekName(sowWeek_)) + " - " + trimmed(WeekName(harvestWeek_)) + "\r\n";
    t += platform::localeText(Produce) + " kg/ha"; // the yield per hectare
    return t;
}

int16_t ClCulture::grassType() const
{
    return crop().grassKind;
}
bool ClCulture::isGrassSow() const
{
    return crop().grassPhase == 1;
}
bool ClCulture::isGrassPlow() const
{
    return crop().grassPhase == 3;
}

// --- XML -------------------------------------------------------------------------------

namespace {

// The whole name field of the active language, padding included (informative in the file).
std::string fullCropName(const CropRecord& r)
{
    std::string name = r.cropName[size_t(ListLanguage())];
    if (name.size() < 40)
        name.append(40 - name.size(), ' ');
    return name;
}

} // namespace

// The element is "culture" for cropType 1 and "greenManuring" otherwise, the same rule readCrop
// enforces on reading. The getters called below create empty lists when none exist, so every
// written culture carries those child elements, and green manures are nested inside their crop.
pugi::xml_node ClCulture::getXML(pugi::xml_node parent, int16_t level)
{
    const int16_t L1 = int16_t(level + 1), L2 = int16_t(level + 2);
    pugi::xml_node e = AddChildElement(level, parent, cropType == 1 ? "culture" : "greenManuring");
    setAttr(e, "id", CropID_);
    setAttr(e, "bio", bio);
    setAttr(e, "name", fullCropName(crop()));
    AddDateElement(sowWeek_, SowYear_, "sow", e, L1);
    AddDateElement(FcovWeek, FcovYear, "fcov", e, L1);
    AddDateElement(ripeweek, RipeYear, "ripe", e, L1);
    AddDateElement(harvestWeek_, harvestyear_, "harvest", e, L1);
    AddValueElement(Produce, "produce", e, L1);
    AddValueElement(Irrigated, "irrigated", e, L1);
    AddValueElement(StrawTaken, "strawtaken", e, L1);
    AddValueElement(Appreciation, "appreciation", e, L1);
    AddValueElement(DMPerc, "dmPerc", e, L1);
    AddValueElement(NFIXi, "Nfixi", e, L1);
    AddValueElement(ETMAX, "etMax", e, L1);
    AddValueElement(RDepth, "Rdepth", e, L1);
    DMDistr->getXML("DMDistr", e, L1);
    NpercDM->getXML("NpercDM", e, L1);
    P2O5perc->getXML("P2O5perc", e, L1);
    K2Operc->getXML("K2Operc", e, L1);
    Applied->getXML("applFract", e, L1);
    IAGE->getXML("iAge", e, L1);

    pugi::xml_node plant = AddChildElement(L1, e, "plantMaterial");
    AddValueElement(PLantQUANT, "quant", plant, L2);
    if (plantDMPercIsDouble_)
        AddValueElement(plantDMPerc_, "DMperc", plant, L2);
    else
        AddValueElement(float(plantDMPerc_), "DMperc", plant, L2);
    AddValueElement(PlantNpercDM, "NpercDM", plant, L2);
    AddValueElement(PLantP2O5, "P2O5", plant, L2);
    AddValueElement(PLantK2O, "K2O", plant, L2);
    CloseIndentation(L1, plant);

    pugi::xml_node grass = AddChildElement(L1, e, "grass");
    AddValueElement(grassUsage, "usage", grass, L2);
    AddValueElement(grassCloverPart, "clover", grass, L2);
    AddValueElement(grassLastAsAppl, "lastApplied", grass, L2);
    AddValueElement(grassLastAsApplProduce, "lastAppliedProduce", grass, L2);
    CloseIndentation(L1, grass);

    Irrigations()->getXML(e, L1);
    notes()->getXML(e, L1);
    auto gms = GreenManurings();
    for (int i = 1; i <= gms->Count(); ++i)
        gms->Item(i)->getXML(e, L1);
    Fertilizations()->getXML(e, L1);
    CloseIndentation(level, e);
    return e;
}

// Any std::exception from reading becomes false, with its text in why when a string is given.
bool ClCulture::setXML(pugi::xml_node cultnode, std::string* why, int number)
{
    try {
        readXML(cultnode, number);
    } catch (const std::exception& e) {
        if (why)
            *why = e.what();
        return false;
    }
    return true;
}

// The crop is read first, so its errors carry only the index; errors from the contents also carry
// the crop's name, which is known by then.
void ClCulture::readXML(pugi::xml_node cultnode, int number)
{
    // Named as the crop plan names it: "teelt 4 (zaaiuien)", without a name while its crop is what fails.
    const bool greenManure = std::string_view(cultnode.name()) == "greenManuring";
    const std::string index = std::to_string(number);
    try {
        readCrop(cultnode);
    } catch (const XmlReadError& e) {
        throw XmlReadError(DataClassText(greenManure ? 233 : 146, "[INDEX]", index, "[REASON]", e.what()));
    }
    try {
        readContents(cultnode, number);
    } catch (const XmlReadError& e) {
        throw XmlReadError(DataClassText(greenManure ? 251 : 250, "[INDEX]", index, "[NAME]",
                                         trimmed(crop().cropName[size_t(ListLanguage())]), "[REASON]",
                                         e.what()));
    }
}

// The id must start with a number, must not be 0, and must be found in the crop list under that
// same id.
void ClCulture::readCrop(pugi::xml_node cultnode)
{
    const std::string idText = requiredAttr(cultnode, "id");
    if (!startsWithNumber(idText))
        throw XmlReadError(DataClassText(148, "[TEXT]", idText));
    const int16_t id = textToInt16(idText, "id");
    const CropRecord record = GetCrop(id);
    // The list's entry 0 is its empty choice ("kies een gewas"), no crop.
    if (id == 0 || record.cropId != id)
        throw XmlReadError(DataClassText(149, "[ID]", std::to_string(id)));
    // The element says the kind: a crop of the rotation, or a green manure of its crop. A culture of the
    // other kind would be written back under the other element, and lost where that one is not read.
    const bool greenManure = std::string_view(cultnode.name()) == "greenManuring";
    // A cropKind of 1 is accepted only under "culture", and any other kind only under
    // "greenManuring".
    if ((record.cropKind == 1) == greenManure)
        throw XmlReadError(DataClassText(greenManure ? 235 : 234, "[ID]", std::to_string(id), "[NAME]",
                                         trimmed(record.cropName[size_t(ListLanguage())])));
    setCropID(id);
}

void ClCulture::readContents(pugi::xml_node cultnode, int number)
{
    if (!readBooleanText(requiredAttr(cultnode, "bio"), bio))
        throw XmlReadError(DataClassText(150, "[TEXT]", requiredAttr(cultnode, "bio")));

    ReadValueElement("produce", Produce, cultnode);
    ReadValueElement("irrigated", Irrigated, cultnode);
    ReadValueElement("strawtaken", StrawTaken, cultnode);
    ReadValueElement("appreciation", Appreciation, cultnode);
    ReadValueElement("dmPerc", DMPerc, cultnode);
    ReadValueElement("Nfixi", NFIXi, cultnode);
    ReadValueElement("etMax", ETMAX, cultnode);
    ReadValueElement("Rdepth", RDepth, cultnode);

    // A missing date takes the one read before it (0, 0 before the first).
    int16_t year = 0, week = 0;
    ReadDateElement("sow", DataClassText(223), year, week, cultnode);
    setSowYear(year);
    setSowWeek(week);
    ReadDateElement("harvest", DataClassText(226), year, week, cultnode);
    setHarvestyear(year);
    setHarvestWeek(week);
    ReadDateElement("ripe", DataClassText(225), year, week, cultnode);
    RipeYear = year;
    ripeweek = week;
    ReadDateElement("fcov", DataClassText(224), year, week, cultnode);
    FcovYear = year;
    FcovWeek = week;

    DMDistr->distrFromXmlNode("DMDistr", cultnode);
    NpercDM->distrFromXmlNode("NpercDM", cultnode);
    Applied->distrFromXmlNode("applFract", cultnode);
    P2O5perc->distrFromXmlNode("P2O5perc", cultnode);
    K2Operc->distrFromXmlNode("K2Operc", cultnode);
    IAGE->distrFromXmlNode("iAge", cultnode);

    // Plant material is optional; a DMperc that is read is kept as a double and flagged.
    if (pugi::xml_node plant = firstChild(cultnode, "plantMaterial")) {
        ReadValueElement("quant", PLantQUANT, plant);
        if (firstChild(plant, "DMperc")) {
            double dm = plantDMPerc_;
            ReadValueElement("DMperc", dm, plant);
            setPlantDMPercFromFile(dm);
        }
        ReadValueElement("NpercDM", PlantNpercDM, plant);
        ReadValueElement("P2O5", PLantP2O5, plant);
        ReadValueElement("K2O", PLantK2O, plant);
    }
    if (pugi::xml_node grass = firstChild(cultnode, "grass")) {
        ReadValueElement("usage", grassUsage, grass);
        ReadValueElement("clover", grassCloverPart, grass);
        ReadValueElement("lastApplied", grassLastAsAppl, grass);
        ReadValueElement("lastAppliedProduce", grassLastAsApplProduce, grass);
    }

    // Each culture read, green manures included, takes the next colour; a green manure's own
    // colour is then overwritten by its crop below.
    ColorID = NextColor();
    if (ColorTable.contains(ColorID)) {
        const ColorRecord& colour = ColorTable[ColorID];
        BackColor = colour.cropColor;
        ForeColor = colour.cropTextWhite != 0 ? 16777215 : 0;
    }

    auto irrigations = Irrigations();
    if (pugi::xml_node series = firstChild(cultnode, irrigations->xmlTitle))
        irrigations->setXML(series);
    notes()->setXML(cultnode);

    // Green manures are numbered after their crop for error messages. They alternate between
    // shade2 and shade3 of the crop's colour, starting with shade2, and each text colour is
    // 16777215 when its flag is nonzero and 0 otherwise.
    int i = 0;
    for (pugi::xml_node c = cultnode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || std::string_view(c.name()) != "greenManuring")
            continue;
        auto gm = GreenManurings()->Add({}, int16_t(i + 1));
        gm->readXML(c, number + i + 1);
        if (ColorTable.contains(ColorID)) {
            const ColorRecord& colour = ColorTable[ColorID];
            const bool even = i % 2 == 0;
            gm->BackColor = even ? colour.shade2 : colour.shade3;
            gm->ForeColor = (even ? colour.shade2TextWhite : colour.shade3TextWhite) != 0 ? 16777215 : 0;
        }
        ++i;
    }
    // A fertilization that cannot be read gives up the file: one kept in part would run with zeros.
    const auto unread = Fertilizations()->setXML(cultnode);
    // Only the first fertilization that could not be read is reported.
    if (!unread.empty())
        throw XmlReadError(DataClassText(232, "[INDEX]", std::to_string(unread.front().index), "[REASON]",
                                         unread.front().reason));
}
