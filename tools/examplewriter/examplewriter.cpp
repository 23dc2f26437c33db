// examplewriter.cpp --- writes the example scenario and field of the program folder with the program's own
// scenario writer, from the shipped reference lists.
//
// Usage: examplewriter <lists folder> <scenario folder>
// The scenario starts next year and the field's history ends this year, so that both open without
// any adjustment in the year they are built.
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/OleDate.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <cstdio>
#include <string>

namespace {

// Crop and fertilizer ids of the shipped lists (data/lists/crops.tsv, ferts.tsv).
constexpr int16_t WinterWheat = 1;
constexpr int16_t WarePotatoes = 10;
constexpr int16_t SugarBeet = 13;
constexpr int16_t SilageMaize = 15;
constexpr int16_t Onions = 20;
constexpr int16_t YellowMustard = 1000;
constexpr int16_t WinterRyeGreenManure = 1005;
constexpr int16_t CattleSlurry = 1;
constexpr int16_t PigSlurry = 2;

std::shared_ptr<ClCulture> addCrop(clCropRotation& r, int16_t crop, int16_t year)
{
    auto c = r.Cultures()->Add();
    c->setCropID(crop);
    c->setSowYear(year);
    return c;
}

void addGreenManure(ClCulture& crop, int16_t gm)
{
    auto g = crop.GreenManurings()->Add();
    g->setCropID(gm);
    g->setSowYear(crop.harvestyear());
    // Sown in the crop's harvest week or later, as the rotation editor offers it.
    if (g->sowWeek() < crop.harvestWeek())
        g->setSowWeek(crop.harvestWeek());
}

void addFert(ClCulture& c, int16_t fertid, int16_t year, int16_t week, double amount)
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(fertid);
    f->ApplYear = year;
    f->ApplWeek = week;
    f->Amount = amount;
}

void addMineral(ClCulture& c, int16_t year, int16_t week, float n, float p, float k)
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(0);
    f->ApplYear = year;
    f->ApplWeek = week;
    f->setN(n);
    f->setP2O5(p);
    f->setK2O(k);
}

bool write(clCropRotation& r, const std::string& path)
{
    platform::XmlDocument doc;
    if (!BuildScenarioDocument(r, doc) || !doc.save(path)) {
        std::fprintf(stderr, "examplewriter: cannot write %s: %s\n", path.c_str(),
                     doc.saveError() ? doc.saveError()->system.c_str() : "the scenario cannot be built");
        return false;
    }
    return true;
}

