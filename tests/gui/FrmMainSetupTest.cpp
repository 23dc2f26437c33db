// FrmMainSetupTest.cpp --- the main window's settings and help menus: language and country, the list
// preselection, the weather communication, the help, and the splash and about window.
#include "MainWindowFixture.h"
#include "QtPrint.h"
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"
#include "platform/OleDate.h"
#include "platform/WeatherTransfer.h"
#include "settings/FrmLangSelect.h"
#include "settings/Lists.h"
#include "shell/FrmMain.h"
#include "shell/FrmMinasDisclaimer.h"
#include "shell/FrmPresets.h"
#include "shell/frmStartup.h"
#include "views/frmGraphResult.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <sstream>

namespace fs = std::filesystem;
using namespace mainwindowtest;
using platform::MsgIcon;
using platform::MsgResult;
using Kind = platform::ScriptedServices::Asked::Kind;

namespace {

const std::string noServer = "Er is geen weerserver ingesteld (RemoteHost in kavrel.ini, sectie Comm).";

// A settings file with two languages and two countries, Dutch for the Netherlands, with a translation
// folder.
class FrmMainSetup : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeSettings();
    }
    void TearDown() override
    {
        platform::setWeatherTransferFactory(nullptr);
        MainWindowFixture::TearDown();
        ActiveLanguage = 0;
        translDir.clear();
    }
    // `extra` lines are added at the end; `splash`: the splash window shows at start.
    void writeSettings(const std::string& extra = {}, bool splash = false)
    {
        fs::create_directories(dir / "transl");
        std::ofstream(dir / "transl" / "FrmMain.xml") << R"(<?xml version="1.0"?>
<FrmMain>
  <mnuSetup txt_type="MNU"><lang_0>Instellingen</lang_0><lang_1>Settings</lang_1></mnuSetup>
  <LblHelp txt_type="LBL"><lang_0>Kavrel Help</lang_0><lang_1>Kavrel help</lang_1></LblHelp>
  <LblHelp_8 txt_type="LBL"><lang_0>Niets gevonden</lang_0><lang_1>Nothing found</lang_1></LblHelp_8>
</FrmMain>)";
        std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
            << "[Dirs]\nDataDir=" << ShippedLists << "\ntranslDir=" << (dir / "transl").string() << "\n"
            << "[languages]\n0=Nederlands\n1=English\nactive=0\n[countries]\nNL=Nederland\nBE=Belgie\nactive="
               "NL\n"
            << "[Colors]\nshowStartupfrm=" << (splash ? "true" : "false") << "\n"
            << extra;
    }
    std::string iniText() const
    {
        std::ifstream in(dir / "kavrel.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Chooses a language and a country in the dialog that the language request opens.
    static void chooseInDialog(int language, const std::string& country)
    {
        whenModal<FrmLangSelect>([language, country](FrmLangSelect& d) {
            d.OptLang(language)->click();
            for (int i = 0; d.OptCountry(i); ++i)
                if (platform::tag(d.OptCountry(i)).toStdString() == country)
                    d.OptCountry(i)->click();
            d.CmdOk->click();
        });
    }
    std::size_t count(Kind kind) const
    {
        std::size_t n = 0;
        for (const auto& a : services.asked())
            n += a.kind == kind;
        return n;
    }
};

// A weather server that sends a whole year file for every request and counts them.
class WholeFiles : public platform::WeatherTransfer {
public:
    explicit WholeFiles(int& gets) : gets_(gets) {}
    std::int32_t BeginTransfers() override { return 0; }
    std::int32_t EndTransfers() override { return 0; }
    std::string GetFile(const std::string&, const std::string&, platform::TransferStatus&, const std::string&,
                        std::int16_t&) override
    {
        ++gets_;
        std::string text = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6";
        for (int w = 1; w <= 52; ++w)
            text += "\r\n" + std::to_string(w) + " 9.5 14.0 9.0";
        return text;
    }

private:
    int& gets_;
};

TEST_F(FrmMainSetup, LanguageAndCountry)
{
    struct Case {
        const char* name;
        int language;
        const char* country;
        bool scenario;
        bool translated;     // captions and list names in English
        bool regionsRebuilt; // the region menu of the chosen country
        bool message;        // the person is asked to check the scenario's region
    };
    const Case cases[] = {
        {"the same language and country", 0, "NL", true, false, false, false},
        {"another language", 1, "NL", true, true, false, false},
        {"another country with a scenario", 0, "BE", true, false, true, true},
        {"another country without a scenario", 0, "BE", false, false, true, false},
    };
    for (const Case& c : cases) {
        writeSettings();
        CurrentRotation.reset();
        platform::ScriptedServices asked;
        FrmMain main(c.scenario ? QString::fromStdString(Examples + "Voorbeeld scenario.xsc") : QString());
        ASSERT_TRUE(main.listsLoaded());
        const std::int16_t region = CurrentRotation ? CurrentRotation->region : 0;
        const QString cropShown = c.scenario ? main.FlexCrops->TextMatrix(0, 2) : QString();
        // Marks that only a new reading of the lists or a new region menu takes away.
        CropTable[1].cropName[0] = "gemerkt";
        main.mnuRegion(0)->setText(QStringLiteral("gemerkt"));
        // An own fertilizer added since the last save.
        auto own = UserFertilizers->Add();
        own->MyName = "eigen mest";

        chooseInDialog(c.language, c.country);
        main.mnuLanguage->trigger();

        EXPECT_EQ(main.mnuSetup->title(),
                  c.translated ? QStringLiteral("Settings") : QStringLiteral("Instellingen"))
            << c.name;
        EXPECT_EQ(CropTable[1].cropName[0] == "gemerkt", !c.translated) << c.name;
        if (c.scenario) {
            // The crop grid names the crops in the language of the lists.
            const auto first = CurrentRotation->Cultures()->Item(1);
            const std::string english = trimmed(GetCrop(first->CropID()).cropName[1]);
            ASSERT_FALSE(english.empty());
            EXPECT_EQ(main.FlexCrops->TextMatrix(0, 2),
                      c.translated ? QString::fromStdString(english) : cropShown)
                << c.name;
            EXPECT_EQ(CurrentRotation->region, region) << c.name;
        }
        ASSERT_EQ(UserFertilizers->Count(), 1) << c.name;
        EXPECT_EQ(UserFertilizers->Item(1), own) << c.name;
        if (c.regionsRebuilt) {
            // Belgium has no regions in the lists: the region menu offers none.
            EXPECT_EQ(main.mnuRegion(0)->text(), QStringLiteral("Regio")) << c.name;
            EXPECT_FALSE(main.mnuRegion(0)->isEnabled()) << c.name;
        } else if (!c.translated) {
            EXPECT_EQ(main.mnuRegion(0)->text(), QStringLiteral("gemerkt")) << c.name;
        }
        if (c.message) {
            ASSERT_EQ(asked.messages().size(), 1u) << c.name;
            EXPECT_EQ(asked.messages()[0], "U heeft de landinstelling gewijzigd. Controleer de regio "
                                           "instelling van het huidige scenario!");
            EXPECT_EQ(asked.asked()[0].icon, MsgIcon::Information);
        } else {
            EXPECT_TRUE(asked.messages().empty()) << c.name;
        }
        CurrentRotation.reset();
    }
}

// An open field keeps its measurement and irrigation lists, whose titles the grids and the report
// show: they follow a change of language as the windows do. The field file holds such texts of its
// language; a change of language alone leaves nothing to save, and a change the person made stays.
TEST_F(FrmMainSetup, TheOpenFieldFollowsTheLanguageAndKeepsWhetherItChanged)
{
    std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
        << "[Dirs]\nDataDir=" << ShippedLists << "\ntranslDir=" << KAVREL_PROGRAM_DIR << "/transl\n"
        << "[languages]\n0=Nederlands\n1=English\nactive=0\n[countries]\nNL=Nederland\nactive=NL\n"
        << "[Colors]\nshowStartupfrm=false\n";
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    const auto irrigations = CurrentRotation->Cultures()->Item(1)->Irrigations();
    const auto titles = [&] {
        return std::vector<std::string>{CurrentRotation->NminMeasurements()->title,
                                        CurrentRotation->NminMeasurements()->rowTitle,
                                        CurrentRotation->NminMeasurements()->title1,
                                        CurrentRotation->OrgMeasurements()->title,
                                        irrigations->title,
                                        irrigations->title1};
    };
    const auto dutch = titles();
    EXPECT_EQ(dutch[0], "N-mineraal metingen");
    EXPECT_EQ(dutch[4], "Beregeningen");

    chooseInDialog(1, "NL");
    main.mnuLanguage->trigger();
    const auto english = titles();
    EXPECT_EQ(english[0], "Mineral N measurements");
    for (std::size_t i = 0; i < dutch.size(); ++i)
        EXPECT_NE(english[i], dutch[i]) << i;
    // The same lists, so that what was measured stays.
    EXPECT_EQ(CurrentRotation->Cultures()->Item(1)->Irrigations(), irrigations);
    EXPECT_TRUE(ScenarioUnchanged(*CurrentRotation));

    CurrentRotation->Description += " (bekeken)";
    chooseInDialog(0, "NL");
    main.mnuLanguage->trigger();
    EXPECT_EQ(titles(), dutch);
    EXPECT_FALSE(ScenarioUnchanged(*CurrentRotation));
    CurrentRotation.reset();
}

// The buttons of the toolkit's own message boxes and file dialogs, and the help window the program
// hands its texts, speak the program's language whatever the system's, from the start and after each
// change of language.
TEST_F(FrmMainSetup, TheToolkitsButtonsAndTheHelpWindowFollowTheProgramsLanguage)
{
    const auto buttons = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QString texts =
            box.button(QMessageBox::Yes)->text() + QLatin1Char('/') + box.button(QMessageBox::No)->text();
        return texts.remove(QLatin1Char('&'));
    };
    struct Case {
        const char* system;
        int language;
    };
    const QLocale systemLocale;
    for (const Case c : {Case{"nl_NL", 1}, Case{"en_GB", 0}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.system)));
        writeSettings();
        std::string ini = iniText();
        ini.replace(ini.find("active=0"), 8, "active=" + std::to_string(c.language));
        std::ofstream((dir / "kavrel.ini").string(), std::ios::binary) << ini;
        FrmMain main;
        for (int language : {c.language, 1 - c.language}) {
            if (language != c.language) {
                chooseInDialog(language, "NL");
                main.mnuLanguage->trigger();
            }
            ASSERT_EQ(ActiveLanguage, language) << c.system;
            EXPECT_EQ(buttons(), language == 1 ? QStringLiteral("Yes/No") : QStringLiteral("Ja/Nee"))
                << c.system << " " << language;
            EXPECT_EQ(services.helpTexts().title, language == 1 ? "Kavrel help" : "Kavrel Help") << c.system;
            EXPECT_EQ(services.helpTexts().nothingFound, language == 1 ? "Nothing found" : "Niets gevonden")
                << c.system;
        }
    }
    QLocale::setDefault(systemLocale);
}

