// EngineFilesFixture.cpp --- fixture of the engine file tests.
#include "EngineFilesFixture.h"

#include "../model/ModelFixture.h"

#include "platform/OleDate.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/MessageTexts.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>

namespace enginefilestest {

namespace fs = std::filesystem;

namespace {

// Keyed by message index; 13 has no entry, so commText gives an empty string for it, as for any
// index not listed, and placeholders such as YYYY, XXX or [FILE] stay in the text as written.
const std::map<int, std::string> commTexts = {
    {0, "Nieuwe weergegevens"},
    {1, "Wilt u nu contact maken met internet om de meest recente weergegevens op te halen?"},
    {2, "Verbinding maken met de server..."},
    {3, "Bestand zoeken op de server..."},
    {4, "Antwoord van de server:"},
    {5, "Verbinding verbreken..."},
    {6, "gereed"},
    {7, "Ophalen gegevens van YYYY, regio XXX "},
    {8, "Fout bij communiceren"},
    {9, "De server kan niet bereikt worden, controleer uw internet aansluiting."},
    {10, "Er trad een fout op bij het opvragen van bestand 'FFF' op de server: "},
    {11, "Bij het ophalen van de nieuwste weergegevens is een fout opgetreden.#Eventueel missende gegevens worden "
         "aangevuld met het 30-jarig gemiddelde voor deze regio.##Wit u doorgaan?"},
    {12, "Weergegevens voor YYYY zijn niet gevonden, er wordt gerekend met gemiddelde waarden."},
    {14, "Gemiddelde weergegevens voor regio [XXX] niet gevonden. De berekeningen kunnen niet uitgevoerd worden."},
    {15, "Er is een fout opgetreden bij het inlezen van de resultaten van de berekeningen. ([FILE]). Er kunnen "
         "geen resultaten getoond worden."},
    {16, "Er is een fout opgetreden bij het maken van de berekeningen. Er kunnen geen resultaten getoond worden."},
    {17, "Er is een fout opgetreden bij het calibreren, er zijn geen waarden gecalibreerd."},
    {18, "Het calibreren is geslaagd, u kunt de gewijzigide parameters terugvinden op het bodemscherm."},
    {19, "Nu u vijf N-mineraal metingen ingevoerd heeft, kan het model een aantal bodemparameters calibreren. Wilt "
         "u dat nu doen?#(deze functie is vanaf nu beschikbaar in het hoofdscherm onder de knop 'Ga verder')"},
    {20, "Er is geen weerserver ingesteld (RemoteHost in kavrel.ini, sectie Comm)."},
    {21, "De bodemwaarden zijn niet gewijzigd, omdat geen andere waarden beter bij de N-mineraal metingen passen."},
    {22, "Het bestand '[FILE]' kan niet geschreven worden:#[REASON]"},
    {23, "Het weerbestand '[FILE]' is niet bruikbaar: [REASON].#De berekeningen kunnen niet uitgevoerd worden."},
    {24, "het bestand is korter dan de [COUNT] kopregels"},
    {25, "het bestand bevat [COUNT] weken in plaats van [WEEKS]"},
    {26, "week [WEEK] bevat '[VALUE]', geen getal"},
    {27, "Bezig met rekenen, een ogenblik geduld..."},
    {28, "Stoppen"},
    {29, "Wilt u de berekening stoppen?"},
    {30, "ongeldig adres [URL]"},
    {31, "het antwoord is groter dan [COUNT] bytes"},
    {32, "het bestand is leeg"},
    {33, "week [WEEK] bevat '[VALUE]', buiten het bereik van een getal"},
    {34, "week [WEEK] bevat '[VALUE]', een negatieve neerslag"},
    {35, "week [WEEK] bevat '[VALUE]', een negatieve referentieverdamping"},
    {36, "het bestand staat in de tekencodering [ENCODING], die Kavrel in een weerbestand niet leest"},
};

// Answers the MessageTexts calls with the fixture's texts: data-class messages come from the model
// fixture, communication messages from commTexts through commText.
class Texts : public MessageTexts {
public:
    std::string dataClassMsg(int k) const override { return modelfixture::dataClassText(k); }
    std::string commDlg(int k) const override { return commText(k); }
};

// One instance for the whole test program; the fixture constructor stores its address in
// DataClassMsgForm and the destructor clears it again.
Texts texts;

} // namespace

// find instead of operator[] keeps the const map unchanged and turns an unknown index into an
// empty string.
std::string commText(int index)
{
    const auto it = commTexts.find(index);
    return it == commTexts.end() ? "" : it->second;
}

// The process id keeps test processes apart: name "engine-files" in process 4242 gives
// <temp>/kavrel-engine-files-4242.
ScratchDir::ScratchDir(const std::string& name)
    : path_(fs::temp_directory_path() / ("kavrel-" + name + "-" + std::to_string(::getpid())))
{
    // Clears whatever an earlier process with the same id left; these throwing overloads let a
    // failure escape the constructor.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

EngineFiles::EngineFiles() : scratch("engine-files")
{
    // Lists first, then the text provider, so both are in place before any settings point at the
    // scratch folders.
    modelfixture::install();
    DataClassMsgForm = &texts;
    fs::create_directories(scratch.path() / "temp");
    fs::create_directories(scratch.path() / "core");
    // The folder settings end in '/'; temp and core are created above, while env is created only
    // when writeWeatherSource needs env/NL.
    tempDir = (scratch.path() / "temp").string() + "/";
    CoreDir = (scratch.path() / "core").string() + "/";
    envDir = (scratch.path() / "env").string() + "/";
    ActiveCountry = "NL";
    autoComm = false;
    NoWeatherServerTold = false;
    // Drops any rotation a previous test left in the global, so each test starts without one.
    CurrentRotation.reset();
    LastEnvFromServer = platform::dateSerial(2001, 1, 1);
}

EngineFiles::~EngineFiles()
{
    // Clears the globals that refer to this fixture's state before the scratch folder is removed.
    CurrentRotation.reset();
    DataClassMsgForm = nullptr;
}

void EngineFiles::writeWeatherSource(const std::string& name, double first, int rows) const
{
    fs::create_directories(weatherFolder());
    // Six header lines: a title, three filler lines, the column headings and a rule of 70 dashes.
    std::vector<std::string> lines = {"Kavrel weerstation", "kop 2", "kop 3", "kop 4", "  wk    Tc  Rain   ET0",
                                      std::string(70, '-')};
    for (int w = 1; w <= rows; ++w) {
        char buf[80];
        // With first 10 and week 3 the row reads "   3 10.03  13.0   3.5": temperature 10 + 3/100,
        // rain 10 + 3 % 7, ET0 0.5 + 3 % 5.
        std::snprintf(buf, sizeof buf, "%4d %5.2f  %4.1f  %4.1f", w, first + w / 100.0, 10.0 + w % 7, 0.5 + w % 5);
        lines.push_back(buf);
    }
    // A false result from writeAnsiLines counts as success; on failure the assertion returns from
    // this helper only.
    ASSERT_FALSE(platform::writeAnsiLines((weatherFolder() / name).string(), lines));
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    // EXPECT instead of ASSERT, so the caller still gets whatever lines were read, and a failure
    // message names the path.
    EXPECT_FALSE(platform::readAnsiLines(path, lines)) << path;
    return lines;
}

std::string readBytes(const std::string& path)
{
    std::string bytes;
    // Like readLines, but the file's bytes are returned unchanged, line endings included.
    EXPECT_FALSE(platform::readFileBytes(path, bytes)) << path;
    return bytes;
}

} // namespace enginefilestest
