// WeatherSourceTest.cpp --- what makes a weather source file whole, the file names, and the server
// address of a file.
#include "EngineFilesFixture.h"

#include "engine_files/Files.h"
#include "platform/WeatherTransfer.h"

#include <gtest/gtest.h>

namespace {

using WeatherSourceText = enginefilestest::EngineFiles;

// Each file that is not whole is refused with the main window's text of what is wrong with it.
TEST_F(WeatherSourceText, OnlyWholeFilesOfNumbersAreAccepted)
{
    std::vector<std::string> lines = {"h1", "h2", "h3", "h4", "h5", "h6"};
    for (int w = 1; w <= 52; ++w)
        lines.push_back(std::to_string(w) + (w == 7 ? " 1,5 2.5 0.5" : " 1.5 2.5 0.5"));
    EXPECT_EQ(weather::wholeFileProblem(lines), "week 7 bevat '1,5', geen getal");
    lines[12] = "7 1.5 2.5 0.5";
    EXPECT_EQ(weather::wholeFileProblem(lines), std::nullopt);
    EXPECT_EQ(weather::wholeFileProblem({"<html>", "<body>404 Not Found</body>", "</html>"}),
              "het bestand is korter dan de 6 kopregels");
    lines.pop_back();
    EXPECT_EQ(weather::wholeFileProblem(lines), "het bestand bevat 51 weken in plaats van 52");
}

// The engine reads each value into a single-precision float and refuses what does not fit; rain and
// reference evapotranspiration cannot be negative. Week 10 holds the values of each case; the value is
// named as the file holds it.
TEST_F(WeatherSourceText, ValuesTheEngineRefusesAreNamedWithTheirWeek)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"1e39 2.5 0.5", "week 10 bevat '1e39', buiten het bereik van een getal"},
        {"1.5 -1e39 0.5", "week 10 bevat '-1e39', buiten het bereik van een getal"},
        {"1.5 2.5 3.5e38", "week 10 bevat '3.5e38', buiten het bereik van een getal"},
        {"1.5 2.5 1e-50", "week 10 bevat '1e-50', buiten het bereik van een getal"}, // below a float's least
        {"1.5 2.5 1e999", "week 10 bevat '1e999', buiten het bereik van een getal"},
        {"1.5 -2.5 0.5", "week 10 bevat '-2.5', een negatieve neerslag"},
        {"1.5 2.5 -0.1", "week 10 bevat '-0.1', een negatieve referentieverdamping"},
        {"-12.5 0 0", std::nullopt},                // frost, a dry week
        {"+1.5 -0 0.0", std::nullopt},              // zero, also with a sign
        {"3.4028235e38 2.5E+1 1e-3", std::nullopt}, // the largest float
    };
    for (const auto& [row, problem] : cases) {
        std::vector<std::string> lines = {"h1", "h2", "h3", "h4", "h5", "h6"};
        for (int w = 1; w <= 52; ++w)
            lines.push_back(std::to_string(w) + " " + (w == 10 ? row : "1.5 2.5 0.5"));
        EXPECT_EQ(weather::wholeFileProblem(lines), problem) << row;
    }
}

// A station file is read one byte a character: one in UTF-16 or UTF-32 is refused with its encoding
// named, not as a file without weeks.
TEST_F(WeatherSourceText, AFileOfWideCharactersIsNamedByItsEncoding)
{
    std::string text = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6";
    for (int w = 1; w <= 52; ++w)
        text += "\r\n" + std::to_string(w) + " 1.5 2.5 0.5";
    EXPECT_EQ(weather::sourceFileProblem(text), std::nullopt);
    const auto wide = [&](int width, bool bigEndian) {
        std::string bytes;
        for (const char c : text) {
            std::string unit(static_cast<std::size_t>(width), '\0');
            unit[bigEndian ? unit.size() - 1 : 0] = c;
            bytes += unit;
        }
        return bytes;
    };
    const std::pair<std::string, const char*> cases[] = {
        {"\xFF\xFE" + wide(2, false), "UTF-16"},
        {"\xFE\xFF" + wide(2, true), "UTF-16"},
        {wide(2, false), "UTF-16"},
        {wide(4, false), "UTF-32"},
    };
    for (const auto& [bytes, encoding] : cases)
        EXPECT_EQ(weather::sourceFileProblem(bytes), "het bestand staat in de tekencodering " +
                                                         std::string(encoding) +
                                                         ", die Kavrel in een weerbestand niet leest")
            << encoding;
}

TEST(WeatherSource, FileNamesHaveThreeDigitStations)
{
    EXPECT_EQ(weather::yearFileName(6, 2004), "006_2004.env");
    EXPECT_EQ(weather::averageFileName(6), "006_avg.env");
    EXPECT_EQ(weather::averageFileName(1234), "1234_avg.env");
}

TEST(WeatherTransferAddress, BareHostsAndSchemes)
{
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"weer.example", "/env/NL/2004/006_2004.env"}, "http://weer.example/env/NL/2004/006_2004.env"},
        {{"https://weer.example/", "env/x.env"}, "https://weer.example/env/x.env"},
        {{"HTTP://weer.example:8080", "/x"}, "HTTP://weer.example:8080/x"},
        {{" 127.0.0.1:5000 ", "/a/b"}, "http://127.0.0.1:5000/a/b"},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(platform::transferUrl(in.first, in.second), expected) << in.first;
}

} // namespace
