// Checks the shipped reference data, read from the program folder by the program's own list readers.
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/cliniFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path programDir = KAVREL_PROGRAM_DIR;
const fs::path shippedIni = fs::path(KAVREL_DATA_SOURCE_DIR) / "kavrel.ini";

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The records of a table read by the program's list readers, without the elements in front of them.
template <class Record> std::vector<Record> records(const ListTable<Record>& table, int first = 1)
{
    std::vector<Record> out;
    for (int i = first; i <= table.upperBound(); ++i)
        out.push_back(table[i]);
    return out;
}

// Reads the shipped lists from the program folder with the program's own readers, as at start.
class ReferenceData : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDataDir = DataDir;
        savedLanguage = ActiveLanguage;
        DataDir = (programDir / "lijsten").string() + "/";
        ActiveLanguage = 0;
        ASSERT_TRUE(ReadCropList());
        ASSERT_TRUE(ReadSoilList());
        ASSERT_TRUE(ReadWeekList());
        ASSERT_TRUE(ReadRegionList());
        ASSERT_TRUE(ReadColorList());
        ASSERT_TRUE(ReadFertilizerList());
        ASSERT_TRUE(ReadGrassList());
    }
    void TearDown() override
    {
        DataDir = savedDataDir;
        ActiveLanguage = savedLanguage;
    }

    std::vector<CropRecord> crops() const { return records(CropTable); }
    std::vector<SoilRecord> soils() const { return records(SoilTable); }
    std::vector<WeekRecord> weeks() const { return records(WeekTable); }
    std::vector<RegionRecord> regions() const { return records(RegionTable); }
    std::vector<ColorRecord> colours() const { return records(ColorTable); }
    std::vector<FertilizerRecord> fertilizers() const { return records(FertilizerTable); }

private:
    std::string savedDataDir;
    std::int16_t savedLanguage = 0;
};

// The keys of one section of the shipped settings file, "active" left out, read as the language dialog reads
// them.
std::vector<std::string> iniKeys(const std::string& section)
{
    cliniFile ini;
    ini.setPath(shippedIni.string());
    ini.setSection(section);
    std::vector<std::string> keys;
    std::string all = ini.INISection();
    std::string key;
    for (char c : all) {
        if (c != '\0') {
            key += c;
            continue;
        }
        if (!key.empty() && key != "active")
            keys.push_back(key);
        key.clear();
    }
    return keys;
}

// The languages the shipped settings offer: their numbers.
std::vector<int> offeredLanguages()
{
    std::vector<int> out;
    for (const std::string& k : iniKeys("languages"))
        out.push_back(std::stoi(k));
    return out;
}

TEST_F(ReferenceData, ListFilesHoldWholeRecords)
{
    for (const RecordLayout* layout : allListLayouts()) {
        const fs::path path = programDir / "lijsten" / std::string(layout->fileName);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::is_regular_file(path));
        const auto size = fs::file_size(path);
        EXPECT_GT(size, 0u);
        EXPECT_EQ(size % std::uintmax_t(layout->length), 0u);
    }
}

TEST_F(ReferenceData, IdentifiersAreUniqueAndNamedInEveryOfferedLanguage)
{
    const std::vector<int> languages = offeredLanguages();
    ASSERT_FALSE(languages.empty());
    for (int lang : languages)
        ASSERT_TRUE(lang >= 0 && lang < listLanguageCount) << lang;

    auto check = [&](const char* list, const std::vector<std::pair<long, ListNames>>& entries) {
        std::set<long> seen;
        for (const auto& [id, names] : entries) {
            EXPECT_GT(id, 0) << list;
            EXPECT_TRUE(seen.insert(id).second) << list << ": id " << id << " twice";
            for (int lang : languages)
                EXPECT_FALSE(trim(names[size_t(lang)]).empty())
                    << list << " id " << id << " language " << lang;
        }
    };
    std::vector<std::pair<long, ListNames>> e;
    for (const CropRecord& c : crops())
        e.emplace_back(c.cropId, c.cropName);
    check("crops", e);
    e.clear();
    for (const SoilRecord& s : soils())
        e.emplace_back(s.soilId, s.soilName);
    check("soils", e);
    e.clear();
    for (const FertilizerRecord& f : fertilizers())
        e.emplace_back(f.fertId, f.fertName);
    check("fertilizers", e);
    e.clear();
    for (const WeekRecord& w : weeks())
        e.emplace_back(w.rowNo, w.weekName);
    check("weeks", e);

    std::set<int> regionIds;
    for (const RegionRecord& r : regions()) {
        EXPECT_TRUE(regionIds.insert(r.regionId).second) << "region " << r.regionId;
        EXPECT_FALSE(trim(r.regionName).empty());
    }
}

