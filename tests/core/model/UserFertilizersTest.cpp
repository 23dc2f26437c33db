// UserFertilizersTest.cpp --- the user's own fertilizers in userfert.xml.
#include "model/UserFertilizers.h"

#include "ModelFixture.h"
#include "model/clFertilizations.h"
#include "platform/ScriptedServices.h"
#include "platform/Win1252.h"
#include "settings/Global.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

class UserFertilizerFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        modelfixture::install();
        dir = fs::temp_directory_path() / ("kavrel_userfert_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppPath = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string fileText() const
    {
        std::ifstream in(dir / "userfert.xml", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    platform::ScriptedServices services;
};

TEST_F(UserFertilizerFile, EmptyCollectionWritesTheFrame)
{
    UserFertilizers = std::make_shared<clFertilizations>();
    ASSERT_TRUE(SaveUserFertilizers());
    const std::string text = fileText();
    EXPECT_EQ(
        text.find(
            "<?xml version=\"1.0\"?>\r\n<!--Kavrel gebruikergedifinieerde bemestingen. Geen wijzigingen "
            "in aanbrengen!-->\r\n<userferts created=\""),
        0u)
        << text;
    EXPECT_NE(text.find("\" Version=\"0.1\">\r\n</userferts>"), std::string::npos) << text;
}

TEST_F(UserFertilizerFile, PresetsKeepTheirOrderThroughSaveAndLoad)
{
    UserFertilizers = std::make_shared<clFertilizations>();
    for (const char* name : {"zeug", "rund", "kip"}) {
        auto f = UserFertilizers->Add();
        f->setFertid(modelfixture::Slurry);
        f->MyName = name;
    }
    ASSERT_TRUE(SaveUserFertilizers());
    const std::string first = fileText();
    LoadUserFertilizers();
    ASSERT_EQ(UserFertilizers->Count(), 3);
    EXPECT_EQ(UserFertilizers->Item(3)->MyName, "kip");
    EXPECT_EQ(UserFertilizers->Item(1)->Amount, 30000);
    ASSERT_TRUE(SaveUserFertilizers());
    // Only the creation time may differ.
    const std::string second = fileText();
    EXPECT_EQ(first.substr(first.find("Version")), second.substr(second.find("Version")));
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(UserFertilizerFile, UnreadableFilesGiveNoPresets)
{
    for (const char* text : {"<andere><fertilization id='1'/></andere>", "geen xml", ""}) {
        std::ofstream(dir / "userfert.xml", std::ios::binary) << text;
        UserFertilizers->Add();
        LoadUserFertilizers();
        EXPECT_EQ(UserFertilizers->Count(), 0) << text;
    }
    fs::remove(dir / "userfert.xml");
    LoadUserFertilizers();
    EXPECT_EQ(UserFertilizers->Count(), 0);
    EXPECT_TRUE(services.asked().empty());
}

// A file of the Windows code page reads as it was meant.
TEST_F(UserFertilizerFile, TheCodePageIsRead)
{
    UserFertilizers = std::make_shared<clFertilizations>();
    auto own = UserFertilizers->Add();
    own->setFertid(modelfixture::Slurry);
    own->MyName = "caf\xC3\xA9 \xE2\x82\xAC";
    ASSERT_TRUE(SaveUserFertilizers());
    const std::string utf8 = fileText();
    const std::string declaration = "<?xml version=\"1.0\"?>";
    ASSERT_EQ(utf8.find(declaration), 0u);
    std::ofstream(dir / "userfert.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
        << platform::toWin1252(utf8.substr(declaration.size()));
    LoadUserFertilizers();
    ASSERT_EQ(UserFertilizers->Count(), 1);
    EXPECT_EQ(UserFertilizers->Item(1)->MyName, "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_TRUE(services.asked().empty());
}

// A file that was not read (damaged, or XML of something else) is left as it is while there are no
// presets. The first save of presets keeps it beside the new list, under a name that says so and
// never over an earlier kept copy, and says once where; the presets are saved.
TEST_F(UserFertilizerFile, AFileThatWasNotReadIsKeptBesideTheNewList)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"damaged", "<?xml version=\"1.0\"?>\r\n<userferts>\r\n    <fertilization name=\"caf\xE9",
         "regel 3 bevat tekens die niet bestaan in de tekencodering UTF-8 van het bestand"},
        {"another root", "<andere><fertilization id='1'/></andere>",
         "het bestand bevat geen eigen meststoffen (/userferts ontbreekt)"},
    };
    const fs::path kept[] = {dir / "userfert (niet gelezen).xml", dir / "userfert (niet gelezen 2).xml"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::size_t before = services.asked().size();
        std::ofstream(dir / "userfert.xml", std::ios::binary) << c.bytes;
        LoadUserFertilizers();
        EXPECT_EQ(UserFertilizers->Count(), 0);
        EXPECT_TRUE(SaveUserFertilizers());
        EXPECT_EQ(fileText(), c.bytes);
        EXPECT_EQ(services.asked().size(), before);

        auto own = UserFertilizers->Add();
        own->setFertid(modelfixture::Slurry);
        own->MyName = c.what;
        EXPECT_TRUE(SaveUserFertilizers());
        ASSERT_EQ(services.asked().size(), before + 1);
        const std::string path = (dir / "userfert.xml").string();
        EXPECT_EQ(services.asked().back().text,
                  "Het bestand met uw eigen meststoffen " + path + " kon niet gelezen worden:\r\n" +
                      c.reason +
                      "\r\nVoordat het vervangen wordt door de eigen meststoffen die u "
                      "nu heeft, is het bewaard als " +
                      kept[i].string() + ".");
        EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Exclamation);
        std::ifstream in(kept[i], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        // Once: the list is the program's now.
        EXPECT_TRUE(SaveUserFertilizers());
        EXPECT_EQ(services.asked().size(), before + 1);
        LoadUserFertilizers();
        ASSERT_EQ(UserFertilizers->Count(), 1);
        EXPECT_EQ(UserFertilizers->Item(1)->MyName, c.what);
    }
    std::ifstream first(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), cases[0].bytes);
}

// A preset that cannot be read (a value that does not fit, a year or week that is no number, a fertilizer
// id that is missing or no number) is left out and the others are offered; the file counts as not read, so
// the first save that replaces it keeps it beside the new list and says which presets were left out and why.
// Nothing of what the person made is lost.
TEST_F(UserFertilizerFile, APresetThatCannotBeReadIsLeftOutAndTheFileKept)
{
    const std::string bytes =
        "<?xml version=\"1.0\"?>\r\n<userferts>\r\n"
        "    <fertilization id=\"1\" name=\"rund\" year=\"2030\" week=\"1\" amount=\"30000\" N=\"4.4\"/>\r\n"
        "    <fertilization id=\"1\" name=\"te veel\" year=\"2030\" week=\"1\" amount=\"30000\" N=\"1e39\" "
        "P2O5=\"1.7\"/>\r\n"
        "    <fertilization id=\"1\" name=\"week\" year=\"2030\" week=\"1e9\" N=\"4.4\"/>\r\n"
        "    <fertilization id=\"1\" year=\"abc\" week=\"1\" N=\"4.4\"/>\r\n"
        "    <fertilization id=\"drijfmest\" name=\"op naam\" year=\"2030\" week=\"1\" amount=\"30000\"/>\r\n"
        "    <fertilization name=\"zonder id\" year=\"2030\" week=\"1\" amount=\"30000\"/>\r\n"
        "    <fertilization id=\"2\" name=\"compost\" year=\"2030\" week=\"1\" amount=\"10000\"/>\r\n"
        "</userferts>";
    std::ofstream(dir / "userfert.xml", std::ios::binary) << bytes;
    LoadUserFertilizers();
    ASSERT_EQ(UserFertilizers->Count(), 2);
    EXPECT_EQ(UserFertilizers->Item(1)->MyName, "rund");
    EXPECT_EQ(UserFertilizers->Item(2)->MyName, "compost");
    EXPECT_TRUE(services.asked().empty());

    ASSERT_TRUE(SaveUserFertilizers());
    ASSERT_EQ(services.asked().size(), 1u);
    const fs::path kept = dir / "userfert (niet gelezen).xml";
    EXPECT_EQ(
        services.asked()[0].text,
        "Het bestand met uw eigen meststoffen " + (dir / "userfert.xml").string() +
            " kon niet gelezen worden:\r\n"
            "eigen meststof 2 \"te veel\" is weggelaten: N: 1e39 valt buiten het bereik van een getal\r\n"
            "eigen meststof 3 \"week\" is weggelaten: datum: week: 1e9 valt buiten het bereik van een "
            "geheel getal\r\n"
            "eigen meststof 4 \"\" is weggelaten: datum: jaar \"abc\" is geen getal\r\n"
            "eigen meststof 5 \"op naam\" is weggelaten: meststof-id \"drijfmest\" is geen getal\r\n"
            "eigen meststof 6 \"zonder id\" is weggelaten: meststof-id ontbreekt\r\n"
            "Voordat het vervangen wordt door de eigen meststoffen die u nu heeft, is het bewaard als " +
            kept.string() + ".");
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    LoadUserFertilizers();
    ASSERT_EQ(UserFertilizers->Count(), 2);
    EXPECT_EQ(UserFertilizers->Item(2)->MyName, "compost");
    ASSERT_TRUE(SaveUserFertilizers());
    EXPECT_EQ(services.asked().size(), 1u);
}

// Without presets, a file of which nothing was read is left as it is; presets read from it and deleted
// since are a change, which replaces it after it has been kept.
TEST_F(UserFertilizerFile, WithoutPresetsOnlyAFileOfWhichSomethingWasReadIsReplaced)
{
    const std::string unreadable = "<userferts><fertilization id='1' name='a' N='1e39'/></userferts>";
    std::ofstream(dir / "userfert.xml", std::ios::binary) << unreadable;
    LoadUserFertilizers();
    EXPECT_EQ(UserFertilizers->Count(), 0);
    ASSERT_TRUE(SaveUserFertilizers());
    EXPECT_EQ(fileText(), unreadable);
    EXPECT_TRUE(services.asked().empty());

    const std::string partly =
        "<userferts><fertilization id='1' name='a' N='1e39'/><fertilization id='1' name='b'/></userferts>";
    std::ofstream(dir / "userfert.xml", std::ios::binary) << partly;
    LoadUserFertilizers();
    ASSERT_EQ(UserFertilizers->Count(), 1);
    UserFertilizers->Remove(1);
    ASSERT_TRUE(SaveUserFertilizers());
    ASSERT_EQ(services.asked().size(), 1u);
    std::ifstream in(dir / "userfert (niet gelezen).xml", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), partly);
    EXPECT_EQ(fileText().find("<fertilization"), std::string::npos);
}

