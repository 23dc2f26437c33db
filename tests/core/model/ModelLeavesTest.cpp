// ModelLeavesTest.cpp --- crop quantity triples, measurement series and notes.
#include "ModelFixture.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "model/typDistr.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// format_raw adds no indentation of its own, so the line breaks and blanks in the expected strings
// are those the model writes itself.
std::string serialized(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// One series set up as mineral N measurements: the titles and units feed HTML and Tooltip, the xml
// names feed getXML and setXML.
std::shared_ptr<clList> nminList()
{
    auto l = std::make_shared<clList>();
    l->title = "N-mineraal metingen";
    l->rowTitle = "N-mineraal meting";
    l->title1 = "bovengrond";
    l->title2 = "ondergrond";
    l->dimension1 = "kg/ha";
    l->dimension2 = "kg/ha";
    l->xmlTitle = "NminMeasurements";
    l->xmlRowTitle = "NminMeasurement";
    l->xmlTitle1 = "upsoil";
    l->xmlTitle2 = "lowsoil";
    return l;
}

void addItem(clList& l, int16_t year, int16_t week, double v1, double v2 = 0)
{
    auto item = l.Add();
    item->year = year;
    item->week = week;
    item->val1 = v1;
    item->val2 = v2;
}

} // namespace

TEST(typDistr, StartsUnsetAndRoundTrips)
{
    // A new distribution holds -1 in all three shares.
    typDistr t;
    EXPECT_EQ(t.Prod, -1);
    EXPECT_EQ(t.Resi, -1);
    EXPECT_EQ(t.root, -1);
    auto copy = t.Clone();
    EXPECT_NE(copy.get(), &t);

    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("culture");
    t.Prod = 0.85f;
    t.Resi = 1.0f / 3.0f;
    t.root = 30;
    t.getXML("DMDistr", parent, 2);
    EXPECT_EQ(serialized(parent),
              "<culture>\r\n        <DMDistr prod=\"0.85\" resi=\"0.3333333\" root=\"30\"/></culture>");
    // Resi is written as "0.3333333", so it reads back as that text's float and not as 1.0f/3.0f.
    typDistr back;
    back.distrFromXmlNode("DMDistr", parent);
    EXPECT_EQ(back.Prod, 0.85f);
    EXPECT_EQ(back.Resi, textToFloat("0.3333333", "x"));
    EXPECT_EQ(back.root, 30);

    typDistr untouched;
    untouched.distrFromXmlNode("NpercDM", parent); // no such child: unchanged
    EXPECT_EQ(untouched.Prod, -1);
}

// Prod is read before the missing resi throws, so it keeps 2 while Resi stays -1 and root is never
// reached.
TEST(typDistr, MissingAttributeFailsAfterTheOnesBefore)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<c><iAge prod='2' root='3'/></c>"));
    typDistr t;
    EXPECT_THROW(t.distrFromXmlNode("iAge", doc.child("c")), XmlReadError);
    EXPECT_EQ(t.Prod, 2);
    EXPECT_EQ(t.Resi, -1);
}

TEST(clList, SortsStablyAndDeletesEarlyYears)
{
    clList l;
    addItem(l, 2005, 30, 1);
    addItem(l, 2006, 10, 2);
    addItem(l, 2005, 30, 3);
    // Sorting is stable: the two items of week 30 of 2005 keep their order (values 1, then 3)
    // ahead of 2006.
    l.Sort();
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Item(1)->val1, 1);
    EXPECT_EQ(l.Item(2)->val1, 3);
    EXPECT_EQ(l.Item(3)->val1, 2);

    clList d;
    addItem(d, 2004, 1, 1);
    addItem(d, 2006, 1, 2);
    addItem(d, 2005, 1, 3);
    // Keeps only items whose year is at least the one given; a year after all of them empties the
    // list.
    d.deleteItemsBefore(2006);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Item(1)->year, 2006);
    d.deleteItemsBefore(2007);
    EXPECT_EQ(d.Count(), 0);
}

TEST(clList, BoundsLeaveMissingValuesOut)
{
    clList l;
    // An empty list gives 0 for both bounds; MissingValue entries are skipped, and column 3 gives
    // 0 here.
    EXPECT_EQ(l.maxValue(1), 0);
    EXPECT_EQ(l.minValue(2), 0);
    addItem(l, 2005, 1, 3, MissingValue);
    addItem(l, 2005, 2, 5, 40);
    addItem(l, 2005, 3, 9, 20);
    addItem(l, 2005, 4, MissingValue, MissingValue);
    EXPECT_EQ(l.maxValue(1), 9);
    EXPECT_EQ(l.minValue(1), 3);
    EXPECT_EQ(l.minValue(2), 20);
    EXPECT_EQ(l.maxValue(3), 0);
}

