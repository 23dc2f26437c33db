// ResultsFileReaderTest.cpp --- the results file read back: a file checked by hand with a value of its
// own in every column, the corrections of the applied N and of a light soil's organic matter, the
// weeks of the weekly rows, and the files it refuses.
#include "../ScratchDir.h"
#include "RunFixture.h"
#include "model/clCropRotation.h"
#include "results/Core.h"
#include "results/clResult.h"

#include <filesystem>
#include <functional>

using namespace runtest;
namespace fs = std::filesystem;

namespace {

const std::string distinct = std::string(KAVREL_TEST_DATA_DIR) + "/results/Distinct.OUT";

// A text with the first occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(ResultsFileReader, EveryColumnGoesToItsOwnValue)
{
    clCropRotation rot;
    auto r = ReadResultsFile(distinct, 3, 2004, rot);
    ASSERT_TRUE(r);

    const clNmin& n = *r->nMin();
    EXPECT_EQ(
        (std::vector<double>{n.NfAppl, n.NmAppl, n.NoAppl, n.NCult, n.NIOM, n.NResi, n.NGrMa, n.NTotal}),
        (std::vector<double>{11.1, 11.2, 11.3, 11.4, 11.5, 11.6, 11.7, 11.8}));
    const clNflow& f = *r->Nflow();
    EXPECT_EQ((std::vector<double>{f.Ndep, f.NFix, f.NfAppl, f.NmAppl, f.NoAppl, f.nMin, f.NUpt, f.NHarv,
                                   f.NResi, f.Ngrman, f.NDen, f.Nleach}),
              (std::vector<double>{21.1, 21.2, 21.3, 21.4, 21.5, 21.6, 21.7, 21.8, 21.9, 22.0, 22.1, 22.2}));
    const clMinBal& b = *r->minbal();
    EXPECT_EQ(
        (std::vector<double>{b.NAppl, b.NFix, b.Ndep, b.NHarv, b.NBal, b.NDen, b.Nleach, b.NoIncr, b.NmIncr,
                             b.PAppl, b.PDep, b.PHarv, b.PBal, b.KAppl, b.KDep, b.KHarv, b.KBal}),
        (std::vector<double>{131.1, 31.2, 31.3, 31.4, 31.5, 31.6, 31.7, -31.8, 31.9, 32.0, 32.1, 32.2, -32.3,
                             32.4, 32.5, 32.6, -132.7}));
    EXPECT_EQ(r->OMbegin, 61000);
    EXPECT_EQ(r->OMeind, 56448);
    const clOrgbal& o = *r->OMBal();
    EXPECT_EQ((std::vector<double>{o.SupplAppl, o.SupplResi, o.SupplGrMan, o.DecayAppl, o.DecayCult,
                                   o.DecayIOM, o.DecayRESI, o.DecayGrMan, o.OMBal}),
              (std::vector<double>{5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, -5109}));

    ASSERT_EQ(r->Nav()->Count(), 3);
    const clNAv& w3 = *r->Nav()->Item("3");
    EXPECT_EQ(w3.week, 3);
    EXPECT_EQ(w3.year, 2004);
    EXPECT_EQ((std::vector<double>{w3.Avail, w3.Uptake, w3.Leach, w3.NminUpper, w3.NminLower}),
              (std::vector<double>{41.3, 42.3, 43.3, 44.3, 45.3}));
    EXPECT_EQ(r->Nav()->Item(1)->Leach, -0.3);
    // The MINAS balances are the model run's to make.
    EXPECT_FALSE(r->MinasReal());
    EXPECT_FALSE(r->MinasForf());
    EXPECT_EQ(r->parent, nullptr);
}

TEST(ResultsFileReader, AppliedNitrogenLessTheFarmsOwnCirculation)
{
    ScratchDir dir("results_reader");
    const std::string path = (dir.path() / "X.OUT").string();
    struct Case {
        double inFile, circulation, nAppl;
    };
    for (const Case c : {Case{12.0, 15, 0}, Case{40.0, 15, 25}, Case{40.0, 0, 40}}) {
        writeText(path, resultsText({.nAppl = c.inFile}));
        clCropRotation rot;
        rot.internalNCirculationPerYear = c.circulation;
        auto r = ReadResultsFile(path, 104, 2010, rot);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->minbal()->NAppl, c.nAppl) << c.inFile << " " << c.circulation;
        EXPECT_EQ(r->minbal()->NBal, 31.5);
    }
}

