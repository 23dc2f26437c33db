// WeatherFileTest.cpp --- the weather file of a scenario (averages only) and of a field (its years, the
// average where a year is missing), and the files it refuses.
#include "EngineFilesFixture.h"

#include "../model/ModelFixture.h"

#include "engine_files/Files.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/OleDate.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <filesystem>

using namespace enginefilestest;
namespace fs = std::filesystem;

namespace {

// Builds a rotation in region 1, then checks the Weer.env that WriteWeatherFile writes from
// station 006's files and the messages it gives.
class WeatherFile : public EngineFiles {
protected:
    // A rotation of one crop a year from `first` to `last`, in region 1.
    std::shared_ptr<clCropRotation> rotation(int kind, int first, int last) const
    {
        auto r = std::make_shared<clCropRotation>();
        // Kind 0 is used for scenarios and kind 1 for fields, as the tests below use them.
        r->rotationType = kind;
        r->RotationName = "Weer";
        r->region = 1;
        for (int y = first; y <= last; ++y) {
            auto c = r->Cultures()->Add();
            c->setCropID(modelfixture::Potato);
            c->setSowYear(static_cast<std::int16_t>(y));
        }
        // Also made the current rotation, so anything reading CurrentRotation sees this one.
        CurrentRotation = r;
        return r;
    }

    // The temperatures of the written rows.
    std::vector<std::string> temperatures() const
    {
        std::vector<std::string> out;
        const auto lines = readLines(temp("Weer.env"));
        // Skips the six header lines and takes field 1 of each row. at() throws if a row has fewer
        // fields.
        for (std::size_t i = 6; i < lines.size(); ++i)
            out.push_back(SplitLine(lines[i], 0).at(1));
        return out;
    }

    static int thisYear() { return platform::year(platform::today()); }
};

TEST_F(WeatherFile, AScenarioUsesTheAverageYearOnly)
{
    writeWeatherSource("006_avg.env", 3.0);
    // A 2004 file with a different temperature is present, yet a scenario must not use it.
    writeWeatherSource("006_2004.env", 8.0);
    auto r = rotation(0, 2004, 2006);
    ASSERT_TRUE(WriteWeatherFile(*r));
    const auto lines = readLines(temp("Weer.env"));
    // Three years at 52 rows each.
    ASSERT_EQ(lines.size(), 6u + 156u);
    // The first 37 characters hold the file title and the station's name and number; today's date
    // follows.
    EXPECT_EQ(lines[0].substr(0, 37), "Kavrel 400 Envi File    De Kooy (6)  ");
    EXPECT_EQ(lines[0].substr(37), "   " + platform::shortDateText(platform::today()));
    EXPECT_EQ(lines[1], CoreDir + "Weer.env");
    EXPECT_EQ(lines[2], "Year  week weeks");
    // Starting year, first week, and the total of 156 weeks.
    EXPECT_EQ(lines[3], "2004     1     156");
    EXPECT_EQ(lines[4], "  wk    Tc  Rain   ET0");
    EXPECT_EQ(lines[5], std::string(70, '-'));
    EXPECT_EQ(lines[6], "   1  3.01  11.0   1.5");
    EXPECT_EQ(lines[6 + 52], "  53  3.01  11.0   1.5"); // the counter runs on across years
    for (const auto& t : temperatures())
        EXPECT_EQ(t.substr(0, 2), "3.");
    // Writing a scenario asks the person nothing.
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(WeatherFile, AFieldUsesItsYearsAndTheAverageForAMissingOne)
{
    writeWeatherSource("006_avg.env", 3.0);
    writeWeatherSource("006_2004.env", 4.0);
    writeWeatherSource("006_2006.env", 6.0);
    const int future = thisYear() + 1;
    auto r = rotation(1, 2004, 2006);
    ASSERT_TRUE(WriteWeatherFile(*r));
    const auto t = temperatures();
    ASSERT_EQ(t.size(), 156u);
    // Rows 0, 52 and 104 are the first week of 2004, 2005 and 2006. 2005 has no file, so its rows
    // come from the average.
    EXPECT_EQ(t[0], "4.01");
    EXPECT_EQ(t[52], "3.01");
    EXPECT_EQ(t[104], "6.01");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0],
              "Weergegevens voor 2005 zijn niet gevonden, er wordt gerekend met gemiddelde waarden.");

    // Years after this one take the average without a word.
    auto later = rotation(1, future, future + 1);
    ASSERT_TRUE(WriteWeatherFile(*later));
    EXPECT_EQ(services.messages().size(), 1u);
}

