// ExampleFilesTest.cpp --- the example scenario and field of the program folder open without any message,
// hold the soil as the soil dialog fills it and a rotation the rotation editor lets a person close, and
// count as unchanged when they are closed again, whatever the locale.
#include "../ScratchDir.h"
#include "ModelFixture.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"
#include "platform/XmlDocument.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string folder = std::string(KAVREL_PROGRAM_DIR) + "/scenarios/";

class ExampleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataDir = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
        ActiveLanguage = 0;
        ActiveCountry = "NL"; // the examples lie in the Netherlands
        modelfixture::installTexts();
        ASSERT_TRUE(ReadCropList() && ReadColorList() && ReadFertilizerList() && ReadWeekList() &&
                    ReadGrassList() && ReadSoilList() && ReadRegionList());
        CurrentRotation.reset();
    }
    void TearDown() override { CurrentRotation.reset(); }

    platform::ScriptedServices services;
};

// What the rotation editor asks before it closes: no winter crop first, no green manure of the last
// crop worked in after that crop's harvest year, nothing harvested before it is sown.
void expectTheRotationEditorCloses(clCropRotation& r)
{
    auto cultures = r.Cultures();
    ASSERT_GT(cultures->Count(), 0);
    EXPECT_GE(GetCrop(cultures->Item(1)->CropID()).sowYearOffset, 0);
    const auto last = cultures->Item(cultures->Count());
    if (last->GreenManurings()->Count() > 0) {
        EXPECT_LE(last->GreenManurings()->Item(last->GreenManurings()->Count())->harvestyear(),
                  last->harvestyear());
    }
    for (const auto& c : *cultures) {
        EXPECT_GE(c->AbsHArvWeek(), c->absSowWeek()) << c->CropID();
        for (const auto& g : *c->GreenManurings())
            EXPECT_GE(g->AbsHArvWeek(), g->absSowWeek()) << g->CropID();
    }
    EXPECT_TRUE(r.WithinCoreBounds());
}

} // namespace

TEST_F(ExampleFiles, OpenWithoutAnyMessage)
{
    auto plan = OpenScenario(folder + "Voorbeeld scenario.xsc", 0);
    ASSERT_TRUE(plan);
    EXPECT_GE(plan->Cultures()->Count(), 4);
    EXPECT_TRUE(plan->IsAllComplete());
    expectTheRotationEditorCloses(*plan);

    auto field = OpenScenario(folder + "Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    EXPECT_GE(field->NminMeasurements()->Count(), 5);
    EXPECT_EQ(field->OrgMeasurements()->Count(), 1);
    EXPECT_TRUE(field->IsAllComplete());
    EXPECT_TRUE(field->MeasurementsWithinBounds());
    expectTheRotationEditorCloses(*field);

    // The region's deposition and the topsoil type's texture factor, as the soil dialog proposes them;
    // yields, amounts and contents that the editors take, so that the examples run.
    for (const auto& r : {plan, field}) {
        EXPECT_TRUE(r->ValuesWithinInputBounds());
        EXPECT_EQ(r->Ndep, GetRegion(r->region).nDeposition);
        EXPECT_EQ(r->soilUpperTextFact, GetSoil(r->SoilUpperType).textureFactor);
        EXPECT_GT(r->soilUpperTextFact, 0);
    }
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}

// Opened and closed under the month names of C or nl_NL, which the program folder's files do not use.
TEST_F(ExampleFiles, CloseWithoutAQuestionInAnyLocale)
{
    const platform::LocaleInfo built = platform::locale();
    for (const platform::LocaleInfo& locale :
         {built, modelfixture::withMonthNamesOfC(built), modelfixture::withMonthNamesOfNl(built)}) {
        platform::setLocale(locale);
        for (const auto& [file, kind] :
             {std::pair{"Voorbeeld scenario.xsc", 0}, std::pair{"Voorbeeld perceel.xpp", 1}}) {
            CurrentRotation = OpenScenario(folder + file, kind);
            ASSERT_TRUE(CurrentRotation) << file;
            EXPECT_TRUE(AskSaveChanges(CurrentRotation)) << file << " " << locale.shortMonthNames[11];
        }
    }
    platform::setLocale(built);
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}

// A rotation of every crop of the lists, irrigated and with a ploughed grass's last cut worked in, with
// every green manure under the first crop and every fertilizer as a fresh fertilization from the menu,
// ending with a second culture of the crop harvested last.
static std::shared_ptr<clCropRotation> everyListedCropAndFertilizer(int kind)
{
    auto r = std::make_shared<clCropRotation>();
    r->rotationType = kind;
    const std::int16_t year = 2031;
    std::shared_ptr<ClCulture> host;
    for (const CropRecord& record : CropTable) {
        if (record.cropId <= 0)
            continue;
        if (record.cropKind == 1) {
            auto c = r->Cultures()->Add();
            c->setCropID(static_cast<std::int16_t>(record.cropId));
            c->setSowYear(year);
            c->Irrigated = true;
            c->grassLastAsAppl = true;
            if (!host)
                host = c;
        } else {
            EXPECT_TRUE(host);
            if (!host)
                return r;
            auto g = host->GreenManurings()->Add();
            g->setCropID(static_cast<std::int16_t>(record.cropId));
            g->setSowYear(host->SowYear());
        }
    }
    EXPECT_TRUE(host);
    if (!host)
        return r;
    // The engine runs to the last culture's harvest: the rotation ends with the culture harvested
    // last, as one the rotation editor builds year after year does, so that every crop's standard
    // irrigation lies within it.
    std::shared_ptr<ClCulture> latest = host;
    for (const auto& c : *r->Cultures())
        if (c->AbsHArvWeek() > latest->AbsHArvWeek())
            latest = c;
    r->Cultures()->Add({}, 0, latest->Clone(false, false));
    for (const FertilizerRecord& record : FertilizerTable) {
        if (record.fertId < 0)
            continue;
        auto f = host->Fertilizations()->Add();
        f->setFertid(static_cast<std::int16_t>(record.fertId));
        f->ApplYear = host->SowYear();
        f->ApplWeek = host->sowWeek();
    }
    return r;
}

// Whatever the lists give passes the check before a run as the editors make it: every crop and green
// manure as a fresh culture of a scenario (irrigated, with its standard irrigation) and of a field, a
// ploughed grass's last cut worked in, every fertilizer as a fresh fertilization from the menu, on every
// soil and in every region.
TEST_F(ExampleFiles, EveryListedCropFertilizerSoilAndRegionPasses)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto r = everyListedCropAndFertilizer(kind);
        for (const SoilRecord& soil : SoilTable)
            for (const RegionRecord& region : RegionTable) {
                // As the soil dialog and the region menu set them.
                r->SoilUpperType = r->SoilLowerType = static_cast<std::int16_t>(soil.soilId);
                r->soilUpperTextFact = soil.textureFactor;
                r->region = region.regionId;
                r->Ndep = region.nDeposition;
                EXPECT_TRUE(r->ValuesWithinInputBounds()) << soil.soilId << " " << region.regionId;
            }
    }
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}

