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