TEST_F(WeatherFile, OddLinesAreSkippedButCounted)
{
    std::vector<std::string> lines = {"h1", "h2", "h3", "h4", "h5", "h6"};
    for (int w = 1; w <= 52; ++w)
        lines.push_back(w == 1 ? "  1  -10.25    12.0  3.1  " : (std::to_string(w) + " 1.5 2.5 0.5"));
    // Inserted right after week 2, so the real week 3 row moves down two places.
    lines.insert(lines.begin() + 8, "3 1.5 2.5");      // three fields
    lines.insert(lines.begin() + 9, "3\t1.5\t2.5\t3"); // tabs do not separate
    // The trailing empty line is also counted: 52 rows, two odd lines and this one make 55.
    lines.push_back("");
    fs::create_directories(weatherFolder());
    // Asserted false, as with every writeAnsiLines and writeFileBytes call in these tests.
    ASSERT_FALSE(platform::writeAnsiLines((weatherFolder() / "006_avg.env").string(), lines));
    auto r = rotation(0, 2004, 2005);
    ASSERT_TRUE(WriteWeatherFile(*r));
    const auto out = readLines(temp("Weer.env"));
    ASSERT_EQ(out.size(), 6u + 104u);
    EXPECT_EQ(out[6], "   1 -10.25  12.0   3.1");
    EXPECT_EQ(out[7], "   2   1.5   2.5   0.5");
    // The two odd lines took counter values 3 and 4, so the real week 3 is written as 5.
    EXPECT_EQ(out[8], "   5   1.5   2.5   0.5");
    // The second year's counter goes on from 55, so its week 1 is 56.
    EXPECT_EQ(out[6 + 52], "  56 -10.25  12.0   3.1"); // 55 lines in the first year
}

