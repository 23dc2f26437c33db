// WeatherFetchTest.cpp --- which weather files the fetch asks for, in which order, and what it does
// with each kind of reply, through a scripted transfer.
#include "EngineFilesFixture.h"

#include "engine_files/Files.h"
#include "platform/OleDate.h"
#include "platform/WeatherTransfer.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <deque>
#include <filesystem>
#include <map>

using namespace enginefilestest;
namespace fs = std::filesystem;

namespace {

// A whole weather file as the server gives it.
std::string wholeFile(double temperature)
{
    std::string text = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6";
    for (int w = 1; w <= 52; ++w)
        text += "\r\n" + std::to_string(w) + " " + std::to_string(temperature) + " 10.0 1.0";
    return text;
}

// What the scripted server answers for a path; a path without an answer gets a whole file.
struct Reply {
    std::string body;
    std::string errorText;
    bool stop = false;
};

struct Log {
    // Records every call the scripted transfer receives, so tests can check what the fetch asked
    // for, in which order, and which texts it set.
    std::vector<std::string> calls; // "begin", "get <path>", "end"
    std::vector<std::string> messages;
    std::string host;
    // Filled in BeginTransfers, so it holds the five status texts as they stood when the transfer
    // began, in the order the test compares them.
    std::vector<std::string> texts;
};

// Answers requests from the replies map instead of a server. It keeps references to the fixture's
// log and replies, so both must outlive every transfer the factory hands out.
class ScriptedTransfer : public platform::WeatherTransfer {
public:
    ScriptedTransfer(Log& log, std::map<std::string, Reply>& replies) : log_(log), replies_(replies) {}
    std::int32_t BeginTransfers() override
    {
        log_.calls.push_back("begin");
        // Read at begin time, so the fetch must set these texts before it calls BeginTransfers for
        // the test to see them.
        log_.texts = {ConnectText, SearchText, ReplyText, DisconnectText, DoneText};
        return 0;
    }
    std::int32_t EndTransfers() override
    {
        log_.calls.push_back("end");
        return 0;
    }
    std::string GetFile(const std::string& host, const std::string& path, platform::TransferStatus& status,
                        const std::string& message, std::int16_t& stop) override
    {
        log_.calls.push_back("get " + path);
        log_.messages.push_back(message);
        log_.host = host;
        // Lookup is by exact path. An unlisted path gets a valid whole file at 1.5 degrees and
        // leaves both status and stop as they were.
        const auto it = replies_.find(path);
        if (it == replies_.end())
            return wholeFile(1.5);
        // Copied even when empty, so a scripted reply always decides the error text.
        status.ErrorText = it->second.errorText;
        // Only ever set, never cleared, so the transfer never undoes a stop it has raised.
        if (it->second.stop)
            stop = 1;
        return it->second.body;
    }

private:
    Log& log_;
    std::map<std::string, Reply>& replies_;
};

// Region 1 and region 2 share NL station 6, region 3 is station 99 in BE, and region 4 is NL
// station 270; the first record is empty. Tests build station files for 006 and 270 and read the
// transfer's log.
class WeatherFetch : public EngineFiles {
protected:
    WeatherFetch()
    {
        RemoteHost = "weer.example";
        RemotePath = "/kavrel/env/";
        // The lambda captures this, so every transfer writes to this fixture's log and sees
        // replies a test body adds after construction.
        platform::setWeatherTransferFactory([this] { return std::make_unique<ScriptedTransfer>(log, replies); });
        RegionTable = ListTable<RegionRecord>(0, {RegionRecord{}, region(1, "NL", 6), region(2, "NL", 6),
                                                  region(3, "BE", 99), region(4, "NL", 270)});
        fs::create_directories(weatherFolder());
    }
    // Without this reset, a later test could get a transfer bound to a fixture that no longer
    // exists.
    ~WeatherFetch() override { platform::setWeatherTransferFactory(nullptr); }

    static RegionRecord region(std::int16_t id, const std::string& country, std::int16_t station)
    {
        RegionRecord r;
        r.regionId = id;
        // The two trailing blanks make the fetch match countries with blanks ignored. "NL  " must
        // still count as NL.
        r.country = country + "  ";
        r.stationNo = station;
        return r;
    }