TEST_F(FrmMainSetup, ListsOpenOnceAndComeToTheFront)
{
    FrmMain main;
    main.show();
    main.mnuPreselect->trigger();
    FrmPresets* presets = main.presetsWindow();
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->isVisible());
    EXPECT_FALSE(presets->isModal());
    EXPECT_EQ(presets->parentWidget(), &main);
    presets->hide();
    main.mnuPreselect->trigger();
    EXPECT_EQ(main.presetsWindow(), presets);
    EXPECT_TRUE(presets->isVisible());
    // Closed, it is gone; the next request opens a new one.
    presets->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.presetsWindow() == nullptr; }));
}

TEST_F(FrmMainSetup, WithoutAWeatherServerNothingIsAskedOrOpened)
{
    FrmMain main;
    int transfers = 0;
    platform::setWeatherTransferFactory([&] {
        ++transfers;
        return nullptr;
    });
    const double before = LastEnvFromServer;
    for (QAction* request : {main.mnuCommNow, main.mnuCommMan}) {
        platform::ScriptedServices asked;
        request->trigger();
        EXPECT_EQ(asked.messages(), std::vector<std::string>{noServer});
        EXPECT_EQ(asked.asked().size(), 1u);
    }
    EXPECT_EQ(transfers, 0);
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(FrmMainSetup, ManualDownloadOpensTheServerFolderOfThisYear)
{
    FrmMain main;
    RemoteHost = "h";
    RemotePath = "/p/";
    main.mnuCommMan->trigger();
    ASSERT_EQ(services.asked().size(), 2u);
    EXPECT_EQ(services.asked()[0].kind, Kind::Url);
    EXPECT_EQ(services.asked()[0].text, "http://h/p/NL/" + std::to_string(platform::year(platform::today())));
    // Then where to save the files: the weather folder, which is there now.
    const auto& told = services.asked()[1];
    EXPECT_EQ(told.kind, Kind::Message);
    EXPECT_EQ(told.icon, MsgIcon::Information);
    EXPECT_NE(told.text.find("in de map '" + WeatherFolder() + "'"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(WeatherFolder()));

    // A host that makes no web address opens nothing.
    RemoteHost = "weer server";
    services.answer(MsgResult::OK);
    main.mnuCommMan->trigger();
    EXPECT_EQ(count(Kind::Url), 1u);
    EXPECT_EQ(services.messages().back(), noServer);
}

TEST_F(FrmMainSetup, FetchingNowKeepsTheDateUnlessFilesCame)
{
    FrmMain main;
    RemoteHost = "weer.example";
    RemotePath = "/env/";
    // One station, so that a fetch asks for a few files only.
    RegionTable = ListTable<RegionRecord>(0, {RegionRecord{}, {1, "Noord", "NL  ", 20, 290, {}}});
    int gets = 0;
    platform::setWeatherTransferFactory([&] { return std::make_unique<WholeFiles>(gets); });
    const platform::OleDate before = platform::dateSerial(2020, 3, 1);
    LastEnvFromServer = before;

    services.answer(MsgResult::No);
    main.mnuCommNow->trigger();
    EXPECT_EQ(gets, 0);
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);

    services.answer(MsgResult::Yes);
    main.mnuCommNow->trigger();
    EXPECT_GT(gets, 0);
    EXPECT_DOUBLE_EQ(std::floor(LastEnvFromServer), platform::today());
    EXPECT_TRUE(fs::exists(WeatherFolder() + "290_avg.env"));
    // Both times the question was asked; nothing else.
    EXPECT_EQ(services.messages().size(), 2u);
}

TEST_F(FrmMainSetup, AutomaticUpdateFollowsItsCheckMarkAndIsStoredAtTheEnd)
{
    writeSettings("[Comm]\nautoComm=True\n");
    FrmMain main;
    EXPECT_TRUE(platform::menuChecked(main.mnuCommAuto));
    main.mnuCommAuto->trigger();
    EXPECT_FALSE(platform::menuChecked(main.mnuCommAuto));
    EXPECT_FALSE(autoComm);
    EXPECT_TRUE(main.close());
    EXPECT_NE(iniText().find("autoComm=False"), std::string::npos);
}

TEST_F(FrmMainSetup, HelpContentsAndSearch)
{
    FrmMain main;
    main.mnuHelpIndex->trigger();
    main.mnuHelpSeek->trigger();
    const auto help = services.helpAsked();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].help, platform::HelpCommand::Contents);
    EXPECT_EQ(help[1].help, platform::HelpCommand::Search);
    for (const auto& h : help)
        EXPECT_EQ(h.text, (dir / "help" / "kavrel.chm").string());
}

