// FrmMainSetup.cpp --- the main window's settings menu (language and country, list preselection,
// weather communication) and help menu (contents, search, about).
#include "engine_files/Files.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/WeatherTransfer.h"
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"
#include "shell/FrmMain.h"
#include "shell/FrmPresets.h"
#include "shell/frmStartup.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <iomanip>
#include <sstream>

void FrmMain::connectSettingsMenus()
{
    platform::onClick(mnuLanguage, [this] { mnuLanguage_Click(); });
    platform::onClick(mnuPreselect, [this] { mnuPreselect_Click(); });
    platform::onClick(mnuCommAuto, [this] { mnuCommAuto_Click(); });
    platform::onClick(mnuCommNow, [this] { mnuCommNow_Click(); });
    platform::onClick(mnuCommMan, [this] { mnuCommMan_Click(); });
    platform::onClick(mnuHelpIndex,
                      [] { platform::services().showHelp(platform::HelpCommand::Contents, HelpFile); });
    platform::onClick(mnuHelpSeek,
                      [] { platform::services().showHelp(platform::HelpCommand::Search, HelpFile); });
    platform::onClick(MnuHelpOver, [this] { MnuHelpOver_Click(); });
}

// ---- Settings menu -------------------------------------------------------------------------------

void FrmMain::mnuLanguage_Click()
{
    const std::int16_t language = ActiveLanguage;
    const std::string country = ActiveCountry;
    // The scenario file holds texts of the language: a scenario unchanged before stays so.
    const bool unchanged = CurrentRotation && ScenarioUnchanged(*CurrentRotation);
    FrmLangSelect dialog(this);
    dialog.showModal(this);
    if (ActiveLanguage != language) {
        translate();
        // The lists' names and order follow the language. The user's own fertilizers are no
        // reference list: what was added or deleted since the last save stays as it is. A list that
        // cannot be read now keeps its earlier contents (the person has been told).
        LoadLists();
        // The open scenario's measurement and irrigation lists carry their titles with them.
        if (CurrentRotation)
            CurrentRotation->RetitleLists();
        if (unchanged)
            MarkScenarioUnchanged(*CurrentRotation);
        refreshInfo();
    }
    if (upperCase(country) != ActiveCountry) {
        InitRegions();
        // The scenario keeps its region, which may lie in the other country.
        if (CurrentRotation)
            platform::services().messageBox(FormatMsgText(texts_.lblMsg(1).toStdString()),
                                            platform::MsgButtons::OK, platform::MsgIcon::Information);
    }
}

void FrmMain::mnuPreselect_Click()
{
    if (presets_) {
        presets_->show();
        platform::bringToFront(presets_);
        return;
    }
    presets_ = new FrmPresets(this);
    presets_->setAttribute(Qt::WA_DeleteOnClose);
    platform::centreWindow(presets_, this);
    presets_->showModeless(this);
}

void FrmMain::mnuCommAuto_Click()
{
    platform::setMenuChecked(mnuCommAuto, !platform::menuChecked(mnuCommAuto));
    autoComm = platform::menuChecked(mnuCommAuto);
}

// Fetches every weather file of the country again: ten days back, the current year's files count as
// outdated. When nothing came, the date of the last download is what it was.
void FrmMain::mnuCommNow_Click()
{
    if (!CheckWeatherServer())
        return;
    const platform::OleDate remembered = LastEnvFromServer;
    LastEnvFromServer = platform::now() - 10;
    FetchWeatherData();
    if (std::floor(LastEnvFromServer) != std::floor(platform::today()))
        LastEnvFromServer = remembered;
}

// Shows the server folder of the country and the current year in the system's browser, and tells the
// person to save its files into the weather folder.
void FrmMain::mnuCommMan_Click()
{
    if (!CheckWeatherServer())
        return;
    std::ostringstream year;
    year << std::setw(4) << std::setfill('0') << platform::year(platform::today());
    const std::string url = platform::transferUrl(RemoteHost, RemotePath + ActiveCountry + "/" + year.str());
    // A host that gives no web address is no server either.
    if (!platform::isWebAddress(url)) {
        platform::services().messageBox(FormatMsgText(texts_.commDlg(20)), platform::MsgButtons::OK,
                                        platform::MsgIcon::Information);
        return;
    }
    platform::services().openUrl(url);
    platform::services().messageBox(FormatMsgText(texts_.commDlg(13), "{DIR}", WeatherFolder()),
                                    platform::MsgButtons::OK, platform::MsgIcon::Information);
}

// ---- Help menu -----------------------------------------------------------------------------------

// The about window is the splash window with an "Ok" button (its hidden caption, translated); one that
// was only hidden comes back as it was.
void FrmMain::MnuHelpOver_Click()
{
    if (!startup_) {
        startup_ = new frmStartup(this);
        platform::centreWindow(startup_, this);
    }
    startup_->cmdClose->setText(startup_->LblOk->text());
    startup_->showModeless(this);
    platform::bringToFront(startup_);
}
