// TranslateFormTest.cpp --- translating a small window from its file, and the refresh mode.
#include "settings/modLanguage.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>

#include <unistd.h>

using namespace platform;

namespace {

const std::string fixtureDir = std::string(KAVREL_TEST_DATA_DIR) + "/transl/";

// A window with a caption, a label with a tooltip, a hidden label array with a gap, a menu, a
// button, a picture that is never translated and a tab strip.
struct TestWindow {
    TestWindow()
    {
        form.setWindowTitle(QStringLiteral("Testvenster"));
        auto* title = form.addControl<QLabel>(QStringLiteral("lblTitle"));
        title->setText(QStringLiteral("Titel"));
        title->setToolTip(QStringLiteral("uitleg"));
        for (int i : {0, 2}) {
            auto* msg = form.addControl<QLabel>(QStringLiteral("LblMsg"), nullptr, i);
            msg->setText(i == 0 ? QStringLiteral("nul") : QStringLiteral("twee"));
            msg->hide();
        }
        form.addMenuItem(&menu, QStringLiteral("mnuFile"), QStringLiteral("&Bestand"));
        form.addControl<QPushButton>(QStringLiteral("CmdOk"))->setText(QStringLiteral("&Ok"));
        form.addControl<QLabel>(QStringLiteral("PicLogo"))->setText(QStringLiteral("plaatje"));
        tabs = form.addControl<QTabBar>(QStringLiteral("TbsLists"));
        tabs->addTab(QStringLiteral("Gewassen"));
        tabs->addTab(QStringLiteral("Meststoffen"));
        tabs->setTabToolTip(1, QStringLiteral("meststoffen kiezen"));
    }
    QString text(const char* name, int index = -1) const
    {
        return caption(form.controls().find(QLatin1String(name), index));
    }

    Form form{QStringLiteral("FrmTest")};
    QMenu menu;
    QTabBar* tabs = nullptr;
};

TEST(TranslateForm, TranslatesCaptionsArraysMenusTabsAndTooltips)
{
    TestWindow w;
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 1);
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Test window"));
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Title"));
    EXPECT_EQ(toolTipText(w.form.controls().find(QStringLiteral("lblTitle"))), QStringLiteral("explanation"));
    EXPECT_EQ(w.text("LblMsg", 0), QStringLiteral("zero"));
    EXPECT_EQ(w.text("LblMsg", 2), QStringLiteral("two"));
    EXPECT_EQ(w.text("mnuFile"), QStringLiteral("&File"));
    EXPECT_EQ(w.text("CmdOk"), QStringLiteral("&Okay"));
    EXPECT_EQ(w.text("PicLogo"), QStringLiteral("plaatje")); // not a translated kind
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Crops"));
    EXPECT_EQ(w.tabs->tabText(1), QStringLiteral("Fertilizers"));

    // Language 2 has an empty text for one entry and none for the others: the built-in stays.
    TestWindow w2;
    TranslateForm(&w2.form, w2.form.controls(), fixtureDir, -1, 2);
    EXPECT_EQ(w2.text("LblMsg", 2), QStringLiteral("twee"));
    EXPECT_EQ(w2.text("lblTitle"), QStringLiteral("Titel"));

    // An array element loaded after the translation starts from the translated first element.
    auto* loaded = w.form.controls().load<QLabel>(QStringLiteral("LblMsg"), 3);
    EXPECT_EQ(caption(loaded), QStringLiteral("zero"));
}

TEST(TranslateForm, AChangeOfLanguageStartsFromTheBuiltInTexts)
{
    TestWindow w;
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 1);
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Title"));
    // The program sets a text of its own; it stands as the new built-in one.
    setCaption(w.form.controls().find(QStringLiteral("CmdOk")), QStringLiteral("&Verder"));
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 2); // no texts of language 2
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Titel"));
    EXPECT_EQ(w.text("CmdOk"), QStringLiteral("&Verder"));
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 1);
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 0); // back to the built-in language
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Titel"));
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Testvenster"));
    EXPECT_EQ(toolTipText(w.form.controls().find(QStringLiteral("lblTitle"))), QStringLiteral("uitleg"));
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Gewassen"));
}

TEST(TranslateForm, LanguageZeroOutsideRefreshReadsNoFile)
{
    // The file's lang_0 texts differ from the window's own; they must not be read.
    TestWindow w;
    w.form.controls().get<QLabel>(QStringLiteral("lblTitle"))->setText(QStringLiteral("Eigen titel"));
    TranslateForm(&w.form, w.form.controls(), fixtureDir, -1, 0);
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Eigen titel"));
}

TEST(TranslateForm, RefreshWritesMissingEntriesAndKeepsTheOthers)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kavrel_transl_refresh_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(fixtureDir + "FrmTest.xml", dir / "FrmTest.xml");

    TestWindow w;
    auto* added = w.form.addControl<QLabel>(QStringLiteral("lblNew"));
    added->setText(QStringLiteral("Nieuw"));
    w.form.controls().get<QLabel>(QStringLiteral("lblTitle"))->setText(QStringLiteral("Kop"));
    TranslateForm(&w.form, w.form.controls(), dir.string() + "/", 2, 1);
    EXPECT_EQ(w.text("lblTitle"), QStringLiteral("Title")); // the file's text still shows
    EXPECT_EQ(w.text("lblNew"), QStringLiteral("Nieuw"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "FrmTest.xml").c_str(), pugi::parse_default | pugi::parse_comments));
    const auto root = doc.child("FrmTest");
    const auto entry = [&](const char* key, const char* type) {
        return root.find_child([&](pugi::xml_node n) {
            return std::string(n.name()) == key && std::string(n.attribute("txt_type").value()) == type;
        });
    };
    const auto fresh = entry("lblNew", "LBL");
    ASSERT_TRUE(fresh);
    EXPECT_STREQ(fresh.child("lang_0").text().get(), "Nieuw");
    EXPECT_STREQ(fresh.child("lang_1").text().get(), "Nieuw");
    EXPECT_FALSE(fresh.attribute("unused"));
    EXPECT_STREQ(entry("lblTitle", "LBL").child("lang_0").text().get(), "Kop"); // follows the window
    EXPECT_STREQ(entry("lblTitle", "LBL").child("lang_1").text().get(), "Title");
    EXPECT_TRUE(entry("lblGone", "LBL").attribute("unused"));
    EXPECT_TRUE(entry("TbsLists_2", "TBS_TT")); // the tab's tooltip got its entry
    EXPECT_EQ(root.previous_sibling().type(), pugi::node_comment);

    // A file that does not exist yet is created in the refresh mode.
    TestWindow other;
    other.form.setObjectName(QStringLiteral("FrmOther"));
    TranslateForm(&other.form, other.form.controls(), dir.string() + "/", 1, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "FrmOther.xml"));
    std::filesystem::remove_all(dir);
}

} // namespace
