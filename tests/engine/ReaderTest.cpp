// ReaderTest.cpp --- the engine's input readers on small hand-written files, and their failures.
#include "EngineTestFiles.h"
#include "FileIO.h"
#include "GlobalsUnit.h"

#include <gtest/gtest.h>

using namespace kavrrun;
using namespace enginetest;

namespace {

// Only a model state is needed here, allocated and given its defaults, without a parameter table.
struct Model {
    ModelState m;
    Model()
    {
        AllocModelArrays(m);
        SetModelDefaults(m);
    }
};

} // namespace

TEST(LoadScenarioFile, ReadsEveryGroupOfTheCurrentVersion)
{
    Model f;
    ModelState& m = f.m;
    LoadScenarioFile(m, fixture("scenario459.DAT"));

    EXPECT_EQ(m.FileID, "Kavrel 459 Data File");
    // ScenarioPath is the path as given, and ScenarioFolder is its folder with a trailing
    // separator.
    EXPECT_EQ(m.ScenarioPath, fixture("scenario459.DAT"));
    EXPECT_EQ(m.ScenarioFolder, (dataDir() / "").string());

    EXPECT_EQ(m.Year, 1);
    EXPECT_EQ(m.Week, 1);
    EXPECT_EQ(m.Weeks, 104);
    EXPECT_FLOAT_EQ(m.ETBare, 0.5f);
    EXPECT_FLOAT_EQ(m.MWU, 0.8f);
    EXPECT_FLOAT_EQ(m.pH, 6.5f);
    EXPECT_FLOAT_EQ(m.NDep, 35.0f);
    EXPECT_FLOAT_EQ(m.DN0, 0.0f);
    EXPECT_FLOAT_EQ(m.DNF, 0.25f);
    EXPECT_FLOAT_EQ(m.P2O5Dep, 3.0f);
    EXPECT_FLOAT_EQ(m.K2ODep, 8.0f);
    EXPECT_FLOAT_EQ(m.oOM2, 1000.0f);
    EXPECT_FLOAT_EQ(m.oAge2, 22.0f);
    EXPECT_FLOAT_EQ(m.DNF2, 0.2f);
    EXPECT_FLOAT_EQ(m.GWTwk1, 7.0f);
    EXPECT_FLOAT_EQ(m.GWT1, 80.0f);
    EXPECT_FLOAT_EQ(m.NGW1, 12.5f);
    EXPECT_FLOAT_EQ(m.GWTwk2, 29.0f);
    EXPECT_FLOAT_EQ(m.GWT2, 140.0f);

    // Names are kept as fixed-width fields of 20 characters, trailing spaces included.
    EXPECT_EQ(m.Layers[1].Name, "Zandgrond           ");
    EXPECT_FLOAT_EQ(m.Layers[1].THL, 30.0f);
    EXPECT_FLOAT_EQ(m.Layers[1].NMIN, 20.0f);
    EXPECT_FLOAT_EQ(m.Layers[1].GAM, 0.029f);
    EXPECT_FLOAT_EQ(m.Layers[1].CRx, 22.4f);
    EXPECT_FLOAT_EQ(m.Layers[1].Text, 1.1f);
    EXPECT_FLOAT_EQ(m.Layers[2].THL, 70.0f);
    EXPECT_FLOAT_EQ(m.Layers[2].NLF, 0.7f);
    EXPECT_FLOAT_EQ(m.Layers[2].BPF, 0.0f);

    ASSERT_EQ(m.NCrops, 2);
    // The crop's fractions and percentages are grouped by part (Root, Resi, Prod), one record
    // field per part.
    const TEngineCrop& potato = m.Crops[1];
    EXPECT_EQ(potato.Name, "Aardappelen         ");
    EXPECT_EQ(potato.YEAR, 1);
    EXPECT_EQ(potato.WEEK1, 16);
    EXPECT_EQ(potato.WEEK4, 38);
    EXPECT_FLOAT_EQ(potato.PRODi, 50000.0f);
    EXPECT_FLOAT_EQ(potato.DMPerc, 22.0f);
    EXPECT_FLOAT_EQ(potato.DMDistr.Root, 0.10f);
    EXPECT_FLOAT_EQ(potato.NPercDM.Resi, 2.5f);
    EXPECT_FLOAT_EQ(potato.Applied.Resi, 1.0f);
    EXPECT_FLOAT_EQ(potato.IAGE.Root, 0.8f);
    EXPECT_FLOAT_EQ(potato.ETMAX, 1.1f);
    EXPECT_FLOAT_EQ(potato.ResiDMPerc, 15.0f);
    EXPECT_FLOAT_EQ(potato.QUANT, 2500.0f);
    EXPECT_FLOAT_EQ(potato.PlantNPercDM, 1.5f);
    EXPECT_FLOAT_EQ(potato.P2O5Perc.Prod, 0.6f);
    EXPECT_FLOAT_EQ(potato.P2O5Perc.Resi, 0.4f);
    EXPECT_FLOAT_EQ(potato.K2OPerc.Prod, 2.5f);
    EXPECT_FLOAT_EQ(potato.K2OPerc.Resi, 3.0f);
    EXPECT_FLOAT_EQ(potato.PlantP2O5Perc, 0.55f);
    EXPECT_FLOAT_EQ(potato.PlantK2OPerc, 2.4f);
    EXPECT_FLOAT_EQ(potato.RDepth, 60.0f);
    EXPECT_EQ(potato.Code, 5);
    EXPECT_EQ(m.Crops[2].WEEK4, 62);
    EXPECT_EQ(m.Crops[2].Code, 6);

    ASSERT_EQ(m.NApps, 4);
    EXPECT_EQ(m.Applications[1].Name, "Oude humus          ");
    EXPECT_FLOAT_EQ(m.Applications[1].QUANT, 90000.0f);
    EXPECT_FLOAT_EQ(m.Applications[3].IAGE, 1.41f);
    const TEngineApplication& slurry = m.Applications[4];
    EXPECT_EQ(slurry.ACT, 1);
    EXPECT_EQ(slurry.YR, 1);
    EXPECT_EQ(slurry.WK, 14);
    EXPECT_FLOAT_EQ(slurry.QUANT, 30000.0f);
    EXPECT_FLOAT_EQ(slurry.DMPerc, 9.0f);
    EXPECT_FLOAT_EQ(slurry.OMPercDM, 70.0f);
    EXPECT_FLOAT_EQ(slurry.NPercDM, 5.2f);
    EXPECT_FLOAT_EQ(slurry.IAGE, 0.8f);
    EXPECT_FLOAT_EQ(slurry.P2O5Perc, 1.9f);
    EXPECT_FLOAT_EQ(slurry.K2OPerc, 6.1f);
    EXPECT_FLOAT_EQ(slurry.NminPerc, 52.0f);
}

