// ResultsFileTest.cpp --- the results file: golden file, column identities, weekly rows, number fields.
#include "ResultsFile.h"

#include "CalcNPK.h"
#include "CalcNdyn.h"
#include "EngineTestFiles.h"
#include "FixedText.h"
#include "ModelFixture.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

using namespace kavrrun;
using namespace kavrrun::fixture;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a CR LF text, without their line ends.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::vector<double> numbersOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> values;
    double v = 0;
    while (in >> v)
        values.push_back(v);
    return values;
}

fs::path tempFile(const std::string& name)
{
    // One folder per process, removed at its end: other builds may run these tests at the same time.
    static const enginetest::ScratchDir dir("results");
    return dir.path() / name;
}

// The results of the two-year rotation, as the engine writes them.
std::vector<std::string> rotationResults(const fs::path& out)
{
    ModelState m;
    twoYearRotation(m);
    CalcKavrel(m);
    CalcNPKbal(m);
    m.ScenarioPath = "C:\\TEMP\\ROTATION.DAT";
    m.EnvPath = "C:\\TEMP\\ROTATION.ENV";
    SaveResultsFile(m, out.string(), true);
    return linesOf(readAll(out));
}

// A state without a model run: weekly cumulatives that show which base a row used.
void countingState(ModelState& m, int weeks)
{
    sandyField(m, weeks);
    m.FirstWeek = 1;
    m.LastWeek = weeks;
    for (int r = 0; r <= weeks + 1; ++r) {
        TWeekState& w = m.WeekState[r];
        w.AvailCum = float(10 * r);
        w.UptakeCum = float(r);
        w.NDemandCum = float(2 * r);
        w.LeachCum = float(3 * r);
        w.N1 = float(r);
        w.N2 = 0.5f;
    }
}

} // namespace

TEST(ResultsFile, MatchesTheGoldenFileOfATwoYearRotation)
{
    const fs::path out = tempFile("ROTATION.OUT");
    rotationResults(out);
    const fs::path golden = fs::path(KAVREL_TEST_DATA_DIR) / "engine" / "rotation.OUT";
    EXPECT_EQ(readAll(out), readAll(golden));
}

TEST(ResultsFile, FixedLinesAndIdentitiesBetweenColumns)
{
    const std::vector<std::string> lines = rotationResults(tempFile("IDENT.OUT"));
    ASSERT_EQ(lines.size(), 26u + 104u);
    EXPECT_EQ(lines[0], "Kavrel 500 Out1 File");
    EXPECT_EQ(lines[1], "C:\\TEMP\\ROTATION.DAT");
    EXPECT_EQ(lines[4], "[Stikstof mineralisatie kg/ha/jaar]");
    EXPECT_EQ(lines[5], " NfAppl NmAppl NoAppl  NCult   NIOM  NResi  NGrMa NTotal");
    EXPECT_EQ(lines[8], "[Stikstof stromen kg/ha/jaar]");
    EXPECT_EQ(lines[9],
              "   NDep   NFix NfAppl NmAppl NoAppl   NMin   NUpt  NHarv  NResi  NGrMa   NDen NLeach");
    EXPECT_EQ(lines[12], "[Mineralenbalans kg/ha/jaar]");
    EXPECT_EQ(
        lines[13],
        "  NAppl   NFix   NDep  NHarv   NBal   NDen NLeach NoIncr NmIncr  PAppl   PDep  PHarv   PBal  KAppl"
        "   KDep  KHarv   KBal");
    EXPECT_EQ(lines[16], "[Organische stof verloop kg/ha]");
    EXPECT_EQ(lines[17], "    OM1    OM2");
    EXPECT_EQ(lines[20], "[Organische stof balans kg/ha/jaar]");
    EXPECT_EQ(lines[21], "   Appl   Resi   GrMa   Appl   Cult    IOM   Resi   GrMa  OMBal");
    EXPECT_EQ(lines[24], "[Stikstof beschikbaarheid en uitspoeling kg/ha]");
    EXPECT_EQ(lines[25], "   week  Avail Uptake  Leach     N1     N2");
    for (int i : {3, 7, 11, 15, 19, 23})
        EXPECT_EQ(lines[size_t(i)], "") << "line " << i + 1;

    const auto mineral = numbersOf(lines[6]);
    const auto flows = numbersOf(lines[10]);
    const auto bal = numbersOf(lines[14]);
    ASSERT_EQ(mineral.size(), 8u);
    ASSERT_EQ(flows.size(), 12u);
    ASSERT_EQ(bal.size(), 17u);
    ASSERT_EQ(numbersOf(lines[18]).size(), 2u);
    ASSERT_EQ(numbersOf(lines[22]).size(), 9u);
    const double rounding = 0.15;                                      // three values of one decimal each
    EXPECT_NEAR(mineral[1], flows[3], 1e-9);                           // NmAppl
    EXPECT_NEAR(flows[4], bal[0] - flows[2] - flows[3], rounding);     // NoAppl = NAppl - NfAppl - NmAppl
    EXPECT_NEAR(flows[5], mineral[7] - flows[2] - flows[3], rounding); // NMin = NTotal - NfAppl - NmAppl
    EXPECT_NEAR(flows[6], flows[7] + flows[8], rounding);              // NUpt = NHarv + NResi
    EXPECT_NEAR(bal[4], bal[0] + bal[1] + bal[2] - bal[3], 0.2);       // NBal
    EXPECT_NEAR(bal[12], bal[9] + bal[10] - bal[11], rounding);        // PBal
    EXPECT_NEAR(bal[16], bal[13] + bal[14] - bal[15], rounding);       // KBal
    EXPECT_EQ(bal[1], flows[1]);                                       // NFix
    EXPECT_EQ(bal[2], flows[0]);                                       // NDep
    EXPECT_EQ(bal[6], flows[11]);                                      // NLeach
    for (int k = 1; k <= 104; ++k)
        ASSERT_EQ(numbersOf(lines[size_t(25 + k)])[0], k);
}

