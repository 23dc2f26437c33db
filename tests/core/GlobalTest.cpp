// GlobalTest.cpp --- loading and saving kavrel.ini, the folders and the temporary folder.
#include "settings/Global.h"

#include "ScratchDir.h"
#include "platform/OleDate.h"
#include "platform/TextFile.h"
#include "settings/Lists.h"
#include "settings/cliniFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPath = dir.string();
        ini = (dir / "kavrel.ini").string();
        LastEnvFromServer = 0;
        LanguageDialogHook = nullptr;
        SaveUserFertilizersHook = nullptr;
    }
    void TearDown() override
    {
        LanguageDialogHook = nullptr;
        SaveUserFertilizersHook = nullptr;
    }
    void write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    std::string contents() const
    {
        std::string bytes;
        platform::readFileBytes(ini, bytes);
        return bytes;
    }
    ScratchDir scratch{"kavrel_global"};
    fs::path dir = scratch.path();
    std::string ini;
};

} // namespace

TEST_F(GlobalTest, FirstStartUsesTheDefaultsAndAsksForALanguage)
{
    int asked = 0;
    ColorCounter = 5;
    LanguageDialogHook = [&] {
        ++asked;
        ActiveLanguage = 0;
        ActiveCountry = "NL";
        cliniFile f;
        f.SaveSetting(AppPath + "/kavrel.ini", "languages", "active", "0");
        f.SaveSetting(AppPath + "/kavrel.ini", "countries", "active", "NL");
    };
    LoadSettings();
    EXPECT_EQ(asked, 1);
    const std::string app = dir.string();
    EXPECT_EQ(DataDir, app + "/lijsten/");
    EXPECT_EQ(ScenarioDir, app + "/scenarios/");
    EXPECT_EQ(CoreDir, app + "/core/");
    EXPECT_EQ(tempDir, app + "/temp/");
    EXPECT_EQ(envDir, app + "/env/");
    EXPECT_EQ(translDir, app + "/transl/");
    EXPECT_TRUE(fs::is_directory(ScenarioDir));
    EXPECT_FALSE(fs::exists(tempDir)); // only the scenario folder is made at start
    EXPECT_EQ(IniPath, ini);
    EXPECT_EQ(HelpFile, app + "/help/kavrel.chm");
    EXPECT_EQ(langCount, -1);
    EXPECT_EQ(platform::isoDateText(LastEnvFromServer), "2001-01-01");
    EXPECT_EQ(RemotePath, "/");
    EXPECT_EQ(MaxWeeks, 520);
    EXPECT_EQ(completedchoice, 10079232);
    EXPECT_TRUE(showImgs && showStartupfrm && firstRun && autoComm);
    EXPECT_FALSE(superUser);
    EXPECT_EQ(soilMaxorg, 60);
    EXPECT_FLOAT_EQ(NFine0to40, 1.15f);
    EXPECT_EQ(DecimalSep, ".");
    EXPECT_EQ(ColorCounter, 0);
    EXPECT_EQ(WeatherFolder(), app + "/env/NL/");
    EXPECT_TRUE(fs::is_directory(app + "/env/NL"));

    // Chosen now: no second question.
    ActiveLanguage = -1;
    LoadSettings();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ActiveLanguage, 0);
    EXPECT_EQ(ActiveCountry, "NL");
}

