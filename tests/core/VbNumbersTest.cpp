// VbNumbersTest.cpp --- leading-number parsing, banker's rounding and number texts.
#include "platform/VbNumbers.h"

#include "platform/Locale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

// val stops at the first character that cannot continue a number. Blanks, tabs and line ends
// between digits are skipped ("1 2 . 5" gives 12.5), a comma ends the number ("1,15" gives 1), and
// D works as an exponent letter like E. An exponent with no digits is dropped ("4e+" gives 4), a
// second point ends the number, and an underflow such as 1E-400 gives 0.
TEST(VbNumbers, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},          {"abc", 0}, {"7abc", 7},        {"1,15", 1},        {"0,85", 0},
        {"  -2.5", -2.5}, {"+3", 3},  {" 1 2 . 5", 12.5}, {"1\t2\r\n3", 123}, {"2.5E3", 2500},
        {"2.5d-1", 0.25}, {"4e", 4},  {"4e+", 4},         {"1.2.3", 1.2},     {".5", 0.5},
        {"-", 0},         {"-.", 0},  {"1E-400", 0},      {"00012", 12},      {"520.5", 520.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(c.text), c.expected) << '"' << c.text << '"';
}

// An exponent past the double range throws OverflowError instead of giving infinity, for either
// sign and either exponent letter.
TEST(VbNumbers, ValOverflowsBeyondTheDoubleRange)
{
    EXPECT_THROW(val("1E400"), OverflowError);
    EXPECT_THROW(val("-9D999"), OverflowError);
}

