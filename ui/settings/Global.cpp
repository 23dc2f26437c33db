// Global.cpp --- reading and writing the program settings, folders and locale helpers.
#include "settings/Global.h"

#include "platform/Locale.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"
#include "settings/cliniFile.h"

#include <array>
#include <filesystem>
#include <type_traits>

namespace fs = std::filesystem;

std::string AppPath;
std::string HelpFile;

std::string DataDir;
std::string ScenarioDir;
std::string CoreDir;
std::string tempDir;
std::string envDir;
std::string translDir;
std::int16_t ActiveLanguage = -1;
std::string ActiveCountry;
std::int16_t langCount = 1;
platform::OleDate LastEnvFromServer = 0;
std::string RemoteHost;
std::string RemotePath;
// These numbers equal the defaults that LoadSettings passes for missing keys.
std::int16_t MaxWeeks = 520;
std::int16_t MaxCrops = 40;
std::int16_t MaxApps = 100;
std::int32_t disabledchoice = 6697983;
std::int32_t nextchoice = 65280;
std::int32_t completedchoice = 10079232;
bool showImgs = true;
bool showStartupfrm = true;
double soilMaxPh = 8;
double soilMinPh = 4;
double soilMaxorg = 60;
double soilminorg = 1;
std::string excludedCrops;
std::string excludedGrmanures;
std::string excludedFerts;
bool superUser = false;
bool firstRun = true;
bool autoComm = true;
float ForfNRemoval = 125;
float RealNRemoval = 165;
float ForfPRemoval = 50;
float RealPRemoval = 65;
float MaxNleach = 100;
float MaxNleachSens = 60;
float MaxNleachNature = 50;
float MaxPleach = 20;
float NFine0to40 = 1.15f;
float NFine40up = 2.3f;
float PFine = 9;

std::string IniPath;
std::string DecimalSep = ".";
std::shared_ptr<clCropRotation> CurrentRotation;
MessageTexts* DataClassMsgForm = nullptr;
QWidget* IncapsulatedDialog = nullptr;
bool MinasDisclaimerShown = false;
bool TempDirRefused = false;
bool NoWeatherServerTold = false;

// Both stay empty until set elsewhere, and LoadSettings and SaveSettings skip the call while they
// are empty.
std::function<void()> LanguageDialogHook;
std::function<void()> SaveUserFertilizersHook;

