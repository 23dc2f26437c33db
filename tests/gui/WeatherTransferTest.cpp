// WeatherTransferTest.cpp --- the weather fetch over the real transfer against a small HTTP server of
// the test's own on the loopback address: request order, a missing file, a bad reply and a stop.
#include "engine_files/Files.h"
#include "platform/OleDate.h"
#include "platform/QtWeatherTransfer.h"
#include "platform/ScriptedServices.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/MessageTexts.h"

#include <QApplication>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a weather file as a header of six lines (the tag, then h2 to h6) followed by 52 week
// lines "w 4.5 10.0 1.0", joined by CRLF with no line break after the last line; the stored copies
// the tests compare against are this text plus a final "\r\n".
std::string wholeFile(const std::string& tag)
{
    std::string text = tag + "\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6";
    for (int w = 1; w <= 52; ++w)
        text += "\r\n" + std::to_string(w) + " 4.5 10.0 1.0";
    return text;
}

// Answers GET requests from a table of paths; a path not in it gets 404. A path marked to hang is
// never answered.
class TinyHttpServer : public QObject {
public:
    // A reply of 200 with an empty body by default; with hang set, the request is still recorded
    // but no reply is ever sent.
    struct Answer {
        int status = 200;
        std::string body;
        bool hang = false;
    };

