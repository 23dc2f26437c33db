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

// A file of the Windows code page reads as it was meant. One that cannot be read is not replaced by
// no presets at all, so the person can still mend it; presets added are saved over it.
TEST_F(UserFertilizerFile, TheCodePageIsReadAndAnUnreadableFileIsKept)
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

    const std::string damaged = "<?xml version=\"1.0\"?>\r\n<userferts>\r\n    <fertilization name=\"caf\xE9";
    std::ofstream(dir / "userfert.xml", std::ios::binary) << damaged;
    LoadUserFertilizers();
    EXPECT_EQ(UserFertilizers->Count(), 0);
    EXPECT_TRUE(SaveUserFertilizers());
    EXPECT_EQ(fileText(), damaged);
    UserFertilizers->Add()->setFertid(modelfixture::Slurry);
    EXPECT_TRUE(SaveUserFertilizers());
    LoadUserFertilizers();
    EXPECT_EQ(UserFertilizers->Count(), 1);
    EXPECT_TRUE(services.asked().empty());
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
