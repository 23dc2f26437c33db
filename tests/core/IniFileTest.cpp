// IniFileTest.cpp --- the ini layer and cliniFile on small files.
#include "platform/IniFile.h"

#include "ScratchDir.h"
#include "platform/TextFile.h"
#include "settings/cliniFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { path = (dir / "kavrel.ini").string(); }

    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string contents() const
    {
        std::string bytes;
        platform::readFileBytes(path, bytes);
        return bytes;
    }

    ScratchDir scratch{"kavrel_ini"};
    fs::path dir = scratch.path();
    std::string path;
};

} // namespace

TEST_F(IniFileTest, ReadsWithThePlatformsRules)
{
    write("top=ignored\n[Comm]\n  RemoteHost =  weer.example.nl  \n;autoComm=False\nno key here\n"
          "remotehost=second\n[Empty]\n[comm]\nautoComm=True\r\n[Dirs]\nDataDir=caf\xE9\\lijsten\\\n");
    cliniFile ini;
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"COMM", "remoteHOST", "", "weer.example.nl"}, // any case, blanks trimmed, the first key counts
        {"Comm", "autoComm", "d", "d"}, // only the first section of a name counts; comments skipped
        {"Comm", "missing", "", ""},
        {"Comm", "missing", "fallback", "fallback"},
        {"Nope", "top", "x", "x"},
        {"Empty", "a", "", ""},
        {"Dirs", "DataDir", "", "caf\xC3\xA9\\lijsten\\"}, // Windows-1252 comes back as UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetSetting(path, c.section, c.key, c.fallback), c.expected)
            << c.section << "/" << c.key;
    EXPECT_EQ(ini.GetSetting((dir / "none.ini").string(), "Comm", "RemoteHost", "def"), "def");
    EXPECT_EQ(ini.LastReturnCode(), 0); // reads leave it alone
}

TEST_F(IniFileTest, WritesInPlaceAtTheEndOfTheSectionOrFile)
{
    write("[Comm]\r\nLastEnvFromServer=2001-01-01\r\nRemoteHost=h\r\n\r\n[User]\r\nfirstRun=True\r\n");
    cliniFile ini;
    EXPECT_EQ(ini.SaveSetting(path, "comm", "lastEnvFromServer", "2005-06-14"), 1);
    EXPECT_EQ(ini.SaveSetting(path, "Comm", "autoComm", true), 1);
    EXPECT_EQ(ini.SaveSetting(path, "Minas", "PFine", "9"), 1);
    EXPECT_EQ(ini.SaveSetting(path, "User", "firstRun", false), 1);
    EXPECT_EQ(contents(), "[Comm]\r\nLastEnvFromServer=2005-06-14\r\nRemoteHost=h\r\nautoComm=True\r\n\r\n"
                          "[User]\r\nfirstRun=False\r\n[Minas]\r\nPFine=9\r\n");
    EXPECT_EQ(ini.GetSetting(path, "Comm", "LastEnvFromServer"), "2005-06-14");
}

TEST_F(IniFileTest, CreatesTheFileAndFailsQuietlyWhereItCannot)
{
    cliniFile ini;
    EXPECT_EQ(ini.SaveSetting(path + ".new", "FrmMain", "Left", 1200), 1);
    EXPECT_EQ(ini.GetSetting(path + ".new", "FrmMain", "Left"), "1200");
    EXPECT_EQ(ini.SaveSetting((dir / "no" / "such" / "kavrel.ini").string(), "A", "b", "c"), 0);
    EXPECT_EQ(ini.LastReturnCode(), 0);

    // A read-only settings file is left as it was.
    write("[A]\nb=old\n");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(ini.SaveSetting(path, "A", "b", "new"), 0);
    EXPECT_EQ(ini.GetSetting(path, "A", "b"), "old");
    fs::permissions(path, fs::perms::owner_all);
}

TEST_F(IniFileTest, RemovesNulsAndCutsLongValues)
{
    cliniFile ini;
    ini.SaveSetting(path, "S", "nul", std::string("a\0b\0\0c", 6));
    EXPECT_EQ(ini.GetSetting(path, "S", "nul"), "abc");
    ini.SaveSetting(path, "S", "long", std::string(600, 'x'));
    EXPECT_EQ(ini.GetSetting(path, "S", "long"), std::string(511, 'x'));
    EXPECT_EQ(removeNulls(std::string("\0a\0", 3)), "a");
}

TEST_F(IniFileTest, ListsAndDeletesKeysAndSections)
{
    write("[languages]\n0=Nederlands\n1=English\nactive=0\n[countries]\nNL=Nederland\n");
    cliniFile ini;
    ini.setPath(path);
    ini.setSection("Languages");
    EXPECT_EQ(ini.INISection(), std::string("0\0"
                                            "1\0"
                                            "active\0",
                                            11));
    ini.setSection("missing");
    EXPECT_EQ(ini.INISection(), "");

    ini.setSection("languages");
    ini.setKey("1");
    EXPECT_EQ(ini.value(), "English");
    ini.DeleteValue();
    EXPECT_EQ(ini.LastReturnCode(), 1);
    ini.setSection("countries");
    ini.DeleteSection();
    EXPECT_EQ(contents(), "[languages]\r\n0=Nederlands\r\nactive=0\r\n");
}
