// InputValRulesTest.cpp --- the validated input's rules: typed text, locale and bounds.
#include "controls/inputValRules.h"

#include "platform/Locale.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const char* decimal)
    {
        platform::LocaleInfo info;
        info.decimalSeparator = decimal;
        info.thousandSeparator = std::string(decimal) == "," ? "." : ",";
        platform::setLocale(info);
    }
    ~LocaleScope() { platform::setLocale(platform::LocaleInfo{}); }
};

InputValRules numeric(double min, double max, int decimals)
{
    InputValRules r;
    r.inputValType = 2;
    r.min = min;
    r.max = max;
    r.noDecimals = decimals;
    return r;
}

struct LeaveCase {
    const char* decimal;
    const char* typed;
    double min, max;
    int decimals;
    double defaultValue;
    bool refocus;
    const char* message; // "" for none
    double value;
    const char* box;
    std::uint32_t colour;
};

TEST(InputValRules, LeavingANumberTable)
{
    const double none = InputValRules::missingValue;
    const LeaveCase cases[] = {
        {",", "5", 0, 100, 1, none, false, "", 5, "5,0", InputValRules::white},
        {".", "5", 0, 100, 1, none, false, "", 5, "5.0", InputValRules::white},
        {",", "1.000", 0, 100, 0, none, false, "", 1, "1", InputValRules::white}, // a pasted point is decimal
        {",", "2,25", 0, 100, 1, 2.2, false, "", 2.2, "2,2", InputValRules::white}, // half to even
        {",", "200", 20, 150, 0, none, true,
         "De door u ingevoerde waarde is te groot. (alleen getallen tussen 20 en 150)", 150, "150",
         InputValRules::white},
        {".", "3", 20, 150, 0, 30, true,
         "De door u ingevoerde waarde is te klein. (alleen getallen tussen 20 en 150)", 20, "20",
         InputValRules::yellow},
        {",", "1,5", 0.5, 2.5, 1, none, false, "", 1.5, "1,5", InputValRules::white},
        {",", "4-5", 0.5, 2.5, 1, none, true,
         "De door u ingevoerde waarde is ongeldig. (alleen getallen tussen 0,5 en 2,5)", 0.5, "4-5",
         InputValRules::white},
        {",", "", 0, 100, 0, none, true,
         "De door u ingevoerde waarde is ongeldig. (alleen getallen tussen 0 en 100)", 0, "", InputValRules::white},
        {",", "30,04", 0, 100, 1, 30, false, "", 30, "30,0", InputValRules::white},
        {",", "31", 0, 100, 1, 30, false, "", 31, "31,0", InputValRules::yellow},
        // With an open bound a text that is not a number keeps its leading number.
        {".", "12abc", none, 100, 0, none, false, "", 12, "12abc", InputValRules::white},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.decimal);
        InputValRules r = numeric(c.min, c.max, c.decimals);
        r.setDefaultValue(c.defaultValue);
        r.setValue(c.min); // an accepted value, so that an empty box is not taken as missing
        r.boxText = c.typed;
        std::string message;
        const std::string label = std::string(c.decimal) + " '" + c.typed + "'";
        EXPECT_EQ(r.leave(false, &message), c.refocus) << label;
        EXPECT_EQ(message, c.message) << label;
        EXPECT_DOUBLE_EQ(r.numericValue, c.value) << label;
        EXPECT_EQ(r.boxText, c.box) << label;
        EXPECT_EQ(r.backColor(), c.colour) << label;
    }
}

