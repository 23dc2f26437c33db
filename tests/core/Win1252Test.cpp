// Win1252Test.cpp --- the Windows-1252 codec.
#include "platform/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(platform::toWin1252(platform::fromWin1252(all)), all);
}

TEST(Win1252, MapsTheHighCharacters)
{
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"},      // euro sign
        {"\xC3\xAB", "\xEB"},          // e diaeresis
        {"\xE2\x80\x9C", "\x93"},      // left double quote
        {"\xE4\xB8\xAD", "?"},         // not in the code page
        {"\xC3", "?"},                 // cut-off sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::toWin1252(c.utf8), c.bytes) << c.utf8;
}
