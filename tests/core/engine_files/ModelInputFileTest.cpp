// ModelInputFileTest.cpp --- the model input, measurement and irrigation files of a small scenario and
// a small field against files checked by hand, and what a write failure leaves behind.
#include "EngineFilesFixture.h"

#include "../model/ModelFixture.h"

#include "engine_files/Files.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/TextFile.h"
#include "settings/Global.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace enginefilestest;
using namespace modelfixture;
namespace fs = std::filesystem;

namespace {

const fs::path goldenDir = fs::path(KAVREL_TEST_DATA_DIR) / "engine_files";

std::shared_ptr<ClCulture> addCrop(clCropRotation& r, std::int16_t crop, std::int16_t year)
{
    auto c = r.Cultures()->Add();
    c->setCropID(crop);
    c->setSowYear(year);
    return c;
}

std::shared_ptr<clFertilization> addFert(ClCulture& c, std::int16_t fertid, std::int16_t year, std::int16_t week,
                                         double amount)
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(fertid);
    f->ApplYear = year;
    f->ApplWeek = week;
    f->Amount = amount;
    return f;
}

void addItem(clList& list, std::int16_t year, std::int16_t week, double v1, double v2)
{
    auto item = list.Add();
    item->year = year;
    item->week = week;
    item->val1 = v1;
    item->val2 = v2;
}

// A scenario over 2010 to 2013: potatoes with a green manure and slurry, a year of grazed grassland
// and grassland ploughed in, mineral fertilizer, and a fertilizer the list does not know.
std::shared_ptr<clCropRotation> smallScenario()
{
    auto r = std::make_shared<clCropRotation>();
    r->rotationType = 0;
    r->RotationName = "Golden scenario";
    r->SoilUpperType = 1;
    r->SoilLowerType = 2;
    r->SoilOrgContent = 3.0f;
    r->Ndep = 35;
    auto potato = addCrop(*r, Potato, 2010);
    potato->Irrigated = true;
    addFert(*potato, Slurry, 2010, 12, 30000);
    auto mineral = addFert(*potato, 0, 2010, 16, 0);
    mineral->setN(120);
    auto gm = potato->GreenManurings()->Add();
    gm->setCropID(Mustard);
    gm->setSowYear(2010);
    gm->setSowWeek(39);
    auto grass = addCrop(*r, GrassYear, 2011);
    grass->grassUsage = 1;
    addCrop(*r, GrassPlough, 2012);
    auto maize = addCrop(*r, Maize, 2013);
    addFert(*maize, 99, 2013, 14, 5000);
    return r;
}

// A field over 2010 to 2012: winter wheat into a green manure sown in its harvest week, then maize
// with a yield that fills its field; measurements out of order, one layer missing, and an irrigation.
std::shared_ptr<clCropRotation> smallField()
{
    auto r = std::make_shared<clCropRotation>();
    r->rotationType = 1;
    r->RotationName = "Proefveld Noord";
    r->SoilUpperType = 2;
    r->SoilLowerType = 1;
    r->SoilUpperThickness = 25;
    r->SoilOrgContent = 2.0f;
    r->Callibrated = true;
    auto wheat = addCrop(*r, WinterWheat, 2010);
    addFert(*wheat, Compost, 2011, 10, 15000);
    auto gm = wheat->GreenManurings()->Add();
    gm->setCropID(Mustard);
    gm->setSowYear(2011);
    auto maize = addCrop(*r, Maize, 2012);
    maize->Produce = 1234567;
    addItem(*maize->Irrigations(), 2012, 26, 25, 12.5);
    addItem(*r->NminMeasurements(), 2011, 10, 45, MissingValue);
    addItem(*r->NminMeasurements(), 2010, 48, 30.5, 20);
    addItem(*r->OrgMeasurements(), 2012, 20, 2.5, 0);
    addItem(*r->OrgMeasurements(), 2010, 20, 2.1, 0);
    return r;
}

// The written file equals the golden one, but for the date and time at the end of line 1.
void expectGolden(const std::string& written, const std::string& golden)
{
    const std::string bytes = readBytes(written);
    const std::string expected = readBytes((goldenDir / golden).string());
    const auto lines = platform::splitLines(bytes);
    const auto want = platform::splitLines(expected);
    ASSERT_EQ(lines.size(), want.size()) << golden;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 48), want[0].substr(0, 48)) << golden;
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], want[i]) << golden << " line " << i + 1;
    // Every line ends in CR LF.
    std::size_t crlf = 0;
    for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
        ++crlf;
    EXPECT_EQ(crlf, lines.size()) << golden;
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