// An application without organic matter brings all its N as mineral N, whatever its NminPerc says:
// the mineral fertilizer as entered (kind 4, no mineral share given) and a kind 1 fertilizer without
// organic matter. Both N blocks then book it as mineral N of its kind, and only the organic part of
// the slurry is organic N.
TEST(ResultsFile, NOfAnApplicationWithoutOrganicMatterIsMineralInBothBlocks)
{
    struct Case {
        const char* what;
        int act;
        int fertilizerColumn; // of NfAppl, NmAppl in both N blocks
    };
    for (const Case& c : {Case{"mineral fertilizer", 4, 0}, Case{"kind 1 without organic matter", 1, 1}}) {
        SCOPED_TRACE(c.what);
        ModelState m;
        sandyField(m, 312);
        seasonalWeather(m);
        // 100 kg N without organic matter and with no mineral share given; a slurry of 150 kg N
        // (30000 kg, 10 % dry matter, 5 % N of it), 78 kg N of it mineral.
        addApplication(m, c.act, 2, 14, 100.0f, 100.0f, 0.0f, 100.0f, 0.0f, 0.0f);
        addApplication(m, 1, 3, 12, 30000.0f, 10.0f, 65.0f, 5.0f, 0.7f, 2.6f);
        CalcKavrel(m);
        CalcNPKbal(m);
        const double years = 6.0;
        const double fertilizer = 100.0 / years, slurryMineral = 78.0 / years, slurry = 150.0 / years;
        const TNPKBalance& b = m.NPKBal;
        EXPECT_NEAR(b.NAppl, fertilizer + slurry, 1e-3);
        EXPECT_NEAR(b.NfAppl, c.act == 4 ? fertilizer : 0.0, 1e-3);
        EXPECT_NEAR(b.NmAppl, slurryMineral + (c.act == 1 ? fertilizer : 0.0), 1e-3);

        const fs::path out = tempFile("MINERAL.OUT");
        SaveResultsFile(m, out.string(), true);
        const std::vector<std::string> lines = linesOf(readAll(out));
        ASSERT_GT(lines.size(), 14u);
        const auto mineralisation = numbersOf(lines[6]);
        const auto flows = numbersOf(lines[10]);
        // The blocks agree on the fertilizer's N; the flows' organic N is the slurry's only.
        EXPECT_NEAR(mineralisation[size_t(c.fertilizerColumn)], flows[size_t(2 + c.fertilizerColumn)], 0.05);
        EXPECT_NEAR(flows[2] + flows[3], fertilizer + slurryMineral, 0.1);
        EXPECT_NEAR(flows[4], slurry - slurryMineral, 0.1);                   // NoAppl
        EXPECT_NEAR(flows[5], mineralisation[7] - flows[2] - flows[3], 0.15); // NMin: from the soil only
        EXPECT_NEAR(numbersOf(lines[14])[0], fertilizer + slurry, 0.05);      // NAppl
    }
}

TEST(ResultsFile, WeeklyRowsRestartAtEachSowing)
{
    struct Crop {
        int sow, harvest;
    };
    struct Case {
        const char* what;
        std::vector<Crop> crops;
        // The base entry each row's cumulative columns start from, by row (1-based).
        std::vector<std::pair<int, int>> baseFrom; // (first row, base entry), in order
    };
    const Case cases[] = {
        {"no crops", {}, {{1, 0}}},
        {"one crop from week 30 to 80", {{30, 80}}, {{1, 0}, {30, 29}}},
        {"sown in the first week", {{1, 20}}, {{1, 0}}},
        {"green manure inside the crop", {{10, 40}, {20, 30}, {50, 90}}, {{1, 0}, {10, 9}, {50, 49}}},
        {"catch crop over the harvest", {{10, 40}, {35, 60}}, {{1, 0}, {10, 9}}},
        {"harvested before it is sown", {{10, 40}, {60, 50}}, {{1, 0}, {10, 9}}},
        {"harvested after the run", {{70, 120}}, {{1, 0}, {70, 69}}},
    };
    for (const Case& c : cases) {
        ModelState m;
        countingState(m, 104);
        for (const Crop& crop : c.crops)
            addCrop(m, "crop", 1, crop.sow, crop.sow, crop.harvest, crop.harvest);
        std::string out;
        WriteAvailabilityRows(m, out);
        const std::vector<std::string> rows = linesOf(out);
        ASSERT_EQ(rows.size(), 104u) << c.what;
        size_t next = 0;
        int base = 0;
        for (int k = 1; k <= 104; ++k) {
            if (next < c.baseFrom.size() && c.baseFrom[next].first == k)
                base = c.baseFrom[next++].second;
            const auto v = numbersOf(rows[size_t(k - 1)]);
            ASSERT_EQ(v.size(), 6u);
            ASSERT_EQ(v[0], k) << c.what;
            ASSERT_EQ(v[1], 10 * k - base) << c.what << ", row " << k;    // Avail less the base's uptake
            ASSERT_EQ(v[2], 2 * k - 2 * base) << c.what << ", row " << k; // demand
            ASSERT_EQ(v[3], 3 * k - 3 * base) << c.what << ", row " << k; // leaching
            ASSERT_EQ(v[4], k);
        }
    }
}