// A comma and a point are both the decimal separator, under C and under nl_NL; neither groups
// thousands, and a text with two of them is no number.
TEST(InputValRules, EitherSeparatorIsTheDecimalOneUnderEveryLocale)
{
    const std::string notANumber =
        "De door u ingevoerde waarde is ongeldig. (alleen getallen tussen -10 en 10)";
    struct Case {
        const char* typed;
        int decimals;
        double value;
        const char* box; // with a comma; a point under C
        bool refused;
    };
    const Case cases[] = {
        {"2,5", 0, 2, "2", false},     {"2.5", 0, 2, "2", false},     {"1.000", 0, 1, "1", false},
        {"1,000", 0, 1, "1", false},   {"2,5,1", 0, -10, "", true},   {"-0,5", 0, 0, "0", false},
        {"2,5", 1, 2.5, "2,5", false}, {"2.5", 1, 2.5, "2,5", false}, {"1.000", 1, 1, "1,0", false},
        {"1,000", 1, 1, "1,0", false}, {"2,5,1", 1, -10, "", true},   {"-0,5", 1, -0.5, "-0,5", false},
    };
    for (const char* decimal : {".", ","}) {
        LocaleScope scope(decimal);
        for (const auto& c : cases) {
            InputValRules r = numeric(-10, 10, c.decimals);
            r.setValue(3.0);
            r.boxText = c.typed;
            std::string message;
            const std::string label =
                std::string(decimal) + " '" + c.typed + "' " + std::to_string(c.decimals);
            EXPECT_EQ(r.leave(false, &message), c.refused) << label;
            EXPECT_EQ(message, c.refused ? notANumber : "") << label;
            EXPECT_DOUBLE_EQ(r.numericValue, c.value) << label;
            if (!c.refused) {
                std::string box = c.box;
                if (std::string(decimal) == ".")
                    std::replace(box.begin(), box.end(), ',', '.');
                EXPECT_EQ(r.boxText, box) << label;
            }
        }
    }
}

