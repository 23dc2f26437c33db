// FrmLangSelectTest.cpp --- the language and country dialog over a small settings file.
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/cliniFile.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace platform;

namespace {

// Each test gets a fresh directory as AppPath with an empty IniPath. ActiveLanguage and
// ActiveCountry are put back afterwards, because the dialog changes them as soon as options are
// checked.
class LangSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs in separate processes from sharing one
        // settings file.
        dir_ = std::filesystem::temp_directory_path() / ("kavrel_lang_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // At the first start the dialog runs inside LoadSettings, before IniPath is set.
        AppPath = dir_.string();
        IniPath.clear();
        // Saved before a test changes them, so that TearDown can give later tests the values from
        // before.
        saved_ = {ActiveLanguage, ActiveCountry};
    }
    void TearDown() override
    {
        // This also removes the kavrel.ini written by ini() and by the OK button.
        std::filesystem::remove_all(dir_);
        ActiveLanguage = saved_.first;
        ActiveCountry = saved_.second;
    }
    std::string path() const { return (dir_ / "kavrel.ini").string(); }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the dialog reads it.
    void ini(const std::string& text) const { std::ofstream(path()) << text; }

    std::filesystem::path dir_;
    std::pair<std::int16_t, std::string> saved_;
};

TEST_F(LangSelect, FirstStartSelectsTheFirstChoicesAndOkStoresThem)
{
    // Three languages and two countries with both "active" keys unset, as at a first start; in the
    // countries section "active" comes last.
    ini("[languages]\r\n0=Nederlands\r\n1=English\r\n2=Deutsch\r\nactive=-1\r\n"
        "[countries]\r\nNL=Nederland\r\nBE=Belgie\r\nactive=\r\n");
    ActiveLanguage = -1;
    ActiveCountry.clear();
    FrmLangSelect dialog;
    ASSERT_NE(dialog.OptLang(2), nullptr);
    EXPECT_EQ(dialog.OptLang(1)->text(), QStringLiteral("English"));
    EXPECT_EQ(dialog.OptLang(2)->text(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(isShown(dialog.OptLang(2)));
    // Options are spaced 1.3 × 255 twips apart, so the third lies 2 × 331.5 = 663 twips below the
    // first, and the frame ends one spacing below the last option.
    EXPECT_EQ(twipsTop(dialog.OptLang(2)), twipsTop(dialog.OptLang(0)) + 2 * 1.3 * 255);
    EXPECT_EQ(twipsHeight(dialog.FrameLang), twipsTop(dialog.OptLang(2)) + 1.3 * 255);
    EXPECT_EQ(tag(dialog.OptCountry(1)), QStringLiteral("BE"));
    // An upper bound of 1 means two country options, NL and BE.
    EXPECT_EQ(dialog.controls().ubound(QStringLiteral("OptCountry")), 1); // "active" is no country
    // Chosen before the user does anything, and in effect at once.
    EXPECT_TRUE(dialog.OptLang(0)->isChecked());
    EXPECT_TRUE(dialog.OptCountry(0)->isChecked());
    EXPECT_EQ(ActiveLanguage, 0);
    EXPECT_EQ(ActiveCountry, "NL");

    // Checking an option sets the global straight away, before OK.
    dialog.OptLang(2)->setChecked(true);
    dialog.OptCountry(1)->setChecked(true);
    EXPECT_EQ(ActiveLanguage, 2);
    EXPECT_EQ(ActiveCountry, "BE");
    // OK writes the chosen index and code to the file at path(), which cliniFile reads back here.
    dialog.CmdOk->click();
    cliniFile file;
    EXPECT_EQ(file.GetSetting(path(), "languages", "active"), "2");
    EXPECT_EQ(file.GetSetting(path(), "countries", "active"), "BE");
    // The window below the taller frame.
    EXPECT_EQ(twipsTop(dialog.Frame1), twipsTop(dialog.FrameLang) + twipsHeight(dialog.FrameLang) + 100);
}

TEST_F(LangSelect, AnUnknownActiveCountryGivesTheFirstAndMissingSectionsKeepTheDesign)
{
    // Here "active" comes before the countries and names DE, which is not listed; there is no
    // languages section.
    ini("[countries]\r\nactive=DE\r\nNL=Nederland\r\nBE=Belgie\r\n");
    ActiveLanguage = 0;
    ActiveCountry = "DE";
    FrmLangSelect dialog;
    EXPECT_TRUE(dialog.OptCountry(0)->isChecked());
    EXPECT_EQ(ActiveCountry, "NL"); // "active" first leaves no option without a code
    EXPECT_EQ(tag(dialog.OptCountry(1)), QStringLiteral("BE"));
    // Without a languages section, only the single option of the design remains, with its design
    // caption.
    EXPECT_EQ(dialog.controls().ubound(QStringLiteral("OptLang")), 0);
    EXPECT_EQ(dialog.OptLang(0)->text(), QStringLiteral("Nederlands"));
}

// The dialog of a first start: centred on the screen, its frames captioned in both languages, and the
// only country stays chosen when it is clicked.
TEST_F(LangSelect, CentredCaptionedAndTheOnlyCountryStaysChosen)
{
    ini("[languages]\r\n0=Nederlands\r\nactive=-1\r\n[countries]\r\nNL=Nederland\r\nactive=\r\n");
    ActiveLanguage = -1;
    ActiveCountry.clear();
    FrmLangSelect dialog;
    EXPECT_EQ(caption(dialog.FrameLang), QStringLiteral("Taal / Language"));
    EXPECT_EQ(caption(dialog.FrameCountry), QStringLiteral("Land / Country"));
    dialog.show();
    const QRect area = dialog.screen()->availableGeometry();
    // One pixel is allowed for the integer halving of odd widths and heights.
    EXPECT_LE(std::abs(dialog.x() + dialog.width() / 2 - (area.x() + area.width() / 2)), 1);
    EXPECT_LE(std::abs(dialog.y() + dialog.height() / 2 - (area.y() + area.height() / 2)), 1);

    // Clicking the only radio button of a frame while it is already checked must not uncheck it.
    for (QRadioButton* only : {dialog.OptCountry(0), dialog.OptLang(0)}) {
        QTest::mouseClick(only, Qt::LeftButton);
        EXPECT_TRUE(only->isChecked()) << only->text().toStdString();
    }
    EXPECT_EQ(ActiveCountry, "NL");
    EXPECT_EQ(ActiveLanguage, 0);
}

} // namespace