// What cannot be kept is not replaced: a folder in the file's place is no file to copy.
TEST_F(UserFertilizerFile, AFileThatCannotBeKeptIsNotReplaced)
{
    fs::create_directories(dir / "userfert.xml");
    LoadUserFertilizers();
    UserFertilizers->Add()->setFertid(modelfixture::Slurry);
    EXPECT_FALSE(SaveUserFertilizers());
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(services.asked()[0].text.find("Het bestand met uw eigen meststoffen " +
                                            (dir / "userfert.xml").string() +
                                            " kon niet gelezen worden en ook niet bewaard als " +
                                            (dir / "userfert (niet gelezen).xml").string() + ":"),
              0u)
        << services.asked()[0].text;
    EXPECT_TRUE(fs::is_directory(dir / "userfert.xml"));
    EXPECT_FALSE(fs::exists(dir / "userfert (niet gelezen).xml"));
}

TEST_F(UserFertilizerFile, AFailedSaveIsReported)
{
    AppPath = (dir / "no" / "such" / "folder").string();
    EXPECT_FALSE(SaveUserFertilizers());
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_NE(services.asked()[0].text.find("userfert.xml"), std::string::npos);
}

// Loading gives the change notice, also when nothing could be read; a removed listener hears nothing,
// and a listener may remove itself while the notice runs.
TEST_F(UserFertilizerFile, ListenersHearEveryChangeUntilRemoved)
{
    int menu = 0, other = 0;
    const int menuKey = 0, otherKey = 0;
    AddUserFertilizersListener(&menuKey, [&] { ++menu; });
    AddUserFertilizersListener(&otherKey, [&] {
        ++other;
        RemoveUserFertilizersListener(&otherKey);
    });
    fs::remove(dir / "userfert.xml");
    LoadUserFertilizers();
    UserFertilizersChanged();
    RemoveUserFertilizersListener(&menuKey);
    UserFertilizersChanged();
    EXPECT_EQ(menu, 2);
    EXPECT_EQ(other, 1);
}
