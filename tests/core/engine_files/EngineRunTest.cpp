// EngineRunTest.cpp --- a scenario and a field built from the shipped reference data are written out and
// run by the engine program as built: it must accept every file and write its results.
#include "engine_files/Files.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "platform/ScriptedServices.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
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
    r->region = RegionTable[1].regionId;
    r->Ndep = RegionTable[1].nDeposition;
    r->SoilUpperType = 2;
    r->SoilLowerType = 1;
    auto potato = addCrop(*r, 10, first);
    potato->Irrigated = true;
    addFert(*potato, 1, first, 12, 30000);
    auto gm = potato->GreenManurings()->Add();
    gm->setCropID(60);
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

} // namespace