    // Every file of the station present up to last year, and the average.
    void allPastFilesOf(const std::string& station) const
    {
        // Writes 1999 up to last year plus the average, but never this year's file. So this year
        // counts as missing unless a test writes it.
        for (int y = 1999; y < thisYear(); ++y)
            writeWeatherSource(station + "_" + std::to_string(y) + ".env", 1.0);
        writeWeatherSource(station + "_avg.env", 1.0);
    }

    std::vector<std::string> gets() const
    {
        // Keeps only the requested paths, in request order, by cutting the four-character "get "
        // prefix.
        std::vector<std::string> out;
        for (const auto& c : log.calls)
            if (c.starts_with("get "))
                out.push_back(c.substr(4));
        return out;
    }

    static int thisYear() { return platform::year(platform::today()); }
    static std::string year(int y) { return std::to_string(y); }

    Log log;
    std::map<std::string, Reply> replies;
};

TEST_F(WeatherFetch, AsksForWhatIsMissingStationByStation)
{
    // Both NL stations start complete for past years, so only the files removed or left out below
    // are missing.
    allPastFilesOf("006");
    allPastFilesOf("270");
    const int y = thisYear();
    fs::remove(weatherFolder() / "006_2003.env");
    fs::remove(weatherFolder() / "006_avg.env");
    // Station 6 has this year's file and station 270 does not, so only 270's current year is asked
    // for.
    writeWeatherSource("006_" + year(y) + ".env", 1.0);
    // Three days is under the seven-day limit, so station 6's current year, although present, is
    // not fetched again.
    LastEnvFromServer = platform::today() - 3;
    // Queues Yes for the one question the fetch asks before it connects.
    services.answer(platform::MsgResult::Yes);

    EXPECT_TRUE(FetchWeatherData());
    // Station 6 once (two regions), station 99 of another country not at all, station 270's current
    // year because it is missing.
    const std::vector<std::string> expected = {
        "/kavrel/env/NL/2003/006_2003.env",
        "/kavrel/env/NL/avg/006_avg.env",
        "/kavrel/env/NL/" + year(y) + "/270_" + year(y) + ".env",
    };
    // Each path is RemotePath, the country, the year or "avg", then the file name. Station 006
    // comes before 270, and within a station 2003 comes before avg.
    EXPECT_EQ(gets(), expected);
    EXPECT_EQ(log.calls.front(), "begin");
    EXPECT_EQ(log.calls.back(), "end");
    EXPECT_EQ(log.host, "weer.example");
    // The status message for the first request names the country, the year and the region number,
    // and ends in a blank.
    EXPECT_EQ(log.messages[0], "Ophalen gegevens van NL/2003, regio 6 ");
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Verbinding maken met de server...", "Bestand zoeken op de server...",
                                                   "Antwoord van de server:", "Verbinding verbreken...", "gereed"}));
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(services.asked()[0].title, "Nieuwe weergegevens");
    EXPECT_EQ(services.asked()[0].buttons, platform::MsgButtons::YesNo);
    // A successful fetch stamps today's date.
    EXPECT_DOUBLE_EQ(LastEnvFromServer, platform::today());
    // Stored as it came, with a line end after it.
    EXPECT_EQ(readBytes((weatherFolder() / "006_avg.env").string()), wholeFile(1.5) + "\r\n");
}