    TinyHttpServer()
    {
        // Port 0 lets the system pick a free port, which host() reads back afterwards.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection; parenting each socket to this object ties its
            // lifetime to the server, so no socket outlives the fixture.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
    std::map<std::string, Answer> answers;
    std::vector<std::string> requested;

private:
    // Bytes are collected per socket until the blank line that ends the headers. Only then is the
    // path taken from between the first two spaces of the request line, e.g. "GET
    // /env/NL/2001/006_2001.env HTTP/1.1" gives "/env/NL/2001/006_2001.env".
    void serve(QTcpSocket* socket)
    {
        buffers_[socket] += socket->readAll().toStdString();
        const std::string& request = buffers_[socket];
        if (request.find("\r\n\r\n") == std::string::npos)
            return;
        const auto first = request.find(' ');
        const auto second = request.find(' ', first + 1);
        const std::string path = request.substr(first + 1, second - first - 1);
        buffers_.erase(socket);
        // Every complete request is recorded, including those answered with 404 and those left
        // hanging, so the tests can check both the order and the count of requests.
        requested.push_back(path);
        // A path without an entry gets a 404 with an HTML body.
        Answer answer{404, "<html><body>Not Found</body></html>"};
        if (const auto it = answers.find(path); it != answers.end())
            answer = it->second;
        if (answer.hang)
            return;
        // Only two reason phrases are produced; the missing-file test looks for "404 Not Found" in
        // the shown error.
        const std::string reason = answer.status == 200 ? "OK" : "Not Found";
        const std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason +
                                     "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                     std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                     answer.body;
        socket->write(response.data(), static_cast<qint64>(response.size()));
        // One request per connection: the reply says the connection closes, and the socket is
        // closed after writing.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, std::string> buffers_;
};

class CommTexts : public MessageTexts {
public:
    std::string dataClassMsg(int) const override { return ""; }
    // Keys 7 to 10 return fixed texts with the placeholders YYYY, XXX and FFF. Every other key
    // returns "tekst k", so a test can recognise a text by its number, e.g. "tekst 28" on the stop
    // button.
    std::string commDlg(int k) const override
    {
        switch (k) {
        case 7: return "Ophalen gegevens van YYYY, regio XXX ";
        case 8: return "Fout bij communiceren";
        case 9: return "De server kan niet bereikt worden, controleer uw internet aansluiting.";
        case 10: return "Er trad een fout op bij het opvragen van bestand 'FFF' op de server: ";
        default: return "tekst " + std::to_string(k);
        }
    }
};

class WeatherTransferFetch : public ::testing::Test {
protected:
    // The folder name carries the process id and is emptied first. Row 0 of the region table is an
    // empty record and row 1 is region 1 with station 6, which is the "006_" prefix of the file
    // names.
    WeatherTransferFetch()
        : folder_(fs::temp_directory_path() / ("kavrel-transfer-" + std::to_string(::getpid())))
    {
        fs::remove_all(folder_);
        envDir = folder_.string() + "/";
        ActiveCountry = "NL";
        DataClassMsgForm = &texts_;
        RegionRecord station;
        station.regionId = 1;
        station.country = "NL";
        station.stationNo = 6;
        RegionTable = ListTable<RegionRecord>(0, {RegionRecord{}, station});
        RemoteHost = server.host();
        RemotePath = "/env/";
        // Everything present but three past years; the current year is fresh.
        const std::string weather = WeatherFolder();
        // Writes every year from 1999 up to the current year except 2001 to 2003, so exactly these
        // three years are left to fetch.
        for (int y = 1999; y <= thisYear(); ++y)
            if (y < 2001 || y > 2003)
                writeFile(weather + "006_" + std::to_string(y) + ".env");
        writeFile(weather + "006_avg.env");
        // Set one day back: a fully successful fetch moves it to today, and any failure leaves it
        // unchanged.
        LastEnvFromServer = platform::today() - 1;
        platform::installQtWeatherTransfer(nullptr);
        // The scripted Yes answers the question the fetch asks first; that question is message 0
        // in every test.
        services.answer(platform::MsgResult::Yes);
        // No test may hang: a stop after ten seconds at the latest.
        watchdog_.setSingleShot(true);
        watchdog_.start(10000);
        // Clicks stop after ten seconds at most, so a test that waits on a hanging reply still
        // ends.
        QObject::connect(&watchdog_, &QTimer::timeout, [] { clickStop(); });
    }
    ~WeatherTransferFetch() override
    {
        // Resets the transfer factory and the text pointer, so no test leaves them set for the
        // next one.
        platform::setWeatherTransferFactory(nullptr);
        DataClassMsgForm = nullptr;
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    static void writeFile(const std::string& path) { ASSERT_FALSE(platform::writeFileBytes(path, wholeFile("x"))); }
    static int thisYear() { return platform::year(platform::today()); }
    static std::string url(int year) { return "/env/NL/" + std::to_string(year) + "/006_" + std::to_string(year) + ".env"; }
    // readFileBytes' result is ignored: for a file that was never written, bytes stays empty. The
    // tests use "" to mean "not stored".
    std::string stored(int year) const
    {
        std::string bytes;
        platform::readFileBytes(WeatherFolder() + "006_" + std::to_string(year) + ".env", bytes);
        return bytes;
    }
    // Presses the stop button of the progress window, when it is open.
    static void clickStop()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* stop = w->findChild<QPushButton*>(QStringLiteral("cmdStop")); stop && w->isVisible())
                stop->click();
    }

    TinyHttpServer server;
    platform::ScriptedServices services;

private:
    fs::path folder_;
    CommTexts texts_;
    QTimer watchdog_;
};

// All three missing years are answered. They must be requested in ascending year order, and the
// question must be the only message.
TEST_F(WeatherTransferFetch, FilesComeInOrderAndAreStored)
{
    for (int y : {2001, 2002, 2003})
        server.answers[url(y)] = {200, wholeFile("year " + std::to_string(y))};
    EXPECT_TRUE(FetchWeatherData());
    EXPECT_EQ(server.requested, (std::vector<std::string>{url(2001), url(2002), url(2003)}));
    EXPECT_EQ(stored(2002), wholeFile("year 2002") + "\r\n");
    EXPECT_DOUBLE_EQ(LastEnvFromServer, platform::today());
    EXPECT_EQ(services.messages().size(), 1u); // the question only
}

TEST_F(WeatherTransferFetch, AMissingFileAndABadReplyAreReportedAndTheRestStillComes)
{
    // 2001 returns a 200 whose body is no weather file, 2002 has no entry and so gets a 404, and
    // 2003 is valid. The fetch must still request all three.
    server.answers[url(2001)] = {200, "<html><body>Onderhoud</body></html>"};
    server.answers[url(2003)] = {200, wholeFile("year 2003")};
    const double before = LastEnvFromServer;
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_EQ(server.requested.size(), 3u);
    EXPECT_EQ(stored(2001), "");
    EXPECT_EQ(stored(2002), "");
    EXPECT_EQ(stored(2003), wholeFile("year 2003") + "\r\n");
    const auto messages = services.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[1].find("'/env/NL/2001/006_2001.env'"), std::string::npos);
    // Why the reply is no weather file, in the main window's text of a file too short.
    EXPECT_NE(messages[1].find("\r\ntekst 24"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("'/env/NL/2002/006_2002.env' op de server: \r\n404 Not Found"), std::string::npos)
        << messages[2];
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(WeatherTransferFetch, AStopEndsTheFetchWithoutSuccess)
{
    server.answers[url(2001)] = {200, wholeFile("year 2001")};
    // The 2002 request is recorded but never answered, so the fetch waits on it until the stop.
    server.answers[url(2002)] = {200, "", true};
    const double before = LastEnvFromServer;
    QString stopCaption;
    // Stop once the server holds the request it never answers, however slowly the machine runs.
    QTimer poll;
    // Polls every 20 ms and clicks stop only after the second request has reached the server.
    // Stopping any earlier could cut off 2001 or leave the server without the 2002 request.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server.requested.size() < 2)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* stop = w->findChild<QPushButton*>(QStringLiteral("cmdStop")); stop && w->isVisible()) {
                poll.stop();
                stopCaption = stop->text();
                stop->click();
                return;
            }
    });
    poll.start(20);
    EXPECT_FALSE(FetchWeatherData());
    EXPECT_EQ(stopCaption, QStringLiteral("tekst 28"));
    // No request for 2003 follows the stop, while the 2001 file fetched before it stays stored.
    EXPECT_EQ(server.requested, (std::vector<std::string>{url(2001), url(2002)}));
    EXPECT_EQ(stored(2001), wholeFile("year 2001") + "\r\n");
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_DOUBLE_EQ(LastEnvFromServer, before);
}

TEST_F(WeatherTransferFetch, AServerThatCannotBeReachedIsToldOnce)
{
    // A port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    RemoteHost = "http://127.0.0.1:" + std::to_string(probe.serverPort());
    probe.close();
    EXPECT_FALSE(FetchWeatherData());
    const auto messages = services.messages();
    // The question plus a single text 9 message: the unreachable server is reported once, not once
    // for each missing year.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "De server kan niet bereikt worden, controleer uw internet aansluiting.");
}

} // namespace
