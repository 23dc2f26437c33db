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

// UTF-16 text as bytes, without a byte-order mark.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    // Each UTF-16 code unit becomes two bytes, the high byte first when bigEndian. A character
    // beyond U+FFFF arrives as two surrogate units and so takes four bytes.
    std::string bytes;
    for (const char16_t c : text) {
        const char high = char(c >> 8), low = char(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// UTF-32 text as bytes, without a byte-order mark.
std::string utf32(std::u32string_view text, bool bigEndian)
{
    // Each character becomes four bytes. The shift 8 * (3 - i) puts the most significant byte
    // first for big-endian, and 8 * i puts it last, so U+00E9 little-endian gives E9 00 00 00.
    std::string bytes;
    for (const char32_t c : text)
        for (int i = 0; i < 4; ++i)
            bytes += char((c >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    return bytes;
}

// Each test gets its own scratch folder. dir is declared after scratch, so it is initialised from
// an already constructed ScratchDir; reordering the two members would read scratch before it
// exists.
class XmlDocumentTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir / name).string(); }
    std::string writeFile(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps CR LF and high bytes as given. The temporary stream is closed at the
        // end of this statement, so the file is complete before its path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    ScratchDir scratch{"kavrel_xml"};
    fs::path dir = scratch.path();
};

} // namespace

// Load then save must reproduce every byte: the declaration, the comment, the CR LF and
// indentation text nodes, and the escapes in attributes and text.
TEST_F(XmlDocumentTest, IndentedFileLoadsAndSavesBackByteForByte)
{
    XmlDocument doc;
    ASSERT_TRUE(LoadXmlDocument(writeFile("in.xsc", indented), doc));
    ASSERT_TRUE(doc.save(path("out.xsc")));
    std::string bytes;
    ASSERT_FALSE(readFileBytes(path("out.xsc"), bytes));
    EXPECT_EQ(bytes, indented);
}

// Read in the encoding the file is in, by its byte-order mark or its declaration; in memory and when
// saved it is UTF-8, and the declaration says so.
TEST_F(XmlDocumentTest, EncodingsAreReadAsTheFileIsWrittenAndSavedAsUtf8)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* text;     // of the root element, as UTF-8
        const char* declared; // the declaration as saved, "" for none
    };
    const Case cases[] = {
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>caf\xE9 \x80 \x93x\x94</a>",
         "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        // ISO-8859-1 as Windows writes it: its 0x80 to 0x9F are the code page's letters and signs.
        {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<a>caf\xE9 \x80</a>",
         "caf\xC3\xA9 \xE2\x82\xAC", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"no declaration", "<a>caf\xC3\xA9</a>", "caf\xC3\xA9", ""},
        {"no encoding named", "<?xml version=\"1.0\"?><a>caf\xC3\xA9</a>", "caf\xC3\xA9",
         "<?xml version=\"1.0\"?>"},
        {"utf-8 in small letters", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xE2\x82\xAC</a>",
         "\xE2\x82\xAC", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
        // A byte-order mark says UTF-8 whatever the declaration names.
        {"UTF-8 mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>caf\xC3\xA9</a>",
         "caf\xC3\xA9", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"UTF-16 LE", "\xFF\xFE" + utf16(u"<a>\u00E9\U0001F600</a>", false), "\xC3\xA9\xF0\x9F\x98\x80", ""},
        {"UTF-16 BE without a mark", utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u20AC</a>", true),
         "\xE2\x82\xAC", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        // ISO-8859-15 by its own table: the euro sign is 0xA4, the letters of 0xA6 to 0xBE differ from
        // Latin-1's signs.
        {"ISO-8859-15, ASCII only", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<a>cafe</a>", "cafe",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"ISO-8859-15",
         "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>\r\n<a>caf\xE9 \xA4 \xA6\xBD\xFF</a>",
         "caf\xC3\xA9 \xE2\x82\xAC \xC5\xA0\xC5\x93\xC3\xBF", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
    };
    // Each case is loaded, its root text compared as UTF-8, then saved and compared whole. The
    // expected text shows that save writes a CR LF after a declaration even when the input had
    // none. It also shows that save rewrites a declared non-UTF-8 encoding to UTF-8, keeps a
    // lower-case "utf-8" as written, and adds no encoding or declaration that was absent.
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(LoadXmlDocument(writeFile("enc.xml", c.bytes), doc)) << c.what;
        EXPECT_EQ(doc.documentElement().text(), c.text) << c.what;
        ASSERT_TRUE(doc.save(path("saved.xml"))) << c.what;
        std::string saved;
        ASSERT_FALSE(readFileBytes(path("saved.xml"), saved));
        // An empty declared text marks the cases whose saved file has no declaration, so only the
        // root element is expected.
        const std::string expected = *c.declared ? std::string(c.declared) + "\r\n<a>" + c.text + "</a>"
                                                 : "<a>" + std::string(c.text) + "</a>";
        EXPECT_EQ(saved, expected) << c.what;
    }
}

// Why a file could not be read, and on which line, for the program to word; the document stays empty.
TEST_F(XmlDocumentTest, AFileThatCannotBeReadTellsWhyAndWhere)
{
    using Kind = XmlReadFault::Kind;
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        int line;
        const char* encoding;
    };
    // The line is that of the fault, and 0 where no single line is to blame, such as an empty
    // file, a file with no element or an encoding that is not read. The encoding is the one the
    // bytes were read in: UTF-8 when nothing is declared, UTF-8 under a UTF-8 mark whatever is
    // declared. UTF-16 without a mark or declaration is refused as unmarked even when all its
    // characters are ASCII, and UTF-32 is refused in every form.
    const Case cases[] = {
        {"cut off", "<?xml version=\"1.0\"?>\r\n<scenario>\r\n    <field name=\"x\" kind=\"-", Kind::NotXml,
         3, ""},
        {"end tags crossed", "<scenario>\n<field>\n</scenario>", Kind::NotXml, 3, ""},
        {"empty", "", Kind::NotXml, 0, ""},
        {"text only", "dit is geen xml", Kind::NotXml, 0, ""},
        {"a comment only", "<?xml version=\"1.0\"?><!-- niets -->", Kind::NotXml, 0, ""},
        {"a reference to half a character", "<a>\n<b>&#xD800;</b></a>", Kind::NotXml, 2, ""},
        {"a reference beyond every character", "<a x='&#x110000;'/>", Kind::NotXml, 1, ""},
        {"not UTF-8, nothing declared", "<a>\ncaf\xE9</a>", Kind::NotInEncoding, 2, "UTF-8"},
        {"not UTF-8 as declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\xC0\xAF</a>",
         Kind::NotInEncoding, 3, "UTF-8"},
        {"a UTF-8 character cut short", "<a>caf\xC3</a>", Kind::NotInEncoding, 1, "UTF-8"},
        {"a byte the code page leaves undefined",
         "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<a>\n\n\x81</a>", Kind::NotInEncoding, 4,
         "Windows-1252"},
        {"not ASCII as declared", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>\xE9</a>",
         Kind::NotInEncoding, 1, "US-ASCII"},
        {"UTF-16 named, one byte a character", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
         Kind::NotInEncoding, 1, "UTF-16"},
        {"half a UTF-16 pair", "\xFF\xFE" + utf16(u"<a>\n", false) + "\x3D\xD8" + utf16(u"</a>", false),
         Kind::NotInEncoding, 2, "UTF-16"},
        {"an encoding not read", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a/>", Kind::UnknownEncoding, 0,
         "KOI8-R"},
        {"windows-1250", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\x9A</a>",
         Kind::UnknownEncoding, 0, "windows-1250"},
        // ISO-8859-15 holds control characters at 0x80 to 0x9F, where Windows-1252 has letters.
        {"a Windows-1252 euro sign as ISO-8859-15",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<a>\x80</a>", Kind::NotInEncoding, 2,
         "ISO-8859-15"},
        // Read as UTF-8 by its mark, so named UTF-8 whatever the declaration says.
        {"UTF-8 mark, ISO-8859-15 declared, a Latin-9 byte",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<a>caf\xE9</a>", Kind::NotInEncoding,
         2, "UTF-8"},
        // UTF-16 without a byte-order mark is read only by its declaration at the start.
        {"UTF-16 LE, no mark, ASCII", utf16(u"<a>\ncafe</a>", false), Kind::UnmarkedEncoding, 0, "UTF-16"},
        {"UTF-16 BE, no mark", utf16(u"<a>caf\u00E9</a>", true), Kind::UnmarkedEncoding, 0, "UTF-16"},
        {"UTF-16, no mark, a blank first", utf16(u" <a>caf\u00E9</a>", false), Kind::UnmarkedEncoding, 0,
         "UTF-16"},
        {"UTF-32 LE", "\xFF\xFE" + std::string(2, '\0') + utf32(U"<a>caf\u00E9</a>", false),
         Kind::UnknownEncoding, 0, "UTF-32"},
        {"UTF-32 BE", std::string(2, '\0') + "\xFE\xFF" + utf32(U"<?xml version=\"1.0\"?><a/>", true),
         Kind::UnknownEncoding, 0, "UTF-32"},
        {"UTF-32, no mark", utf32(U"<a/>", false), Kind::UnknownEncoding, 0, "UTF-32"},
    };
    // A failed load must also leave the document with no root element.
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(LoadXmlDocument(writeFile("bad.xsc", c.bytes), doc)) << c.what;
        EXPECT_FALSE(doc.documentElement()) << c.what;
        EXPECT_EQ(doc.fault().kind, c.kind) << c.what;
        EXPECT_EQ(doc.fault().line, c.line) << c.what;
        EXPECT_EQ(doc.fault().encoding, c.encoding) << c.what;
    }
    fs::create_directories(dir / "folder.xsc");
    // A missing file, an empty path and a folder all fail before parsing, as CannotRead.
    for (const std::string& unreadable : {path("missing.xsc"), std::string(), path("folder.xsc")}) {
        XmlDocument doc;
        EXPECT_FALSE(LoadXmlDocument(unreadable, doc)) << unreadable;
        EXPECT_EQ(doc.fault().kind, Kind::CannotRead) << unreadable;
    }
    // A save that fails says what failed, for the program to word; one that succeeds clears it.
    XmlDocument doc;
    // The document was never loaded, so this checks only the save path. The missing folder makes
    // opening the file fail.
    EXPECT_FALSE(doc.save(path("no/such/folder.xsc")));
    ASSERT_TRUE(doc.saveError());
    EXPECT_EQ(doc.saveError()->kind, FileError::Kind::OpenForWriting);
    EXPECT_EQ(doc.saveError()->path, path("no/such/folder.xsc"));
    // An empty document still saves, and a successful save clears the error left by the failed
    // one.
    EXPECT_TRUE(doc.save(path("folder.xml")));
    EXPECT_FALSE(doc.saveError());
}