TEST(InputValRules, HostCancelSuppressesTheMessageButAppliesTheBound)
{
    InputValRules r = numeric(20, 150, 0);
    r.boxText = "200";
    std::string message;
    EXPECT_TRUE(r.leave(true, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(r.boxText, "150");
    // Leaving the bound again is accepted.
    EXPECT_FALSE(r.leave(false, &message));
}

TEST(InputValRules, EmptyAndMissingValues)
{
    InputValRules r = numeric(0, 100, 0);
    r.setValue(InputValRules::missingValue); // not allowed empty: silently the minimum
    EXPECT_EQ(r.numericValue, 0);
    EXPECT_EQ(r.boxText, "0");
    r.canBeEmpty = true;
    r.setValue(InputValRules::missingValue);
    EXPECT_EQ(r.numericValue, InputValRules::missingValue);
    EXPECT_EQ(r.boxText, "");
    std::string message;
    EXPECT_FALSE(r.leave(false, &message)); // an empty box stays missing
    EXPECT_EQ(message, "");
    r.step(+1); // a missing value steps to the minimum
    EXPECT_EQ(r.numericValue, 0);
}

TEST(InputValRules, KeyFilter)
{
    LocaleScope scope(",");
    InputValRules r = numeric(0, 100, 1);
    struct KeyCase {
        const char* before;
        const char* typed;
        const char* after;
        bool accepted;
        const char* text;
    };
    const KeyCase cases[] = {
        {"5", ".", "", true, "5,"},  // a point types the comma
        {"5", ",", "", true, "5,"},
        {"5,", "5", "", true, "5,5"},
        {"5,5", ".", "", false, ""}, // a second separator
        {"1", ",", ",5", false, ""},
        {"", "-", "", false, ""},    // no minus while the minimum is not negative
        {"", "a", "", false, ""},
        {"1.", "2", "", true, "1,2"}, // a pasted point becomes the comma
    };
    for (const auto& c : cases) {
        const auto t = r.typeCharacter(c.before, c.typed, c.after);
        EXPECT_EQ(t.accepted, c.accepted) << c.before << c.typed << c.after;
        if (c.accepted) {
            EXPECT_EQ(t.newText, c.text);
        }
    }
    r.min = -10;
    EXPECT_TRUE(r.typeCharacter("", "-", "").accepted);
    // A whole-number input takes the separator too, and rounds when it is left.
    r.noDecimals = 0;
    EXPECT_TRUE(r.typeCharacter("2", ".", "").accepted);
    EXPECT_FALSE(r.typeCharacter("2,5", ",", "").accepted);

    InputValRules text;
    text.maxLength = 25;
    EXPECT_TRUE(text.typeCharacter(std::string(24, 'a'), "b", "").accepted);
    EXPECT_FALSE(text.typeCharacter(std::string(25, 'a'), "b", "").accepted);
}

TEST(InputValRules, StepsFromTheLastAcceptedValue)
{
    LocaleScope scope(",");
    InputValRules r = numeric(0, 5, 1);
    r.setValue(3.0);
    r.boxText = "5"; // typed, not yet accepted
    r.step(+1);
    EXPECT_EQ(r.boxText, "3,1");
    r.setValue(4.95);
    r.step(+1); // silently kept within the maximum
    EXPECT_EQ(r.numericValue, 5);
}

TEST(InputValRules, TextValues)
{
    InputValRules r;
    r.maxLength = 5;
    r.minLength = 2;
    std::string message;
    r.boxText = "abcdefg";
    EXPECT_TRUE(r.leave(false, &message));
    EXPECT_EQ(message, "De door u ingevoerde tekst is ongeldig. (de maximale lengte is 5 karakters.)");
    EXPECT_EQ(r.textValue, "abcdefg"); // left as typed for the user to correct
    r.setValue(std::string("abcdefg"));
    EXPECT_EQ(r.boxText, "abcde"); // set in code: cut silently
    r.setValue(std::string("a"));
    EXPECT_EQ(r.boxText, "a?");
    r.setDefaultValue(std::string(" mest "));
    r.setValue(std::string("mest"));
    EXPECT_TRUE(r.isDefault());
    EXPECT_EQ(r.backColor(), InputValRules::white);
}

TEST(InputValRules, StoredValuesShowAsTheyAreUntilEdited)
{
    LocaleScope scope(",");
    struct Case {
        int decimals;
        InputValue stored;
        const char* box;
        double value;
    };
    const Case cases[] = {
        {0, 24.0, "24", 24},                     // below the minimum 25
        {0, 120.0, "120", 120},                  // above the maximum 100
        {1, 30.04, "30,04", 30.04},              // more decimals
        {2, double(0.3f), "0,30", double(0.3f)}, // a single-precision value with its own digits
        {1, 1.0 / 3, "0,333333333333333", 1.0 / 3},
        {0, std::string("24,5"), "24,5", 24.5},     // a text is read in the locale's form
        {0, InputValRules::missingValue, "25", 25}, // missing without CanBeEmpty: the minimum, as ever
    };
    for (const Case& c : cases) {
        InputValRules r = numeric(25, 100, c.decimals);
        r.showValue(c.stored);
        EXPECT_EQ(r.boxText, c.box);
        EXPECT_EQ(r.numericValue, c.value) << c.box;
        std::string message;
        EXPECT_FALSE(r.leave(false, &message)) << c.box; // not edited: kept, no message
        EXPECT_EQ(message, "");
        EXPECT_EQ(r.numericValue, c.value) << c.box;
    }

    InputValRules text;
    text.maxLength = 5;
    text.showValue(std::string("bemesting"));
    EXPECT_EQ(text.boxText, "bemesting"); // not cut
    text.markShown();
    std::string message;
    EXPECT_FALSE(text.leave(false, &message));
    EXPECT_EQ(text.textValue, "bemesting");
    EXPECT_FALSE(text.changed());
    text.boxText = "bemestin"; // edited: checked as ever
    EXPECT_TRUE(text.leave(false, &message));
    EXPECT_NE(message, "");
    EXPECT_TRUE(text.changed());
}

// A refused entry leaves a value behind (the minimum, the refused text); the shown text typed back
// afterwards brings back the value it showed, not that one.
TEST(InputValRules, TheShownTextTypedBackAfterARefusalHoldsItsValue)
{
    LocaleScope scope(",");
    InputValRules number = numeric(25, 100, 0);
    number.showValue(40.0);
    InputValRules text;
    text.maxLength = 5;
    text.showValue(std::string("bemesting"));
    struct Case {
        const char* what;
        InputValRules& input;
        const char* refused;
        InputValue shownValue;
    };
    const Case cases[] = {
        {"a pasted text that is no number", number, "veertig", 40.0},
        {"a text too long", text, "bemestingen", std::string("bemesting")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.input.markShown();
        const std::string shown = c.input.boxText;
        std::string message;
        c.input.boxText = c.refused;
        EXPECT_TRUE(c.input.leave(false, &message));
        EXPECT_NE(message, "");
        EXPECT_NE(c.input.value(), c.shownValue);

        c.input.boxText = shown;
        message.clear();
        EXPECT_FALSE(c.input.leave(false, &message));
        EXPECT_EQ(message, "");
        EXPECT_EQ(c.input.value(), c.shownValue);
        EXPECT_FALSE(c.input.changed());
    }
}

TEST(InputValRules, DefaultCaption)
{
    LocaleScope scope(",");
    InputValRules r = numeric(0, 100, 1);
    r.setDefaultValue(30.0);
    EXPECT_EQ(r.defaultCaption(), "Standaard waarde (30,0)");
    r.setDefaultValue(InputValRules::missingValue);
    EXPECT_EQ(r.defaultCaption(), "Geen standaardwaarde");
    EXPECT_EQ(r.backColor(), InputValRules::white);
}

} // namespace
