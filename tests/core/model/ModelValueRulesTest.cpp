// ModelValueRulesTest.cpp --- the value rules and element helpers every data class's XML is built with.
#include "model/Scenarios.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Prints the node with an empty indent and pugixml's format_raw. The output then holds only the
// line breaks and spaces that the element helpers insert as text, which the expected strings in
// ElementHelpers compare against.
std::string serialized(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

} // namespace

// A float is written with up to 7 significant digits (1/3 gives 0.3333333) and a double with up to
// 15. Trailing zeros and a bare point are dropped, so 30.0f gives "30". A bool is written as -1
// for true and 0 for false.
TEST(ValueRules, WritesNumbersWithPointAndSignificantDigits)
{
    EXPECT_EQ(valueText(0.85f), "0.85");
    EXPECT_EQ(valueText(30.0f), "30");
    EXPECT_EQ(valueText(-1.5f), "-1.5");
    EXPECT_EQ(valueText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(valueText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(valueText(int16_t(-7)), "-7");
    EXPECT_EQ(valueText(true), "-1");
    EXPECT_EQ(valueText(false), "0");
}

TEST(ValueRules, ReadsTheLeadingNumberIntoEachType)
{
    struct Case {
        const char* text;
        int16_t asInt16;
        float asFloat;
    };
    // Each text is read from its leading number. Int16 rounds halves to the even neighbour: 2.5
    // gives 2, 3.5 gives 4, -2.5 gives -2. A comma ends the number, so "0,85" gives 0. Spaces
    // inside are skipped, so " 1 2" gives 12. "d" works as an exponent like "E", so "2d1" gives
    // 20. Empty or non-numeric text gives 0 rather than an error.
    const Case cases[] = {
        {"2.5", 2, 2.5f},
        {"3.5", 4, 3.5f},
        {"7abc", 7, 7.0f},
        {"", 0, 0.0f},
        {"0,85", 0, 0.0f},
        {"-2.5", -2, -2.5f},
        {" 1 2", 12, 12.0f},
        {"1.5E2", 150, 150.0f},
        {"2d1", 20, 20.0f},
        {"abc", 0, 0.0f},
        {"32767.4", 32767, 32767.4f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textToInt16(c.text, "x"), c.asInt16) << c.text;
        EXPECT_EQ(textToFloat(c.text, "x"), c.asFloat) << c.text;
    }
    // Only a value that does not fit the target type throws. -32768.6 rounds to -32769, one below
    // int16's minimum. 3e9 is past int32. 1E39 is past float's maximum but fits a double.
    EXPECT_THROW(textToInt16("40000", "x"), XmlReadError);
    EXPECT_THROW(textToInt16("-32768.6", "x"), XmlReadError);
    EXPECT_THROW(textToInt32("3e9", "x"), XmlReadError);
    EXPECT_THROW(textToFloat("1E39", "x"), XmlReadError);
    EXPECT_THROW(textToDouble("1e999", "x"), XmlReadError);
    EXPECT_EQ(textToDouble("1e39", "x"), 1e39);
}

// For each value, writing it, reading the text back and writing again gives the same text. The
// digit counts of valueText are therefore enough to carry a float or double through a file
// unchanged.
TEST(ValueRules, WrittenTextReadsBackToTheSameText)
{
    for (float f : {0.85f, 1.0f / 3.0f, 123456.7f, 1e-5f, -0.001f, 16777216.0f})
        EXPECT_EQ(valueText(textToFloat(valueText(f), "x")), valueText(f)) << f;
    for (double d : {0.1, 1.0 / 7.0, 38353.6375, -2039842.0, 1e-9})
        EXPECT_EQ(valueText(textToDouble(valueText(d), "x")), valueText(d)) << d;
}

// AddChildElement puts "\r\n" and four spaces per level before the new element: level 1 gives four
// spaces, and AddValueElement at level 2 gives eight. CloseIndentation adds the line break and
// indent before the closing tag only when the element has children, so "empty" stays self-closing.
// Nothing closes root's indentation, so "</root>" follows directly.
TEST(ElementHelpers, IndentEachElementAndCloseOnlyElementsWithChildren)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    pugi::xml_node soil = AddChildElement(1, root, "soil");
    AddValueElement(0.85f, "Nleach", soil, 2);
    CloseIndentation(1, soil);
    pugi::xml_node empty = AddChildElement(1, root, "empty");
    CloseIndentation(1, empty);
    EXPECT_EQ(serialized(root), "<root>\r\n    <soil>\r\n        <Nleach val=\"0.85\"/>\r\n    </soil>\r\n"
                                "    <empty/></root>");
}

TEST(ElementHelpers, ReadDatesAndValues)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<p><sow year='2006' week='40'/><bad year='2006'/><nan year='x1' week='3'/>"
                                "<region val='3.5'/><region val='9'/><novalue/><name val='a &amp; b'/>"
                                "<t1 val='TRUE'/><t2 val='-1'/><t3 val='0'/><t4 val='abc'/><t5/></p>"));
    pugi::xml_node p = doc.child("p");

    // Both start at 1, so that the values read from "sow" can be seen to replace them.
    int16_t year = 1, week = 1;
    EXPECT_TRUE(ReadDateElement("sow", "zaaidatum", year, week, p));
    EXPECT_EQ(year, 2006);
    EXPECT_EQ(week, 40);
    // A missing date element returns false and leaves year and week untouched. An element without
    // a week, or with a year that is not a number, throws instead.
    EXPECT_FALSE(ReadDateElement("harvest", "zaaidatum", year, week, p)); // missing: unchanged
    EXPECT_EQ(year, 2006);
    EXPECT_THROW(ReadDateElement("bad", "zaaidatum", year, week, p), XmlReadError);
    EXPECT_THROW(ReadDateElement("nan", "zaaidatum", year, week, p), XmlReadError);

    int16_t region = 0;
    // "3.5" is read into an int16 with halves to even, giving 4. The second "region" element, with
    // val 9, is never read.
    ReadValueElement("region", region, p); // the first of that name counts
    EXPECT_EQ(region, 4);
    ReadValueElement("missing", region, p);
    EXPECT_EQ(region, 4);
    // An element that is present but has no val attribute throws, unlike a missing element, which
    // changes nothing.
    EXPECT_THROW(ReadValueElement("novalue", region, p), XmlReadError);
    std::string name;
    ReadValueElement("name", name, p);
    EXPECT_EQ(name, "a & b");
    bool numberRule = true;
    // The generic reader takes a bool from its number. "TRUE" has no leading number, reads as 0
    // and sets false.
    ReadValueElement("t1", numberRule, p); // a word is no number: false
    EXPECT_FALSE(numberRule);

    struct Case {
        const char* element;
        bool start;
        bool expected;
    };
    // "TRUE" and -1 give true, and 0 gives false. A word other than TRUE (t4), a missing val (t5)
    // and a missing element each leave the starting value as it was.
    const Case booleans[] = {
        {"t1", false, true}, {"t2", false, true}, {"t3", true, false},
        {"t4", true, true},  {"t5", true, true},  {"absent", false, false},
    };
    for (const auto& c : booleans) {
        bool b = c.start;
        ReadBooleanElement(c.element, b, p);
        EXPECT_EQ(b, c.expected) << c.element;
    }
}
