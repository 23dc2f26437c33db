// Runs the weekly model on every shipped soil, crop and weather station: the data must never break the model.
#include "CalcNdyn.h"
#include "ModelFixture.h"
#include "MyProcs.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kavrrun;

const fs::path programDir = KAVREL_PROGRAM_DIR;

// Temperature, rain and reference evaporation of the 52 weeks of a station's average year.
std::vector<std::array<float, 3>> stationAverages(int station)
{
    char name[32];
    std::snprintf(name, sizeof name, "%03d_avg.env", station);
    std::ifstream in(programDir / "env" / "NL" / name);
    std::vector<std::array<float, 3>> weeks;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream fields(line);
        float week = 0;
        std::array<float, 3> w{};
        if (n > 6 && fields >> week >> w[0] >> w[1] >> w[2])
            weeks.push_back(w);
    }
    return weeks;
}

// A field of two layers of one listed soil under two years of a station's average weather, with the
// scenario's standard soil-process values.
void field(ModelState& m, const SoilRecord& top, const SoilRecord& sub,
           const std::vector<std::array<float, 3>>& weather)
{
    fixture::sandyField(m, 104);
    m.Layers[2].THL = 70.0f;
    for (int l = 1; l <= 2; ++l) {
        const SoilRecord& s = l == 1 ? top : sub;
        m.Layers[l].SMO = s.SMO;
        m.Layers[l].GAM = s.GAM;
        m.Layers[l].CRc = s.CRc;
        m.Layers[l].CRx = s.CRx;
        m.Layers[l].Text = s.textureFactor;
    }
    for (int r = 1; r <= m.Weeks + 1; ++r) {
        const auto& w = weather[size_t((r - 1) % 52)];
        m.WeekState[size_t(r)].Tc = w[0];
        m.WeekState[size_t(r)].Rain = w[1];
        m.WeekState[size_t(r)].ET0 = w[2];
    }
}

// A listed crop sown in the first year at its standard weeks, as the model input file carries it.
void addListedCrop(ModelState& m, const CropRecord& c)
{
    const int sow = c.stdSowWeek;
    const int harvest = c.stdHarvestWeek + 52 * (c.harvestYearOffset - c.sowYearOffset);
    TEngineCrop& e =
        fixture::addCrop(m, "crop", 1, sow, std::min(sow + c.weeksSowToCover, harvest),
                         std::max(harvest - c.weeksRipeToHarvest, sow), harvest, c.cropKind == 1 ? 5 : 6);
    e.PRODi = float(c.cropKind == 1 ? c.stdYield : c.classYield[2]);
    e.DMPerc = c.dmPerc;
    e.NFIXi = c.nFixMax;
    e.DMDistr = {c.dmDistr[0], c.dmDistr[1], c.dmDistr[2]};
    e.NPercDM = {c.nPercDm[0], c.nPercDm[1], c.nPercDm[2]};
    e.Applied = {c.appliedShare[0], c.appliedShare[1]};
    e.IAGE = {c.initialAge[0], c.initialAge[1], c.initialAge[2]};
    e.ETMAX = c.etMax;
    e.QUANT = c.plantQuant;
    e.PlantDMPerc = c.plantDmPerc;
    e.PlantNPercDM = c.plantNPerc;
    e.P2O5Perc = {c.p2o5Perc[0], c.p2o5Perc[1]};
    e.K2OPerc = {c.k2oPerc[0], c.k2oPerc[1]};
    e.RDepth = c.rootDepth;
}

// A listed fertilizer applied at its standard amount, with the percentages the model input file derives.
void addListedFertilizer(ModelState& m, const FertilizerRecord& f, int year, int week)
{
    const float dm = f.dryMatter;
    TEngineApplication& a = fixture::addApplication(m, f.fertId == 32 ? 2 : 1, year, week, f.stdAmount,
                                                    dm / 10, f.organicMatter / dm * 100, f.nTotal / dm * 100,
                                                    f.orgAge, f.nMineral / dm * 100);
    a.P2O5Perc = f.p2o5 / dm * 100;
    a.K2OPerc = f.k2o / dm * 100;
}