namespace {

// The one separator used for every path built here, on every platform.
constexpr char sep = '/';

// Only blanks and tabs are trimmed; line breaks stay.
std::string trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// Only ASCII letters are lowered, so the comparisons that use this ignore case for ASCII only.
std::string lower(std::string s)
{
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The settings reader: every value through one cliniFile on IniPath's file, with the number, boolean
// and date rules of the settings file. A number beyond the range of its setting takes the default.
class SettingsReader {
public:
    explicit SettingsReader(std::string file) : file_(std::move(file)) {}

    std::string text(const char* section, const char* key, const std::string& fallback)
    {
        return ini_.GetSetting(file_, section, key, fallback);
    }
    std::string folder(const char* key, const char* sub)
    {
        // A missing Dirs key gives the program folder plus the subfolder name, such as AppPath +
        // "/lijsten/". AddBackslash also makes a value taken from the file end in the separator.
        return AddBackslash(text("Dirs", key, AppPath + sep + sub + sep));
    }
    // Numbers are read with "." whatever the locale: "1,15" reads as 1.
    template <class T> void number(const char* section, const char* key, const char* fallback, T& target)
    {
        try {
            // Example: MaxWeeks "40000" does not fit cint, so OverflowError is thrown and the
            // default "520" is converted instead.
            target = convert<T>(text(section, key, fallback));
        } catch (const platform::OverflowError&) {
            target = convert<T>(fallback);
        }
    }
    // "true" or "false" in any case, or a number (0 false); anything else keeps the setting.
    void boolean(const char* section, const char* key, const char* fallback, bool& target)
    {
        const std::string t = lower(trim(text(section, key, fallback)));
        double v = 0;
        if (t == "true")
            target = true;
        else if (t == "false")
            target = false;
        else if (platform::parseLocaleNumber(t, v))
            target = v != 0;
    }
    // Year-month-day; any other form, or a date outside the calendar, keeps the setting.
    void date(const char* section, const char* key, const char* fallback, platform::OleDate& target)
    {
        const std::string t = text(section, key, fallback);
        std::array<std::string, 3> parts;
        std::size_t n = 0, start = 0;
        // Splits at each dash. A fourth part is caught at the top of the next round, when all
        // three slots are already used.
        for (;;) {
            const auto dash = t.find('-', start);
            if (n == parts.size())
                return; // more than three parts
            // A text with no dash gives one part, so n is 1 and the date is left alone.
            parts[n++] = t.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            if (dash == std::string::npos)
                break;
            start = dash + 1;
        }
        if (n != 3)
            return;
        try {
            target = platform::dateSerial(platform::cint(platform::val(parts[0])),
                                          platform::cint(platform::val(parts[1])),
                                          platform::cint(platform::val(parts[2])));
        } catch (const platform::OverflowError&) {
        }
    }

private:
    // Every setting goes through val first. The type then picks cint, clng or csng, whose
    // OverflowError the caller catches; a double is returned as val gives it.
    template <class T> static T convert(const std::string& text)
    {
        const double v = platform::val(text);
        if constexpr (std::is_same_v<T, std::int16_t>)
            return platform::cint(v);
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return platform::clng(v);
        else if constexpr (std::is_same_v<T, float>)
            return platform::csng(v);
        else
            return v;
    }

    std::string file_;
    // One cliniFile serves every read of the file.
    cliniFile ini_;
};

// Compares the paths element by element: outer /a/b/ holds inner /a/b/c, so the result is true,
// while outer /a/x does not. Equal paths count as inside, and an inner path shorter than outer
// gives false.
bool isSameOrInside(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty())
            continue; // the empty element after a trailing separator
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

fs::path normal(const std::string& p)
{
    std::error_code ec;
    // weakly_canonical resolves the parts that exist and keeps the rest as written, so a folder
    // not yet made can still be compared. On an error, the raw path is only normalised lexically.
    fs::path n = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path(p).lexically_normal() : n;
}

// The files the program itself writes into its temporary folder: the engine's exchange files (model
// input, weather, measurements, irrigation, parameters, results, calibration) and the report with
// its chart pictures.
bool isOwnTempFile(const fs::path& file)
{
    static const std::array<const char*, 9> kinds = {".dat", ".env", ".min", ".irr", ".om",
                                                     ".par", ".out", ".cal", ".gif"};
    // Extensions compare without regard to case, so A.DAT counts. A file with none of these
    // extensions matches only when it is named print.html.
    const std::string ext = lower(file.extension().string());
    for (const char* k : kinds)
        if (ext == k)
            return true;
    return lower(file.filename().string()) == "print.html";
}

} // namespace

std::string AddBackslash(const std::string& path)
{
    std::string p = trim(path);
    if (p.empty() || p.back() != sep)
        p += sep;
    return p;
}

void MakeDirs(const std::string& path)
{
    const std::string p = trim(path);
    // The search starts at index 1, so a leading / is not taken as an empty level. "/a/b/c"
    // creates "/a" and "/a/b"; "c" has no separator after it and is not created.
    std::size_t pos = p.find(sep, 1);
    while (pos != std::string::npos) {
        const std::string level = p.substr(0, pos);
        std::error_code ec;
        if (!fs::exists(level, ec))
            fs::create_directory(level, ec); // a level that cannot be made shows when it is used
        pos = p.find(sep, pos + 1);
    }
}

std::string WeatherFolder()
{
    // With no country chosen, the inner AddBackslash already ends in the separator and the outer
    // one adds nothing, so the weather folder itself is returned and created.
    const std::string folder = AddBackslash(AddBackslash(envDir) + ActiveCountry);
    MakeDirs(folder);
    return folder;
}

std::string GetLocaleString(int item)
{
    const auto& loc = platform::locale();
    switch (item) {
    case 14:
        return loc.decimalSeparator;
    case 15:
        return loc.thousandSeparator;
    case 31:
        return loc.shortDatePattern;
    default:
        // Item 56 is the first month name (index 0) and 67 the twelfth; 68 to 79 map the same way
        // onto the short names.
        if (item >= 56 && item < 68)
            return loc.monthNames[static_cast<std::size_t>(item - 56)];
        if (item >= 68 && item < 80)
            return loc.shortMonthNames[static_cast<std::size_t>(item - 68)];
        return std::string(1, '\0');
    }
}

std::string DecimalSeparator()
{
    return GetLocaleString(14);
}

bool TempFolderMayBeEmptied(const std::string& folder)
{
    const fs::path temp = normal(folder);
    const fs::path program = normal(AppPath);
    // AppPath is in this list, so a temporary folder equal to the program folder, or above it,
    // fails the first test.
    for (const std::string& other : {AppPath, DataDir, ScenarioDir, CoreDir, envDir, translDir}) {
        if (other.empty())
            continue;
        const fs::path o = normal(other);
        if (isSameOrInside(o, temp))
            return false; // the folder itself, or one that holds it
        // Inside a folder of the program's files, unless that folder holds the whole program folder
        // (a scenario folder set to it or above it) and the temporary folder is the program's own.
        const bool holdsProgram = !AppPath.empty() && isSameOrInside(program, o);
        // Example with AppPath /p. A temp of /p/temp passes for AppPath itself, since /p holds the
        // program and temp lies in the program folder. A temp of /p/lijsten/tmp with DataDir
        // /p/lijsten fails, since DataDir does not hold /p.
        if (isSameOrInside(temp, o) && !(holdsProgram && isSameOrInside(temp, program)))
            return false;
    }
    return true;
}

bool EmptyTempFolder(const std::string& folder)
{
    // A blank name counts as done, with nothing checked or deleted.
    if (trim(folder).empty())
        return true;
    if (!TempFolderMayBeEmptied(folder))
        return false;
    const fs::path temp = normal(folder);
    std::error_code ec;
    // For a missing or unreadable folder the error goes into ec and the loop does not run, so the
    // result is still true.
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        std::error_code fileEc;
        // Subfolders and anything that is not a regular file are never touched.
        if (entry.is_regular_file(fileEc) && isOwnTempFile(entry.path()))
            fs::remove(entry.path(), fileEc); // a file in use stays; the next start tries again
    }
    return true;
}

