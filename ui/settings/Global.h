// Global.h --- the program settings of kavrel.ini and the other program-wide state, with the folder
// and locale helpers.
#pragma once

#include "platform/OleDate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class clCropRotation;
class MessageTexts;
class QWidget;

// The program folder (the folder of the running program, no separator at its end). Set by main
// before LoadSettings.
extern std::string AppPath;
// The program's help file: program folder, "/help/kavrel.chm".
extern std::string HelpFile;

// The program's version as the build gives it (project version in CMakeLists.txt): major, minor and
// revision, each a plain decimal number.
struct ProgramVersion {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
ProgramVersion AppVersion();
// "Major.Minor.Revision", such as "1.0.0".
std::string AppVersionText();

// Settings, in the order LoadSettings reads them. Folders end in the path separator.
extern std::string DataDir;
extern std::string ScenarioDir;
extern std::string CoreDir;
extern std::string tempDir;
extern std::string envDir;
extern std::string translDir;
extern std::int16_t ActiveLanguage; // 0 to 4; -1 not chosen
extern std::string ActiveCountry;   // empty: not chosen
extern std::int16_t langCount;      // -1 unless the translation refresh mode is on
extern platform::OleDate LastEnvFromServer;
extern std::string RemoteHost; // without "http://"
extern std::string RemotePath; // ends in "/"
extern std::int16_t MaxWeeks;
extern std::int16_t MaxCrops;
extern std::int16_t MaxApps;
extern std::int32_t disabledchoice; // Windows colour values: red + 256 x green + 65536 x blue
extern std::int32_t nextchoice;
extern std::int32_t completedchoice;
extern bool showImgs;
extern bool showStartupfrm;
extern double soilMaxPh;
extern double soilMinPh;
extern double soilMaxorg; // % organic matter
extern double soilminorg;
extern std::string excludedCrops; // ";12;40;": identifiers left out of the choice lists
extern std::string excludedGrmanures;
extern std::string excludedFerts;
extern bool superUser;
extern bool firstRun;
extern bool autoComm;
extern float ForfNRemoval; // kg/ha
extern float RealNRemoval;
extern float ForfPRemoval;
extern float RealPRemoval;
extern float MaxNleach;
extern float MaxNleachSens;
extern float MaxNleachNature;
extern float MaxPleach;
extern float NFine0to40; // levy per kg N surplus up to 40 kg
extern float NFine40up;  // levy per kg N surplus above 40 kg
extern float PFine;      // levy per kg P2O5 surplus

// Program-wide state.
extern std::string IniPath;
extern std::string DecimalSep; // the user's decimal separator
extern std::shared_ptr<clCropRotation> CurrentRotation;
extern MessageTexts* DataClassMsgForm; // the main window's texts; none before it loads
extern QWidget* IncapsulatedDialog;    // the window laid over the main window's work area, or none
extern bool MinasDisclaimerShown;
// Set by LoadSettings when the temporary folder was left as it was, being or lying in a folder of the
// program (see EmptyTempFolder); the main window says so once it can speak the person's language.
extern bool TempDirRefused;
// Set once the automatic weather update has said that no weather server is set: it says so once in a
// run of the program.
extern bool NoWeatherServerTold;

// Called by LoadSettings when no language or country is chosen yet: the language and country
// dialog, shown modally; it sets ActiveLanguage and ActiveCountry and writes them. Set by the gui.
extern std::function<void()> LanguageDialogHook;
// Called at the end of SaveSettings to save the user's own fertilizers. Set by the lists module.
extern std::function<void()> SaveUserFertilizersHook;

// The settings file kavrel.ini in the program folder (IniPath holds it only once LoadSettings ends).
std::string SettingsFilePath();

// Reads every setting of kavrel.ini in the program folder, with the defaults for missing keys;
// creates the scenario folder, empties the temporary folder of the program's own files, and has the
// user choose a language and country when none is chosen yet.
void LoadSettings();
// Writes the changeable settings back, then saves the user's own fertilizers.
void SaveSettings();

// The path trimmed of blanks, with the path separator appended when it has none ("" gives "/").
std::string AddBackslash(const std::string& path);
// Creates every missing folder level of the path up to its last separator.
void MakeDirs(const std::string& path);
// The active country's subfolder of the weather folder, ending in the separator, created when missing.
std::string WeatherFolder();
// The user's decimal separator.
std::string DecimalSeparator();
// A locale text by its old item number (14 decimal separator, 15 thousands separator, 31 short date
// pattern, 56 to 67 month names, 68 to 79 abbreviated month names); a text of one NUL character for
// any other item.
std::string GetLocaleString(int item);

// Whether `folder` may serve as the temporary folder that is emptied at start: not the program folder,
// no folder that holds one of the folders of the settings, and no folder inside the lists', scenarios',
// core's, weather's or translations' folder. Inside the program folder it may lie, also when one of
// those folders is the program folder or lies above it.
bool TempFolderMayBeEmptied(const std::string& folder);
// Deletes from `folder` the files the program writes there itself (the engine's exchange files, the
// report and its pictures), nothing else. False, deleting nothing, when the folder may not be emptied
// (TempFolderMayBeEmptied); true otherwise, also for an empty name or a missing folder.
bool EmptyTempFolder(const std::string& folder);