// Every week of a run holds water and mineral N that a field can hold, and the run's leaching is a real
// number.
void expectSoundRun(const ModelState& m, double maxLeaching)
{
    double leach = 0;
    for (int r = 1; r <= m.Weeks; ++r) {
        const TWeekState& w = m.WeekState[size_t(r)];
        ASSERT_TRUE(std::isfinite(w.Water1) && std::isfinite(w.Water2)) << "week " << r;
        ASSERT_GT(w.Theta1, 0.0f) << "week " << r;
        ASSERT_LE(w.Theta1, m.Layers[1].SMO) << "week " << r;
        ASSERT_TRUE(std::isfinite(w.N1) && w.N1 > -0.01f && std::isfinite(w.N2) && w.N2 > -0.01f)
            << "week " << r;
        leach += w.NLeach;
    }
    EXPECT_TRUE(leach > -0.01 && leach < maxLeaching) << leach;
}

class ReferenceDataRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDataDir = DataDir;
        DataDir = (programDir / "lijsten").string() + "/";
        ASSERT_TRUE(ReadCropList());
        ASSERT_TRUE(ReadSoilList());
        ASSERT_TRUE(ReadRegionList());
        ASSERT_TRUE(ReadFertilizerList());
    }
    void TearDown() override { DataDir = savedDataDir; }

private:
    std::string savedDataDir;
};

TEST_F(ReferenceDataRun, EveryCropOnEverySoilRunsUnderTheAverageWeather)
{
    const auto weather = stationAverages(GetRegion(6).stationNo);
    ASSERT_EQ(weather.size(), 52u);
    for (int s = 1; s <= SoilTable.upperBound(); ++s) {
        for (int c = 1; c <= CropTable.upperBound(); ++c) {
            SCOPED_TRACE(SoilTable[s].soilName[0] + " / " + CropTable[c].cropName[0]);
            ModelState m;
            field(m, SoilTable[s], SoilTable[s], weather);
            addListedCrop(m, CropTable[c]);
            addListedFertilizer(m, GetFertilizer(1), 1, 10);
            addListedFertilizer(m, GetFertilizer(20), 1, 14);
            ASSERT_NO_THROW(CalcKavrel(m));
            // Two years of a normally fertilized crop: from no leaching to a few hundred kg N/ha.
            expectSoundRun(m, 600);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(ReferenceDataRun, EveryFertilizerAndEveryStationRunsOnSand)
{
    for (int r = 1; r <= RegionTable.upperBound(); ++r) {
        SCOPED_TRACE(RegionTable[r].regionName);
        const auto weather = stationAverages(RegionTable[r].stationNo);
        ASSERT_EQ(weather.size(), 52u);
        ModelState m;
        field(m, GetSoil(1), GetSoil(14), weather);
        addListedCrop(m, GetCrop(10));
        // Every fertilizer of the list, the grazing and ploughing flows included, one a week from week 2 on.
        int week = 2;
        for (int f = 1; f <= FertilizerTable.upperBound() && m.NApps < 100; ++f)
            addListedFertilizer(m, FertilizerTable[f], 1 + week / 52, week % 52 + 1), ++week;
        ASSERT_NO_THROW(CalcKavrel(m));
        // Far more than a field gets, yet never more leaching than the N that went in plus what the soil
        // gives.
        double applied = 0;
        for (int a = 4; a <= m.NApps; ++a)
            applied += double(m.Applications[size_t(a)].QUANT) * m.Applications[size_t(a)].DMPerc *
                       m.Applications[size_t(a)].NPercDM / 10000;
        expectSoundRun(m, applied + 500);
    }
}

} // namespace