std::string SettingsFilePath()
{
    // AppPath has no closing separator, so one is put between.
    return AppPath + sep + "kavrel.ini";
}

void LoadSettings()
{
    const std::string iniPath = SettingsFilePath();
    HelpFile = AppPath + sep + "help" + sep + "kavrel.chm";
    SettingsReader r(iniPath);

    // The folders are read first: EmptyTempFolder checks the temporary folder against all of them,
    // so every one must be set before it runs.
    DataDir = r.folder("DataDir", "lijsten");
    ScenarioDir = r.folder("ScenarioDir", "scenarios");
    // Only the scenario folder is created here. Since it ends in the separator, MakeDirs makes
    // every level including the folder itself.
    MakeDirs(ScenarioDir);
    CoreDir = r.folder("CoreDir", "core");
    tempDir = r.folder("tempDir", "temp");
    envDir = r.folder("envDir", "env");
    translDir = r.folder("translDir", "transl");

    TempDirRefused = !EmptyTempFolder(tempDir);

    // The default -1 also stands for none chosen, so a missing key leads to the dialog below.
    r.number("languages", "active", "-1", ActiveLanguage);
    ActiveCountry = r.text("countries", "active", "");
    // Neither value is read from the file again after the hook, so what the hook sets is what
    // stays.
    if (ActiveCountry.empty() || ActiveLanguage < 0) {
        if (LanguageDialogHook)
            LanguageDialogHook();
    }

    r.number("Transl", "langCount", "1", langCount);
    bool refresh = false;
    r.boolean("Transl", "Refresh", "False", refresh);
    // Without Refresh, the count just read is replaced by -1.
    if (!refresh)
        langCount = -1;

    r.date("Comm", "LastEnvFromServer", "2001-01-01", LastEnvFromServer);
    RemoteHost = trim(r.text("Comm", "RemoteHost", ""));
    if (lower(RemoteHost.substr(0, 7)) == "http://")
        RemoteHost = RemoteHost.substr(7);
    RemotePath = trim(r.text("Comm", "RemotePath", ""));
    // An empty path becomes "/".
    if (RemotePath.empty() || RemotePath.back() != '/')
        RemotePath += '/';

    r.number("Core", "MaxWeeks", "520", MaxWeeks);
    r.number("Core", "MaxCrops", "40", MaxCrops);
    r.number("Core", "MaxApps", "100", MaxApps);
    r.number("Colors", "disabledchoice", "6697983", disabledchoice);
    r.number("Colors", "nextchoice", "65280", nextchoice);
    r.number("Colors", "completedchoice", "10079232", completedchoice);

    // Set first because boolean keeps the old value on a text it does not understand, so an
    // unreadable value gives true rather than what an earlier call left.
    showImgs = true;
    showStartupfrm = true;
    r.boolean("Colors", "showImgs", "true", showImgs);
    r.boolean("Colors", "showStartupfrm", "true", showStartupfrm);

    r.number("Bounds", "soilMaxPh", "8", soilMaxPh);
    r.number("Bounds", "soilMinPh", "4", soilMinPh);
    r.number("Bounds", "soilMaxorg", "60", soilMaxorg);
    r.number("Bounds", "soilminorg", "1", soilminorg);
    excludedCrops = r.text("User", "excludedCrops", "");
    excludedGrmanures = r.text("User", "excludedGrmanures", "");
    excludedFerts = r.text("User", "excludedFerts", "");

    r.boolean("User", "superUser", "false", superUser);
    // Reset to true for the same reason as showImgs above.
    firstRun = true;
    autoComm = true;
    r.boolean("User", "firstRun", "true", firstRun);
    r.boolean("Comm", "autoComm", "true", autoComm);

    r.number("Minas", "ForfNRemoval", "125", ForfNRemoval);
    r.number("Minas", "RealNRemoval", "165", RealNRemoval);
    r.number("Minas", "ForfPRemoval", "50", ForfPRemoval);
    r.number("Minas", "RealPRemoval", "65", RealPRemoval);
    r.number("Minas", "MaxNleach", "100", MaxNleach);
    r.number("Minas", "MaxNleachSens", "60", MaxNleachSens);
    r.number("Minas", "MaxNleachNature", "50", MaxNleachNature);
    r.number("Minas", "MaxPleach", "20", MaxPleach);
    r.number("Minas", "NFine0to40", "1.15", NFine0to40);
    r.number("Minas", "NFine40up", "2.3", NFine40up);
    r.number("Minas", "PFine", "9", PFine);

    // Taken from the user's locale, not from the file.
    DecimalSep = DecimalSeparator();
    // IniPath is empty until this line, and SaveSettings writes to it, so SaveSettings depends on
    // LoadSettings having finished.
    IniPath = iniPath;
    ColorCounter = 0; // colours of new cultures are handed out from the first again
}