TEST_F(WeatherFile, MissingOrBrokenSourcesStopTheRunAndLeaveNoFile)
{
    struct Case {
        const char* what;
        int kind;
        int averageRows;   // 0: no average file
        int year2004Rows;  // 0: no file for 2004
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no average", 0, 0, 52,
         {"Gemiddelde weergegevens voor regio 6 niet gevonden. De berekeningen kunnen niet uitgevoerd worden."}},
        {"field: missing year and average", 1, 0, 0,
         {"Weergegevens voor 2004 zijn niet gevonden, er wordt gerekend met gemiddelde waarden.",
          "Gemiddelde weergegevens voor regio 6 niet gevonden. De berekeningen kunnen niet uitgevoerd worden."}},
        {"average of 51 weeks", 0, 51, 52, {"51 weken in plaats van 52"}},
        {"year of 53 weeks", 1, 52, 53, {"53 weken in plaats van 52"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty weather folder, so files from the previous case cannot
        // satisfy it.
        fs::remove_all(weatherFolder());
        if (c.averageRows)
            writeWeatherSource("006_avg.env", 3.0, c.averageRows);
        if (c.year2004Rows)
            writeWeatherSource("006_2004.env", 4.0, c.year2004Rows);
        platform::ScriptedServices asked;
        // An old Weer.env from an earlier run, so the check below proves a failed write removes
        // it.
        ASSERT_FALSE(platform::writeAnsiLines(temp("Weer.env"), {"an earlier run"}));
        auto r = rotation(c.kind, 2004, 2004);
        EXPECT_FALSE(WriteWeatherFile(*r)) << c.what;
        EXPECT_FALSE(fs::exists(temp("Weer.env"))) << c.what;
        const auto messages = asked.messages();
        ASSERT_EQ(messages.size(), c.messages.size()) << c.what;
        // Each expected text only has to appear within the matching message, in order.
        for (std::size_t i = 0; i < messages.size(); ++i)
            EXPECT_NE(messages[i].find(c.messages[i]), std::string::npos) << c.what << ": " << messages[i];
    }
}

// A station file whose values the engine would refuse stops the run before the engine starts, with a
// message naming the file, the week and the value as the file holds it; one in UTF-16 is named by its
// encoding.
TEST_F(WeatherFile, AFileTheEngineWouldRefuseIsNamed)
{
    const auto station = [](const std::string& week10) {
        // Uses headers unlike the scripted fetch's and leaves no line end after the last row. Only
        // week 10 varies.
        std::string text = "Kavrel weerstation\r\nkop 2\r\nkop 3\r\nkop 4\r\n  wk    Tc  Rain   ET0\r\n---";
        for (int w = 1; w <= 52; ++w)
            text += "\r\n" + std::to_string(w) + " " + (w == 10 ? week10 : "3.5  12.0  1.5");
        return text;
    };
    const auto utf16 = [](const std::string& text) {
        // FF FE is the byte-order mark of little-endian UTF-16; each character is followed by a
        // zero byte.
        std::string bytes = "\xFF\xFE";
        for (const char c : text)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    const std::pair<std::string, std::string> cases[] = {
        {station("1e39 12.0 1.5"), "week 10 bevat '1e39', buiten het bereik van een getal"},
        {station("3.5 -1e39 1.5"), "week 10 bevat '-1e39', buiten het bereik van een getal"},
        {station("3.5 -4.0 1.5"), "week 10 bevat '-4.0', een negatieve neerslag"},
        {utf16(station("3.5 12.0 1.5")),
         "het bestand staat in de tekencodering UTF-16, die Kavrel in een weerbestand niet leest"},
    };
    const std::string source = (weatherFolder() / "006_2004.env").string();
    writeWeatherSource("006_avg.env", 3.0);
    for (const auto& [bytes, reason] : cases) {
        ASSERT_FALSE(platform::writeFileBytes(source, bytes));
        ASSERT_FALSE(platform::writeAnsiLines(temp("Weer.env"), {"an earlier run"}));
        platform::ScriptedServices asked;
        auto r = rotation(1, 2004, 2004);
        EXPECT_FALSE(WriteWeatherFile(*r)) << reason;
        EXPECT_FALSE(fs::exists(temp("Weer.env"))) << reason;
        // The value is quoted as the file writes it, so '-4.0' is not shortened to '-4'.
        EXPECT_EQ(asked.messages(),
                  std::vector<std::string>{"Het weerbestand '" + source + "' is niet bruikbaar: " + reason +
                                           ".\r\nDe berekeningen kunnen niet uitgevoerd worden."});
    }
}

TEST_F(WeatherFile, AFailedUpdateAsksWhetherToGoOn)
{
    writeWeatherSource("006_avg.env", 3.0);
    // With autoComm on and a host set, writing a field first offers to go online.
    autoComm = true;
    RemoteHost = "weer.example";
    for (bool goOn : {false, true}) {
        platform::ScriptedServices asked;
        asked.answer(platform::MsgResult::No); // not now to the question of going online
        // Answers the second question, which is whether to go on after the failed update.
        asked.answer(goOn ? platform::MsgResult::Yes : platform::MsgResult::No);
        fs::remove(temp("Weer.env"));
        // Next year has no file, so the update is what fails.
        auto r = rotation(1, thisYear() + 1, thisYear() + 1);
        EXPECT_EQ(WriteWeatherFile(*r), goOn);
        EXPECT_EQ(fs::exists(temp("Weer.env")), goOn);
        ASSERT_EQ(asked.asked().size(), 2u);
        EXPECT_EQ(asked.asked()[1].title, "Fout bij communiceren");
        EXPECT_EQ(asked.asked()[1].buttons, platform::MsgButtons::YesNo);
        // The go-on question is added after a blank line to the text of the error.
        EXPECT_NE(asked.asked()[1].text.find("\r\n\r\nWit u doorgaan?"), std::string::npos);
    }
    // Without a weather server the person is told where to set one, once in a run of the program, and
    // the field's runs go on; asked for an update, the program says it every time.
    {
        RemoteHost.clear();
        platform::ScriptedServices asked;
        auto r = rotation(1, thisYear() + 1, thisYear() + 1);
        EXPECT_TRUE(WriteWeatherFile(*r));
        // A second write in the same run gives no second message.
        EXPECT_TRUE(WriteWeatherFile(*r));
        EXPECT_EQ(asked.messages(), std::vector<std::string>{commText(20)});
        EXPECT_TRUE(FetchWeatherData());
        EXPECT_TRUE(FetchWeatherData());
        // Each direct fetch repeats the message, so the total is three.
        EXPECT_EQ(asked.messages(), std::vector<std::string>(3, commText(20)));
    }
    // A scenario never fetches.
    platform::ScriptedServices asked;
    auto s = rotation(0, 2004, 2004);
    // Even with autoComm on and a server just cleared, a scenario asks nothing.
    EXPECT_TRUE(WriteWeatherFile(*s));
    EXPECT_TRUE(asked.asked().empty());
}

} // namespace