TEST(ResultsFileReader, ALightSoilGetsBackTheOrganicMatterItsStartLeftOut)
{
    ScratchDir dir("results_reader");
    const std::string path = (dir.path() / "X.OUT").string();
    struct Case {
        const char* what;
        int16_t type;
        float content;
        bool calibrated;
        double om1, om2; // in the file
        double added;
    };
    const Case cases[] = {
        {"sand, 3.5 %", 2, 3.5f, false, 61000, 56448, 63000},
        {"calibrated", 2, 3.5f, true, 61000, 56448, 0},
        {"type 3", 3, 3.5f, false, 61000, 56448, 0},
        {"2.5 %", 2, 2.5f, false, 61000, 56448, 0},
        {"no organic matter in the file", 2, 3.5f, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        writeText(path, resultsText({.om1 = c.om1, .om2 = c.om2}));
        clCropRotation rot;
        rot.SoilUpperType = c.type;
        rot.SoilOrgContent = c.content;
        rot.SoilUpperThickness = 30;
        rot.Callibrated = c.calibrated;
        auto r = ReadResultsFile(path, 104, 2010, rot);
        ASSERT_TRUE(r) << c.what;
        EXPECT_NEAR(r->OMbegin, c.om1 + c.added, 1e-6) << c.what;
        EXPECT_NEAR(r->OMeind, c.om2 + c.added, 1e-6) << c.what;
    }
}

TEST(ResultsFileReader, RowWIsWeekWMod52OfTheYearWDiv52)
{
    ScratchDir dir("results_reader");
    const std::string path = (dir.path() / "X.OUT").string();
    writeText(path, resultsText({.weeks = 105}));
    clCropRotation rot;
    auto r = ReadResultsFile(path, 105, 2004, rot);
    ASSERT_TRUE(r);
    struct Case {
        int row;
        int16_t week, year;
    };
    for (const Case c : {Case{1, 1, 2004}, Case{51, 51, 2004}, Case{52, 0, 2005}, Case{53, 1, 2005},
                         Case{104, 0, 2006}, Case{105, 1, 2006}}) {
        const clNAv& w = *r->Nav()->Item(std::to_string(c.row));
        EXPECT_EQ(w.week, c.week) << c.row;
        EXPECT_EQ(w.year, c.year) << c.row;
    }
}

TEST(ResultsFileReader, RefusesAnIncompleteFile)
{
    ScratchDir dir("results_reader");
    const std::string path = (dir.path() / "X.OUT").string();
    const std::string good = resultsText({.weeks = 312});
    const auto m = good.find("[Stikstof mineralisatie");
    const auto fl = good.find("[Stikstof stromen");
    const auto mb = good.find("[Mineralenbalans");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a section missing", replaced(good, "[Organische stof balans", "[Organische stof saldo")},
        {"the weekly section missing", replaced(good, "[Stikstof beschikbaarheid", "[Stikstof verloop")},
        {"two sections swapped",
         good.substr(0, m) + good.substr(fl, mb - fl) + good.substr(m, fl - m) + good.substr(mb)},
        {"a short value line", replaced(good, "   32.6 -132.7", " -132.7")},
        {"a short weekly row",
         replaced(good, "    200   60.0   40.0   10.0   34.0   15.0", "    200   60.0")},
        {"a negative week", replaced(good, "    200   60.0   40.0   10.0   34.0   15.0",
                                     "     -1   60.0   40.0   10.0   34.0   15.0")},
        {"300 weekly rows of 312", resultsText({.weeks = 300})},
        {"an empty file", ""},
        {"a number beyond any range", replaced(good, "  11.1", " 1E400")},
    };
    for (const auto& c : cases) {
        writeText(path, c.text);
        clCropRotation rot;
        EXPECT_FALSE(ReadResultsFile(path, 312, 2010, rot)) << c.what;
    }
    EXPECT_FALSE(ReadResultsFile((dir.path() / "missing.OUT").string(), 312, 2010, clCropRotation()));

    // The file as written reads, also with its section titles in capitals.
    writeText(path, good);
    EXPECT_TRUE(ReadResultsFile(path, 312, 2010, clCropRotation()));
    std::string capitals = good;
    for (const char* title :
         {"[Stikstof mineralisatie", "[Stikstof stromen", "[Mineralenbalans", "[Organische stof verloop",
          "[Organische stof balans", "[Stikstof beschikbaarheid"}) {
        std::string upper = title;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        capitals = replaced(capitals, title, upper);
    }
    writeText(path, capitals);
    EXPECT_TRUE(ReadResultsFile(path, 312, 2010, clCropRotation()));
}

} // namespace
