// Win1252Test.cpp --- the Windows-1252 codec and the ISO-8859-15 table.
#include "platform/Win1252.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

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

// ISO-8859-15 is Latin-1 but for eight places; the euro sign is 0xA4, not 0x80 as in Windows-1252.
TEST(Latin9, DiffersFromLatin1InEightPlaces)
{
    const std::pair<unsigned char, const char*> changed[] = {
        {0xA4, "\xE2\x82\xAC"}, {0xA6, "\xC5\xA0"}, {0xA8, "\xC5\xA1"}, {0xB4, "\xC5\xBD"},
        {0xB8, "\xC5\xBE"},     {0xBC, "\xC5\x92"}, {0xBD, "\xC5\x93"}, {0xBE, "\xC5\xB8"},
    };
    for (int b = 0; b < 256; ++b) {
        std::string latin1;
        platform::appendUtf8(latin1, char32_t(b));
        std::string expected = latin1;
        for (const auto& [at, utf8] : changed)
            if (at == b)
                expected = utf8;
        EXPECT_EQ(platform::fromLatin9(std::string(1, char(b))), expected) << b;
    }
}