TEST_F(GlobalTest, ValuesAreTakenByTheSettingsRules)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Comm", "RemotePath", "data", [] { EXPECT_EQ(RemotePath, "data/"); }},
        {"Comm", "RemotePath", " data/ ", [] { EXPECT_EQ(RemotePath, "data/"); }},
        {"Comm", "RemoteHost", "HtTp://weer.nl", [] { EXPECT_EQ(RemoteHost, "weer.nl"); }},
        {"Comm", "RemoteHost", "https://weer.nl", [] { EXPECT_EQ(RemoteHost, "https://weer.nl"); }},
        {"Comm", "LastEnvFromServer", "2004-02-30",
         [] { EXPECT_EQ(platform::isoDateText(LastEnvFromServer), "2004-03-01"); }},
        {"Comm", "LastEnvFromServer", "2004/02/28", [] { EXPECT_EQ(LastEnvFromServer, 0); }},
        {"Comm", "LastEnvFromServer", "2004-1-2-3", [] { EXPECT_EQ(LastEnvFromServer, 0); }},
        {"Comm", "LastEnvFromServer", "99999-1-1", [] { EXPECT_EQ(LastEnvFromServer, 0); }},
        {"Core", "MaxWeeks", "520.5", [] { EXPECT_EQ(MaxWeeks, 520); }},
        {"Core", "MaxWeeks", "521.5", [] { EXPECT_EQ(MaxWeeks, 522); }},
        {"Core", "MaxWeeks", "veel", [] { EXPECT_EQ(MaxWeeks, 0); }},
        {"Core", "MaxWeeks", "40000", [] { EXPECT_EQ(MaxWeeks, 520); }}, // out of range takes the default
        {"Minas", "PFine", "1E39", [] { EXPECT_EQ(PFine, 9.0f); }},
        {"Minas", "NFine0to40", "1,15", [] { EXPECT_EQ(NFine0to40, 1.0f); }},
        {"Colors", "showImgs", "yes", [] { EXPECT_TRUE(showImgs); }},
        {"Colors", "showImgs", "FALSE", [] { EXPECT_FALSE(showImgs); }},
        {"User", "superUser", "yes", [] { EXPECT_FALSE(superUser); }},
        {"User", "superUser", "1", [] { EXPECT_TRUE(superUser); }},
        {"User", "firstRun", "0", [] { EXPECT_FALSE(firstRun); }},
        {"Bounds", "soilMaxPh", "7.5", [] { EXPECT_EQ(soilMaxPh, 7.5); }},
        {"Dirs", "tempDir", "  /tmp/x  ", [] { EXPECT_EQ(tempDir, "/tmp/x/"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.value);
        write(std::string("[languages]\nactive=1\n[countries]\nactive=NL\n[") + c.section + "]\n" + c.key +
              "=" + c.value + "\n");
        LastEnvFromServer = 0;
        superUser = false;
        LoadSettings();
        c.check();
    }
    write("[Transl]\nlangCount=3\nRefresh=true\n");
    LoadSettings();
    EXPECT_EQ(langCount, 3);
    write("[Transl]\nlangCount=3\n");
    LoadSettings();
    EXPECT_EQ(langCount, -1);
}

TEST_F(GlobalTest, SaveWritesTheNineKeysInOrder)
{
    write("[Comm]\nLastEnvFromServer=2004/02/28\nRemoteHost=weer.nl\n[Minas]\nNFine0to40=1,15\n");
    LoadSettings();
    bool fertilizersSaved = false;
    SaveUserFertilizersHook = [&] { fertilizersSaved = true; };
    excludedCrops = ";12;40;";
    autoComm = false;
    SaveSettings();
    EXPECT_TRUE(fertilizersSaved);
    EXPECT_EQ(contents(),
              "[Comm]\r\nLastEnvFromServer=1899-12-30\r\nRemoteHost=weer.nl\r\nautoComm=False\r\n"
              "[Minas]\r\nNFine0to40=1\r\nNFine40up=2.3\r\nPFine=9\r\n"
              "[User]\r\nexcludedCrops=;12;40;\r\nexcludedGrmanures=\r\nexcludedFerts=\r\nfirstRun=True\r\n");
    LastEnvFromServer = platform::dateSerial(2005, 6, 14);
    NFine0to40 = 1.15f * 3; // a computed value is written with seven digits at most
    SaveSettings();
    LoadSettings();
    EXPECT_EQ(platform::isoDateText(LastEnvFromServer), "2005-06-14");
    EXPECT_EQ(cliniFile().GetSetting(ini, "minas", "nfine0to40"), "3.45");
}

TEST_F(GlobalTest, EmptyingTheTemporaryFolderTouchesOnlyTheProgramsFiles)
{
    // The program folder one level down, so the folder above it is still this test's own.
    AppPath = (dir / "prog").string();
    ini = AppPath + "/kavrel.ini";
    fs::create_directories(AppPath);
    const fs::path temp = dir / "temp";
    fs::create_directories(temp / "sub");
    const char* own[] = {"SCEN1.DAT", "scen1.env", "SCEN1.MIN", "SCEN1.IRR",  "SCEN1.OM",
                         "SCEN1.OUT", "SCEN1.cal", "SCEN1.par", "print.html", "nmin.gif"};
    const char* others[] = {"notes.txt", "index.html", "sub/x.DAT", "kavrel.ini"};
    for (const char* f : own)
        std::ofstream(temp / f) << "x";
    for (const char* f : others)
        std::ofstream(temp / f) << "x";
    write("[Dirs]\ntempDir=" + temp.string() + "\n");
    LoadSettings();
    for (const char* f : own)
        EXPECT_FALSE(fs::exists(temp / f)) << f;
    for (const char* f : others)
        EXPECT_TRUE(fs::exists(temp / f)) << f;

    // The program folder, another folder of the settings or a folder above them is never emptied.
    const std::string folders[] = {AppPath, AppPath + "/lijsten", dir.string()};
    for (const auto& folder : folders) {
        fs::create_directories(folder);
        std::ofstream(fs::path(folder) / "keep.DAT") << "x";
        write("[Dirs]\ntempDir=" + folder + "\n");
        LoadSettings();
        EXPECT_TRUE(fs::exists(fs::path(folder) / "keep.DAT")) << folder;
        fs::remove(fs::path(folder) / "keep.DAT");
    }
}