// What each older version leaves out, and what the reader puts in its place.
TEST(LoadScenarioFile, OlderVersionsGetTheStandardValuesOfWhatTheyLack)
{
    // Each row lists what a file version must yield. Zeros stand where the version has no such
    // column and the reader sets 0; 4.5 and 50 are the standard values for oNc2 and DN02 that
    // replace the pool fields the oldest versions lack.
    struct Case {
        const char* file;
        float p2o5Dep, oOM2, oNc2, dn02, rdepth, cropP2O5, appP2O5, appNmin;
        int greenManureCode;
    } cases[] = {
        {"scenario400.DAT", 0.0f, 0.0f, 4.5f, 50.0f, 60.0f, 0.0f, 0.0f, 0.0f, 5},
        {"scenario403.DAT", 3.0f, 0.0f, 4.5f, 50.0f, 60.0f, 0.6f, 1.9f, 0.0f, 5},
        {"scenario420.DAT", 3.0f, 1000.0f, 4.2f, 40.0f, 60.0f, 0.6f, 1.9f, 52.0f, 5},
        {"scenario459.DAT", 3.0f, 1000.0f, 4.2f, 40.0f, 60.0f, 0.6f, 1.9f, 52.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Model f;
        ModelState& m = f.m;
        // Values a previous file of the batch left behind must not survive.
        m.oNc2 = 99.0f;
        m.Applications[4].NminPerc = 77.0f;
        LoadScenarioFile(m, fixture(c.file));
        // Whatever version was read, FileID ends up as the current identifier.
        EXPECT_EQ(m.FileID, "Kavrel 459 Data File");
        EXPECT_FLOAT_EQ(m.P2O5Dep, c.p2o5Dep);
        EXPECT_FLOAT_EQ(m.oOM2, c.oOM2);
        EXPECT_FLOAT_EQ(m.oNc2, c.oNc2);
        EXPECT_FLOAT_EQ(m.DN02, c.dn02);
        EXPECT_FLOAT_EQ(m.Crops[1].RDepth, c.rdepth);
        EXPECT_FLOAT_EQ(m.Crops[1].P2O5Perc.Prod, c.cropP2O5);
        EXPECT_EQ(m.Crops[2].Code, c.greenManureCode);
        EXPECT_FLOAT_EQ(m.Applications[4].P2O5Perc, c.appP2O5);
        EXPECT_FLOAT_EQ(m.Applications[4].NminPerc, c.appNmin);
        EXPECT_FLOAT_EQ(m.Applications[4].NPercDM, 5.2f);
        EXPECT_EQ(m.NApps, 4);
    }
}

TEST(LoadScenarioFile, CountsBeyondTheTablesAreCutAndTheirLinesDropped)
{
    Model crops;
    LoadScenarioFile(crops.m, fixture("manycrops.DAT"));
    // The 45 crops of the file are cut to 40. The lines of crops 41 to 45 are skipped in every
    // block, so crop 40's later values and the applications that follow still line up.
    EXPECT_EQ(crops.m.NCrops, 40);
    EXPECT_EQ(crops.m.Crops[40].Name.substr(0, 8), "Gewas 40");
    // Blocks after the cut still line up: crop 40 is a green manure in every block.
    EXPECT_FLOAT_EQ(crops.m.Crops[40].DMDistr.Resi, 0.7f);
    EXPECT_EQ(crops.m.Crops[40].Code, 6);
    EXPECT_EQ(crops.m.Crops[39].Code, 5);
    EXPECT_EQ(crops.m.NApps, 4);
    EXPECT_FLOAT_EQ(crops.m.Applications[4].NminPerc, 52.0f);

    Model apps;
    LoadScenarioFile(apps.m, fixture("manyapps.DAT"));
    // The applications are cut to 100 in the same way.
    EXPECT_EQ(apps.m.NApps, 100);
    EXPECT_FLOAT_EQ(apps.m.Applications[100].QUANT, 30000.0f);
}

TEST(LoadScenarioFile, RunSettingsAreLimitedToTheWeekTables)
{
    ScratchDir dir("limits");
    const std::string text = readAll(fixture("scenario459.DAT"));
    struct Case {
        const char* line7;
        int year, week, weeks;
    } cases[] = {
        {"    0    1   600", 1, 1, 520},
        {"  600   53     0", 520, 53, 1},
        {"   -4 -900   -12", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line7);
        writeAll(dir.path() / "x.DAT", replaced(text, "    1    1   104", c.line7));
        Model f;
        LoadScenarioFile(f.m, dir.file("x.DAT"));
        EXPECT_EQ(f.m.Year, c.year);
        EXPECT_EQ(f.m.Week, c.week);
        EXPECT_EQ(f.m.Weeks, c.weeks);
    }
}

// A file that is refused or breaks off: what the reader reports and what it leaves.
TEST(LoadScenarioFile, Failures)
{
    ScratchDir dir("failures");
    const std::string text = readAll(fixture("scenario459.DAT"));
    // This is everything before the first crop line, used below as a file that breaks off within
    // the crops.
    const std::string upToCrops = text.substr(0, text.find("Aardappelen           0.55"));
    struct Case {
        const char* what;
        std::string content;
        bool throws;
        const char* fileID;  // after the load
        const char* message; // part of the error's message
    } cases[] = {
        {"identifier in another letter case", replaced(text, "Kavrel 459", "KAVREL 459"), false,
         "KAVREL 459 Data File", ""},
        {"unknown version", replaced(text, "Kavrel 459", "Kavrel 458"), false, "Kavrel 458 Data File", ""},
        {"identifier line too short", "Kavrel 459 Data\r\n", false, "Kavrel 459 Data", ""},
        {"empty file", "", false, "", ""},
        {"comma as decimal separator", replaced(text, "  0.50  0.80", "  0,50  0.80"), true, "",
         "Invalid numeric input '0,50' on line 7"},
        {"decimals in a whole number", replaced(text, "   104  0.50", " 104.0  0.50"), true, "",
         "Invalid numeric input '104.0' on line 7"},
        {"file ends within the crops", upToCrops, true, "", "Unexpected end of file"},
        // Counts and dates that no arithmetic of the model could take.
        {"negative crop count", replaced(text, "                   2  YEAR", "                  -1  YEAR"),
         true, "", "Crop count (NCrops) -1 is not within 0 to 2147483647 on line 22"},
        {"lowest application count", replaced(text, "                   4 ACT", "         -2147483648 ACT"),
         true, "", "Application count (NApps) -2147483648 is not within 0 to 2147483647 on line 38"},
        {"crop week beyond 16 bits",
         replaced(text, "   1    16    24    32    38", "   1    16    24    32 2147483647"), true, "",
         "WEEK4 of crop 1 2147483647 is not within -32768 to 32767 on line 23"},
        {"crop year beyond 16 bits", replaced(text, "   1    16    24", "40000    16    24"), true, "",
         "YEAR of crop 1 40000 is not within -32768 to 32767"},
        {"application week beyond 16 bits",
         replaced(text, "Rundveedrijfmest      1   1  14", "Rundveedrijfmest      1   1 2147483647"), true,
         "", "WK of application 4 2147483647 is not within -32768 to 32767 on line 42"},
        {"application year beyond 16 bits",
         replaced(text, "Rundveedrijfmest      1   1  14", "Rundveedrijfmest      1 -32769  14"), true, "",
         "YR of application 4 -32769"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("x.DAT");
        writeAll(path, c.content);
        Model f;
        ModelState& m = f.m;
        m.ScenarioFolder = "/before/";
        if (c.throws) {
            try {
                LoadScenarioFile(m, path);
                ADD_FAILURE() << "no error";
            } catch (const EInputError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            // After an exception, ScenarioPath is @Error.dat in the file's own folder, not in the
            // preset ScenarioFolder "/before/".
            EXPECT_EQ(m.ScenarioPath, (dir.path() / "@Error.dat").string());
        } else {
            EXPECT_NO_THROW(LoadScenarioFile(m, path));
            EXPECT_EQ(m.FileID, c.fileID);
            // Nothing past the identifier was taken.
            EXPECT_EQ(m.ScenarioPath, "NEW.DAT");
            EXPECT_EQ(m.ScenarioFolder, "/before/");
            EXPECT_EQ(m.Weeks, 312);
        }
    }
    // Counts from a damaged file neither overflow nor keep the reader busy.
    const std::string many = readAll(fixture("manycrops.DAT"));
    for (const char* count : {"          2147483647", "         -2147483648"}) {
        SCOPED_TRACE(count);
        writeAll(dir.path() / "x.DAT",
                 replaced(many, "                  45  YEAR", std::string(count) + "  YEAR"));
        Model f;
        EXPECT_THROW(LoadScenarioFile(f.m, dir.file("x.DAT")), EInputError);
    }
    // The ends of 16 bits are read.
    writeAll(dir.path() / "x.DAT",
             replaced(replaced(text, "   1    16    24    32    38", "   1    16    24    32 32767"),
                      "Rundveedrijfmest      1   1  14", "Rundveedrijfmest      1 -32768  14"));
    Model edges;
    LoadScenarioFile(edges.m, dir.file("x.DAT"));
    EXPECT_EQ(edges.m.Crops[1].WEEK4, 32767);
    EXPECT_EQ(edges.m.Applications[4].YR, -32768);

    const std::string env = readAll(fixture("scenario459.env"));
    // Replacing "  104" with the largest int must throw. The 104 weeks read before that point
    // stay: week 104's Rain is 10 + 103 % 7 = 15.
    writeAll(dir.path() / "x.env", replaced(env, "  104\r\n", "2147483647\r\n"));
    Model weather;
    EXPECT_THROW(LoadEnvironmentFile(weather.m, dir.file("x.env"), 1), EInputError);
    EXPECT_FLOAT_EQ(weather.m.WeekState[104].Rain, 10.0f + 103 % 7);

    // The values read before the failure stay.
    writeAll(dir.path() / "x.DAT", upToCrops);
    Model f;
    EXPECT_THROW(LoadScenarioFile(f.m, dir.file("x.DAT")), EInputError);
    // The run settings and the layers read before the crops stay after the failure.
    EXPECT_EQ(f.m.Weeks, 104);
    EXPECT_FLOAT_EQ(f.m.Layers[2].THL, 70.0f);

    Model missing;
    EXPECT_THROW(LoadScenarioFile(missing.m, dir.file("none.DAT")), EInputError);
    // A file that cannot be opened throws but leaves ScenarioPath at NEW.DAT; the @Error.dat path
    // is set only when reading fails partway.
    EXPECT_EQ(missing.m.ScenarioPath, "NEW.DAT");
}

TEST(LoadEnvironmentFile, ReadsConsecutiveWeeksUpToTheTable)
{
    Model f;
    ModelState& m = f.m;
    LoadEnvironmentFile(m, fixture("scenario459.env"), 1);
    EXPECT_EQ(m.FileID, "Kavrel 400 Envi File");
    EXPECT_EQ(m.EnvPath, fixture("scenario459.env"));
    // Row i: Tc = ((i-1) mod 52)/5, Rain = 10 + (i-1) mod 7, ET0 = ((i-1) mod 52)/10.
    EXPECT_FLOAT_EQ(m.WeekState[1].Tc, 0.0f);
    EXPECT_FLOAT_EQ(m.WeekState[2].Rain, 11.0f);
    // Row 52 gives Tc = 51 / 5 = 10.2 and ET0 = 51 / 10 = 5.1.
    EXPECT_FLOAT_EQ(m.WeekState[52].Tc, 10.2f);
    EXPECT_FLOAT_EQ(m.WeekState[52].ET0, 5.1f);
    EXPECT_FLOAT_EQ(m.WeekState[104].Rain, 10.0f + 103 % 7);
    // The file has 104 weeks, so week 105 stays 0. Index 0 is unused and also stays 0.
    EXPECT_FLOAT_EQ(m.WeekState[105].Rain, 0.0f);
    EXPECT_FLOAT_EQ(m.WeekState[0].Rain, 0.0f);

    Model longer;
    LoadEnvironmentFile(longer.m, fixture("long.env"), 1);
    EXPECT_FLOAT_EQ(longer.m.WeekState[520].Rain, 10.0f + 519 % 7);
    // Weeks up to 520 are read, and nothing reaches week 521.
    EXPECT_FLOAT_EQ(longer.m.WeekState[521].Rain, 0.0f);
}

TEST(LoadEnvironmentFile, Failures)
{
    Model shortFile;
    EXPECT_THROW(LoadEnvironmentFile(shortFile.m, fixture("short.env"), 1), EInputError);

    ScratchDir dir("env");
    // An identifier in another letter case is refused without an exception: FileID records it,
    // EnvPath stays NEW.ENV, and no week is read.
    writeAll(dir.path() / "x.env", replaced(readAll(fixture("scenario459.env")), "Envi", "ENVI"));
    Model wrongId;
    LoadEnvironmentFile(wrongId.m, dir.file("x.env"), 1);
    EXPECT_EQ(wrongId.m.FileID, "Kavrel 400 ENVI File");
    EXPECT_EQ(wrongId.m.EnvPath, "NEW.ENV");
    EXPECT_FLOAT_EQ(wrongId.m.WeekState[2].Rain, 0.0f);

    Model missing;
    EXPECT_THROW(LoadEnvironmentFile(missing.m, dir.file("none.env"), 1), EInputError);
}

TEST(LoadWeekRows, NminAndIrrigationRowsGoToTheirWeeks)
{
    Model f;
    ModelState& m = f.m;
    // Rows carry their week number, so only the weeks listed change and unlisted weeks keep their
    // values.
    m.WeekState[11].Ni1 = 5.0f; // a week the file does not list keeps its value
    LoadNminFile(m, fixture("scenario459.MIN"), 1);
    EXPECT_EQ(m.FileID, "Kavrel 400 Nmin File");
    EXPECT_FLOAT_EQ(m.WeekState[10].Ni1, 35.5f);
    EXPECT_FLOAT_EQ(m.WeekState[10].Ni2, 20.0f);
    EXPECT_FLOAT_EQ(m.WeekState[11].Ni1, 5.0f);
    // Rows for weeks 0 and 530 are dropped and the row after them is read.
    EXPECT_FLOAT_EQ(m.WeekState[60].Ni1, 12.0f);
    // Values themselves are not range-checked; a large negative number is stored as read.
    EXPECT_FLOAT_EQ(m.WeekState[60].Ni2, -2039842.0f);
    EXPECT_FLOAT_EQ(m.WeekState[0].Ni1, 0.0f);

    LoadIrrigationFile(m, fixture("scenario459.IRR"), 1);
    EXPECT_FLOAT_EQ(m.WeekState[26].Irr, 25.0f);
    EXPECT_FLOAT_EQ(m.WeekState[27].NIrr, 10.0f);
    // Reading the irrigation file leaves the Nmin columns of the same weeks untouched.
    EXPECT_FLOAT_EQ(m.WeekState[10].Ni1, 35.5f);

    Model other;
    // A wrong-case identifier refuses the file, as does an Nmin file given to the irrigation
    // reader.
    LoadIrrigationFile(other.m, fixture("wrongcase.IRR"), 1);
    EXPECT_EQ(other.m.FileID, "KAVREL 400 Irri File");
    EXPECT_FLOAT_EQ(other.m.WeekState[26].Irr, 0.0f);
    // An N-min file is not an irrigation file.
    LoadIrrigationFile(other.m, fixture("scenario459.MIN"), 1);
    EXPECT_FLOAT_EQ(other.m.WeekState[10].Irr, 0.0f);
}

TEST(TextReader, NumbersRunAcrossLineEndsAndTextStaysOnItsLine)
{
    ScratchDir dir("stream");
    // The text mixes \n and \r\n ends, a blank line, tabs, a sign, an exponent, a bare leading dot
    // and a Ctrl-Z byte.
    writeAll(dir.path() / "t.txt", "ab\n  1.5\t-2\r\n\r\n+3 1e2 .25\nname that is long|7\nxy\x1A 9\n");
    TextReader in(dir.file("t.txt"));
    // readText stops at the line end, so asking for 5 characters gives "ab".
    EXPECT_EQ(in.readText(5), "ab");
    EXPECT_FLOAT_EQ(in.readReal(), 1.5f);
    // Numbers skip whitespace across line ends and blank lines.
    EXPECT_EQ(in.readInt(), -2);
    EXPECT_EQ(in.readInt(), 3);
    EXPECT_FLOAT_EQ(in.readReal(), 100.0f);
    EXPECT_FLOAT_EQ(in.readReal(), 0.25f);
    in.skipRest();
    // A width shorter than the line cuts the text. The next readText continues on the same line.
    EXPECT_EQ(in.readText(16), "name that is lon");
    EXPECT_EQ(in.readText(3), "g|7");
    in.skipRest();
    EXPECT_EQ(in.readText(20), "xy");
    // Ctrl-Z ends the file: the 9 behind it is not there.
    EXPECT_THROW(in.readReal(), EInputError);
}

TEST(TextReader, TokensThatAreNoNumbers)
{
    ScratchDir dir("tokens");
    // readReal rejects a comma, letters, trailing characters, nan, inf, a value beyond float range
    // and a lone sign.
    for (const char* token : {"1,5", "abc", "1.5x", "nan", "inf", "1e99", "-", "+"}) {
        SCOPED_TRACE(token);
        writeAll(dir.path() / "t.txt", std::string(token) + "\n");
        TextReader in(dir.file("t.txt"));
        EXPECT_THROW(in.readReal(), EInputError);
    }
    // readInt rejects a decimal point, an exponent, a value beyond int range and trailing letters.
    for (const char* token : {"1.0", "1e2", "99999999999", "7a"}) {
        SCOPED_TRACE(token);
        writeAll(dir.path() / "t.txt", std::string(token) + "\n");
        TextReader in(dir.file("t.txt"));
        EXPECT_THROW(in.readInt(), EInputError);
    }
}

TEST(Paths, PartsAndExtensions)
{
    // Only the last extension of the file name is replaced, and one is added when there is none; a
    // dot in a folder name is left alone.
    EXPECT_EQ(changeFileExt("/a/b/test.dat", ".DAT"), "/a/b/test.DAT");
    EXPECT_EQ(changeFileExt("/a/b/test", ".DAT"), "/a/b/test.DAT");
    EXPECT_EQ(changeFileExt("/a.x/b/test", ".OUT"), "/a.x/b/test.OUT");
    EXPECT_EQ(changeFileExt("/a/b/t.e.st", ".cal"), "/a/b/t.e.cal");
    EXPECT_EQ(folderOf("/a/b/test.dat"), "/a/b/");
    EXPECT_EQ(fileNameOf("/a/b/test.dat"), "test.dat");
    // A path ending in a separator has an empty file name.
    EXPECT_EQ(fileNameOf("/a/b/"), "");
    // fullPath resolves "." and ".." and keeps the trailing separator.
    EXPECT_EQ(fullPath("/a/./b/../c/"), "/a/c/");
}
