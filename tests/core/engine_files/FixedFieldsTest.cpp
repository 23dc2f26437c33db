// FixedFieldsTest.cpp --- the fixed-width fields and the section and line reading of the exchange files.
#include "engine_files/Files.h"
#include "platform/Locale.h"

#include <clocale>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// One expected rendering: the value, the field width, the decimals and the exact text.
struct NumberCase {
    double value;
    int width, decimals;
    const char* expected;
};

TEST(FixedFields, NumbersAreRightAlignedWithAPointAndNeverCut)
{
    // Rounding follows the decimals (12.6 with 0 gives 13), a number wider than its field is
    // written in full, a negative value that rounds to zero loses its sign, and floats such as
    // 0.45f show their short decimal form.
    const NumberCase cases[] = {
        {3.14159, 6, 2, "  3.14"},    {520, 6, 0, "   520"},         {5, 3, 0, "  5"},
        {1234567, 6, 0, "1234567"},   {123456.7, 7, 2, "123456.70"}, {-0.5, 6, 1, "  -0.5"},
        {0.004, 6, 2, "  0.00"},      {12.6, 6, 0, "    13"},        {24, 7, 2, "  24.00"},
        {-0.004, 6, 2, "  0.00"},     {-2039842, 6, 1, "-2039842.0"}, {0.45f, 6, 2, "  0.45"},
        {8.3f, 6, 2, "  8.30"},       {0.1f, 6, 2, "  0.10"},        {-1000, 8, 0, "   -1000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedNumber(c.value, static_cast<std::int16_t>(c.width), static_cast<std::int16_t>(c.decimals)),
                  c.expected)
            << c.value << " " << c.width << "/" << c.decimals;
}

TEST(FixedFields, NumbersIgnoreACommaLocale)
{
    // The program's own locale is switched to a comma decimal separator; the expected texts keep a
    // point.
    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    comma.thousandSeparator = ".";
    platform::setLocale(comma);
    // The C library's own locale too, as the windows set it from the system.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "nl_NL.UTF-8");
    EXPECT_EQ(FixedNumber(0.25, 6, 2), "  0.25");
    EXPECT_EQ(FixedNumber(1234.5, 8, 1), "  1234.5");
    // Width and decimals of -1 give the shortest text, without padding.
    EXPECT_EQ(FixedNumber(0.5, -1, -1), "0.5");
    std::setlocale(LC_ALL, saved.c_str());
    platform::setLocale(platform::LocaleInfo{});
}

TEST(FixedFields, TextsAreCutOrPadded)
{
    struct Case {
        std::string text;
        int width;
        bool left;
        std::string expected;
    };
    // Longer text is cut to the width from its end whichever way it is aligned, CR LF becomes
    // "%&@", a lone CR or LF stays, NUL becomes a blank, and a width of 0 or -1 neither pads nor
    // cuts.
    const Case cases[] = {
        {"Wintertarwe", 20, true, "Wintertarwe         "},
        {"Wintertarwe", 20, false, "         Wintertarwe"},
        {"abcdefghijklmnopqrstuvwxy", 20, true, "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstuvwxy", 20, false, "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrst", 20, false, "abcdefghijklmnopqrst"},
        {"a\r\nb", 20, true, "a%&@b" + std::string(15, ' ')},
        {"a\rb\nc", 6, true, "a\rb\nc "},
        {std::string(40, '\0'), 20, true, std::string(20, ' ')},
        {std::string("a\0b\r\n", 5), 0, true, "a b%&@"},
        {"x\r\ny", -1, false, "x%&@y"},
        // Widths count characters: an accented letter is one.
        {"Veenkoloni\xC3\xABn", 13, true, "Veenkoloni\xC3\xABn "},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, true, "\xC3\xA9\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedString(c.text, static_cast<std::int16_t>(c.width), c.left), c.expected) << c.text;
}

TEST(FixedFields, LinesSplitAtBlanksOnly)
{
    struct Case {
        std::string line;
        int skip;
        std::vector<std::string> fields;
    };
    // skip drops that many leading characters (3 removes "abc"), a skip beyond the line gives no
    // fields, -1 skips nothing, and a tab does not separate fields.
    const Case cases[] = {
        {"   12   3.4  5 ", -1, {"12", "3.4", "5"}},
        {"abc 1 2", 3, {"1", "2"}},
        {"", 0, {}},
        {"     ", 0, {}},
        {"abc", 5, {}},
        {"1\t2 3", 0, {"1\t2", "3"}},
        {"  1 2 3 4  ", 0, {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLine(c.line, static_cast<std::int16_t>(c.skip)), c.fields) << "'" << c.line << "'";
}

TEST(FixedFields, SectionsAreFoundByTheStartOfTheirTrimmedLine)
{
    // Matches the start of the trimmed line regardless of case, and leaves the stream at the
    // following line with its CR still there.
    std::istringstream results("Kavrel 500 Out1 File\r\n   [MINERALENBALANS] (kg/ha)\r\n1 2 3\r\n");
    ASSERT_TRUE(FindSection("[Mineralenbalans", results));
    std::string next;
    std::getline(results, next);
    EXPECT_EQ(next, "1 2 3\r");

    std::istringstream other("a\nb\n");
    EXPECT_FALSE(FindSection("[Mineralenbalans", other));
    // A search that fails reads to the end of the stream, so a second search there finds nothing.
    EXPECT_TRUE(other.eof());
    EXPECT_FALSE(FindSection("a", other)); // at its end: nothing more is read

    // A title with a blank in front is not trimmed, so it does not match a trimmed line.
    std::istringstream padded("  [Nmin]\n");
    EXPECT_FALSE(FindSection(" [Nmin]", padded));
}

TEST(FixedFields, OldHumusOfTheTopLayer)
{
    struct Case {
        int soilType;
        double orgMatter;
        int thickness;
        bool calibrated;
        double expected;
    };
    // Calibration changes the result for soil type 2 but not for type 4, and a thin layer poor in
    // organic matter gives a negative quantity.
    const Case cases[] = {
        {2, 3.0, 30, false, 76000}, {2, 3.0, 30, true, 118000}, {4, 3.0, 30, false, 118000},
        {4, 3.0, 30, true, 118000}, {5, 0.5, 10, false, -1000}, {3, 2.0, 30, false, 59200},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(OldHumusQuantity(static_cast<std::int16_t>(c.soilType), c.orgMatter,
                                     static_cast<std::int16_t>(c.thickness), c.calibrated),
                    c.expected, 1e-6)
            << c.soilType << " " << c.orgMatter << " " << c.calibrated;
}

} // namespace
