// WeatherFetch.cpp --- fetching missing and outdated weather files of the active country's stations
// from the weather server into the weather folder.
#include "engine_files/Files.h"
#include "engine_files/WeatherTexts.h"

#include "model/ModelCommon.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/WeatherTransfer.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/MessageTexts.h"
#include "settings/modLanguageCore.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

namespace weathertexts {

// Before DataClassMsgForm exists every text is empty, and so is every message built from one.
std::string raw(int k) { return DataClassMsgForm ? DataClassMsgForm->commDlg(k) : std::string(); }

std::string comm(int k, const std::string& find1, const std::string& repl1, const std::string& find2,
                 const std::string& repl2, const std::string& find3, const std::string& repl3)
{
    return FormatMsgText(raw(k), find1, repl1, find2, repl2, find3, repl3);
}

// Only blanks are stripped; an all-blank string, such as an unset RemoteHost, becomes empty.
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace weathertexts

namespace {

using weathertexts::comm;

// One file to fetch: its name in the weather folder, the server folder it lies in, and the station
// shown in the progress message.
struct Request {
    std::string fileName;
    std::string serverFolder; // country "/" year, or country "/avg"
    std::string station;      // the station number in plain digits
};

// The folder must end in a separator, since the name is appended as it stands. With the error_code
// overload, a path that cannot be examined counts as missing instead of throwing.
bool present(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(folder + name, ec);
}

// Past years from 1999 and the average when missing, then the current year's file when missing or
// when the last successful update lies seven or more calendar days back; per station of the active
// country, each station once.
std::vector<Request> requestList(const std::string& folder)
{
    // Whole days are compared, by taking the floor of both dates: a last update late on day 45000
    // and today early on day 45007 gives 7, so outdated.
    const platform::OleDate today = platform::today();
    const int thisYear = platform::year(today);
    const bool outdated = std::floor(today) - std::floor(LastEnvFromServer) >= 7;
    std::vector<Request> requests;
    std::set<int> seen;
    // Several regions can share a station; the set keeps the first and skips the rest, so no file
    // is requested twice.
    for (int i = 1; i <= RegionTable.upperBound(); ++i) {
        const RegionRecord& region = RegionTable[i];
        if (!IsOfActiveCountry(region))
            continue;
        if (!seen.insert(region.stationNo).second)
            continue;
        const std::string station = std::to_string(region.stationNo);
        // The last pass, where year equals thisYear, asks for the station's average file, not a
        // year file. With thisYear 2001 a station with nothing present gets 1999, 2000, the
        // average, and then the 2001 file from below.
        for (int year = 1999; year <= thisYear; ++year) {
            const bool past = year < thisYear;
            const std::string name =
                past ? weather::yearFileName(region.stationNo, year) : weather::averageFileName(region.stationNo);
            if (!present(folder, name))
                requests.push_back({name, ActiveCountry + "/" + (past ? std::to_string(year) : "avg"), station});
        }
        const std::string current = weather::yearFileName(region.stationNo, thisYear);
        // Only the current year's file is fetched again when outdated, even if present; past years
        // and the average are never refreshed once there.
        if (!present(folder, current) || outdated)
            requests.push_back({current, ActiveCountry + "/" + std::to_string(thisYear), station});
    }
    return requests;
}

void exclaim(const std::string& text)
{
    platform::services().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, comm(8));
}

} // namespace

// True as soon as RemoteHost holds anything but blanks; otherwise it shows the message and gives
// false.
bool CheckWeatherServer()
{
    if (!weathertexts::trimmed(RemoteHost).empty())
        return true;
    platform::services().messageBox(comm(20), platform::MsgButtons::OK, platform::MsgIcon::Information);
    return false;
}

namespace {

// Gives true when nothing is missing or when no server is set, and false when the question is
// declined, no transfer can be made, the person stops, or any file fails. LastEnvFromServer moves
// to today only on true, and not on the no-server return.
bool fetch(bool automatic)
{
    const std::string folder = WeatherFolder();
    const std::vector<Request> requests = requestList(folder);
    bool result = true;
    if (!requests.empty()) {
        if (weathertexts::trimmed(RemoteHost).empty()) {
            // The update before every run says it once; asked for, it says it every time.
            if (!automatic || !NoWeatherServerTold)
                CheckWeatherServer();
            // Once an automatic call has run into the missing server, the flag stays set, so later
            // automatic calls stay silent while a requested fetch still tells.
            NoWeatherServerTold = NoWeatherServerTold || automatic;
            return true;
        }
        // Declining returns false; WriteWeatherFile then asks whether to run without the update.
        if (platform::services().messageBox(comm(1), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                            comm(0)) != platform::MsgResult::Yes)
            return false;
        auto transfer = platform::createWeatherTransfer();
        if (!transfer) {
            exclaim(comm(9));
            return false;
        }
        transfer->showProgress = true;
        transfer->allowStop = true;
        transfer->ConnectText = comm(2);
        transfer->SearchText = comm(3);
        transfer->ReplyText = comm(4);
        transfer->DisconnectText = comm(5);
        transfer->DoneText = comm(6);
        transfer->StopText = comm(28);
        transfer->InvalidAddressText = comm(30);
        transfer->TooLargeText = comm(31);
        transfer->EmptyFileText = comm(32);
        // Every break out of the loop below still reaches EndTransfers, which closes what
        // BeginTransfers opened.
        transfer->BeginTransfers();
        platform::TransferStatus status;
        std::int16_t stop = 0;
        for (const Request& request : requests) {
            // The raw text is used, so "#" is not turned into a line break; "YYYY" becomes the
            // server folder and "XXX" the station number.
            const std::string message =
                ReplaceAll(ReplaceAll(weathertexts::raw(7), "YYYY", request.serverFolder), "XXX", request.station);
            const std::string path = RemotePath + request.serverFolder + "/" + request.fileName;
            const std::string reply = transfer->GetFile(RemoteHost, path, status, message, stop);
            if (stop != 0) {
                // Stopped by the person: what did not come is still missing, so this is no success.
                result = false;
                break;
            }
            // An empty reply with no error text ends all further requests with the same message as
            // a failed transfer; with an error text only this file is skipped.
            if (reply.empty()) {
                result = false;
                if (status.ErrorText.empty()) {
                    exclaim(comm(9));
                    break;
                }
                exclaim(comm(10, "FFF", path) + "\r\n" + status.ErrorText);
                continue;
            }
            // An error page, a cut-off download or values the engine refuses must never become
            // weather data.
            if (const auto problem = weather::sourceFileProblem(reply)) {
                result = false;
                exclaim(comm(10, "FFF", path) + "\r\n" + *problem);
                continue;
            }
            const std::string target = folder + request.fileName;
            // Only a reply that passed the check is written, with "\r\n" appended; a write failure
            // is shown and counted, and the remaining files are still fetched.
            if (const auto err = platform::writeFileBytes(target, reply + "\r\n")) {
                result = false;
                exclaim(comm(22, "[FILE]", target, "[REASON]", FileErrorReason(*err)));
            }
        }
        transfer->EndTransfers();
    }
    if (result)
        LastEnvFromServer = platform::today();
    return result;
}

} // namespace

bool FetchWeatherData()
{
    return fetch(false);
}

bool FetchWeatherDataBeforeRun()
{
    return fetch(true);
}