// The temporary folder is emptied where it is the program's own, inside the program folder or
// elsewhere; never where it is the program folder, holds a folder of the program or lies in the
// folder of the lists, scenarios, core, weather or translations.
TEST_F(GlobalTest, ATemporaryFolderInOrAroundTheProgramsFoldersIsNotEmptied)
{
    const std::string prog = (dir / "prog").string();
    struct Case {
        const char* scenarios; // the scenario folder, under this test's folder
        const char* temp;
        bool emptied;
    };
    const Case cases[] = {
        {"prog/scenarios", "prog/temp", true},
        {"prog/scenarios", "prog/temp/sub", true},
        {"prog/scenarios", "elders", true},
        {"prog/scenarios", "prog", false},
        {"prog/scenarios", ".", false},
        {"prog/scenarios", "prog/env", false},
        {"prog/scenarios", "prog/env/NL", false},
        {"prog/scenarios", "prog/lijsten/x", false},
        {"prog/scenarios", "prog/scenarios/tmp", false},
        {"prog/scenarios", "prog/core/tmp", false},
        {"prog/scenarios", "prog/transl/../env/NL", false},
        {"prog/scenarios", "prog/transl/tmp", false},
        // A scenario folder that is the program folder, or lies above it, leaves the program's own
        // temporary folder to it; a temporary folder elsewhere in it is the person's.
        {"prog", "prog/temp", true},
        {".", "prog/temp", true},
        {".", "elders", false},
    };
    AppPath = prog;
    for (const auto& c : cases) {
        DataDir = prog + "/lijsten/";
        ScenarioDir = (dir / c.scenarios).string() + "/";
        CoreDir = prog + "/core/";
        envDir = prog + "/env/";
        translDir = prog + "/transl/";
        EXPECT_EQ(TempFolderMayBeEmptied((dir / c.temp).string() + "/"), c.emptied)
            << c.temp << " with the scenarios in " << c.scenarios;
    }

    // Set in kavrel.ini to the country's weather folder: its weather stays, and the program will say so.
    AppPath = prog;
    ini = prog + "/kavrel.ini";
    const fs::path weather = fs::path(prog) / "env" / "NL";
    fs::create_directories(weather);
    std::ofstream(weather / "290_2024.env") << "weer";
    write("[Dirs]\ntempDir=" + weather.string() + "\n");
    LoadSettings();
    EXPECT_TRUE(TempDirRefused);
    EXPECT_TRUE(fs::exists(weather / "290_2024.env"));
    write("[Dirs]\n");
    fs::create_directories(fs::path(prog) / "temp");
    std::ofstream(fs::path(prog) / "temp" / "X.env") << "x";
    LoadSettings();
    EXPECT_FALSE(TempDirRefused);
    EXPECT_FALSE(fs::exists(fs::path(prog) / "temp" / "X.env"));
}

TEST(GlobalHelpers, FoldersAndLocale)
{
    EXPECT_EQ(AddBackslash("  /a/b "), "/a/b/");
    EXPECT_EQ(AddBackslash("/a/b/"), "/a/b/");
    EXPECT_EQ(AddBackslash(""), "/");
    ScratchDir scratch("kavrel_makedirs");
    const fs::path root = scratch.path();
    MakeDirs((root / "a" / "b" / "c").string()); // the last level has no separator behind it
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_FALSE(fs::exists(root / "a" / "b" / "c"));
    MakeDirs((root / "a" / "b" / "c").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_EQ(GetLocaleString(58), "maart");
    EXPECT_EQ(GetLocaleString(9999), std::string(1, '\0'));
}