TEST_F(WeatherFetch, TheCurrentYearIsFetchedAgainAfterSevenDays)
{
    allPastFilesOf("006");
    allPastFilesOf("270");
    const int y = thisYear();
    writeWeatherSource("006_" + year(y) + ".env", 1.0);
    writeWeatherSource("270_" + year(y) + ".env", 1.0);
    // Runs the same fetch with the last fetch six days back, where nothing is asked, and seven
    // days back, where both stations' current years are fetched.
    for (const auto& [daysBack, fetched] : std::vector<std::pair<int, bool>>{{6, false}, {7, true}}) {
        // Each round's question and messages are read from this local object, so rounds do not see
        // each other's.
        platform::ScriptedServices asked;
        asked.answer(platform::MsgResult::Yes);
        log.calls.clear();
        // Calendar days count, whatever the time of day: late on the day a week back is a week.
        LastEnvFromServer = platform::today() - daysBack + 0.99;
        EXPECT_TRUE(FetchWeatherData()) << daysBack;
        EXPECT_EQ(gets().size(), fetched ? 2u : 0u) << daysBack;
        EXPECT_EQ(asked.asked().size(), fetched ? 1u : 0u) << daysBack;
        // The date is stamped in both rounds, even when nothing was fetched.
        EXPECT_DOUBLE_EQ(LastEnvFromServer, platform::today()) << daysBack;
    }
}

TEST_F(WeatherFetch, NoToTheQuestionFetchesNothing)
{
    const double before = LastEnvFromServer;
    // The fixture wrote no files, so everything is missing and the question is asked. After No, no
    // transfer is begun and the date stays.
    services.answer(platform::MsgResult::No);
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_TRUE(log.calls.empty());
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(WeatherFetch, FailedRepliesAreReportedAndNeverStored)
{
    allPastFilesOf("006");
    allPastFilesOf("270");
    const int y = thisYear();
    // Removes station 6's 2001 to 2005, so five requests are made. Only 2004 has no scripted reply
    // and so gets a good file.
    for (const char* name : {"006_2001.env", "006_2002.env", "006_2003.env", "006_2004.env", "006_2005.env"})
        fs::remove(weatherFolder() / name);
    writeWeatherSource("006_" + year(y) + ".env", 1.0);
    writeWeatherSource("270_" + year(y) + ".env", 1.0);
    LastEnvFromServer = platform::today() - 1;
    // An empty body with a server error text.
    replies["/kavrel/env/NL/2001/006_2001.env"] = {"", "404 Not Found"};
    // A body that is not a weather file at all, with no error text.
    replies["/kavrel/env/NL/2002/006_2002.env"] = {"<html><body>Not here</body></html>", ""};
    std::string cut = wholeFile(2.0);
    // Half a file, which is short of weeks.
    replies["/kavrel/env/NL/2003/006_2003.env"] = {cut.substr(0, cut.size() / 2), ""};
    // Values the engine would refuse: a negative rain in week 9.
    std::string negative = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6";
    for (int w = 1; w <= 52; ++w)
        negative += "\r\n" + std::to_string(w) + (w == 9 ? " 2.0 -1.5 1.0" : " 2.0 10.0 1.0");
    replies["/kavrel/env/NL/2005/006_2005.env"] = {negative, ""};
    const double before = LastEnvFromServer;
    services.answer(platform::MsgResult::Yes);

    // Any failed file makes the whole fetch report failure, even though other files arrived.
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_EQ(gets().size(), 5u); // every request is still made
    EXPECT_FALSE(fs::exists(weatherFolder() / "006_2001.env"));
    EXPECT_FALSE(fs::exists(weatherFolder() / "006_2002.env"));
    EXPECT_FALSE(fs::exists(weatherFolder() / "006_2003.env"));
    EXPECT_TRUE(fs::exists(weatherFolder() / "006_2004.env"));
    EXPECT_FALSE(fs::exists(weatherFolder() / "006_2005.env"));
    const auto messages = services.messages();
    // The question comes first, then one report for each of the four bad replies, in request
    // order.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[1],
              "Er trad een fout op bij het opvragen van bestand '/kavrel/env/NL/2001/006_2001.env' op de "
              "server: \r\n404 Not Found");
    EXPECT_NE(messages[2].find("'/kavrel/env/NL/2002/006_2002.env'"), std::string::npos);
    // The cut file is reported by the number of weeks it holds.
    EXPECT_NE(messages[3].find("weken in plaats van 52"), std::string::npos);
    EXPECT_EQ(messages[4],
              "Er trad een fout op bij het opvragen van bestand '/kavrel/env/NL/2005/006_2005.env' op de "
              "server: \r\nweek 9 bevat '-1.5', een negatieve neerslag");
    // The first failure report is index 1, because index 0 is the question.
    EXPECT_EQ(services.asked()[1].title, "Fout bij communiceren");
    EXPECT_EQ(services.asked()[1].icon, platform::MsgIcon::Exclamation);
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(WeatherFetch, AnUnreachableServerEndsTheFetch)
{
    allPastFilesOf("006");
    for (const char* name : {"006_2001.env", "006_2002.env"})
        fs::remove(weatherFolder() / name);
    // An empty body with no error text means the server cannot be reached. The fetch ends after
    // this first request but still closes the transfer.
    replies["/kavrel/env/NL/2001/006_2001.env"] = {"", ""};
    services.answer(platform::MsgResult::Yes);
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_EQ(gets().size(), 1u);
    EXPECT_EQ(log.calls.back(), "end");
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[1], "De server kan niet bereikt worden, controleer uw internet aansluiting.");
}