class ModelInputFile : public EngineFiles {};

TEST_F(ModelInputFile, ScenarioFilesMatchTheCheckedOnes)
{
    auto r = smallScenario();
    // Measurements of a field run earlier under the same base name.
    ASSERT_FALSE(platform::writeAnsiLines(temp("Goldensc.MIN"), {"Kavrel 400 Nmin File"}));
    const std::string path = WriteDatFile(*r, false);
    EXPECT_EQ(path, temp("Goldensc.DAT"));
    expectGolden(path, "Goldensc.DAT");
    expectGolden(temp("Goldensc.IRR"), "Goldensc.IRR");
    EXPECT_FALSE(fs::exists(temp("Goldensc.MIN")));
    EXPECT_FALSE(fs::exists(temp("Goldensc.OM")));
    // Three grazings of 1000 kg with 5 kg N per 1000 kg, and the ploughed sod, over four years.
    EXPECT_GT(r->internalNCirculationPerYear, 0);
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(ModelInputFile, FieldFilesMatchTheCheckedOnes)
{
    auto r = smallField();
    const std::string path = WriteDatFile(*r, false);
    expectGolden(path, "Proefvel.DAT");
    expectGolden(temp("Proefvel.MIN"), "Proefvel.MIN");
    expectGolden(temp("Proefvel.OM"), "Proefvel.OM");
    expectGolden(temp("Proefvel.IRR"), "Proefvel.IRR");
    EXPECT_EQ(r->internalNCirculationPerYear, 0);
    // The files hold the measurements in date order; the scenario's own lists keep the order they
    // were entered in.
    EXPECT_EQ(r->NminMeasurements()->Item(1)->year, 2011);
    EXPECT_EQ(r->OrgMeasurements()->Item(1)->year, 2012);
}

// The engine calculates a field's green manure with the water the person gave it: the irrigation file
// holds it in date order with the crops' irrigations and counts it.
TEST_F(ModelInputFile, TheIrrigationFileHoldsAFieldsGreenManureIrrigations)
{
    auto r = smallField();
    auto mustard = r->Cultures()->Item(1)->GreenManurings()->Item(1);
    addItem(*mustard->Irrigations(), 2011, 36, 15, 5);
    ASSERT_TRUE(WriteIrrigationFile(*r));
    const auto lines = readLines(temp("Proefvel.IRR"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "   1     1     2");
    EXPECT_EQ(lines[6], "  88  15.0   5.0"); // week 36 of the second year
    EXPECT_EQ(lines[7], " 130  25.0  12.5"); // the maize's
}

// The engine keeps one irrigation a week: two in one week reach it as one row with all their water.
TEST_F(ModelInputFile, IrrigationsOfOneWeekGoIntoOneRow)
{
    auto r = smallField();
    auto mustard = r->Cultures()->Item(1)->GreenManurings()->Item(1);
    addItem(*mustard->Irrigations(), 2011, 36, 15, 5);
    addItem(*mustard->Irrigations(), 2011, 36, 30, 20);
    addItem(*mustard->Irrigations(), 2011, 40, 0, 4);
    addItem(*mustard->Irrigations(), 2011, 40, 0, 6);
    ASSERT_TRUE(WriteIrrigationFile(*r));
    const auto lines = readLines(temp("Proefvel.IRR"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], "   1     1     3");
    EXPECT_EQ(lines[6], "  88  45.0  15.0"); // (15 x 5 + 30 x 20) / 45 mg/l
    EXPECT_EQ(lines[7], "  92   0.0   5.0");
    EXPECT_EQ(lines[8], " 130  25.0  12.5");
}

TEST_F(ModelInputFile, GrazingCountsAsInternalCirculation)
{
    auto r = smallScenario();
    WriteDatFile(*r, false);
    const double withGrazing = r->internalNCirculationPerYear;
    r->Cultures()->Item(2)->grassUsage = 0;
    WriteDatFile(*r, false);
    EXPECT_LT(r->internalNCirculationPerYear, withGrazing);
}

TEST_F(ModelInputFile, OrganicMatterRowsOfTheSoilAndTheMeasurements)
{
    struct Case {
        const char* what;
        float soilContent;
        std::vector<std::pair<int, double>> measurements; // week of 2010, content
        std::vector<std::string> rows;
        const char* count;
    };
    const Case cases[] = {
        {"none", 2.0f, {}, {"   1   76000       0"}, "     0"},
        {"one in week 20", 2.0f, {{20, 2.5}}, {"   1   76000       0", "  20   97000       0"}, "     1"},
        {"one in week 1", 2.0f, {{1, 2.5}}, {"   1   97000       0"}, "     1"},
        {"soil unknown", float(MissingValue), {}, {}, "     0"},
    };
    for (const auto& c : cases) {
        auto r = std::make_shared<clCropRotation>();
        r->RotationName = "om";
        addCrop(*r, Potato, 2010);
        r->SoilUpperThickness = 30;
        r->SoilOrgContent = c.soilContent;
        for (const auto& [week, content] : c.measurements)
            addItem(*r->OrgMeasurements(), 2010, static_cast<std::int16_t>(week), content, 0);
        ASSERT_TRUE(WriteOrganicMatterFile(*r));
        const auto lines = readLines(temp("om.OM"));
        ASSERT_GE(lines.size(), 6u) << c.what;
        EXPECT_EQ(lines[3], std::string("   1     1") + c.count) << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), c.rows) << c.what;
    }
}

