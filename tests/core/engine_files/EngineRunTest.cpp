// EngineRunTest.cpp --- a scenario and a field built from the shipped reference data are written out and
// run by the engine program as built: it must accept every file and write its results.
#include "engine_files/Files.h"
#include "model/ClCulture.h"
#include "model/InputLimits.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "platform/ScriptedServices.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path programDir = KAVREL_PROGRAM_DIR;

std::shared_ptr<ClCulture> addCrop(clCropRotation& r, std::int16_t crop, int year)
{
    auto c = r.Cultures()->Add();
    c->setCropID(crop);
    c->setSowYear(static_cast<std::int16_t>(year));
    return c;
}

void addFert(ClCulture& c, std::int16_t fertid, int year, std::int16_t week, double amount)
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(fertid);
    f->ApplYear = static_cast<std::int16_t>(year);
    f->ApplWeek = week;
    if (fertid == 0)
        f->setN(static_cast<float>(amount));
    else
        f->Amount = amount;
}

void addItem(clList& list, int year, std::int16_t week, double v1, double v2)
{
    auto item = list.Add();
    item->year = static_cast<std::int16_t>(year);
    item->week = week;
    item->val1 = v1;
    item->val2 = v2;
}

// Potatoes with mustard after them and cattle slurry, grazed grassland, grassland ploughed in, silage
// maize with mineral fertilizer, on loamy sand over sand in the first region of the list.
std::shared_ptr<clCropRotation> rotation(int kind, int first)
{
    auto r = std::make_shared<clCropRotation>();
    r->rotationType = kind;
    r->RotationName = kind == 0 ? "Keten scenario" : "Keten perceel";
    // As the soil dialog fills them: the region's deposition and the topsoil type's texture factor.
    r->region = RegionTable[1].regionId;
    r->Ndep = GetRegion(r->region).nDeposition;
    r->SoilUpperType = 2;
    r->soilUpperTextFact = GetSoil(r->SoilUpperType).textureFactor;
    r->SoilLowerType = 1;
    auto potato = addCrop(*r, 10, first);
    potato->Irrigated = true;
    addFert(*potato, 1, first, 12, 30000);
    auto gm = potato->GreenManurings()->Add();
    gm->setCropID(1000);
    gm->setSowYear(static_cast<std::int16_t>(first));
    addCrop(*r, 41, first + 1)->grassUsage = 1;
    addCrop(*r, 42, first + 2);
    auto maize = addCrop(*r, 15, first + 3);
    addFert(*maize, 0, first + 3, 16, 120);
    if (kind == 1) {
        addItem(*potato->Irrigations(), first, 26, 25, 10);
        addItem(*r->NminMeasurements(), first, 10, 45, 30);
        addItem(*r->NminMeasurements(), first + 1, 10, 38, MissingValue);
        addItem(*r->OrgMeasurements(), first + 1, 20, 2.2, 0);
    }
    return r;
}

class EngineRun : public ::testing::Test {
protected:
    EngineRun() : scratch_(fs::temp_directory_path() / ("kavrel-engine-run-" + std::to_string(::getpid())))
    {
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "temp");
        fs::create_directories(scratch_ / "core");
        DataDir = (programDir / "lijsten").string() + "/";
        ActiveLanguage = 0;
        for (bool (*read)() : {ReadCropList, ReadSoilList, ReadWeekList, ReadRegionList, ReadColorList,
                               ReadFertilizerList, ReadGrassList})
            EXPECT_TRUE(read());
        tempDir = (scratch_ / "temp").string() + "/";
        CoreDir = (scratch_ / "core").string() + "/";
        envDir = (programDir / "env").string() + "/";
        ActiveCountry = "NL";
        autoComm = false;
        // The engine writes its log beside itself: a copy of its own here.
        fs::copy_file(KAVREL_ENGINE_EXE, scratch_ / "core" / "kavrrun");
    }
    ~EngineRun() override
    {
        CurrentRotation.reset();
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    // Starts the engine as the program does and waits for it; its exit status.
    int runEngine(int iterations, const std::string& datPath) const
    {
        std::vector<std::string> args = {(scratch_ / "core" / "kavrrun").string(),
                                         "Iterations=" + std::to_string(iterations), "Calibration=0", datPath};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        EXPECT_FALSE(platform::readAnsiLines((scratch_ / "core" / "kavrrun.log").string(), lines));
        return lines;
    }

private:
    fs::path scratch_;
};