// The document is built in memory with explicit whitespace text nodes, then saved and loaded
// again. Attributes are set from a string, an int, a float, a double and a bool.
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
    // The same element from the built and the reloaded document gives the same markup, so save and
    // load keep the hand-added text nodes.
    EXPECT_EQ(read.node().selectSingleNode("/scenario/field").xml(), field.xml());
    EXPECT_EQ(read.xml(), built.xml());
    auto f = read.node().selectSingleNode("/scenario/field");
    EXPECT_EQ(f.getAttribute("name"), "a \"b\" & <c>");
    // The float is written with seven significant digits, so 0.85f reads back as "0.85" rather
    // than its longer double expansion.
    EXPECT_EQ(f.getAttribute("yield"), "0.85");
    EXPECT_EQ(f.getAttribute("date"), "38517.5");
    // A true bool is stored as "-1".
    EXPECT_EQ(f.getAttribute("calibrated"), "-1");
    // getAttribute returns an optional, empty for an attribute that is absent or has been removed.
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
    // Paths are relative to the field element unless they start with "/", which begins at the
    // document. "/field" therefore finds nothing, because field is not the root. Names match
    // case-sensitively. "crop/yield" finds only the yield under the first crop, which has no id to
    // compare.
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
        // selectSingleNode gives a node that tests false when nothing matches.
        EXPECT_EQ(bool(first), c.count > 0) << c.path;
        if (c.firstId) {
            EXPECT_EQ(first.getAttribute("id"), c.firstId) << c.path;
        }
    }
    // Matches come in document order, so the second crop is the one with id 40.
    EXPECT_EQ(field.selectNodes("crop")[1].getAttribute("id"), "40");
    // Whitespace text nodes are children too.
    EXPECT_EQ(field.childNodes().size(), 7u);
}