// A mineral fertilization whose amount, dry matter and organic matter are not the sum of its nutrients
// (a file edited by hand, or from another version) keeps them through the checks before a calculation
// and in the rotation editor, the engine's input file and a save; only the engine receives the sum.
TEST_F(ModelInputFile, AFertilizationAsReadStaysAsReadWhileTheEngineGetsItsTotals)
{
    const auto year = static_cast<std::int16_t>(currentCalendarYear() + 1);
    clCropRotation r;
    r.rotationType = 0;
    r.RotationName = "Afwijkend";
    r.region = 1;
    r.SoilUpperType = 1;
    r.SoilLowerType = 2;
    auto mineral = addFert(*addCrop(r, Potato, year), 0, year, 16, 0);
    mineral->setN(100);
    mineral->setP2O5(50);
    mineral->setK2O(30);
    platform::XmlDocument built;
    ASSERT_TRUE(BuildScenarioDocument(r, built));
    const std::string totals =
        "amount=\"180\" N=\"100\" P2O5=\"50\" K2O=\"30\" drymatter=\"180\" orgmatter=\"0\"";
    std::string text = built.xml();
    const auto at = text.find(totals);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, totals.size(),
                 "amount=\"200\" N=\"100\" P2O5=\"50\" K2O=\"30\" drymatter=\"200\" orgmatter=\"5\"");
    const std::string path = (scratch.path() / "Afwijkend.xsc").string();
    std::ofstream(path, std::ios::binary) << text;
    platform::XmlDocument file;
    ASSERT_TRUE(file.load(path));
    const std::string read = FieldSubtreeText(file);

    CurrentRotation = OpenScenario(path, 0);
    ASSERT_TRUE(CurrentRotation);
    clCropRotation& opened = *CurrentRotation;
    EXPECT_TRUE(opened.IsAllComplete());
    EXPECT_TRUE(opened.WithinCoreBounds());
    EXPECT_TRUE(opened.MeasurementsWithinBounds());
    const std::string dat = WriteDatFile(opened, false);
    ASSERT_FALSE(dat.empty());
    const auto f = opened.Cultures()->Item(1)->Fertilizations()->Item(1);
    EXPECT_EQ(f->Amount, 200);
    EXPECT_EQ(f->DryMatter, 200);
    EXPECT_EQ(f->OrgMatter, 5);
    EXPECT_TRUE(AskSaveChanges(CurrentRotation));
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;

    // The engine gets 180 kg of mineral fertilizer without organic matter.
    const auto lines = readLines(dat);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("Kunstmest", 0) == 0; });
    ASSERT_NE(line, lines.end());
    std::istringstream fields(line->substr(20));
    double act = 0, yr = 0, wk = 0, quant = 0, dm = 0, om = 0;
    fields >> act >> yr >> wk >> quant >> dm >> om;
    EXPECT_EQ(quant, 180);
    EXPECT_EQ(om, 0);

    services.chooseFile(path);
    ASSERT_TRUE(SaveScenarioAs(opened));
    platform::XmlDocument saved;
    ASSERT_TRUE(saved.load(path));
    EXPECT_EQ(FieldSubtreeText(saved), read);
}

