// LanguageSwitchTest.cpp --- Nederlands, English and back through Instellingen > Taal / Land with the
// shipped translation files: the main window, its menus, its messages and the crop grid follow each
// choice and come back; the name the person typed stays as typed.
#include "MainWindowFixture.h"
#include "QtPrint.h"
#include "model/clCropRotation.h"
#include "platform/FlexGrid.h"
#include "settings/FrmLangSelect.h"
#include "shell/DlgNewRotation.h"
#include "shell/FrmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace mainwindowtest;
using platform::MsgResult;

namespace {

class LanguageSwitch : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The shipped translation files, Dutch and English offered, Dutch chosen.
        std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
            << "[Dirs]\nDataDir=" << ShippedLists << "\ntranslDir=" << KAVREL_PROGRAM_DIR << "/transl\n"
            << "[languages]\n0=Nederlands\n1=English\nactive=0\n[countries]\nNL=Nederland\nactive=NL\n"
            << "[Colors]\nshowStartupfrm=false\n";
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ActiveLanguage = 0;
        translDir.clear();
    }
};

// What the main window shows that a language changes.
struct Shown {
    QStringList steps;
    QStringList startMenu;
    QStringList settingsMenu;
    QStringList crops;
    std::string saveQuestion;
    QString name;

    bool operator==(const Shown&) const = default;
};

QStringList itemTexts(const QMenu* menu)
{
    QStringList texts;
    if (!menu->title().isEmpty())
        texts.append(menu->title());
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    return texts;
}

Shown shown(FrmMain& main, platform::ScriptedServices& services)
{
    Shown s;
    for (const QPushButton* step :
         {main.CmdStart, main.CmdRegion, main.CmdSoil, main.CmdEditCrops, main.CmdEditFert})
        s.steps.append(step->text());
    s.startMenu = itemTexts(main.PopStart) + itemTexts(main.mnuNew) + itemTexts(main.mnuOpen);
    s.settingsMenu = itemTexts(main.mnuSetup) + itemTexts(main.mnuComm);
    for (int row = 0; row < main.FlexCrops->Rows(); ++row)
        s.crops.append(main.FlexCrops->TextMatrix(row, 2));
    // The save question of a changed scenario, when a new one is asked for; Cancel keeps it.
    services.answer(MsgResult::Cancel);
    main.mnuNewScenario->trigger();
    s.saveQuestion = services.messages().back();
    s.name = main.LblScenario->text();
    return s;
}

void chooseLanguage(FrmMain& main, int language)
{
    whenModal<FrmLangSelect>([language](FrmLangSelect& d) {
        d.OptLang(language)->click();
        d.CmdOk->click();
    });
    main.mnuLanguage->trigger();
}

TEST_F(LanguageSwitch, NederlandsEnglishAndBackFollowTheChoiceAndKeepTheTypedName)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld scenario.xsc"));
    ASSERT_TRUE(main.listsLoaded());
    // The person names the scenario: a changed scenario, which New asks to save first.
    whenModal<DlgNewRotation>([](DlgNewRotation& d) {
        d.TxtName->clear();
        QTest::keyClicks(d.TxtName, QStringLiteral("Proefveld Noord & Zuid"));
        d.cmdOk->click();
    });
    main.mnuRename->trigger();

    const Shown dutch = shown(main, services);
    EXPECT_EQ(dutch.steps, (QStringList{"Ga &verder", "&Regio", "&Bodem", "&Gewassen", "Be&mestingen"}));
    EXPECT_EQ(dutch.saveQuestion, "De gegevens zijn gewijzigd, wilt u de wijzigingen nu opslaan?");
    EXPECT_EQ(dutch.settingsMenu.first(), "Instellingen");

    chooseLanguage(main, 1);
    const Shown english = shown(main, services);
    EXPECT_EQ(english.steps, (QStringList{"Contin&ue", "&Region", "S&oil", "&Crops", "&Fertilisation"}));
    EXPECT_EQ(english.saveQuestion, "The data have changed. Do you want to save the changes now?");
    EXPECT_EQ(english.settingsMenu.first(), "Settings");
    EXPECT_TRUE(english.settingsMenu.contains("Language / Country"));
    EXPECT_TRUE(english.startMenu.contains("&New"));
    ASSERT_EQ(english.crops.size(), dutch.crops.size());
    ASSERT_FALSE(english.crops.isEmpty());
    for (int i = 0; i < english.crops.size(); ++i)
        EXPECT_NE(english.crops[i], dutch.crops[i]) << "row " << i;
    // Every text of the menus is another in English, but a name spelt alike.
    for (const auto& [nl, en] : {std::pair(dutch.startMenu, english.startMenu),
                                 std::pair(dutch.settingsMenu, english.settingsMenu)}) {
        ASSERT_EQ(nl.size(), en.size());
        for (int i = 0; i < nl.size(); ++i) {
            if (nl[i] != "Scenario" && nl[i] != "&Scenario") {
                EXPECT_NE(nl[i], en[i]);
            }
        }
    }
    EXPECT_EQ(english.name, "Proefveld Noord & Zuid");

    chooseLanguage(main, 0);
    EXPECT_EQ(shown(main, services), dutch);
    CurrentRotation.reset();
}

} // namespace