void SaveSettings()
{
    cliniFile ini;
    // Only these settings are written back; folders, bounds, colours and the Core limits stay as
    // the file has them.
    ini.SaveSetting(IniPath, "Comm", "lastEnvFromServer", platform::isoDateText(LastEnvFromServer));
    ini.SaveSetting(IniPath, "Minas", "NFine0to40", platform::singleText(NFine0to40));
    ini.SaveSetting(IniPath, "Minas", "NFine40up", platform::singleText(NFine40up));
    ini.SaveSetting(IniPath, "Minas", "PFine", platform::singleText(PFine));
    ini.SaveSetting(IniPath, "User", "excludedCrops", excludedCrops);
    ini.SaveSetting(IniPath, "User", "excludedGrmanures", excludedGrmanures);
    ini.SaveSetting(IniPath, "User", "excludedFerts", excludedFerts);
    ini.SaveSetting(IniPath, "User", "firstRun", firstRun);
    ini.SaveSetting(IniPath, "Comm", "autoComm", autoComm);
    // The fertilizer hook runs last, after the settings are written.
    if (SaveUserFertilizersHook)
        SaveUserFertilizersHook();
}

ProgramVersion AppVersion()
{
    // The three numbers come from definitions made by the build.
    return {KAVREL_VERSION_MAJOR, KAVREL_VERSION_MINOR, KAVREL_VERSION_PATCH};
}

std::string AppVersionText()
{
    const ProgramVersion v = AppVersion();
    // The numbers are joined with dots, with no padding.
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Revision);
}