TEST(ResultsFile, NumberFieldsWidenAndYearsOfHalfARun)
{
    ModelState m;
    countingState(m, 26); // half a year: yearly values are twice the run totals
    m.NDep = 1234.5f;
    m.NPKBal.NFix = -12345.6f;
    m.NPKBal.NLeach = -0.04f;
    m.WeekState[26].NMinCumKind4 = 10.0f;
    m.WeekState[1].InputOM = 61000.4f;
    const fs::path path = tempFile("WIDE.OUT");
    SaveResultsFile(m, path.string(), true);
    const std::vector<std::string> lines = linesOf(readAll(path));
    EXPECT_EQ(lines[10].substr(0, 23), " 1234.5 -12345.6    0.0");
    EXPECT_EQ(lines[10].substr(lines[10].size() - 7), "    0.0"); // -0.04 rounds to an unsigned 0.0
    EXPECT_EQ(lines[6].substr(0, 7), "   20.0");
    EXPECT_EQ(lines[18].substr(0, 7), "  61000");
    EXPECT_EQ(lines[26], "      1   10.0    2.0    3.0    1.0    0.5");
    EXPECT_EQ(lines.size(), 26u + 26u);

    // Without overwrite an existing file stays as it is.
    m.NDep = 1.0f;
    SaveResultsFile(m, path.string(), false);
    EXPECT_EQ(linesOf(readAll(path))[10].substr(0, 7), " 1234.5");
    EXPECT_THROW(SaveResultsFile(m, (tempFile("none") / "no folder" / "X.OUT").string(), true),
                 std::runtime_error);
}

// The results file's numbers are written by whole-number arithmetic; they must be the library's text
// to the last byte: halves exactly between two decimals, values that round to zero, the edges where
// the library takes over, and a sweep of the floats and doubles a run gives.
TEST(ResultsFile, FixedTextIsTheLibrarysText)
{
    auto library = [](double v, int decimals) {
        char buf[FixedTextSize];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        return std::string(buf, end);
    };
    auto ours = [](double v, int decimals) {
        char buf[FixedTextSize];
        return std::string(buf, toFixed(buf, v, decimals));
    };
    const double edges[] = {0.0,
                            -0.0,
                            0.25,
                            0.35,
                            0.75,
                            -0.25,
                            2.5,
                            3.5,
                            -2.5,
                            0.05,
                            -0.04,
                            0.125,
                            0.0625,
                            1234.5,
                            -12345.6,
                            61000.4,
                            9.95,
                            99.95,
                            1e-320,
                            -5e-324,
                            2.2250738585072014e-308,
                            4503599627370495.5,
                            4503599627370496.0,
                            9007199254740991.0,
                            9007199254740992.0,
                            1e300,
                            -1e22,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (int decimals = 0; decimals <= 3; ++decimals)
        for (double v : edges)
            EXPECT_EQ(ours(v, decimals), library(v, decimals)) << v << " with " << decimals << " decimals";

    std::mt19937_64 random(20261215);
    int differing = 0;
    for (int i = 0; i < 400000; ++i) {
        const int decimals = i % 4;
        double v = 0.0;
        switch (i % 5) {
        case 0: // any bit pattern
            v = std::bit_cast<double>(random());
            break;
        case 1: // a float of a run, as the writer widens it
            v = double(std::bit_cast<float>(uint32_t(random())));
            break;
        case 2: // a few decimals, with the halves between them
            v = double(int64_t(random() % 2000001) - 1000000) / double(1 << (random() % 12));
            break;
        default: // magnitudes from 1e-6 to 1e17
            v = std::ldexp(double(random() >> 11), -53) * std::pow(10.0, double(random() % 24) - 6.0) *
                (random() % 2 ? 1.0 : -1.0);
            break;
        }
        if (ours(v, decimals) != library(v, decimals) && ++differing <= 5)
            ADD_FAILURE() << std::hexfloat << v << " with " << decimals << " decimals: " << ours(v, decimals)
                          << " against " << library(v, decimals);
    }
    EXPECT_EQ(differing, 0);
}