TEST_F(WeatherFetch, AStopIsNoSuccess)
{
    allPastFilesOf("006");
    for (const char* name : {"006_2001.env", "006_2002.env", "006_2003.env"})
        fs::remove(weatherFolder() / name);
    // A stop raised during the second request means the third file is never requested.
    replies["/kavrel/env/NL/2002/006_2002.env"] = {"", "", true};
    const double before = LastEnvFromServer;
    services.answer(platform::MsgResult::Yes);
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_EQ(gets().size(), 2u);
    EXPECT_EQ(log.calls.back(), "end");
    // A stop is reported with no message and is not stamped as a fetch.
    EXPECT_EQ(services.messages().size(), 1u); // only the question
    EXPECT_TRUE(fs::exists(weatherFolder() / "006_2001.env")); // what came before the stop stays
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(WeatherFetch, WithoutAServerNothingIsAskedOrFetched)
{
    const std::string noServer = "Er is geen weerserver ingesteld (RemoteHost in kavrel.ini, sectie Comm).";
    // A month back, so the date would be stamped if anything were fetched.
    const double before = platform::today() - 30;
    // Both an empty host and one of blanks count as no server.
    for (const char* host : {"", "   "}) {
        platform::ScriptedServices asked;
        RemoteHost = host;
        LastEnvFromServer = before;
        // Files are missing: the person learns where to set a server, once, and the run goes on.
        EXPECT_TRUE(FetchWeatherData());
        EXPECT_EQ(asked.messages(), std::vector<std::string>{noServer});
        EXPECT_TRUE(log.calls.empty());
        EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
    }
}

// A region's country counts as the region menu counts it: blanks and letter case aside.
TEST_F(WeatherFetch, ARegionsCountryCountsBlanksAndLetterCaseAside)
{
    // Region 1 in " nl" matches NL, so station 6 is fetched. Region 2, in "Be", adds no request.
    RegionTable = ListTable<RegionRecord>(0, {RegionRecord{}, region(1, " nl", 6), region(2, "Be", 99)});
    allPastFilesOf("006");
    // Only three days back, but station 6's current-year file is missing, so it is requested
    // anyway.
    LastEnvFromServer = platform::today() - 3;
    services.answer(platform::MsgResult::Yes);
    EXPECT_TRUE(FetchWeatherData());
    EXPECT_EQ(gets(), std::vector<std::string>{"/kavrel/env/NL/" + year(thisYear()) + "/006_" +
                                               year(thisYear()) + ".env"});
}

TEST_F(WeatherFetch, NothingToFetchOrNoStationsIsASuccess)
{
    // A table with only the empty first record gives no stations, so nothing is missing.
    RegionTable = ListTable<RegionRecord>(0, {RegionRecord{}});
    RemoteHost.clear(); // nothing to fetch needs no server
    EXPECT_TRUE(FetchWeatherData());
    EXPECT_TRUE(services.asked().empty());
    EXPECT_TRUE(log.calls.empty());
    // Even when there is nothing to fetch, the date is stamped as a fetch.
    EXPECT_DOUBLE_EQ(LastEnvFromServer, platform::today());
}

} // namespace