// The region and the soil as a person enters them through the soil dialog: the N deposition of the
// region and the texture factor of the topsoil type as the lists give them, then the person's own values.
void soil(clCropRotation& r)
{
    r.region = 5; // Oostelijk zandgebied
    r.Ndep = float(GetRegion(r.region).nDeposition);
    r.SoilUpperType = 2; // lemig zand
    r.soilUpperTextFact = GetSoil(r.SoilUpperType).textureFactor;
    r.SoilLowerType = 1; // zand
    r.SoilOrgContent = 3.5f;
    r.SoilpH = 5.5f;
    r.SoilUpperThickness = 30;
    r.soilRootDepth = 80;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: examplewriter <lists folder> <scenario folder>\n");
        return 2;
    }
    DataDir = AddBackslash(argv[1]);
    const std::string out = AddBackslash(argv[2]);
    ActiveLanguage = 0;
    if (!ReadCropList() || !ReadColorList() || !ReadFertilizerList() || !ReadWeekList() || !ReadGrassList() ||
        !ReadSoilList() || !ReadRegionList()) {
        std::fprintf(stderr, "examplewriter: cannot read the lists in %s\n", DataDir.c_str());
        return 1;
    }
    const int16_t thisYear = int16_t(platform::year(platform::now()));

    // A planned rotation on sandy soil, from next year on.
    clCropRotation plan;
    plan.rotationType = 0;
    plan.RotationName = "Voorbeeld scenario";
    plan.Description = "Vierjarige rotatie op lemig zand met drijfmest en groenbemesters";
    soil(plan);
    const int16_t y0 = int16_t(thisYear + 1);
    auto potatoes = addCrop(plan, WarePotatoes, y0);
    addFert(*potatoes, PigSlurry, y0, 12, 25000);
    addMineral(*potatoes, y0, 16, 120, 0, 60);
    potatoes->Irrigated = true;
    auto wheat = addCrop(plan, WinterWheat, y0);
    addMineral(*wheat, int16_t(y0 + 1), 9, 80, 0, 0);
    addMineral(*wheat, int16_t(y0 + 1), 16, 60, 0, 0);
    addGreenManure(*wheat, YellowMustard);
    auto beet = addCrop(plan, SugarBeet, int16_t(y0 + 2));
    addFert(*beet, CattleSlurry, int16_t(y0 + 2), 11, 30000);
    addMineral(*beet, int16_t(y0 + 2), 14, 60, 0, 100);
    // Worked in before the maize; the last crop has none, since the rotation editor refuses a green
    // manure of the last crop that is worked in after that crop's harvest year.
    addGreenManure(*beet, WinterRyeGreenManure);
    auto maize = addCrop(plan, SilageMaize, int16_t(y0 + 3));
    addFert(*maize, CattleSlurry, int16_t(y0 + 3), 15, 35000);

    // A real field with its last four years, measurements, a note and irrigations.
    clCropRotation field;
    field.rotationType = 1;
    field.RotationName = "Voorbeeld perceel";
    field.Description = "Perceel achter de schuur";
    soil(field);
    const int16_t f0 = int16_t(thisYear - 3);
    auto fp = addCrop(field, WarePotatoes, f0);
    addFert(*fp, PigSlurry, f0, 12, 22000);
    addMineral(*fp, f0, 17, 100, 0, 80);
    auto irrigation = fp->Irrigations()->Add();
    irrigation->year = f0;
    irrigation->week = 27;
    irrigation->val1 = 25;
    irrigation->val2 = 10;
    auto fw = addCrop(field, WinterWheat, f0);
    addMineral(*fw, int16_t(f0 + 1), 9, 90, 0, 0);
    addMineral(*fw, int16_t(f0 + 1), 17, 50, 0, 0);
    addGreenManure(*fw, YellowMustard);
    auto note = fw->notes()->Add();
    note->year = int16_t(f0 + 1);
    note->week = 20;
    note->noteText = "Legering na onweersbui\r\nOpbrengst lager dan verwacht";
    auto fo = addCrop(field, Onions, int16_t(f0 + 2));
    addFert(*fo, CattleSlurry, int16_t(f0 + 2), 10, 20000);
    addMineral(*fo, int16_t(f0 + 2), 14, 80, 40, 100);
    auto fm = addCrop(field, SilageMaize, int16_t(f0 + 3));
    addFert(*fm, CattleSlurry, int16_t(f0 + 3), 16, 35000);
    addMineral(*fm, int16_t(f0 + 3), 20, 0, 0, 60);
    const struct {
        int16_t yearOffset, week;
        double upper, lower;
    } nmin[] = {{0, 9, 35, 20},           {0, 40, 85, 40}, {1, 9, 30, 25}, {1, 33, 45, 30},
                {2, 9, 25, MissingValue}, {2, 38, 95, 55}, {3, 9, 40, 30}};
    for (const auto& m : nmin) {
        auto item = field.NminMeasurements()->Add();
        item->year = int16_t(f0 + m.yearOffset);
        item->week = m.week;
        item->val1 = m.upper;
        item->val2 = m.lower;
    }
    auto org = field.OrgMeasurements()->Add();
    org->year = int16_t(f0 + 1);
    org->week = 40;
    org->val1 = 3.4;

    if (!write(plan, out + "Voorbeeld scenario.xsc") || !write(field, out + "Voorbeeld perceel.xpp"))
        return 1;
    return 0;
}
