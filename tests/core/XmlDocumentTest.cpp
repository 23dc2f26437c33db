// XmlDocumentTest.cpp --- the XML document model: whitespace-keeping load and save, path lookup, text.
#include "platform/XmlDocument.h"

#include "ScratchDir.h"
#include "model/Scenarios.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A file as the program writes it: declaration, CR LF and four spaces per level, a comment,
// escapes and a Windows-1252 letter stored as UTF-8.
const std::string indented = "<?xml version=\"1.0\"?>\r\n"
                             "<scenario>\r\n"
                             "    <!--Kavrel-->\r\n"
                             "    <field name=\"Akker &amp; wei\" kind=\"-1\">\r\n"
                             "        <crop id=\"12\">\r\n"
                             "            <yield val=\"0.85\"/>\r\n"
                             "        </crop>\r\n"
                             "        <crop id=\"40\"/>\r\n"
                             "        <note>caf\xC3\xA9 &lt;1&gt;</note>\r\n"
                             "    </field>\r\n"
                             "</scenario>";

class XmlDocumentTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir / name).string(); }
    std::string writeFile(const char* name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    ScratchDir scratch{"kavrel_xml"};
    fs::path dir = scratch.path();
};

} // namespace

TEST_F(XmlDocumentTest, IndentedFileLoadsAndSavesBackByteForByte)
{
    XmlDocument doc;
    ASSERT_TRUE(LoadXmlDocument(writeFile("in.xsc", indented), doc)) << doc.error();
    ASSERT_TRUE(doc.save(path("out.xsc")));
    std::string bytes;
    ASSERT_FALSE(readFileBytes(path("out.xsc"), bytes));
    EXPECT_EQ(bytes, indented);
}

TEST_F(XmlDocumentTest, Latin1FileIsReadAndSavedAsUtf8)
{
    XmlDocument doc;
    ASSERT_TRUE(LoadXmlDocument(
        writeFile("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>caf\xE9</a>"), doc));
    EXPECT_EQ(doc.documentElement().text(), "caf\xC3\xA9");
    ASSERT_TRUE(doc.save(path("utf8.xml")));
    std::string bytes;
    ASSERT_FALSE(readFileBytes(path("utf8.xml"), bytes));
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>caf\xC3\xA9</a>");
}

TEST_F(XmlDocumentTest, BuiltNodeReadsBackWithTheSameXml)
{
    XmlDocument built;
    built.appendDeclaration();
    auto root = built.node().appendElement("scenario");
    root.appendText("\r\n    ");
    auto field = root.appendElement("field");
    field.setAttribute("name", std::string("a \"b\" & <c>"));
    field.setAttribute("week", 7);
    field.setAttribute("yield", 0.85f);
    field.setAttribute("date", 38517.5);
    field.setAttribute("calibrated", true);
    field.appendText("\r\n        ");
    field.appendElement("empty");
    field.appendText("\r\n    ");
    root.appendText("\r\n");
    ASSERT_TRUE(built.save(path("b.xsc")));

    XmlDocument read;
    ASSERT_TRUE(LoadXmlDocument(path("b.xsc"), read));
    EXPECT_EQ(read.node().selectSingleNode("/scenario/field").xml(), field.xml());
    EXPECT_EQ(read.xml(), built.xml());
    auto f = read.node().selectSingleNode("/scenario/field");
    EXPECT_EQ(f.getAttribute("name"), "a \"b\" & <c>");
    EXPECT_EQ(f.getAttribute("yield"), "0.85");
    EXPECT_EQ(f.getAttribute("date"), "38517.5");
    EXPECT_EQ(f.getAttribute("calibrated"), "-1");
    EXPECT_EQ(f.getAttribute("missing"), std::nullopt);
    f.removeAttribute("week");
    EXPECT_EQ(f.getAttribute("week"), std::nullopt);
}

TEST_F(XmlDocumentTest, PathsFindTheFirstOrAllMatchesInDocumentOrder)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml(indented));
    const auto field = doc.node().selectSingleNode("/scenario/field");
    ASSERT_TRUE(field);
    struct Case {
        const char* path;
        std::size_t count;
        const char* firstId;
    };
    const Case cases[] = {
        {"crop", 2, "12"},          {"./crop", 2, "12"},
        {"Crop", 0, nullptr},       {"/scenario/field/crop", 2, "12"},
        {"crop/yield", 1, nullptr}, {"nothing", 0, nullptr},
        {"/field", 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto all = field.selectNodes(c.path);
        EXPECT_EQ(all.size(), c.count) << c.path;
        const auto first = field.selectSingleNode(c.path);
        EXPECT_EQ(bool(first), c.count > 0) << c.path;
        if (c.firstId) {
            EXPECT_EQ(first.getAttribute("id"), c.firstId) << c.path;
        }
    }
    EXPECT_EQ(field.selectNodes("crop")[1].getAttribute("id"), "40");
    // Whitespace text nodes are children too.
    EXPECT_EQ(field.childNodes().size(), 7u);
}

TEST_F(XmlDocumentTest, TextReadsDescendantsAndWritesOneTextNode)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml("<a>x<b>y<c>z</c></b><d/>w</a>"));
    auto a = doc.documentElement();
    EXPECT_EQ(a.text(), "xyzw");
    EXPECT_EQ(a.selectSingleNode("b").text(), "yz");
    a.selectSingleNode("b").setText("new & <old>");
    EXPECT_EQ(a.xml(), "<a>x<b>new &amp; &lt;old&gt;</b><d/>w</a>");
}

TEST_F(XmlDocumentTest, BadInputGivesFalseAndAnEmptyDocument)
{
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"broken.xsc", "<scenario><field></scenario>"},
        {"empty.xsc", ""},
        {"text.xsc", "not xml"},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(LoadXmlDocument(writeFile(c.name, c.content), doc)) << c.name;
        EXPECT_FALSE(doc.documentElement()) << c.name;
        EXPECT_FALSE(doc.error().empty()) << c.name;
    }
    XmlDocument doc;
    EXPECT_FALSE(LoadXmlDocument(path("missing.xsc"), doc));
    EXPECT_FALSE(LoadXmlDocument("", doc));
    EXPECT_FALSE(doc.save(path("no/such/folder.xsc")));
}

TEST_F(XmlDocumentTest, DocumentTypesAndExternalEntitiesAreNotFollowed)
{
    const std::string secret = writeFile("secret.txt", "geheim");
    XmlDocument doc;
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>";
    if (LoadXmlDocument(writeFile("xxe.xml", text), doc)) {
        EXPECT_EQ(doc.documentElement().text().find("geheim"), std::string::npos);
    }
}