TEST_F(ReferenceData, WeeksAscendToWeek52WithTheirRowNumbers)
{
    const std::vector<WeekRecord> list = weeks();
    ASSERT_FALSE(list.empty());
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k].rowNo, int(k + 1));
        EXPECT_GE(list[k].weekNo, 1);
        if (k > 0) {
            EXPECT_GT(list[k].weekNo, list[k - 1].weekNo) << "row " << k + 1;
        }
    }
    EXPECT_EQ(list.front().weekNo, 1);
    EXPECT_EQ(list.back().weekNo, 52);
}

TEST_F(ReferenceData, CropValuesAreWholeAndPlausible)
{
    // The editors offer the listed weeks only, so the standard dates are listed weeks.
    std::set<int> listed;
    for (const WeekRecord& w : weeks())
        listed.insert(w.weekNo);
    for (const CropRecord& c : crops()) {
        SCOPED_TRACE(trim(c.cropName[0]));
        EXPECT_TRUE(c.cropKind == 1 || c.cropKind == 2);
        EXPECT_TRUE(listed.count(c.stdSowWeek)) << c.stdSowWeek;
        EXPECT_TRUE(listed.count(c.stdHarvestWeek)) << c.stdHarvestWeek;
        // Harvest after sowing, in the crop's own years.
        EXPECT_GT(52 * c.harvestYearOffset + c.stdHarvestWeek, 52 * c.sowYearOffset + c.stdSowWeek);
        EXPECT_GT(c.stdYield, 0);
        EXPECT_GT(c.organicYield, 0);
        EXPECT_LE(c.organicYield, c.stdYield);
        for (size_t k = 1; k < 5; ++k)
            EXPECT_GT(c.classYield[k], c.classYield[k - 1]);
        EXPECT_DOUBLE_EQ(c.classYield[2], c.stdYield);
        EXPECT_TRUE(c.dmPerc > 0 && c.dmPerc <= 100);
        // Shares of the whole plant: the product share divides, the three add up to the whole.
        EXPECT_GT(c.dmDistr[0], 0);
        EXPECT_NEAR(c.dmDistr[0] + c.dmDistr[1] + c.dmDistr[2], 1.0, 1e-5);
        for (float n : c.nPercDm)
            EXPECT_TRUE(n >= 0 && n <= 6);
        EXPECT_GT(c.nPercDm[0], 0);
        // N in the whole plant at the standard yield, as the model derives it from the yield: a crop of the
        // Dutch handbooks takes up some 50 to 600 kg N/ha; outside that a unit or a share is wrong.
        const double productDm = c.stdYield * c.dmPerc / 100;
        const double plantN =
            productDm / c.dmDistr[0] *
            (c.dmDistr[0] * c.nPercDm[0] + c.dmDistr[1] * c.nPercDm[1] + c.dmDistr[2] * c.nPercDm[2]) / 100;
        if (c.grassPhase != 3) {
            EXPECT_TRUE(plantN > 50 && plantN < 600) << plantN;
        }
        for (float a : c.appliedShare)
            EXPECT_TRUE(a >= 0 && a <= 1);
        // Ages at or below 0.4 years would be raised by the model anyway: the data should not rely on that.
        for (float age : c.initialAge)
            EXPECT_TRUE(age > 0.4f && age <= 20);
        EXPECT_TRUE(c.etMax >= 0.5f && c.etMax <= 1.3f);
        EXPECT_TRUE(c.rootDepth >= 20 && c.rootDepth <= 200);
        for (float p : c.p2o5Perc)
            EXPECT_TRUE(p >= 0 && p <= 3);
        for (float k : c.k2oPerc)
            EXPECT_TRUE(k >= 0 && k <= 10);
        EXPECT_TRUE(c.nFixMax >= 0 && c.nFixMax <= 550);
        EXPECT_TRUE(c.minasNFix >= 0 && c.minasNFix <= 160);
        EXPECT_TRUE(c.stdIrrSeason >= 0 && c.stdIrrSeason <= 50);
        EXPECT_TRUE(c.stdIrrSowing >= 0 && c.stdIrrSowing <= 50);
        EXPECT_EQ(c.grassKind != 0, c.grassPhase != 0);
        if (c.cropKind == 2) {
            EXPECT_EQ(c.appliedShare[0], 1.0f) << "a green manure is worked in whole";
        }
    }
}