TEST(clList, ReportTableLaysItemsOutColumnByColumn)
{
    auto l = nminList();
    for (int16_t w = 1; w <= 5; ++w)
        addItem(*l, 2006, w, w, w == 2 ? MissingValue : 10);
    // Five items in two columns give three rows per column, so the second column holds items 4 and
    // 5 plus an empty row; item 2's MissingValue shows as "-".
    const std::string html = l->HTML(2);
    // Three lines per column: the second column holds items 4 and 5 and one empty cell.
    const std::string secondColumn = html.substr(html.find("<TD width='50%'>"));
    EXPECT_NE(secondColumn.find("<TR><TD>&nbsp;</TD><TD >&nbsp;</TD></TR></TBODY></TABLE></TD>"),
              std::string::npos);
    EXPECT_NE(html.find("<TD width='50%' style='margin-right:15px'>"), std::string::npos);
    EXPECT_NE(html.find("<TD class='num'>2</TD><TD class='num'>-</TD><TD></TD>"), std::string::npos);
    // The title heads the whole table, the column heads each column's table: printed, they stay with
    // the rows under them.
    EXPECT_TRUE(html.starts_with("<TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD><TR><TD "
                                 "colspan='2'><b>N-mineraal metingen</B></TD></TR></THEAD><TBODY><TR>"));
    EXPECT_NE(
        html.find("<TD width='50%' style='margin-right:15px'><TABLE cellspacing='0' width='100%' "
                  "cellpadding='0'><THEAD><TR><TD class='chr'>&nbsp;</TD><TD class='chr'>bovengrond<BR>"
                  "[kg/ha]</TD><TD class='chr'>ondergrond<BR>[kg/ha]</TD><TD width='3%'>&nbsp;</TD></TR>"
                  "</THEAD><TBODY><TR><TD nowrap>"),
        std::string::npos);
    EXPECT_TRUE(html.ends_with("</tr></TBODY></TABLE><BR><BR>"));

    // An empty series still writes its column heads, but no row cells.
    clList empty = *nminList();
    const std::string none = empty.HTML(1);
    EXPECT_NE(none.find("<TD class='chr'>ondergrond<BR>[kg/ha]</TD>"), std::string::npos);
    EXPECT_EQ(none.find("<TD nowrap>"), std::string::npos);
}

TEST(clList, TooltipOfOneAndTwoValues)
{
    auto l = nminList();
    addItem(*l, 2006, 10, 12.5, 7);
    // Items are numbered from 1: an index past the end gives an empty tooltip, while 0 throws
    // CollectionError.
    const std::string two = l->Tooltip(1);
    EXPECT_TRUE(two.starts_with("N-MINERAAL METING\r\n"));
    EXPECT_TRUE(two.ends_with("bovengrond: 12.5 kg/ha\r\nondergrond: 7 kg/ha"));
    // Without a second title only the first value line is written, and it keeps its trailing line
    // break.
    l->title2.clear();
    EXPECT_TRUE(l->Tooltip(1).ends_with("bovengrond: 12.5 kg/ha\r\n"));
    EXPECT_EQ(l->Tooltip(2), "");
    EXPECT_THROW(l->Tooltip(0), platform::CollectionError);
}