// The engine takes amount x DM% x content per dry matter for what a fertilization holds. The DM% has one
// decimal, a whole kg per ton: a dry matter of another number of kg per ton still gives the
// fertilization's own N, P2O5, K2O, organic matter and mineral N, as far as their columns' decimals
// tell. A whole number of kg per ton, as every listed fertilizer has, keeps the contents per its own dry
// matter; one of no dry matter holding nothing writes nothing.
TEST_F(ModelInputFile, AFertilizationsLineCarriesWhatItHolds)
{
    clCropRotation r;
    r.RotationName = "Drogestof";
    r.SoilUpperType = 1;
    r.SoilLowerType = 2;
    auto potato = addCrop(r, Potato, 2010);
    const float dryMatters[] = {0.9f, 1.4f, 1.5f, 7.5f, 90, 1000};
    for (float dryMatter : dryMatters) {
        auto slurry = addFert(*potato, Slurry, 2010, 12, 20000);
        slurry->DryMatter = dryMatter;
        slurry->setN(7.2f);
        slurry->setP2O5(4.2f);
        slurry->setK2O(7.3f);
        slurry->OrgMatter = 60;
        slurry->nMin = 4.5f;
    }
    auto empty = addFert(*potato, Slurry, 2010, 12, 20000);
    empty->DryMatter = 0;
    for (float* content : {&empty->OrgMatter, &empty->nMin})
        *content = 0;
    empty->setN(0);
    empty->setP2O5(0);
    empty->setK2O(0);

    const auto lines = readLines(WriteDatFile(r, false));
    std::vector<std::string> slurryLines;
    for (const std::string& line : lines)
        if (line.find("Runderdrijfmest") != std::string::npos)
            slurryLines.push_back(line);
    ASSERT_EQ(slurryLines.size(), std::size(dryMatters) + 1);
    for (std::size_t i = 0; i < slurryLines.size(); ++i) {
        SCOPED_TRACE(slurryLines[i]);
        std::istringstream fields(slurryLines[i].substr(20));
        double act, yr, wk, quant, dm, om, n, age, p2o5, k2o, nmin;
        fields >> act >> yr >> wk >> quant >> dm >> om >> n >> age >> p2o5 >> k2o >> nmin;
        ASSERT_TRUE(fields);
        // kg/ha of dry matter; a content per dry matter written with d decimals is within half of its
        // last one.
        const double dryMatter = quant * dm / 100;
        const auto expectHolds = [&](double perDryMatter, int decimals, double perTon) {
            EXPECT_NEAR(dryMatter * perDryMatter / 100, quant / 1000 * perTon,
                        dryMatter / 100 * 0.5 * std::pow(10.0, -decimals) + 1e-9);
        };
        if (i == std::size(dryMatters)) {
            EXPECT_EQ(std::vector<double>({dm, om, n, p2o5, k2o, nmin}), std::vector<double>(6, 0.0));
            continue;
        }
        expectHolds(om, 1, 60);
        expectHolds(n, 1, 7.2);
        expectHolds(p2o5, 2, 4.2);
        expectHolds(k2o, 2, 7.3);
        expectHolds(nmin, 2, 4.5);
        // Whole kg per ton: the DM% is exact and the contents are per the fertilization's dry matter.
        if (dryMatters[i] == std::round(dryMatters[i])) {
            EXPECT_EQ(dm, dryMatters[i] / 10);
            EXPECT_NEAR(n, 7.2 / dryMatters[i] * 100, 0.05);
        }
    }
}

TEST_F(ModelInputFile, AWriteFailureLeavesNoModelInputFile)
{
    auto r = smallScenario();
    ASSERT_FALSE(WriteDatFile(*r, false).empty());
    ASSERT_TRUE(fs::exists(temp("Goldensc.DAT")));
    // The irrigation file cannot be written where a folder of its name stands.
    fs::remove(temp("Goldensc.IRR"));
    fs::create_directory(temp("Goldensc.IRR"));
    EXPECT_EQ(WriteDatFile(*r, false), "");
    EXPECT_FALSE(fs::exists(temp("Goldensc.DAT")));
    // The path once, what failed in the person's language, and the system's own text.
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0],
              "Het bestand '" + temp("Goldensc.IRR") +
                  "' kan niet geschreven worden:\r\nhet bestand kan niet vervangen worden: " +
                  std::strerror(EISDIR));

    // The model input file itself failing: no older file of its name is left to run.
    fs::remove(temp("Goldensc.IRR"));
    fs::remove(temp("Goldensc.DAT"));
    fs::create_directories(temp("Goldensc.DAT") + "/sub");
    EXPECT_EQ(WriteDatFile(*r, false), "");
    EXPECT_EQ(services.messages().size(), 2u);
}

} // namespace