// The editors tell crops and green manures apart by their ids: crops 1 to 999, green manures 1000
// and more.
TEST_F(ReferenceData, GreenManuresHaveIdsFrom1000AndCropsBelow)
{
    int greenManures = 0;
    for (const CropRecord& c : crops()) {
        EXPECT_EQ(c.cropId >= 1000, c.cropKind == 2) << trim(c.cropName[0]) << " id " << c.cropId;
        greenManures += c.cropKind == 2;
    }
    EXPECT_GT(greenManures, 0);
}

TEST_F(ReferenceData, EveryGrassYearGetsConsecutivePeriodsForEveryWeek)
{
    std::map<int, std::set<int>> phasesByKind;
    for (const CropRecord& c : crops())
        if (c.grassKind != 0)
            phasesByKind[c.grassKind].insert(c.grassPhase);
    ASSERT_EQ(phasesByKind.size(), 3u) << "grassland, grass-clover and lucerne";
    for (const auto& [kind, phases] : phasesByKind)
        EXPECT_EQ(phases, (std::set<int>{1, 2, 3})) << "grass kind " << kind;

    // Year sown: from the sowing week to week 52. Whole year: 1 to 52. Year ploughed: 1 to the ploughing
    // week.
    for (int phase : {1, 2, 3}) {
        for (int ref = 1; ref <= 52; ++ref) {
            SCOPED_TRACE("phase " + std::to_string(phase) + ", reference week " + std::to_string(ref));
            const GrassCutSchedule list =
                GrassSchedule(std::int16_t(phase), std::int16_t(ref), std::int16_t(ref));
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.front()[0], phase == 1 ? ref : 1);
            EXPECT_EQ(list.back()[3], phase == 3 ? ref : 52);
            for (size_t k = 0; k < list.size(); ++k) {
                const auto& p = list[k];
                EXPECT_TRUE(p[0] <= p[1] && p[1] <= p[2] && p[2] <= p[3] && p[3] <= 52)
                    << p[0] << " " << p[1] << " " << p[2] << " " << p[3];
                if (k > 0) {
                    EXPECT_EQ(p[0], list[k - 1][3]) << "a period starts where the one before ends";
                }
            }
            if (phase == 2)
                break;
        }
    }
}

TEST_F(ReferenceData, SoilsLieWithinTheModelBoundsAndTheSpecialIdsExist)
{
    for (const SoilRecord& s : soils()) {
        SCOPED_TRACE(trim(s.soilName[0]));
        // The bounds of the engine's parameter table.
        EXPECT_TRUE(s.SMO >= 0.35f && s.SMO <= 1.0f) << s.SMO;
        EXPECT_TRUE(s.GAM > 0 && s.GAM <= 0.09f) << s.GAM;
        EXPECT_TRUE(s.CRc >= 10 && s.CRc <= 999) << s.CRc;
        EXPECT_TRUE(s.CRx >= 10 && s.CRx <= 999) << s.CRx;
        EXPECT_TRUE(s.textureFactor > 0 && s.textureFactor <= 9) << s.textureFactor;
        // Water between field capacity (pF 2) and wilting point (pF 4.2): 5 % by volume for coarse sand up to
        // some 40 % for peat.
        const double fc = s.SMO * std::exp(-s.GAM * std::pow(std::log(100.0), 2));
        const double wp = s.SMO * std::exp(-s.GAM * std::pow(std::log(16000.0), 2));
        EXPECT_TRUE(fc - wp > 0.05 && fc - wp < 0.45) << fc << " " << wp;
    }
    for (std::int16_t special : {1, 2, 3})
        EXPECT_EQ(GetSoil(special).soilId, special) << "soil id " << special;
}