// Names in the lists hold accented letters (korrelmaïs, löss): shown in capitals they must be
// capitals throughout, as the old platform's conversion gives them.
TEST(ModelText, CapitalsOfAccentedLetters)
{
    struct Case {
        const char* text;
        const char* capitals;
    };
    const Case cases[] = {
        {"korrelmaïs", "KORRELMAÏS"},
        {"löss", "LÖSS"},
        {"café crème à la façon", "CAFÉ CRÈME À LA FAÇON"},
        {"øæåñ þý", "ØÆÅÑ ÞÝ"},
        {"ÿ š œ ž", "Ÿ Š Œ Ž"},
        {"ß ÷ µ 1,5 kg/ha", "ß ÷ µ 1,5 KG/HA"}, // no capital of their own
        {"AÏ Ë", "AÏ Ë"},
        {"€ 10 ½", "€ 10 ½"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(upperCase(k.text), k.capitals) << k.text;

    auto l = nminList();
    l->rowTitle = "löss meting";
    addItem(*l, 2006, 10, 1, 2);
    // The row title heads the tooltip in capitals through the same accented-letter conversion.
    EXPECT_TRUE(l->Tooltip(1).starts_with("LÖSS METING\r\n"));
}

TEST(clList, XmlRoundTripAndFailures)
{
    auto l = nminList();
    pugi::xml_document doc;
    pugi::xml_node soil = doc.append_child("soil");
    // An empty series returns a null node and appends nothing to its parent.
    EXPECT_FALSE(l->getXML(soil, 2)); // an empty series writes nothing
    EXPECT_FALSE(soil.first_child());

    addItem(*l, 2006, 10, 12.5, MissingValue);
    addItem(*l, 2007, 52, 1.0 / 3.0, 0);
    pugi::xml_node e = l->getXML(soil, 2);
    ASSERT_TRUE(e);
    const std::string first = serialized(soil);
    // MissingValue is written as the number shown and reads back as MissingValue.
    EXPECT_NE(first.find("<NminMeasurement year=\"2006\" week=\"10\" upsoil=\"12.5\" lowsoil=\"-2039842\">"),
              std::string::npos);

    auto back = nminList();
    EXPECT_TRUE(back->setXML(e));
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Item(1)->val2, MissingValue);
    pugi::xml_document again;
    back->getXML(again.append_child("soil"), 2);
    EXPECT_EQ(serialized(again.child("soil")), first);

    pugi::xml_document bad;
    ASSERT_TRUE(
        bad.load_string("<NminMeasurements><NminMeasurement year='2006' week='3' upsoil='1' lowsoil='2'/>"
                        "<NminMeasurement year='2006' week='4' upsoil='5'/></NminMeasurements>"));
    auto partial = nminList();
    // The second row lacks lowsoil; reading throws, but the first row and the second one, with
    // what it read, stay in the list.
    EXPECT_THROW(partial->setXML(bad.first_child()), XmlReadError);
    ASSERT_EQ(partial->Count(), 2); // the rows before stay, the broken one with what it read
    EXPECT_EQ(partial->Item(2)->val1, 5);
}

TEST(clNote, TextSurvivesSaveAndOpen)
{
    const char* texts[] = {
        "a\r\nb",
        "<b> & </b>",
        "literal &gt; &lt; &hrt; &amp;",
        "lone\nfeed and\rreturn",
        "  spaces around  ",
        "",
        "ends with break\r\n",
    };
    for (const char* text : texts) {
        clNote note;
        note.year = 2006;
        note.week = 12;
        note.noteText = text;
        pugi::xml_document doc;
        pugi::xml_node culture = doc.append_child("culture");
        note.getXML(culture, 3);
        std::ostringstream file;
        doc.save(file, "", pugi::format_raw);
        pugi::xml_document reread;
        // parse_ws_pcdata keeps text that is only whitespace, so the leading and trailing blanks
        // of a note survive the reread.
        ASSERT_TRUE(reread.load_string(file.str().c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
        clNote back;
        EXPECT_TRUE(back.setXML(reread.child("culture").child("note")));
        EXPECT_EQ(back.noteText, text);
        EXPECT_EQ(back.year, 2006);
        EXPECT_EQ(back.week, 12);
    }
}

TEST(clNote, StoredFormAndItsReading)
{
    clNote note;
    note.noteText = "a\r\nb>";
    pugi::xml_document doc;
    pugi::xml_node culture = doc.append_child("culture");
    note.getXML(culture, 2);
    // Line breaks are stored as "&hrt;" and ">" as "&gt;" in the text itself, so pugixml escapes
    // their "&" once more; the line break and indent before the closing tag are part of the stored
    // form.
    EXPECT_EQ(
        serialized(culture),
        "<culture>\r\n        <note year=\"0\" week=\"0\">a&amp;hrt;b&amp;gt;\r\n        </note></culture>");

    pugi::xml_document old;
    ASSERT_TRUE(
        old.load_string("<c><note year='2005' week='40'>x&amp;lt;y&amp;hrt;z\r\n            </note></c>",
                        pugi::parse_default | pugi::parse_ws_pcdata));
    clNotes notes;
    notes.setXML(old.child("c"));
    ASSERT_EQ(notes.Count(), 1);
    // The line break and indent before the closing tag are dropped, and "&hrt;" and "&lt;" are
    // turned back into a line break and "<".
    EXPECT_EQ(notes.Item(1)->noteText, "x<y\r\nz");
}

// A note whose date cannot be read is not kept without it (its text would be lost at the next save): the
// collection names it by its number among the notes.
TEST(clNotes, ANoteWhoseDateCannotBeReadIsNamed)
{
    // install supplies the message texts the error is built from; the number 2 counts notes only,
    // skipping the <x/> element.
    modelfixture::install();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<c><note year='2005' week='40'>a</note><x/><note week='7'>b</note></c>"));
    clNotes notes;
    try {
        notes.setXML(doc.child("c"));
        ADD_FAILURE() << "read";
    } catch (const XmlReadError& e) {
        EXPECT_STREQ(e.what(), "notitie 2: datum: jaar ontbreekt");
    }
}

TEST(clNotes, SortsByDateStablyAndClonesNewNotes)
{
    clNotes notes;
    auto add = [&](int16_t year, int16_t week, const char* text, const char* key) {
        auto n = notes.Add(key);
        n->year = year;
        n->week = week;
        n->noteText = text;
        n->Tag = "SEL";
    };
    add(2006, 12, "c", "k1");
    add(2005, 40, "a", "k2");
    add(2005, 40, "b", "k3");
    notes.Sort();
    EXPECT_EQ(notes.Item(1)->noteText, "a");
    EXPECT_EQ(notes.Item(2)->noteText, "b");
    EXPECT_EQ(notes.Item(3)->noteText, "c");
    // After Sort, looking a note up by the key given to Add throws.
    EXPECT_THROW(notes.Item("k1"), platform::CollectionError);

    // The clone holds new note objects in the same order, with Tag empty.
    auto copy = notes.Clone();
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_NE(copy->Item(1).get(), notes.Item(1).get());
    EXPECT_EQ(copy->Item(2)->noteText, "b");
    EXPECT_EQ(copy->Item(1)->Tag, "");
}
