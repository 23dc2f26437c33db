// ModelInputFile.cpp --- the model input file (".DAT"): run length, soil, groundwater, every crop and
// green manure, the humus pools and the fertilizations, as the engine reads them.
#include "engine_files/EngineFileLines.h"
#include "engine_files/Files.h"

#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

using enginefiles::numField;

namespace {

// Names are taken from the settings lists, indexed by ListLanguage, so the text columns of the
// file follow the language chosen for the lists.
std::string soilName(std::int16_t id) { return GetSoil(id).soilName[ListLanguage()]; }
std::string cropName(std::int16_t id) { return GetCrop(id).cropName[ListLanguage()]; }

// Only blanks are stripped, at both ends; an empty or all-blank string gives an empty string, so "
// rye " becomes "rye".
std::string trimmedText(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The crop and soil blocks fit their name column through FixedString at width 20 with true, while
// the application lines call FixedString directly with false.
std::string name20(const std::string& text) { return FixedString(text, 20, true); }

// Each culture of the split copy in its order, directly followed by its own green manures.
void forEachCropLine(const clCultures& cultures, const std::function<void(ClCulture&, bool greenManure)>& line)
{
    // The callback gets a non-const culture through the shared pointers although the collection is
    // const. Every block walks the cultures in this same order, so row n of each of the four crop
    // blocks describes the same culture.
    for (const auto& culture : cultures) {
        line(*culture, false);
        if (culture->hasGreenManurings())
            for (const auto& gm : *culture->GreenManurings())
                line(*gm, true);
    }
}

void addCropBlocks(std::vector<std::string>& out, const clCropRotation& rotation, const clCultures& copy)
{
    // The row count of each of the four crop blocks is the main cultures plus the green manures,
    // written in the 20-wide field that starts each block's second header line.
    const int count = copy.Count() + copy.noOfGrMans();
    // The YEAR column is relative to the rotation's start: SowYear - startyear + 1 gives 1 for a
    // culture sown in the start year and 2 for one sown the year after.
    const std::int16_t startyear = rotation.startyear();

    out.push_back("CROPS:                      sow  fcov  ripe  harv   kg/ha      kgN/ha");
    out.push_back(FixedNumber(count, 20, 0) + "  YEAR WEEK1 WEEK2 WEEK3 WEEK4  PRODi   DM% NFIXi");
    forEachCropLine(copy, [&](ClCulture& c, bool greenManure) {
        const std::string name = cropName(c.CropID());
        // Weeks are written relative to the sowing year by subtracting 52 x SowYear from each
        // absolute week, so a harvest in the next year gives a number above 52. Taking absolute
        // weeks as 52 x year + week, as AbsStartWeek does, a crop sown in week 10 of year 3 and
        // harvested in week 5 of year 4 gives 166 - 156 = 10 under WEEK1 and 213 - 156 = 57 under
        // WEEK4.
        const std::int32_t yearStart = 52 * std::int32_t(c.SowYear());
        // A crop sown in the week another is harvested starts a week later in the engine.
        const std::int32_t week1 = c.absSowWeek() - yearStart + (copy.IsCropHarvestedInWeek(c.absSowWeek()) ? 1 : 0);
        // Only in this first block is a green manure's name trimmed before it is fitted to 20
        // characters; the other three blocks write every name untrimmed.
        out.push_back(name20(greenManure ? trimmedText(name) : name) + numField(c.SowYear() - startyear + 1, 6, 0) +
                      numField(week1, 6, 0) + numField(c.AbsFcovWeek() - yearStart, 6, 0) +
                      numField(c.AbsRipeWeek() - yearStart, 6, 0) + numField(c.AbsHArvWeek() - yearStart, 6, 0) +
                      numField(c.Produce, 7, 0) + numField(c.DMPerc, 6, 1) + numField(c.NFIXi, 6, 0));
    });

    // The dry matter distribution and the N per dry matter are written for product, residue and
    // root; the applied shares are written for product and residue only.
    out.push_back("CROPS:                DMdistr [-]       N%dm              Applied");
    out.push_back(FixedNumber(count, 20, 0) + "  PROD  RESI  ROOT  PROD  RESI  ROOT  PROD  RESI");
    forEachCropLine(copy, [&](ClCulture& c, bool) {
        out.push_back(name20(cropName(c.CropID())) + numField(c.DMDistr->Prod, 6, 2) + numField(c.DMDistr->Resi, 6, 2) +
                      numField(c.DMDistr->root, 6, 2) + numField(c.NpercDM->Prod, 6, 2) +
                      numField(c.NpercDM->Resi, 6, 2) + numField(c.NpercDM->root, 6, 2) +
                      numField(c.Applied->Prod, 6, 2) + numField(c.Applied->Resi, 6, 2));
    });

    // Under RESI after ETMAX this block writes DMDistr->Resi again, now with one decimal. The
    // planting DM% goes through PlantDMPerc, so it is the stored value rounded to the nearest
    // float.
    out.push_back("CROPS:                Initial Age      [-]    DM%  Planting");
    out.push_back(FixedNumber(count, 20, 0) + "  PROD  RESI  ROOT ETMAX  RESI QUANT   DM%  N%dm");
    forEachCropLine(copy, [&](ClCulture& c, bool) {
        out.push_back(name20(cropName(c.CropID())) + numField(c.IAGE->Prod, 6, 2) + numField(c.IAGE->Resi, 6, 2) +
                      numField(c.IAGE->root, 6, 2) + numField(c.ETMAX, 6, 2) + numField(c.DMDistr->Resi, 6, 1) +
                      numField(c.PLantQUANT, 6, 0) + numField(c.PlantDMPerc(), 6, 1) +
                      numField(c.PlantNpercDM, 6, 2));
    });

    // The last column is 6 for a green manure and 5 for a main crop; no other value is ever
    // written there.
    out.push_back("CROPS:                P2O5%       K2O%       Planting    [cm]   Crop");
    out.push_back(FixedNumber(count, 20, 0) + "  PROD  RESI  PROD  RESI P2O5%  K2O% RDepth Code");
    forEachCropLine(copy, [&](ClCulture& c, bool greenManure) {
        out.push_back(name20(cropName(c.CropID())) + numField(c.P2O5perc->Prod, 6, 2) +
                      numField(c.P2O5perc->Resi, 6, 2) + numField(c.K2Operc->Prod, 6, 2) +
                      numField(c.K2Operc->Resi, 6, 2) + numField(c.PLantP2O5, 6, 2) + numField(c.PLantK2O, 6, 2) +
                      numField(c.RDepth, 6, 0) + numField(greenManure ? 6 : 5, 6, 0));
    });
}

// Every humus pool line has the same fixed columns: 3, 1 and 1 under ACT, YR and WK, then the
// given quantity, 100 under both DM% and OM%dm, the pool's N per dry matter and age, and zeros for
// P2O5%, K2O% and Nmin%.
std::string poolLine(const std::string& name, double quantity, double nPercDm, double age)
{
    return name20(name) + numField(3, 3, 0) + numField(1, 4, 0) + numField(1, 4, 0) + numField(quantity, 7, 0) +
           numField(100, 6, 1) + numField(100, 6, 1) + numField(nPercDm, 6, 1) + numField(age, 7, 2) +
           numField(0, 7, 2) + numField(0, 7, 2) + numField(0, 7, 2);
}

// The columns DM% to Nmin% of a fertilization's line. The engine takes amount x DM% x content per dry
// matter for what a fertilization holds. The DM% has one decimal: a whole kg per 1000 kg product, which
// an organic fertilizer's contents are given per, so that the line carries the fertilization's own N,
// P2O5, K2O, organic matter and mineral N whatever its dry matter. The mineral fertilizer's DM% is 100
// and its dry matter the sum of its contents.
std::string dryMatterColumns(const clFertilization& f)
{
    // The DM% is formatted first and parsed back, so the contents are divided by the DM% exactly
    // as the line carries it. If the field reads 23.5, dryMatter becomes 235 kg per 1000 kg.
    const std::string dmPerc = numField(f.DMPerc(), 6, 1);
    const double dryMatter = std::round(std::strtod(dmPerc.c_str(), nullptr) * 10); // kg per 1000 kg
    // A fertid below 1 keeps the model's own percentage per dry matter. Any other fertilizer gets
    // content / dryMatter x 100, rounded to the nearest float: N 5.0 with dryMatter 235 gives
    // about 2.13, written as 2.1. A DM% written as zero gives 0 instead of a division by zero.
    const auto perDryMatter = [&](float content, float modelsOwn) -> double {
        if (f.fertid() < 1)
            return modelsOwn;
        return dryMatter == 0 ? 0.0 : double(platform::nearestFloat(double(content) / dryMatter * 100));
    };
    return dmPerc + numField(perDryMatter(f.OrgMatter, f.OMpercDM()), 6, 1) +
           numField(perDryMatter(f.N(), f.NpercDM()), 7, 1) + numField(f.IAGE, 7, 2) +
           numField(perDryMatter(f.P2O5(), f.P2O5percDM()), 7, 2) +
           numField(perDryMatter(f.K2O(), f.K2OpercDM()), 7, 2) +
           numField(perDryMatter(f.nMin, f.NminpercDM()), 7, 2);
}

// The application lines; returns kg N/ha of the fertilizers 30 and 31 (grazing) over the whole run.
double addApplications(std::vector<std::string>& out, const clCropRotation& rotation, const clCultures& copy,
                       bool forCalibration)
{
    // The count on the header line is noOfFerts() plus 3, one for each of the three humus pool
    // lines that start the block.
    out.push_back("APPLICATIONS");
    out.push_back(FixedNumber(copy.noOfFerts() + 3, 20, 0) +
                  " ACT YR  WK  QUANT   DM% OM%dm  N%dm  IAGE  P2O5% K2O% Nmin%");
    // The old humus quantity is computed here from the upper soil and the calibration flag. The
    // young and fresh humus quantities are the values of youngHumusQuantity and freshHumusQuantity
    // as they stand when the file is written.
    out.push_back(poolLine("Oude humus",
                           OldHumusQuantity(rotation.SoilUpperType, rotation.SoilOrgContent,
                                            rotation.SoilUpperThickness, forCalibration),
                           5.8, rotation.humusoAge));
    out.push_back(poolLine("Jonge humus", youngHumusQuantity, 5.0, rotation.humusyAge));
    out.push_back(poolLine("Verse humus", freshHumusQuantity, 3.0, rotation.humusfAge));

    // Sums Amount / 1000 x N() over the lines whose fertilizer record has id 30 or 31. For
    // example, 20000 kg with N 5.0 per 1000 kg adds 100 kg N.
    double circulation = 0;
    for (const auto& culture : copy) {
        // Only main cultures are walked, and the check avoids creating an empty list through
        // Fertilizations(). The green manures in the copy carry no fertilizations, because
        // ClCulture::Clone copies them with cloneFertilizations false.
        if (!culture->hasFertilizations())
            continue;
        for (const auto& f : *culture->Fertilizations()) {
            const FertilizerRecord record = GetFertilizer(f->fertid());
            // Fertilizer 32 gets 2 under ACT, any other positive id gets 1, and 0 or a negative id
            // gets 4.
            const int act = f->fertid() == 32 ? 2 : (f->fertid() > 0 ? 1 : 4);
            out.push_back(FixedString(record.fertName[ListLanguage()], 20, false) + numField(act, 3, 0) +
                          numField(f->ApplYear - rotation.startyear() + 1, 4, 0) + numField(f->ApplWeek, 4, 0) +
                          numField(f->Amount, 7, 0) + dryMatterColumns(*f));
            if (record.fertId == 30 || record.fertId == 31)
                circulation += f->Amount / 1000 * f->N();
        }
    }
    return circulation;
}

} // namespace

// Returns the path of the written file, or an empty string when any file fails. A calibrated
// rotation is always written as for calibration, whatever the caller passes.
std::string WriteDatFile(clCropRotation& rotation, bool forCalibration)
{
    if (rotation.Callibrated)
        forCalibration = true;
    const std::string path = enginefiles::tempFilePath(rotation, ".DAT");
    // Nothing of an earlier run may stand in for this one when a file below cannot be written.
    enginefiles::removeFile(path);

    // Only rotationType 1 writes the .MIN and .OM side files. Because of the &&, the .OM file is
    // not attempted when the .MIN file fails, and either failure returns before the .DAT is built.
    if (rotation.rotationType == 1) {
        if (!(WriteNminFile(rotation) && WriteOrganicMatterFile(rotation)))
            return {};
    } else {
        // The engine reads a measurement file beside the model input file whenever there is one: a
        // field's of the same base name must not be taken for this scenario's.
        enginefiles::removeFile(enginefiles::tempFilePath(rotation, ".MIN"));
        enginefiles::removeFile(enginefiles::tempFilePath(rotation, ".OM"));
    }
    if (!WriteIrrigationFile(rotation))
        return {};

    // On the early returns above this value keeps its earlier value; from here on it is 0 until
    // the applications set it again below.
    rotation.internalNCirculationPerYear = 0;
    std::vector<std::string> out;
    out.push_back(enginefiles::identifierLine("Kavrel 459 Data File", rotation));
    out.push_back(rotation.FilenameIn8Dig() + ".DAT");
    out.push_back("DEFAULT.ENV");
    out.push_back(std::string(70, '-'));
    out.push_back("PARAMETERS");
    out.push_back(" Year Week Weeks ETbare  MWU    pH   CNM   ADM  NDep NFix0   DN0   DNF");
    // The run always starts at year 1, week 1, and spans SpanInWeeks weeks. The NFix0 column is
    // always written as 0.0.
    out.push_back("    1    1" + numField(rotation.SpanInWeeks(), 6, 0) + numField(rotation.ETbare, 6, 2) +
                  numField(rotation.soilMWU, 6, 2) + numField(rotation.SoilpH, 6, 2) +
                  numField(rotation.soilCNMicro, 6, 2) + numField(rotation.soilAsDis, 6, 2) +
                  numField(rotation.Ndep, 6, 1) + numField(rotation.soilNFixCeil, 6, 1) + "   0.0" +
                  numField(rotation.soilDenitr, 6, 2));
    out.push_back("P2O5Dep K2ODep oOM2  oNc2 oAge2  DN02  DNF2");
    out.push_back("   3.0   8.0      0  4.50 24.00   0.0  0.30");
    out.push_back("WATERTABLE");
    out.push_back("  Week   GWT   NGW");
    // The water table is given at two weeks, 7 with the winter level and 29 with the summer level,
    // and both carry the same groundwater N content.
    out.push_back(FixedNumber(7, 6, 0) + numField(rotation.GWWinter, 6, 1) + numField(rotation.soilNcontGW, 6, 2));
    out.push_back("    29" + numField(rotation.GWsummer, 6, 1) + numField(rotation.soilNcontGW, 6, 2));

    // The soil list supplies SMO, GAM, CRc and CRx for both layers. The texture factor comes from
    // the rotation for the upper layer but from the soil list for the lower one.
    const SoilRecord upper = GetSoil(rotation.SoilUpperType);
    const SoilRecord lower = GetSoil(rotation.SoilLowerType);
    out.push_back("SOIL");
    out.push_back("                   2   THL   IFi  NMIN   SMO   GAM   CRc   CRx");
    out.push_back(name20(soilName(rotation.SoilUpperType)) + numField(rotation.SoilUpperThickness, 6, 0) +
                  "   100  20.0" + numField(upper.SMO, 6, 2) + numField(upper.GAM, 6, 3) + numField(upper.CRc, 6, 1) +
                  numField(upper.CRx, 6, 1));
    out.push_back(name20(soilName(rotation.SoilLowerType)) + numField(rotation.SoilLowerThickness(), 6, 0) +
                  "   100  20.0" + numField(lower.SMO, 6, 2) + numField(lower.GAM, 6, 3) + numField(lower.CRc, 6, 1) +
                  numField(lower.CRx, 6, 1));
    out.push_back("                   2  Text   NLF    FI   BPF");
    out.push_back(name20(soilName(rotation.SoilUpperType)) + numField(rotation.soilUpperTextFact, 6, 2) +
                  numField(rotation.soilUpperNleach, 6, 2) + "   0.0  0.00");
    out.push_back(name20(soilName(rotation.SoilLowerType)) + numField(lower.textureFactor, 6, 2) +
                  numField(rotation.soilLowerNleach, 6, 2) + "   0.0  0.00");

    // The crop blocks and the applications are written from one Clone(true) copy, not from the
    // rotation's own cultures, so both draw on the same cultures.
    const auto copy = rotation.Cultures()->Clone(true);
    addCropBlocks(out, rotation, *copy);
    const double circulation = addApplications(out, rotation, *copy, forCalibration);
    // For example, 312 weeks make 6 years, so 600 kg N of grazing gives 100 kg per year; a span of
    // zero weeks gives 0 instead of a division by zero.
    const double years = rotation.SpanInWeeks() / 52.0;
    rotation.internalNCirculationPerYear = years > 0 ? circulation / years : 0;

    if (!enginefiles::writeEngineFile(path, out))
        return {};
    return path;
}