TEST_F(FrmMainSetup, TheSplashStaysOverTheNewWindowAndTellsTheTipOnce)
{
    writeSettings("[User]\nfirstRun=True\n", true);
    {
        FrmMain main;
        main.show();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return main.startupWindow() && main.startupWindow()->isVisible(); }));
        QTest::qWait(50);
        frmStartup* splash = main.startupWindow();
        ASSERT_TRUE(splash && splash->isVisible());
        EXPECT_EQ(splash->cmdClose->text(), QStringLiteral("&Starten"));
        EXPECT_EQ(splash->lblversion->text(), QStringLiteral("1.0.0"));
        EXPECT_TRUE(firstRun);
        splash->cmdClose->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.startupWindow() == nullptr; }));
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].substr(0, 4), "Tip:");
        EXPECT_FALSE(firstRun);
        EXPECT_TRUE(main.close());
    }
    EXPECT_NE(iniText().find("firstRun=False"), std::string::npos);

    // The next start shows the splash, but no tip when it closes.
    FrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.startupWindow() && main.startupWindow()->isVisible(); }));
    main.startupWindow()->cmdClose->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.startupWindow() == nullptr; }));
    EXPECT_EQ(services.messages().size(), 1u);
}

TEST_F(FrmMainSetup, AboutShowsTheVersionWithOkAndNeverASecondWindow)
{
    FrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.startupWindow(), nullptr); // no splash with showStartupfrm false
    firstRun = true;
    main.MnuHelpOver->trigger();
    frmStartup* about = main.startupWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->cmdClose->text(), QStringLiteral("Ok"));
    EXPECT_EQ(about->lblversion->toolTip(), QStringLiteral("Versie 1.0.0"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));

    // Working in the main window sends it away without the tip; asked again, the same one returns.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !about->isVisible(); }));
    EXPECT_EQ(main.startupWindow(), about);
    main.MnuHelpOver->trigger();
    EXPECT_EQ(main.startupWindow(), about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(services.messages().empty());
    EXPECT_TRUE(firstRun);
    // Ok closes it, with the tip while it has not been given.
    about->cmdClose->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.startupWindow() == nullptr; }));
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_FALSE(firstRun);
}

// The about window's button has its caption in the window's language.
TEST_F(FrmMainSetup, InEnglishAboutSaysOK)
{
    std::ofstream(dir / "transl" / "frmStartup.xml") << R"(<?xml version="1.0"?>
<frmStartup>
  <LblOk txt_type="LBL"><lang_0>Ok</lang_0><lang_1>OK</lang_1></LblOk>
</frmStartup>)";
    FrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ActiveLanguage = 1;
    main.MnuHelpOver->trigger();
    ASSERT_NE(main.startupWindow(), nullptr);
    EXPECT_EQ(main.startupWindow()->cmdClose->text(), QStringLiteral("OK"));
}

TEST_F(FrmMainSetup, TheResultsWindowShowsTheMinasDisclaimerOncePerRun)
{
    MinasDisclaimerShown = false;
    int shown = 0;
    {
        FrmMain main;
        ASSERT_TRUE(MinasDisclaimerHook);
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<FrmMinasDisclaimer*>(QApplication::activeModalWidget())) {
                    ++shown;
                    d->CmdClose->click();
                }
            });
            MinasDisclaimerHook(&main);
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(MinasDisclaimerHook); // gone with the main window
    MinasDisclaimerShown = false;
}

} // namespace