// Exact halves go to the even neighbour (520.5 gives 520, 521.5 gives 522, -3.5 gives -4). Every
// other value goes to the nearest integer, and both ends of the 16-bit range still fit after
// rounding.
TEST(VbNumbers, RoundsHalfToEvenIntoIntegers)
{
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {{2.5, 2},     {3.5, 4},     {-2.5, -2}, {-3.5, -4},         {520.5, 520},
                          {521.5, 522}, {0.49999, 0}, {2.6, 3},   {-32768.4, -32768}, {32767.49, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(cint(c.value), c.expected) << c.value;
        EXPECT_EQ(clng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(clng(2147483647.4), 2147483647);
    // -2147483648.5 rounds to the even -2147483648, the 32-bit minimum, so it fits where
    // -2147483649.0 overflows.
    EXPECT_EQ(clng(-2147483648.5), -2147483648LL);
}

TEST(VbNumbers, IntegerConversionsOverflow)
{
    // 32767.5 rounds to the even 32768 and -32768.6 to -32769, both outside 16 bits, so each
    // throws. NaN has no integer and throws too.
    for (double v : {32767.5, -32768.6, 1e10, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(cint(v), OverflowError) << v;
    for (double v : {2147483647.5, -2147483649.0, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(clng(v), OverflowError) << v;
    EXPECT_THROW(csng(1e39), OverflowError);
    EXPECT_FLOAT_EQ(csng(0.85), 0.85f);
}

// Near the float's largest: what rounds to it fits, what lies beyond is no float (csng refuses it,
// nearestFloat gives the infinity of its sign) and is never converted.
TEST(VbNumbers, FloatsEndWhereRoundingEnds)
{
    const double largest = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        double value;
        bool fits;
        float nearest;
    };
    // The double 3.4028235e38 is slightly above the float maximum but rounds to it, so it fits.
    // 1e-50 fits as well, as zero.
    const Case cases[] = {
        {3.4028235e38, true, std::numeric_limits<float>::max()}, // the largest as seven digits write it
        {-largest, true, -std::numeric_limits<float>::max()},
        {3.5e38, false, infinity},
        {-1e39, false, -infinity},
        {1e-50, true, 0.0f},
        {std::numeric_limits<double>::infinity(), false, infinity},
    };
    // csng is called only for values that fit and for finite values that do not. Infinity is
    // checked only through fitsFloat and nearestFloat.
    for (const Case& c : cases) {
        EXPECT_EQ(fitsFloat(c.value), c.fits) << c.value;
        EXPECT_EQ(nearestFloat(c.value), c.nearest) << c.value;
        if (c.fits) {
            EXPECT_EQ(csng(c.value), c.nearest) << c.value;
        } else if (!std::isinf(c.value)) {
            EXPECT_THROW(csng(c.value), OverflowError) << c.value;
        }
    }
    EXPECT_TRUE(std::isnan(nearestFloat(std::nan(""))));
    EXPECT_FALSE(fitsFloat(std::nan("")));
}

TEST(VbNumbers, NumberTextsKeepSevenOrFifteenDigits)
{
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {1.15f, 7, "1.15"},
        {0.85f, 7, "0.85"},
        {30, 7, "30"},
        {-2.3f, 7, "-2.3"},
        {0, 7, "0"},
        {-0.0, 7, "0"},
        {1.15f * 3.0f, 7, "3.45"},
        {123456789, 7, "123456800"},
        {0.000012345678, 7, "0.00001234568"},
        {0.1 + 0.2, 15, "0.3"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {1e20, 15, "100000000000000000000"},
        {-1e-7, 15, "-0.0000001"},
        {9.9999999, 7, "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value, c.digits), c.expected) << c.value;
    EXPECT_EQ(singleText(2.3f), "2.3");
    EXPECT_EQ(doubleText(2.3), "2.3");
    // Values a person typed read back as the same float.
    for (float f : {1.15f, 0.1f, 123.456f, 65.4321f, 1e-5f, 9999999.0f})
        EXPECT_EQ(static_cast<float>(val(singleText(f))), f) << f;
}

// SetUp switches to a comma decimal separator with point grouping. TearDown restores a default
// LocaleInfo so that later tests do not inherit the Dutch separators.
class LocaleNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocaleInfo dutch;
        dutch.decimalSeparator = ",";
        dutch.thousandSeparator = ".";
        setLocale(dutch);
    }
    void TearDown() override { setLocale(LocaleInfo{}); }
};

// localeText uses the locale's decimal separator without grouping and switches to exponent form
// with a two-digit exponent for very large or very small values. localeFixed rounds halves away
// from zero (-2.5 gives "-3") and 2.675 gives "2,68". It drops the sign of a result that rounds to
// zero, and it groups thousands only when its third argument is true.
TEST_F(LocaleNumbers, DisplayTextsUseTheLocaleSeparator)
{
    EXPECT_EQ(localeText(1.15), "1,15");
    EXPECT_EQ(localeText(-1234.5), "-1234,5");
    EXPECT_EQ(localeText(1e20), "1E+20");
    EXPECT_EQ(localeText(1.5e-7), "1,5E-07");
    EXPECT_EQ(localeText(0.0001), "0,0001");
    EXPECT_EQ(localeFixed(2.675, 2), "2,68");
    EXPECT_EQ(localeFixed(-2.5, 0), "-3");
    EXPECT_EQ(localeFixed(0.004, 2), "0,00");
    EXPECT_EQ(localeFixed(-0.004, 2), "0,00");
    EXPECT_EQ(localeFixed(9.995, 2), "10,00");
    EXPECT_EQ(localeFixed(1234567.891, 1, true), "1.234.567,9");
    EXPECT_EQ(localeFixed(12, 3), "12,000");
}

// A comma and a point are both the decimal separator under every locale; none groups thousands.
TEST(VbNumbers, ParsesWholeTextsWithEitherSeparatorUnderCAndDutch)
{
    LocaleInfo c;
    LocaleInfo dutch;
    dutch.decimalSeparator = ",";
    dutch.thousandSeparator = ".";
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Only whole texts are accepted, with surrounding blanks allowed. A lone separator with digits
    // counts as decimal either way ("1.000" is 1), while two separators, trailing letters, a bare
    // sign or an exponent without digits are refused.
    const Case cases[] = {
        {"2,5", true, 2.5},  {"2.5", true, 2.5},    {"1.000", true, 1}, {"1,000", true, 1},
        {" -7 ", true, -7},  {"-0,5", true, -0.5},  {",5", true, 0.5},  {"1E3", true, 1000},
        {"2,5,1", false, 0}, {"1.234,5", false, 0}, {"1,5x", false, 0}, {"", false, 0},
        {"abc", false, 0},   {"-", false, 0},       {"1E", false, 0},   {",", false, 0},
    };
    for (const LocaleInfo& locale : {c, dutch}) {
        setLocale(locale);
        for (const auto& k : cases) {
            // -99 only marks an untouched value; v is compared only after a successful parse, so
            // nothing is checked about v after a failure.
            double v = -99;
            EXPECT_EQ(parseLocaleNumber(k.text, v), k.ok) << locale.decimalSeparator << " " << k.text;
            if (k.ok) {
                EXPECT_DOUBLE_EQ(v, k.value) << locale.decimalSeparator << " " << k.text;
            }
        }
    }
    // This test sets the locale itself, without a fixture, so it restores the default by hand.
    setLocale(LocaleInfo{});
}