TEST_F(EngineRun, AScenarioAndAFieldRunThroughTheEngine)
{
    const int future = platform::year(platform::today()) + 1;
    for (int kind : {0, 1}) {
        platform::ScriptedServices services;
        auto r = rotation(kind, future);
        CurrentRotation = r;
        ASSERT_TRUE(WriteWeatherFile(*r)) << kind;
        const std::string dat = WriteDatFile(*r, false);
        ASSERT_FALSE(dat.empty()) << kind;
        EXPECT_TRUE(services.asked().empty()) << kind;
        EXPECT_GT(r->internalNCirculationPerYear, 0) << kind;

        EXPECT_EQ(runEngine(kind == 0 ? 2 : 1, dat), 0) << kind;
        const std::string out = fs::path(dat).replace_extension(".OUT").string();
        std::vector<std::string> results;
        ASSERT_FALSE(platform::readAnsiLines(out, results)) << kind;
        ASSERT_GT(results.size(), 20u);
        EXPECT_EQ(results[0].substr(0, 20), "Kavrel 500 Out1 File");
        for (const auto& line : logLines())
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
}

// Every value of the culture form and its distribution table at the lower or the upper bound of its
// input.
void cultureAtBounds(ClCulture& c, bool upper)
{
    using namespace inputlimits;
    const auto at = [upper](const InputRange& range) {
        return static_cast<float>(upper ? range.max : range.min);
    };
    c.Produce = upper ? yield.max : yield.min;
    c.RDepth = at(cropRootDepth);
    c.DMPerc = at(productDryMatter);
    c.NFIXi = at(nFixation);
    c.ETMAX = at(referenceEt);
    c.PLantQUANT = at(plantQuantity);
    c.setPlantDMPerc(at(plantDryMatter));
    c.PlantNpercDM = at(plantN);
    c.PLantP2O5 = at(plantP2O5);
    c.PLantK2O = at(plantK2O);
    for (auto [distr, range] : {std::pair{c.DMDistr, dryMatterShare}, std::pair{c.NpercDM, nContent},
                                std::pair{c.P2O5perc, p2o5Content}, std::pair{c.K2Operc, k2oContent},
                                std::pair{c.Applied, appliedShare}, std::pair{c.IAGE, initialAge}})
        distr->Prod = distr->Resi = distr->root = at(range);
}

// A field whose every value the check bounds stands at the lower, or at the upper, bound of its input
// passes the check, and the engine runs on it: the soil, the crops' values, yields (a ploughed grass's
// last cut worked in among them), amounts, contents and ages, irrigations and measurements in the first
// and the last week of a year, and fertilizations in the year of the first sowing and in the last
// harvest year.
TEST_F(EngineRun, AFieldAtTheInputsBoundsRuns)
{
    using namespace inputlimits;
    const int future = platform::year(platform::today()) + 1;
    for (bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper bounds" : "lower bounds");
        platform::ScriptedServices services;
        auto r = rotation(1, future);
        CurrentRotation = r;
        const auto at = [upper](const InputRange& range) {
            return static_cast<float>(upper ? range.max : range.min);
        };
        r->SoilUpperThickness = static_cast<std::int16_t>(at(topsoilThickness));
        r->GWsummer = r->GWWinter = static_cast<std::int16_t>(at(groundwater));
        r->soilRootDepth = static_cast<std::int16_t>(at(rootDepth(r->SoilUpperThickness)));
        r->soilUpperTextFact = at(textureFactor);
        r->soilUpperNleach = r->soilLowerNleach = at(nLeaching);
        r->humusoAge = at(oldHumusAge);
        r->humusyAge = at(youngHumusAge);
        r->humusfAge = at(freshHumusAge);
        r->Ndep = at(nDeposition);
        r->ETbare = at(bareSoilEt);
        r->soilMWU = at(microbialShare);
        r->soilCNMicro = at(cnMicroOrganisms);
        r->soilAsDis = at(assimilationDissimilation);
        r->soilNFixCeil = at(nFixationLimit);
        r->soilDenitr = at(denitrification);
        r->soilNcontGW = at(groundwaterN);

        const auto cultures = r->Cultures();
        for (const auto& c : *cultures) {
            cultureAtBounds(*c, upper);
            for (const auto& gm : *c->GreenManurings())
                cultureAtBounds(*gm, upper);
        }
        // The ploughed grass's last cut worked in, at the bound of its yield as the grass is.
        const auto grass = cultures->Item(3);
        ASSERT_TRUE(grass->isGrassPlow());
        grass->grassLastAsAppl = true;
        grass->grassLastAsApplProduce = grass->Produce;
        const auto potato = cultures->Item(1);
        const auto slurry = potato->Fertilizations()->Item(1);
        slurry->Amount = upper ? 999000 : 0;
        slurry->DryMatter = slurry->OrgMatter = at(fertContent);
        slurry->setN(at(fertContent));
        slurry->setP2O5(at(fertContent));
        slurry->setK2O(at(fertContent));
        slurry->nMin = at(fertMineralN);
        slurry->IAGE = at(fertAge);
        slurry->ApplWeek = static_cast<std::int16_t>(at(week));
        const auto maize = cultures->Item(cultures->Count());
        const auto mineral = maize->Fertilizations()->Item(1);
        mineral->setN(at(fertContent));
        mineral->setP2O5(at(fertContent));
        mineral->setK2O(at(fertContent));
        mineral->ApplYear = static_cast<std::int16_t>(maize->harvestyear());
        addFert(*maize, 13, future, static_cast<std::int16_t>(at(week)), upper ? 9999 : 0);
        addItem(*potato->Irrigations(), future, static_cast<std::int16_t>(at(week)), at(irrigationWater),
                at(irrigationN));
        addItem(*r->NminMeasurements(), future + 2, static_cast<std::int16_t>(at(week)), at(nminTopsoil),
                at(nminSubsoil));
        addItem(*r->OrgMeasurements(), future + 2, static_cast<std::int16_t>(at(week)), at(organicMatter), 0);
        ASSERT_TRUE(r->ValuesWithinInputBounds()) << services.asked().back().text;

        ASSERT_TRUE(WriteWeatherFile(*r));
        const std::string dat = WriteDatFile(*r, false);
        ASSERT_FALSE(dat.empty());
        EXPECT_TRUE(services.asked().empty());
        EXPECT_EQ(runEngine(1, dat), 0);
        std::vector<std::string> results;
        ASSERT_FALSE(platform::readAnsiLines(fs::path(dat).replace_extension(".OUT").string(), results));
        EXPECT_GT(results.size(), 20u);
        for (const auto& line : logLines())
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
}

// The values of a results file's section: the numbers of the line two below its title.
std::vector<double> sectionValues(const std::vector<std::string>& results, const std::string& title)
{
    std::vector<double> values;
    const auto at = std::find(results.begin(), results.end(), title);
    if (at == results.end() || results.end() - at < 3)
        return values;
    std::istringstream line(*(at + 2));
    for (double v = 0; line >> v;)
        values.push_back(v);
    return values;
}

// The example scenario and field, opened as a person opens them, run through the engine: the soil's
// organic matter decomposes and nitrogen is mineralised from it.
TEST_F(EngineRun, TheExamplesDecomposeTheSoilsOrganicMatter)
{
    const std::pair<const char*, int> examples[] = {{"Voorbeeld scenario.xsc", 0},
                                                    {"Voorbeeld perceel.xpp", 1}};
    for (const auto& [file, kind] : examples) {
        SCOPED_TRACE(file);
        platform::ScriptedServices services;
        auto r = OpenScenario((programDir / "scenarios" / file).string(), kind);
        ASSERT_TRUE(r);
        CurrentRotation = r;
        ASSERT_TRUE(WriteWeatherFile(*r));
        const std::string dat = WriteDatFile(*r, false);
        ASSERT_FALSE(dat.empty());
        ASSERT_EQ(runEngine(kind == 0 ? 2 : 1, dat), 0);
        std::vector<std::string> results;
        ASSERT_FALSE(platform::readAnsiLines(fs::path(dat).replace_extension(".OUT").string(), results));

        // kg N/ha per year from the humus pools (NIOM), and kg organic matter/ha per year of the humus
        // pools decomposed (IOM); both 0 when the topsoil's texture factor is 0.
        const auto mineralised = sectionValues(results, "[Stikstof mineralisatie kg/ha/jaar]");
        ASSERT_EQ(mineralised.size(), 8u);
        EXPECT_GT(mineralised[4], 20);
        const auto balance = sectionValues(results, "[Organische stof balans kg/ha/jaar]");
        ASSERT_EQ(balance.size(), 9u);
        EXPECT_GT(balance[5], 1000);
    }
}

} // namespace