TEST_F(XmlDocumentTest, TextReadsDescendantsAndWritesOneTextNode)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml("<a>x<b>y<c>z</c></b><d/>w</a>"));
    auto a = doc.documentElement();
    // text() joins the text of all descendants in document order, so the empty d adds nothing.
    EXPECT_EQ(a.text(), "xyzw");
    EXPECT_EQ(a.selectSingleNode("b").text(), "yz");
    // setText replaces all of b's children, including c, with one text node, whose special
    // characters are escaped when written out.
    a.selectSingleNode("b").setText("new & <old>");
    EXPECT_EQ(a.xml(), "<a>x<b>new &amp; &lt;old&gt;</b><d/>w</a>");
}

TEST_F(XmlDocumentTest, DocumentTypesAndExternalEntitiesAreNotFollowed)
{
    // The file's contents would show up in the root text only if the external entity were
    // resolved.
    const std::string secret = writeFile("secret.txt", "geheim");
    XmlDocument doc;
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>";
    // Either outcome is accepted: the load may refuse the document type, or succeed with a root
    // text that lacks the file's contents.
    if (LoadXmlDocument(writeFile("xxe.xml", text), doc)) {
        EXPECT_EQ(doc.documentElement().text().find("geheim"), std::string::npos);
    }
}