TEST_F(ReferenceData, FertilizersAreConsistentAndTheGrassFlowsExist)
{
    std::map<int, FertilizerRecord> byId;
    for (const FertilizerRecord& f : fertilizers()) {
        SCOPED_TRACE(trim(f.fertName[0]));
        byId[f.fertId] = f;
        EXPECT_GT(f.stdAmount, 0);
        EXPECT_TRUE(f.dryMatter > 0 && f.dryMatter <= 1000);
        EXPECT_TRUE(f.organicMatter >= 0 && f.organicMatter <= f.dryMatter);
        EXPECT_TRUE(f.nMineral >= 0 && f.nMineral <= f.nTotal);
        EXPECT_LE(f.nTotal + f.p2o5 + f.k2o, f.dryMatter);
        EXPECT_TRUE(f.orgAge > 0.4f && f.orgAge <= 20);
        const std::string unit = trim(f.amountUnit);
        EXPECT_TRUE(unit == "KG" || unit == "TON") << unit;
        EXPECT_FALSE(trim(f.minasCode).empty());
        const bool internal = f.fertId >= 30 && f.fertId <= 32;
        EXPECT_EQ(f.hideInMenu != 0, internal);
        EXPECT_EQ(trim(f.minasCode) == "0", internal) << "only flows inside the field stay out of MINAS";
    }
    for (std::int16_t id : {30, 31, 32})
        ASSERT_EQ(GetFertilizer(id).fertId, id) << "fertilizer id " << id;
    // Grazing and the ploughed sod carry nitrogen: the program counts it as circulation inside the field.
    EXPECT_GT(byId[30].nTotal, 0);
    EXPECT_GT(byId[31].nTotal, 0);
    EXPECT_GT(byId[32].organicMatter, 0);
}

double relativeLuminance(std::int32_t colour)
{
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

TEST_F(ReferenceData, ColoursKeepTheirTextReadable)
{
    const std::vector<ColorRecord> list = colours();
    ASSERT_GE(list.size(), 6u);
    for (const ColorRecord& c : list) {
        for (auto [back, white] :
             {std::pair{c.cropColor, c.cropTextWhite}, std::pair{c.shade2, c.shade2TextWhite},
              std::pair{c.shade3, c.shade3TextWhite}}) {
            const double lb = relativeLuminance(back);
            const double lt = white != 0 ? 1.0 : 0.0;
            const double contrast = (std::max(lb, lt) + 0.05) / (std::min(lb, lt) + 0.05);
            EXPECT_GE(contrast, 3.0) << "colour " << back;
        }
    }
}

// The data rows of a weather source file by the rules of the weather file writer: six header lines, then
// lines of exactly four blank-separated fields.
std::vector<std::vector<double>> weatherRows(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::vector<double>> rows;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 6)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string t; fields >> t;)
            f.push_back(t);
        if (f.size() == 4)
            rows.push_back({std::stod(f[1]), std::stod(f[2]), std::stod(f[3])});
    }
    return rows;
}

// Without a weather server the program must not offer to fetch weather at every run of a field.
TEST(ShippedSettings, NoAutomaticWeatherFetchWithoutAServer)
{
    cliniFile ini;
    const std::string host = ini.GetSetting(shippedIni.string(), "Comm", "RemoteHost", "");
    const std::string automatic = ini.GetSetting(shippedIni.string(), "Comm", "autoComm", "");
    if (trim(host).empty()) {
        EXPECT_EQ(automatic, "False");
    }
}

TEST_F(ReferenceData, EveryRegionHasItsCountryAndItsStationAverages)
{
    const std::vector<std::string> countries = iniKeys("countries");
    ASSERT_FALSE(countries.empty());
    std::set<int> stations;
    for (const RegionRecord& r : regions()) {
        SCOPED_TRACE(trim(r.regionName));
        const std::string country = trim(r.country);
        EXPECT_NE(std::find(countries.begin(), countries.end(), country), countries.end()) << country;
        EXPECT_TRUE(r.nDeposition > 0 && r.nDeposition < 60);
        EXPECT_FALSE(trim(r.stationName).empty());
        if (!stations.insert(r.stationNo).second)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "%03d_avg.env", int(r.stationNo));
        const fs::path path = programDir / "env" / country / name;
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        const auto rows = weatherRows(path);
        ASSERT_EQ(rows.size(), 52u);
        double t = 0, rain = 0, et = 0;
        for (const auto& w : rows) {
            EXPECT_TRUE(w[0] > -10 && w[0] < 30);
            EXPECT_TRUE(w[1] >= 0 && w[1] < 60);
            EXPECT_TRUE(w[2] >= 0 && w[2] < 40);
            t += w[0] / 52;
            rain += w[1];
            et += w[2];
        }
        // Annual figures of the Dutch climate: 9 to 12 degrees, 650 to 1000 mm rain, 450 to 700 mm
        // evaporation.
        EXPECT_TRUE(t > 9 && t < 12) << t;
        EXPECT_TRUE(rain > 650 && rain < 1000) << rain;
        EXPECT_TRUE(et > 450 && et < 700) << et;
    }
}

} // namespace