// A ploughed grass's standard last cut, a third of its standard yield, worked in beside any yield its list
// gives (the standard, the organic one and each class's), passes the check before a run.
TEST_F(ExampleFiles, TheStandardLastCutPassesBesideEveryListedYield)
{
    int grasses = 0;
    for (const CropRecord& record : CropTable) {
        if (record.cropKind != 1 || record.grassPhase != 3)
            continue;
        ++grasses;
        const auto& c = record.classYield;
        for (double yield : {double(record.stdYield), record.organicYield, c[0], c[1], c[2], c[3], c[4]}) {
            clCropRotation r;
            auto grass = r.Cultures()->Add();
            grass->setCropID(static_cast<std::int16_t>(record.cropId));
            grass->setSowYear(2031);
            ASSERT_TRUE(grass->isGrassPlow());
            grass->grassLastAsAppl = true;
            grass->Produce = yield;
            EXPECT_EQ(grass->grassLastAsApplProduce, record.stdYield / 3);
            EXPECT_TRUE(r.ValuesWithinInputBounds()) << record.cropId << " " << yield;
        }
    }
    EXPECT_EQ(grasses, 3);
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}

// Every crop and green manure of the lists, with every fertilizer, is written and read back as it was:
// each under the element of its kind. (More than a run takes: written without the engine's limits.)
TEST_F(ExampleFiles, EveryListedCropAndFertilizerReadsBack)
{
    const auto fieldText = [](clCropRotation& r) {
        pugi::xml_document doc;
        pugi::xml_node field = r.getXML(doc.append_child("scenario"), 1);
        std::ostringstream out;
        field.print(out, "", pugi::format_raw);
        return out.str();
    };
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto r = everyListedCropAndFertilizer(kind);
        pugi::xml_document doc;
        const pugi::xml_node field = r->getXML(doc.append_child("scenario"), 1);
        clCropRotation back;
        back.rotationType = kind;
        std::string why;
        ASSERT_TRUE(back.setXML(field, "alles", &why)) << why;
        EXPECT_EQ(back.Cultures()->Count(), r->Cultures()->Count());
        EXPECT_EQ(back.Cultures()->Item(1)->GreenManurings()->Count(),
                  r->Cultures()->Item(1)->GreenManurings()->Count());
        EXPECT_EQ(back.Cultures()->Item(1)->Fertilizations()->Count(),
                  r->Cultures()->Item(1)->Fertilizations()->Count());
        EXPECT_EQ(fieldText(back), fieldText(*r));
    }
}

// A field whose cultures' dates were changed under their fertilizations, saved and opened again, passes:
// each culture sown and harvested in other weeks, then the whole rotation a year later.
TEST_F(ExampleFiles, AFieldSavedAfterItsDatesMovedPasses)
{
    auto field = OpenScenario(folder + "Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    const auto cultures = field->Cultures();
    for (const auto& c : *cultures) {
        c->setSowWeek(static_cast<std::int16_t>(c->sowWeek() > 26 ? c->sowWeek() - 2 : c->sowWeek() + 2));
        c->setHarvestWeek(static_cast<std::int16_t>(c->harvestWeek() > 26 ? c->harvestWeek() - 3 : c->harvestWeek() + 3));
    }
    for (int i = cultures->Count(); i >= 1; --i)
        cultures->Item(i)->setSowYear(static_cast<std::int16_t>(cultures->Item(i)->SowYear() + 1));
    EXPECT_TRUE(field->ValuesWithinInputBounds());

    const ScratchDir scratch("kavrel_moved_field");
    const std::string path = (scratch.path() / "verschoven.xpp").string();
    platform::XmlDocument document;
    ASSERT_TRUE(BuildScenarioDocument(*field, document));
    ASSERT_TRUE(document.save(path));
    auto opened = OpenScenario(path, 1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->ValuesWithinInputBounds());
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}
