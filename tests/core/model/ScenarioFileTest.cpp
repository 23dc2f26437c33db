// ScenarioFileTest.cpp --- scenario and field files: writing, reading, load-time adjustments, saving and
// asking.
#include "ModelFixture.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"
#include "platform/TextFile.h"
#include "platform/Win1252.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/MessageTexts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

using namespace modelfixture;
namespace fs = std::filesystem;

class ScenarioFile : public ::testing::Test {
protected:
    // Runs before every test: installs the model fixture, then gives the test its own empty
    // directory and clears the global CurrentRotation, so nothing from an earlier test is left on
    // disk or held as the open rotation.
    void SetUp() override
    {
        install();
        // The directory name joins the process id and the test's name, so tests run in separate
        // processes and different tests in one run don't share files; a test named DocumentLayout
        // in process 4242 gets a directory ending in _4242_DocumentLayout.
        dir = fs::temp_directory_path() / ("kavrel_model_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears files left by an earlier run that had the same process id and test
        // name, which would otherwise change what a test opens.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // ScenarioDir keeps a trailing slash because the save dialog's proposed name is built by
        // appending to it; the save-as test expects ScenarioDir + "oud.xsc".
        ScenarioDir = dir.string() + "/";
        // CurrentRotation is global; AskSaveChanges only asks about the rotation set there, so
        // each test sets it itself.
        CurrentRotation.reset();
    }
    // Clears the global rotation again and removes the test's directory with everything written in
    // it.
    void TearDown() override
    {
        CurrentRotation.reset();
        fs::remove_all(dir);
    }

    // Writes the text byte for byte in binary mode, so "\r\n", NUL bytes and bytes above 0x7F
    // reach the file exactly as the test wrote them; returns the full path for OpenScenario.
    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Builds the scenario document and saves it under the test directory. A failure is marked with
    // EXPECT rather than ASSERT, so the path is still returned; the later open then fails and
    // reports it.
    std::string save(clCropRotation& r, const std::string& name)
    {
        platform::XmlDocument doc;
        EXPECT_TRUE(BuildScenarioDocument(r, doc));
        const std::string path = (dir / name).string();
        EXPECT_TRUE(doc.save(path));
        return path;
    }

    // A field with every kind of child, starting this year.
    static std::shared_ptr<clCropRotation> fullField(int32_t kind, int16_t startYear)
    {
        // The name holds '&', '<' and '>' and the description a CR LF pair, so a round trip shows
        // that attribute values and texts are escaped and that line breaks survive.
        auto r = std::make_shared<clCropRotation>();
        r->rotationType = kind;
        r->RotationName = "Proef & <veld>";
        r->Description = "zand\r\nnoord";
        r->region = 3;
        r->Ndep = 32.5f;
        r->Callibrated = true;
        r->CallibrationDate = 38353.6375; // 1 January 2005 15:18
        r->SoilUpperType = 1;
        r->SoilLowerType = 2;
        r->setSoilDroughtSensitive(true);
        r->GWsummer = 180;
        r->soilUpperNleach = 0.7f;
        // One third has no short decimal form; reading it back as 0.3333333f shows how many
        // significant digits the writer keeps.
        r->humusoAge = 1.0f / 3.0f;
        auto m = r->NminMeasurements()->Add();
        m->year = startYear;
        m->week = 10;
        m->val1 = 35.5;
        // A measurement with its second value missing must also round-trip.
        m->val2 = MissingValue;
        auto o = r->OrgMeasurements()->Add();
        o->year = startYear;
        o->week = 40;
        o->val1 = 2.4;

        // The potato carries one of each child list: note, irrigation, green manures and
        // fertilizations, with bio, irrigation, straw, produce and dry-matter values set, so every
        // part of a culture is written and read.
        auto crop = r->Cultures()->Add();
        crop->setCropID(Potato);
        crop->setSowYear(startYear);
        crop->bio = true;
        crop->Irrigated = true;
        crop->StrawTaken = 1;
        crop->Produce = 41234.5;
        crop->setPlantDMPerc(22.5f);
        crop->grassLastAsAppl = true;
        // A note text with markup characters and a CR LF pair checks escaping of element text, not
        // only of attributes.
        crop->notes()->Add()->noteText = "eerste <regel>\r\ntweede & meer";
        auto irr = crop->Irrigations()->Add();
        irr->year = startYear;
        irr->week = 26;
        irr->val1 = 25;
        irr->val2 = 8;
        // The first green manure has a fertilization of its own and the second has none, so both a
        // filled and an empty green manure go through the file; the round trip counts 2.
        auto gm = crop->GreenManurings()->Add();
        gm->setCropID(Mustard);
        gm->setSowYear(startYear);
        gm->Fertilizations()->Add()->setFertid(Compost);
        auto gm2 = crop->GreenManurings()->Add();
        gm2->setCropID(Mustard);
        gm2->setSowYear(startYear);
        // A fertilization with its own name, year and week next to one that only sets N, so the
        // defaults of the second are written and read as well.
        auto f = crop->Fertilizations()->Add();
        f->setFertid(Slurry);
        f->MyName = "eigen";
        f->ApplYear = startYear;
        f->ApplWeek = 12;
        crop->Fertilizations()->Add()->setN(120);

        // A second main crop makes the colour numbering visible: the round trip expects ColorID 2
        // for it.
        auto wheat = r->Cultures()->Add();
        wheat->setCropID(WinterWheat);
        wheat->setSowYear(startYear);
        wheat->setSowWeek(44);
        return r;
    }

    fs::path dir;
    platform::ScriptedServices services;
};

// For both kinds a full field is written, read back and written again; the two field subtrees must
// match, and the values the reader changes or hands out anew are checked one by one.
TEST_F(ScenarioFile, WriteReadWriteGivesTheSameFieldSubtree)
{
    const int16_t year = currentCalendarYear();
    for (int32_t kind : {1, 0}) {
        // A field file (kind 1) starts this year; a scenario (kind 0) starts next year, because a
        // scenario that starts in the current year is moved a year on load with a message (see
        // LoadTimeAdjustments), which would change the subtree.
        const int16_t start = kind == 1 ? year : int16_t(year + 1);
        auto original = fullField(kind, start);
        platform::XmlDocument first;
        // The first document is built from the object in memory; it is what the re-read rotation's
        // document is compared with.
        ASSERT_TRUE(BuildScenarioDocument(*original, first));
        const std::string path = save(*original, kind == 1 ? "veld.xpp" : "plan.xsc");

        auto back = OpenScenario(path, kind);
        // On a failed open the last message shown is printed, to say why.
        ASSERT_TRUE(back) << (services.messages().empty() ? "" : services.messages().back());
        // No question or message may be shown: a file written by the program needs no load-time
        // adjustment.
        EXPECT_TRUE(services.asked().empty());
        EXPECT_EQ(back->origPath, path);
        EXPECT_EQ(back->RotationName, "Proef & <veld>");
        EXPECT_EQ(back->Description, "zand\r\nnoord");
        EXPECT_TRUE(back->SoilDroughtSensitive());
        EXPECT_EQ(back->GWsummer, 180); // the file's depths, not the drought rule's
        EXPECT_NEAR(back->CallibrationDate, 38353.6375, 1e-8);
        EXPECT_EQ(back->humusoAge, 0.3333333f); // seven significant digits
        const auto crop = back->Cultures()->Item(1);
        EXPECT_EQ(crop->GreenManurings()->Count(), 2);
        EXPECT_EQ(crop->notes()->Item(1)->noteText, "eerste <regel>\r\ntweede & meer");
        EXPECT_EQ(crop->PlantDMPerc(), 22.5f);
        // Tag is not carried by the file and reads as empty.
        EXPECT_EQ(crop->Tag, "");
        // Colours are handed out afresh: crops by the colour list, green manures by their crop's entry.
        EXPECT_EQ(crop->ColorID, 1);
        EXPECT_EQ(crop->ForeColor, 16777215);
        EXPECT_EQ(crop->GreenManurings()->Item(1)->BackColor, 65280);
        EXPECT_EQ(crop->GreenManurings()->Item(2)->BackColor, 16711680);
        EXPECT_EQ(back->Cultures()->Item(2)->ColorID, 2);
        if (kind == 1) {
            // A field file keeps its irrigation rows as stored, including the Ncont value 8.
            EXPECT_EQ(crop->Irrigations()->Item(1)->val2, 8);
        } else { // a scenario's irrigated crop gets its standard irrigation, not the rows of the file
            EXPECT_EQ(crop->Irrigations()->Item(1)->val1, 20);
        }

        platform::XmlDocument again;
        ASSERT_TRUE(BuildScenarioDocument(*back, again));
        // Only the field subtree is compared, because the root element also carries a created
        // attribute that two builds need not share.
        EXPECT_EQ(FieldSubtreeText(again), FieldSubtreeText(first));
        // Guards against two empty subtrees comparing equal.
        EXPECT_FALSE(FieldSubtreeText(first).empty());
    }
}

// An empty rotation shows the fixed frame of the file: the declaration, a comment, the root with
// created and Version attributes, four-space indentation and CR LF line ends.
TEST_F(ScenarioFile, DocumentLayout)
{
    clCropRotation r;
    r.RotationName = "leeg";
    platform::XmlDocument doc;
    ASSERT_TRUE(BuildScenarioDocument(r, doc));
    const std::string xml = doc.xml();
    // Position 0 means the document starts with exactly this text, with nothing in front of the
    // declaration.
    EXPECT_EQ(
        xml.find(
            "<?xml version=\"1.0\"?>\r\n<!--Kavrel scenario bestand, geen wijzigingen in aanbrengen!-->\r\n"
            "<scenario created=\""),
        0u)
        << xml;
    EXPECT_NE(xml.find("\" Version=\"0.1\">\r\n    <field name=\"leeg\">\r\n        <region val=\"0\"/>"),
              std::string::npos);
    // A calibration date of 0 is still written, both as the val number and as the text of day
    // zero.
    EXPECT_NE(xml.find("<CallibrationDate val=\"0\">30 dec 1899 00:00</CallibrationDate>"),
              std::string::npos);
    // Without measurements the end tag of soil follows its own closing line break.
    EXPECT_NE(xml.find("            </minas>\r\n        </soil>\r\n    </field>\r\n</scenario>"),
              std::string::npos);
}

// The text of the calibration date shows the time to the nearest second in whole minutes; a time
// that rounds to midnight belongs to the next day.
TEST_F(ScenarioFile, CalibrationDateText)
{
    // Each date is a day number plus a fraction of a day, written here as seconds over 86400 so
    // the time of day is easy to read.
    struct Case {
        double date;
        const char* text;
    };
    // 55130 s is 15:18:50 and shows 15:18, so seconds are dropped after rounding. 86399.4 s rounds
    // to 86399 s, 23:59:59, and shows 23:59. 86399.6 s rounds to 86400 s, a whole day, and shows
    // 00:00 of the next day. 38717 is 364 days after 1 January 2005, so that case rolls into 2006.
    const Case cases[] = {
        {38353.6375, "01 jan 2005 15:18"},
        {38353.0 + 55130.0 / 86400, "01 jan 2005 15:18"}, // 15:18:50
        {38353.0 + 86399.4 / 86400, "01 jan 2005 23:59"},
        {38353.0 + 86399.6 / 86400, "02 jan 2005 00:00"}, // rounds into the next day
        {38717.0 + 86399.9 / 86400, "01 jan 2006 00:00"}, // and into the next year
    };
    for (const auto& k : cases) {
        clCropRotation r;
        r.CallibrationDate = k.date;
        platform::XmlDocument doc;
        ASSERT_TRUE(BuildScenarioDocument(r, doc));
        // The search includes the '>' before the text and the end tag after it, so only the
        // element's text is checked and not the val attribute.
        EXPECT_NE(doc.xml().find(std::string(">") + k.text + "</CallibrationDate>"), std::string::npos)
            << k.text;
    }
}

// A calibration date outside the years 100 to 9999, or no number, reads as none (0), the field stays
// calibrated and counts as unchanged; the days at the edges of those years read as they stand.
TEST_F(ScenarioFile, ACalibrationDateOutsideTheCalendarReadsAsNone)
{
    // Each case gives the val attribute as written and the CallibrationDate number expected after
    // reading.
    struct Case {
        const char* val;
        double date;
    };
    // Each value out of range sits one day past the edge value that is still kept: 2958466 against
    // 2958465.75 and -657435 against -657434.5, with overflows and NaN on top.
    const Case cases[] = {
        {"1e39", 0},
        {"-1e39", 0},
        {"NaN", 0},
        {"2958466", 0},
        {"-657435", 0},
        {"2958465.75", 2958465.75},
        {"-657434.5", -657434.5},
    };
    for (const auto& k : cases) {
        // The element text is a date that cannot exist, so the outcome can only come from the val
        // attribute.
        const std::string path = write(
            "cal.xpp",
            std::string("<scenario><field name='x'><Callibrated val='-1'/><CallibrationDate val='") + k.val +
                "'>04 jun 2030437201 00:00</CallibrationDate><soil><groundWater/><upper/>"
                "<lower/><minas/></soil></field></scenario>");
        auto r = OpenScenario(path, 1);
        ASSERT_TRUE(r) << k.val;
        EXPECT_EQ(r->CallibrationDate, k.date) << k.val;
        EXPECT_TRUE(r->Callibrated) << k.val;
        // The rotation must be the current one, or AskSaveChanges has nothing to compare.
        CurrentRotation = r;
        const size_t before = services.asked().size();
        // Returning true with no new entry in asked() means a date replaced by 0 is not taken as a
        // change that needs saving.
        EXPECT_TRUE(AskSaveChanges(r)) << k.val;
        EXPECT_EQ(services.asked().size(), before) << k.val;
    }
}

// The least a field file can hold and still open: a name and a soil with its four empty children.
// Everything else takes its default.
TEST_F(ScenarioFile, MinimalFieldReadsAsDefaults)
{
    const std::string path =
        write("min.xpp", "<?xml version='1.0'?><scenario><field name='Kaal'><soil><groundWater/>"
                         "<upper/><lower/><minas/></soil></field></scenario>");
    auto r = OpenScenario(path, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RotationName, "Kaal");
    EXPECT_EQ(r->SoilpH, 7.0f);
    EXPECT_EQ(r->GWWinter, 80);
    EXPECT_EQ(r->Cultures()->Count(), 0);
    // No adjustment message: there are no cultures or measurements to remove.
    EXPECT_TRUE(services.asked().empty());
}

// Each case sets the region text, the Callibrated attribute and the drought flag, and whether the
// file opens at all.
TEST_F(ScenarioFile, ValuesOfTheFieldElement)
{
    struct Case {
        const char* region;
        const char* callibrated;
        const char* droughtsens;
        bool opens;
        int16_t expectedRegion;
        bool expectedCalibrated, expectedDrought;
    };
    // Region: "2.5" reads as 2 and "3.5" as 4, so halves round to the even number; "7abc" reads
    // its leading 7; an empty value reads 0; 40000 fails the whole open. Callibrated: "-1", "True"
    // and "true" read true, "abc" and a missing val false. Drought flag: "-1" and "1" read true,
    // while "True" reads false.
    const Case cases[] = {
        {"2.5", "val='-1'", "-1", true, 2, true, true},
        {"3.5", "val='True'", "0", true, 4, true, false},
        {"7abc", "val='true'", "True", true, 7, true, false},
        {"", "val='abc'", "1", true, 0, false, true},
        {"9", "", "0", true, 9, false, false},
        {"40000", "val='0'", "0", false, 0, false, false},
    };
    for (const auto& k : cases) {
        // A summer depth of 140 is written next to each drought flag, to check that the flag does
        // not replace the file's depth.
        const std::string path =
            write("v.xpp", std::string("<scenario><field name='x'><region val='") + k.region +
                               "'/><Callibrated " + k.callibrated +
                               "/><soil><groundWater><summer val='140'/><droughtsens val='" + k.droughtsens +
                               "'/></groundWater><upper/><lower/><minas/></soil></field></scenario>");
        auto r = OpenScenario(path, 1);
        // A file that does not open has no values to check, so the case ends there.
        ASSERT_EQ(bool(r), k.opens) << k.region;
        if (!r)
            continue;
        EXPECT_EQ(r->region, k.expectedRegion) << k.region;
        EXPECT_EQ(r->Callibrated, k.expectedCalibrated) << k.callibrated;
        EXPECT_EQ(r->SoilDroughtSensitive(), k.expectedDrought) << k.droughtsens;
        // The summer depth stays 140 whichever drought flag was read.
        EXPECT_EQ(r->GWsummer, 140);
    }
}

// Text as bytes of two (UTF-16) or four (UTF-32) a character, little-endian, without a byte-order mark.
std::string wide(std::u32string_view text, int width)
{
    // Each character is cut into width bytes, lowest first; the callers only use 2 and 4.
    std::string bytes;
    for (const char32_t c : text)
        for (int i = 0; i < width; ++i)
            bytes += char((c >> (8 * i)) & 0xFF);
    return bytes;
}

// A field file of an empty soil and these cultures.
std::string fieldWith(const std::string& cultures)
{
    // The soil with its four empty children is the least a field needs to open, so a failure in a
    // case can only come from the cultures given.
    return "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>" + cultures +
           "</field></scenario>";
}

// Files that cannot be read, with why in the main window's Dutch texts and in English ones.
struct Unreadable {
    // name is the file name written; reason is a part of the Dutch message that must appear;
    // english is the whole English reason after the heading, or empty when the English test checks
    // only the heading.
    const char* name;
    std::string text;
    const char* reason;
    const char* english;
};
// In many cases a valid element comes before the faulty one, so the number in the message shows
// the faulty one's place, for example "bemesting 2" or "Mineral N measurement 2".
const Unreadable unreadable[] = {
    {"notxml.xpp", "dit is geen xml", "geen geldig XML-bestand", "not a valid XML file"},
    {"empty.xpp", "", "geen geldig XML-bestand", "not a valid XML file"},
    {"cut.xpp", "<?xml version=\"1.0\"?>\r\n<scenario>\r\n    <field name=\"x\" kind=\"-",
     "geen geldig XML-bestand: fout op regel 3", "not a valid XML file: error at line 3"},
    {"koi8.xpp", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><scenario/>", "onbekende tekencodering KOI8-R",
     "unknown character encoding KOI8-R"},
    {"cp1252.xpp",
     "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<scenario>\r\n<field name=\"\x81\"/>",
     "regel 3 bevat tekens die niet bestaan in de tekencodering windows-1252 van het bestand",
     "line 3 holds characters that do not exist in the file's character encoding windows-1252"},
    {"utf8.xpp", "<scenario><field name=\"caf\xE9\"/></scenario>",
     "regel 1 bevat tekens die niet bestaan in de tekencodering UTF-8 van het bestand",
     "line 1 holds characters that do not exist in the file's character encoding UTF-8"},
    {"utf16.xpp", wide(U"<scenario><field name=\"cafe\"/></scenario>", 2),
     "het bestand staat in de tekencodering UTF-16 zonder bytevolgordemarkering of XML-declaratie aan het "
     "begin",
     "the file is in the character encoding UTF-16 without a byte-order mark or XML declaration at its "
     "start"},
    {"utf16e.xpp", wide(U"<scenario><field name=\"caf\u00E9\"/></scenario>", 2),
     "het bestand staat in de tekencodering UTF-16 zonder bytevolgordemarkering of XML-declaratie aan het "
     "begin",
     "the file is in the character encoding UTF-16 without a byte-order mark or XML declaration at its "
     "start"},
    {"utf32.xpp",
     "\xFF\xFE" + std::string(2, '\0') + wide(U"<scenario><field name=\"caf\u00E9\"/></scenario>", 4),
     "onbekende tekencodering UTF-32", "unknown character encoding UTF-32"},
    {"cp1250.xpp",
     "<?xml version=\"1.0\" encoding=\"windows-1250\"?><scenario><field name=\"\x9A\"/></scenario>",
     "onbekende tekencodering windows-1250", "unknown character encoding windows-1250"},
    {"latin9.xpp",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<scenario><field name=\"\x80 5\"/></scenario>",
     "regel 2 bevat tekens die niet bestaan in de tekencodering ISO-8859-15 van het bestand",
     "line 2 holds characters that do not exist in the file's character encoding ISO-8859-15"},
    {"nofield.xpp", "<scenario/>", "/scenario/field", "the file holds no scenario"},
    {"noname.xpp", "<scenario><field><soil><groundWater/><upper/><lower/><minas/></soil></field></scenario>",
     "element field mist het attribuut name", "element field lacks the attribute name"},
    {"nosoil.xpp", "<scenario><field name='x'/></scenario>", "element field mist het element soil",
     "element field lacks the element soil"},
    {"crop.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='999' bio='0'/></field></scenario>",
     "teelt 1: gewas 999 staat niet in de gewassenlijst", "crop 1: crop 999 is not in the crop list"},
    {"cropid.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='aardappel' bio='0'/></field></scenario>",
     "teelt 1: gewas-id \"aardappel\" is geen getal", "crop 1: crop id \"aardappel\" is no number"},
    {"produce.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='2' bio='0'><produce/></culture></field></scenario>",
     "element produce mist het attribuut val", "crop 1 (Aardappel): element produce lacks the attribute val"},
    {"huge.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='2' bio='0'><produce val='1e999'/></culture></field></scenario>",
     "teelt 1 (Aardappel): produce: 1e999 valt buiten het bereik van een getal",
     "crop 1 (Aardappel): produce: 1e999 is out of the range of a number"},
    {"ph.xpp",
     "<scenario><field name='x'><soil><ph val='1e39'/><groundWater/><upper/><lower/><minas/></soil>"
     "</field></scenario>",
     "ph: 1e39 valt buiten het bereik van een getal", "ph: 1e39 is out of the range of a number"},
    {"strawtaken.xpp", fieldWith("<culture id='2' bio='0'><strawtaken val=' 4e4'/></culture>"),
     "teelt 1 (Aardappel): strawtaken:  4e4 valt buiten het bereik van een geheel getal", ""},
    {"triple.xpp", fieldWith("<culture id='2' bio='0'><iAge prod='1' resi='1e39' root='1'/></culture>"),
     "teelt 1 (Aardappel): iAge resi: 1e39 valt buiten het bereik van een getal", ""},
    {"cropid70000.xpp", fieldWith("<culture id='70000' bio='0'/>"),
     "teelt 1: id: 70000 valt buiten het bereik van een geheel getal", ""},
    {"fertn.xpp",
     fieldWith("<culture id='2' bio='0'/><culture id='3' bio='0'><fertilization id='1' name='' year='2030' "
               "week='10' amount='20000' N='1e39' P2O5='1.7' K2O='6.3' drymatter='90' orgmatter='65' "
               "Nmin='2.2' IAge='1'/></culture>"),
     "teelt 2 (Mais): bemesting 1: N: 1e39 valt buiten het bereik van een getal",
     "crop 2 (Mais): fertiliser application 1: N: 1e39 is out of the range of a number"},
    {"fertweek.xpp",
     fieldWith("<culture id='2' bio='0'><fertilization id='0' year='2030' week='10' N='100'/>"
               "<fertilization id='0' year='2030' week='1e9' N='100'/></culture>"),
     "teelt 1 (Aardappel): bemesting 2: datum: week: 1e9 valt buiten het bereik van een geheel getal",
     "crop 1 (Aardappel): fertiliser application 2: date: week: 1e9 is out of the range of a whole number"},
    {"fertyear.xpp",
     fieldWith("<culture id='2' bio='0'><fertilization id='0' year='abc' week='10'/></culture>"),
     "teelt 1 (Aardappel): bemesting 1: datum: jaar \"abc\" is geen getal",
     "crop 1 (Aardappel): fertiliser application 1: date: year \"abc\" is no number"},
    {"gmfert.xpp",
     fieldWith("<culture id='2' bio='0'><greenManuring id='1000' bio='0'/><greenManuring id='1000' bio='0'>"
               "<fertilization id='2' year='2030' week='30' amount='1e999'/></greenManuring></culture>"),
     "teelt 1 (Aardappel): groenbemester 3 (Gele mosterd): bemesting 1: amount: 1e999 valt buiten het bereik "
     "van een getal",
     "crop 1 (Aardappel): green manure 3 (Gele mosterd): fertiliser application 1: amount: 1e999 is out of "
     "the "
     "range of a number"},
    {"crop0.xpp", fieldWith("<culture id='0' bio='0'/>"), "teelt 1: gewas 0 staat niet in de gewassenlijst",
     "crop 1: crop 0 is not in the crop list"},
    {"cropminus0.xpp", fieldWith("<culture id='-0' bio='0'/>"),
     "teelt 1: gewas 0 staat niet in de gewassenlijst", ""},
    {"gm0.xpp", fieldWith("<culture id='2' bio='0'><greenManuring id='0' bio='0'/></culture>"),
     "teelt 1 (Aardappel): groenbemester 2: gewas 0 staat niet in de gewassenlijst", ""},
    {"gmascrop.xpp", fieldWith("<culture id='1000' bio='0'/>"),
     "teelt 1: gewas 1000 (Gele mosterd) is een groenbemester en geen hoofdgewas",
     "crop 1: crop 1000 (Gele mosterd) is a green manure, not a main crop"},
    {"cropasgm.xpp", fieldWith("<culture id='2' bio='0'><greenManuring id='3' bio='0'/></culture>"),
     "teelt 1 (Aardappel): groenbemester 2: gewas 3 (Mais) is een hoofdgewas en geen groenbemester",
     "crop 1 (Aardappel): green manure 2: crop 3 (Mais) is a main crop, not a green manure"},
    {"bio.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='2'/></field></scenario>",
     "mist het attribuut bio", "crop 1 (Aardappel): element culture lacks the attribute bio"},
    {"yes.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='2' bio='ja'/></field></scenario>",
     "teelt 1 (Aardappel): bio \"ja\" is geen ja/nee-waarde of getal",
     "crop 1 (Aardappel): bio \"ja\" is no yes/no value"},
    {"week.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/></soil>"
     "<culture id='2' bio='0'><sow year='2010' week='w12'/></culture></field></scenario>",
     "teelt 1 (Aardappel): zaaidatum: week \"w12\" is geen getal",
     "crop 1 (Aardappel): sowing date: week \"w12\" is no number"},
    // Each date is named as the person reads it, with its part: not there, no number, beyond 16 bits.
    {"harvest.xpp", fieldWith("<culture id='2' bio='0'><harvest year='70000' week='30'/></culture>"),
     "teelt 1 (Aardappel): oogstdatum: jaar: 70000 valt buiten het bereik van een geheel getal",
     "crop 1 (Aardappel): harvest date: year: 70000 is out of the range of a whole number"},
    {"ripe.xpp", fieldWith("<culture id='2' bio='0'><ripe year='2030'/></culture>"),
     "teelt 1 (Aardappel): datum begin rijping: week ontbreekt",
     "crop 1 (Aardappel): date of the start of ripening: week is missing"},
    {"fcov.xpp", fieldWith("<culture id='2' bio='0'><fcov week='20'/></culture>"),
     "teelt 1 (Aardappel): datum volledige bedekking: jaar ontbreekt",
     "crop 1 (Aardappel): date of full cover: year is missing"},
    // A row of a measured or irrigation list by its caption and number.
    {"nmin.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/><NminMeasurements>"
     "<NminMeasurement year='2030' week='10' upsoil='1' lowsoil='2'/>"
     "<NminMeasurement year='2030' week='x' upsoil='1' "
     "lowsoil='2'/></NminMeasurements></soil></field></scenario>",
     "N-mineraal meting 2: datum: week \"x\" is geen getal",
     "Mineral N measurement 2: date: week \"x\" is no number"},
    {"orgmeasurement.xpp",
     "<scenario><field name='x'><soil><groundWater/><upper/><lower/><minas/><OrgMatterMeasurements>"
     "<OrgMeasurement week='40' OrgMat='2' orgN='0'/></OrgMatterMeasurements></soil></field></scenario>",
     "Organsche stof meting 1: datum: jaar ontbreekt", "Organic matter measurement 1: date: year is missing"},
    {"irrigation.xpp",
     fieldWith("<culture id='2' bio='0'><irrigations><irrigation year='2030' week='20' mm='20' Ncont='0'/>"
               "<irrigation year='70000' week='20' mm='20' Ncont='0'/></irrigations></culture>"),
     "teelt 1 (Aardappel): beregening 2: datum: jaar: 70000 valt buiten het bereik van een geheel getal",
     "crop 1 (Aardappel): irrigation 2: date: year: 70000 is out of the range of a whole number"},
    // A fertilizer id that is not there or no number: the number rule would read the mineral fertilizer.
    {"fertid.xpp",
     fieldWith("<culture id='2' bio='0'><fertilization id='drijfmest' year='2030' week='10' amount='30000'/>"
               "</culture>"),
     "teelt 1 (Aardappel): bemesting 1: meststof-id \"drijfmest\" is geen getal",
     "crop 1 (Aardappel): fertiliser application 1: fertiliser id \"drijfmest\" is no number"},
    {"fertidempty.xpp",
     fieldWith(
         "<culture id='2' bio='0'><fertilization id='' year='2030' week='10' amount='30000'/></culture>"),
     "teelt 1 (Aardappel): bemesting 1: meststof-id \"\" is geen getal", ""},
    {"fertidmissing.xpp",
     fieldWith("<culture id='2' bio='0'><fertilization id='1' year='2030' week='10' amount='30000'/>"
               "<fertilization year='2030' week='12' amount='30000'/></culture>"),
     "teelt 1 (Aardappel): bemesting 2: meststof-id ontbreekt",
     "crop 1 (Aardappel): fertiliser application 2: fertiliser id is missing"},
    // A note whose date cannot be read, named by its number among its culture's notes.
    {"note.xpp",
     fieldWith("<culture id='2' bio='0'><note year='2030' week='20'>eerst</note><note year='2030'>dan</note>"
               "</culture>"),
     "teelt 1 (Aardappel): notitie 2: datum: week ontbreekt",
     "crop 1 (Aardappel): note 2: date: week is missing"},
    {"noteweek.xpp",
     fieldWith("<culture id='2' bio='0'><note year='2030' week='70000'>later</note></culture>"),
     "teelt 1 (Aardappel): notitie 1: datum: week: 70000 valt buiten het bereik van een geheel getal", ""},
    {"gmnote.xpp",
     fieldWith("<culture id='2' bio='0'><greenManuring id='1000' bio='0'><note year='x' week='3'>t</note>"
               "</greenManuring></culture>"),
     "teelt 1 (Aardappel): groenbemester 2 (Gele mosterd): notitie 1: datum: jaar \"x\" is geen getal",
     "crop 1 (Aardappel): green manure 2 (Gele mosterd): note 1: date: year \"x\" is no number"},
    // A culture is numbered as in the crop plan: each crop and each of its green manures takes the next
    // number, in file order; a green manure is named by its own number inside its crop.
    {"plannumber.xpp",
     fieldWith("<culture id='2' bio='0'><greenManuring id='1000' bio='0'/><greenManuring id='1000' bio='0'/>"
               "</culture><culture id='3' bio='0'><produce val='1e999'/></culture>"),
     "teelt 4 (Mais): produce: 1e999 valt buiten het bereik van een getal",
     "crop 4 (Mais): produce: 1e999 is out of the range of a number"},
    {"gmnumber.xpp",
     fieldWith("<culture id='2' bio='0'><greenManuring id='1000' bio='0'/></culture><culture id='1' bio='0'>"
               "<greenManuring id='1000' bio='0'/><greenManuring id='1000' bio='0'><produce val='1e999'/>"
               "</greenManuring></culture>"),
     "teelt 3 (Wintertarwe): groenbemester 5 (Gele mosterd): produce: 1e999 valt buiten het bereik van een "
     "getal",
     "crop 3 (Wintertarwe): green manure 5 (Gele mosterd): produce: 1e999 is out of the range of a number"},
};

// For every unreadable file the open returns nothing and shows exactly one message, which names
// the path and holds the case's reason.
TEST_F(ScenarioFile, AFileThatCannotBeReadIsReportedAndOpensNothing)
{
    for (const auto& k : unreadable) {
        const std::string path = write(k.name, k.text);
        const size_t before = services.asked().size();
        EXPECT_FALSE(OpenScenario(path, 1)) << k.name;
        // ASSERT, because the lines after it read the last entry of asked(), which must be this
        // message.
        ASSERT_EQ(services.asked().size(), before + 1) << k.name;
        const std::string& message = services.asked().back().text;
        EXPECT_NE(message.find("Het bestand " + path + " kan niet geopend worden"), std::string::npos)
            << message;
        EXPECT_NE(message.find(k.reason), std::string::npos) << message;
    }
    // A missing file or a cancelled dialog: nothing, and no message.
    const size_t before = services.asked().size();
    // A path that does not exist returns nothing and adds no entry to asked().
    EXPECT_FALSE(OpenScenario((dir / "absent.xpp").string(), 1));
    // An empty path makes OpenScenario show the open dialog; with no file chosen in the script it
    // counts as cancelled.
    EXPECT_FALSE(OpenScenario("", 1));
    EXPECT_EQ(services.asked().size(), before + 1); // only the (cancelled) open dialog
    // Title and filter of the dialog come from the texts for kind 1, a field file.
    EXPECT_EQ(services.asked().back().request.title, "perceel openen");
    EXPECT_EQ(services.asked().back().request.filter, "perceel bestanden|*.xpp");
}

// Every text of an open that fails, and of the open dialog, is one of the main window's: in English
// when they are.
TEST_F(ScenarioFile, AFailedOpenSpeaksTheMainWindowsLanguage)
{
    // Replaces the message texts with English ones. A number the map lacks gives "?", so any text
    // taken from an unmapped number shows up as "?" and fails the full comparison below.
    struct English : MessageTexts {
        std::string dataClassMsg(int k) const override
        {
            static const std::map<int, std::string> texts = {
                {10, "field"},
                {13, "Organic matter measurement"},
                {40, "Mineral N measurement"},
                {45, "irrigation"},
                {129, "The file [FILE] cannot be opened:#[REASON]"},
                {131, "not a valid XML file"},
                {159, "not a valid XML file: error at line [LINE]"},
                {161, "unknown character encoding [ENCODING]"},
                {162, "line [LINE] holds characters that do not exist in the file's character encoding "
                      "[ENCODING]"},
                {179, "the file is in the character encoding [ENCODING] without a byte-order mark or XML "
                      "declaration at its start"},
                {132, "the file holds no scenario"},
                {136, "[KIND] files"},
                {137, "Open [KIND]"},
                {140, "\"[TEXT]\" is out of range"},
                {141, "[NAME]: [VALUE] is out of the range of a whole number"},
                {142, "[NAME]: [VALUE] is out of the range of a number"},
                {143, "element [ELEMENT] lacks the attribute [ATTRIBUTE]"},
                {144, "[ELEMENT]: [ATTRIBUTE] \"[TEXT]\" is no number"},
                {145, "element [ELEMENT] lacks the element [NAME]"},
                {146, "crop [INDEX]: [REASON]"},
                {148, "crop id \"[TEXT]\" is no number"},
                {149, "crop [ID] is not in the crop list"},
                {150, "bio \"[TEXT]\" is no yes/no value"},
                {172, "year"},
                {223, "sowing date"},
                {224, "date of full cover"},
                {225, "date of the start of ripening"},
                {226, "harvest date"},
                {227, "week"},
                {232, "fertiliser application [INDEX]: [REASON]"},
                {233, "green manure [INDEX]: [REASON]"},
                {234, "crop [ID] ([NAME]) is a green manure, not a main crop"},
                {235, "crop [ID] ([NAME]) is a main crop, not a green manure"},
                {250, "crop [INDEX] ([NAME]): [REASON]"},
                {251, "green manure [INDEX] ([NAME]): [REASON]"},
                {252, "date"},
                {253, "[DATE]: [PART] is missing"},
                {254, "[ROW] [INDEX]: [REASON]"},
                {255, "note [INDEX]: [REASON]"},
                {256, "fertiliser id \"[TEXT]\" is no number"},
                {257, "fertiliser id is missing"},
            };
            const auto it = texts.find(k);
            return it == texts.end() ? "?" : it->second;
        }
        // The common-dialog texts are all "?" here; the dialog title and filter checked at the end
        // come only from dataClassMsg.
        std::string commDlg(int) const override { return "?"; }
    } english;
    // From here on the model takes its texts through this global from the local English object.
    DataClassMsgForm = &english;
    for (const auto& k : unreadable) {
        const std::string path = write(k.name, k.text);
        EXPECT_FALSE(OpenScenario(path, 1)) << k.name;
        const std::string& message = services.asked().back().text;
        // Text 129 ends with "#" before [REASON]; the expected heading has ":\r\n" there, so the
        // "#" is shown as a line break.
        const std::string head = "The file " + path + " cannot be opened:\r\n";
        EXPECT_EQ(message.substr(0, head.size()), head) << message;
        // For cases with an empty english field only the heading is checked.
        if (*k.english) {
            EXPECT_EQ(message.substr(head.size()), k.english) << k.name;
        }
    }
    EXPECT_FALSE(OpenScenario("", 1));
    // "Open [KIND]" and "[KIND] files" are filled with text 10, "field".
    EXPECT_EQ(services.asked().back().request.title, "Open field");
    EXPECT_EQ(services.asked().back().request.filter, "field files|*.xpp");
}

// A fertilization of an older file, without Nmin and IAge, reads with both at 0 and the values after a
// missing attribute as they stand; saved, it holds them all.
TEST_F(ScenarioFile, AFertilizationWithoutNminAndIAgeReadsWithZeros)
{
    // The fertilization has an empty id attribute list tail: no name, Nmin or IAge, as in older
    // files.
    const std::string path = write(
        "oud.xpp", fieldWith("<culture id='2' bio='0'><sow year='2030' week='15'/>"
                             "<fertilization id='1' year='2030' week='12' amount='20000' N='4.4' P2O5='1.7' "
                             "K2O='6.3' drymatter='90' orgmatter='65'/></culture>"));
    auto field = OpenScenario(path, 1);
    ASSERT_TRUE(field) << (services.asked().empty() ? "" : services.asked().back().text);
    const auto fert = field->Cultures()->Item(1)->Fertilizations();
    ASSERT_EQ(fert->Count(), 1);
    // A missing name attribute reads as an empty name.
    EXPECT_EQ(fert->Item(1)->MyName, "");
    EXPECT_EQ(fert->Item(1)->Amount, 20000);
    EXPECT_EQ(fert->Item(1)->OrgMatter, 65);
    EXPECT_EQ(fert->Item(1)->nMin, 0);
    EXPECT_EQ(fert->Item(1)->IAGE, 0);
    platform::XmlDocument doc;
    ASSERT_TRUE(BuildScenarioDocument(*field, doc));
    // Saved again, the element holds every attribute, name, Nmin and IAge included, in a fixed
    // order.
    EXPECT_NE(
        doc.xml().find("<fertilization id=\"1\" name=\"\" year=\"2030\" week=\"12\" amount=\"20000\" "
                       "N=\"4.4\" P2O5=\"1.7\" K2O=\"6.3\" drymatter=\"90\" orgmatter=\"65\" Nmin=\"0\" "
                       "IAge=\"0\"/>"),
        std::string::npos);
}

// A fertilizer id that is a number the fertilizer list lacks opens as it stands: the check before a run
// refuses it, naming it.
TEST_F(ScenarioFile, AFertilizerTheListLacksOpensWithItsId)
{
    // Fertilizer id 99 is a number, so the reader accepts it without looking it up in the list.
    const std::string path =
        write("unlisted.xpp",
              fieldWith("<culture id='2' bio='0'><sow year='2030' week='15'/>"
                        "<fertilization id='99' year='2030' week='12' amount='20000' N='4.4'/></culture>"));
    auto field = OpenScenario(path, 1);
    ASSERT_TRUE(field) << (services.asked().empty() ? "" : services.asked().back().text);
    const auto fert = field->Cultures()->Item(1)->Fertilizations();
    ASSERT_EQ(fert->Count(), 1);
    // The id stays 99 and is not replaced by another fertilizer; the amount is read as usual.
    EXPECT_EQ(fert->Item(1)->fertid(), 99);
    EXPECT_EQ(fert->Item(1)->Amount, 20000);
}

// A note whose date reads is kept whole, a week beyond the year's included: its text is the person's.
TEST_F(ScenarioFile, ANoteInAWeekBeyondTheYearOpensWhole)
{
    // Week 60 goes past the weeks of any year; a note is still read as written.
    const std::string path =
        write("note60.xpp", fieldWith("<culture id='2' bio='0'><sow year='2030' week='15'/>"
                                      "<note year='2030' week='60'>na de oogst</note></culture>"));
    auto field = OpenScenario(path, 1);
    ASSERT_TRUE(field) << (services.asked().empty() ? "" : services.asked().back().text);
    const auto notes = field->Cultures()->Item(1)->notes();
    ASSERT_EQ(notes->Count(), 1);
    EXPECT_EQ(notes->Item(1)->year, 2030);
    EXPECT_EQ(notes->Item(1)->week, 60);
    EXPECT_EQ(notes->Item(1)->noteText, "na de oogst");
    platform::XmlDocument doc;
    ASSERT_TRUE(BuildScenarioDocument(*field, doc));
    // The note is saved back with week 60 unchanged.
    EXPECT_NE(doc.xml().find("<note year=\"2030\" week=\"60\">na de oogst"), std::string::npos);
}

// Builds rotations, saves them and opens them again, so that the changes OpenScenario makes on
// load and the message it shows about them can be checked.
TEST_F(ScenarioFile, LoadTimeAdjustments)
{
    const int16_t first = FirstMeasurementYear();
    const int16_t year = currentCalendarYear();
    struct Case {
        int32_t kind;
        std::vector<int16_t> sowYears;
        int remaining;
        int16_t firstSowYear;
        std::string message;
    };
    // Field (kind 1): cultures before the first one sown in the first measurement year or later
    // are removed, while a later culture sown earlier stays: {first-2, first-1, first, first-3}
    // keeps 2, beginning at first. {first, first-3} keeps both with no message; {first-2, first-1}
    // keeps none. Scenario (kind 0): {year, year+2} is shifted one year to start in year+1;
    // {year+1} stays as it is.
    const Case cases[] = {
        {1,
         {int16_t(first - 2), int16_t(first - 1), first, int16_t(first - 3)},
         2,
         first,
         "Kavrel kan alleen teeltplannen welke starten na " + std::to_string(first - 1) +
             " doorrekenen.\r\nIn veband hiermee zijn/is 2 teelt(en) verwijderd uit het teeltplan welke "
             "startten voor " +
             std::to_string(first - 1) + "."},
        {1, {first, int16_t(first - 3)}, 2, first, ""},
        {1, {int16_t(first - 2), int16_t(first - 1)}, 0, 0, "zijn/is 2 teelt(en)"},
        {0,
         {year, int16_t(year + 2)},
         2,
         int16_t(year + 1),
         "Het teeltplan dat u inleest start in " + std::to_string(year) +
             ".\r\nKavrel kan alleen teeltplannen in de toekomst doorrekenen, daarom is het hele teeltplan 1 "
             "jaar "
             "verschoven zodat het start in " +
             std::to_string(year + 1) + ".\r\nDit heeft geen invloed op de uitkomsten."},
        {0, {int16_t(year + 1)}, 1, int16_t(year + 1), ""},
    };
    for (const auto& k : cases) {
        clCropRotation r;
        r.rotationType = k.kind;
        for (int16_t y : k.sowYears) {
            auto c = r.Cultures()->Add();
            c->setCropID(Potato);
            c->setSowYear(y);
        }
        // One measurement a year before the first measurement year and one in it; when cultures
        // are removed from a field the early one goes as well.
        auto early = r.NminMeasurements()->Add();
        early->year = int16_t(first - 1);
        r.NminMeasurements()->Add()->year = first;
        // Saving first makes the adjustments happen while the file is read, which is what is
        // tested.
        const std::string path = save(r, k.kind == 1 ? "adjust.xpp" : "adjust.xsc");
        const size_t before = services.asked().size();
        auto back = OpenScenario(path, k.kind);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Cultures()->Count(), k.remaining);
        if (k.remaining > 0) {
            EXPECT_EQ(back->Cultures()->Item(1)->SowYear(), k.firstSowYear);
        }
        if (k.message.empty()) {
            EXPECT_EQ(services.asked().size(), before);
            // With no adjustment both measurements stay.
            EXPECT_EQ(back->NminMeasurements()->Count(), 2);
        } else {
            ASSERT_EQ(services.asked().size(), before + 1);
            EXPECT_NE(services.asked().back().text.find(k.message), std::string::npos)
                << services.asked().back().text;
            EXPECT_EQ(services.asked().back().title, "Kavrel");
            if (k.kind == 1) {
                // Only a field drops the early measurement; for a scenario the count is not
                // checked.
                EXPECT_EQ(back->NminMeasurements()->Count(), 1);
            }
        }
        // An adjusted rotation differs from its file; without an answer the question is cancelled.
        CurrentRotation = back;
        const size_t asked = services.asked().size();
        // An unchanged rotation returns true without asking. An adjusted one asks with text 124,
        // and with no answer scripted that counts as Cancel, so the call returns false.
        EXPECT_EQ(AskSaveChanges(back), k.message.empty());
        if (k.message.empty()) {
            EXPECT_EQ(services.asked().size(), asked);
        } else {
            EXPECT_EQ(services.asked().back().text, dataClassText(124));
        }
    }
}

TEST_F(ScenarioFile, SaveAsNamesTheFileAndTheScenario)
{
    // Typed name and expected scenario name: no extension gets ".xsc", an upper-case ".XSC" is
    // kept and cut from the name, and another extension stays part of the name while ".xsc" is
    // added.
    const std::pair<const char*, const char*> cases[] = {
        {"plan", "plan"},
        {"plan.XSC", "plan"},
        {"plan.txt", "plan.txt"},
    };
    for (const auto& [typed, scenarioName] : cases) {
        clCropRotation r;
        r.rotationType = 0;
        r.RotationName = "oud";
        services.chooseFile((dir / typed).string());
        ASSERT_TRUE(SaveScenarioAs(r)) << typed;
        EXPECT_EQ(r.RotationName, scenarioName);
        EXPECT_TRUE(fs::exists(r.origPath)) << r.origPath;
        EXPECT_EQ(services.asked().back().request.title, "Scenario opslaan");
        // The dialog proposes the scenario directory plus the current name with ".xsc", since the
        // rotation has no path yet.
        EXPECT_EQ(services.asked().back().request.fileName, ScenarioDir + "oud.xsc");
    }
    // The files on disk show how each typed name was completed.
    EXPECT_TRUE(fs::exists(dir / "plan.xsc"));
    EXPECT_TRUE(fs::exists(dir / "plan.XSC"));
    EXPECT_TRUE(fs::exists(dir / "plan.txt.xsc"));

    // No file is chosen in the script, so the dialog is cancelled; the save fails and says so with
    // the title "Opslaan".
    clCropRotation cancelled;
    EXPECT_FALSE(SaveScenarioAs(cancelled));
    EXPECT_EQ(services.asked().back().text, "Het scenarion kan niet opgeslagen worden");
    EXPECT_EQ(services.asked().back().title, "Opslaan");

    // Over the engine limits: the limit message, then the refusal. The scenario keeps its name, also
    // while the file is built: each message is shown with the scenario under its own name.
    struct Watching : platform::ScriptedServices {
        // Each message box records the scenario's name at the moment it is shown, so a temporary
        // rename during the save would show up in namesSeen.
        const clCropRotation* scenario = nullptr;
        std::vector<std::string> namesSeen;
        platform::MsgResult messageBox(const std::string& text, platform::MsgButtons buttons,
                                       platform::MsgIcon icon, const std::string& title,
                                       std::optional<platform::MsgResult> defaultButton) override
        {
            namesSeen.push_back(scenario->RotationName);
            return ScriptedServices::messageBox(text, buttons, icon, title, defaultButton);
        }
    } watching; // in place of the fixture's services from here on
    // Two cultures fifteen years apart, which goes past the engine limits the save checks.
    clCropRotation tooLong;
    tooLong.rotationType = 0;
    tooLong.RotationName = "oud";
    for (int16_t y : {2030, 2045}) {
        auto c = tooLong.Cultures()->Add();
        c->setCropID(Potato);
        c->setSowYear(y);
    }
    watching.scenario = &tooLong;
    watching.chooseFile((dir / "lang").string());
    EXPECT_FALSE(SaveScenarioAs(tooLong));
    // Three entries: the save dialog, the limit message and the refusal. The dialog is not a
    // message box, so namesSeen holds two names.
    ASSERT_EQ(watching.asked().size(), 3u);
    EXPECT_EQ(watching.asked()[1].title, "Ongeldig scenario");
    EXPECT_EQ(watching.asked()[2].text, "Het scenarion kan niet opgeslagen worden");
    EXPECT_EQ(watching.namesSeen, (std::vector<std::string>{"oud", "oud"}));
    EXPECT_EQ(tooLong.RotationName, "oud");
    // A refused scenario leaves no file behind.
    EXPECT_FALSE(fs::exists(dir / "lang.xsc"));
}

// A file that cannot be written leaves the scenario as it was: its name, its path and what the next
// save proposes. One that is written holds the new name.
TEST_F(ScenarioFile, AFailedSaveKeepsTheNameAndPath)
{
    // A regular file named "plain" makes any path under it fail with ENOTDIR; the "missing" path
    // fails with ENOENT.
    write("plain", "een bestand, geen map");
    clCropRotation r;
    r.rotationType = 1;
    r.RotationName = "Akker";
    // Saved under its own name first, so the rotation has a real file and a path to keep.
    const std::string before = save(r, "Akker.xpp");
    r.origPath = before;
    const std::pair<fs::path, int> impossibles[] = {{dir / "missing" / "sub" / "nieuw.xpp", ENOENT},
                                                    {dir / "plain" / "nieuw.xpp", ENOTDIR}};
    for (const auto& [impossible, why] : impossibles) {
        services.chooseFile(impossible.string());
        const size_t asked = services.asked().size();
        EXPECT_FALSE(SaveScenarioAs(r)) << impossible;
        ASSERT_EQ(services.asked().size(), asked + 2) << impossible; // the dialog, then one message
        // The file once, and why in the person's language with the system's own text.
        EXPECT_EQ(services.asked().back().text,
                  "Het scenario kan niet opgeslagen worden als " + impossible.string() +
                      ":\r\nhet bestand kan niet geopend worden om te schrijven: " + std::strerror(why));
        EXPECT_EQ(services.asked().back().title, "Opslaan");
        EXPECT_EQ(r.RotationName, "Akker");
        EXPECT_EQ(r.origPath, before);
        // The failed save creates no file at the chosen path.
        EXPECT_FALSE(fs::exists(impossible)) << impossible;
    }
    EXPECT_FALSE(SaveScenarioAs(r)); // cancelled: it proposes the file it came from, as before
    // The last entry is the refusal message after the cancelled dialog; the entry before it is the
    // dialog, and its proposed file is the original one.
    EXPECT_EQ(services.asked()[services.asked().size() - 2].request.fileName, before);

    // A save that works takes the file's stem as the new name and its path as origPath; reading
    // the file back gives the same name.
    services.chooseFile((dir / "Nieuw.xpp").string());
    ASSERT_TRUE(SaveScenarioAs(r));
    EXPECT_EQ(r.RotationName, "Nieuw");
    EXPECT_EQ(r.origPath, (dir / "Nieuw.xpp").string());
    auto back = OpenScenario(r.origPath, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RotationName, "Nieuw");
}

// ISO-8859-15 reads by its own table, the euro sign from 0xA4; one of ASCII only reads as it stands.
TEST_F(ScenarioFile, AnIso885915FileReadsItsTexts)
{
    // The stored bytes are written into the file as they are; the expected name is UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"Akker 5", "Akker 5"},
        {"caf\xE9 \xA4 5", "caf\xC3\xA9 \xE2\x82\xAC 5"},
    };
    // The same file name is written over in each case, so each open reads only its own text.
    for (const auto& [stored, read] : cases) {
        const std::string path =
            write("latin9.xpp", std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                                            "<scenario><field name=\"") +
                                    stored +
                                    "\"><soil><groundWater/><upper/><lower/><minas/></soil>"
                                    "</field></scenario>");
        auto field = OpenScenario(path, 1);
        ASSERT_TRUE(field) << read;
        EXPECT_EQ(field->RotationName, read);
    }
    // Neither file leads to a message or question.
    EXPECT_TRUE(services.asked().empty());
}

// A file of the Windows code page reads as it was meant: its texts show right in the report and go
// into a saved file as UTF-8.
TEST_F(ScenarioFile, AWindows1252FileReadsAndSavesItsTexts)
{
    // A scenario that starts next year, so the load does not shift it and show a message.
    auto r = fullField(0, int16_t(currentCalendarYear() + 1));
    r->RotationName = "Akker caf\xC3\xA9";
    r->Description = "cr\xC3\xA8me \xE2\x80\x93 \xE2\x82\xAC 5";
    std::string utf8;
    // readFileBytes returns false when it has read the file, hence ASSERT_FALSE.
    ASSERT_FALSE(platform::readFileBytes(save(*r, "utf8.xsc"), utf8));
    const std::string declaration = "<?xml version=\"1.0\"?>";
    ASSERT_EQ(utf8.find(declaration), 0u);
    // The declaration written by the program is swapped for one naming windows-1252, and the rest
    // of the document is converted with toWin1252.
    const std::string path = write("ansi.xsc", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" +
                                                   platform::toWin1252(utf8.substr(declaration.size())));
    std::string ansi;
    ASSERT_FALSE(platform::readFileBytes(path, ansi));
    // The é of the name is now one byte in the file, so the file really is in the code page.
    ASSERT_NE(ansi.find("caf\xE9"), std::string::npos); // one byte a letter

    auto opened = OpenScenario(path, 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->RotationName, r->RotationName);
    EXPECT_EQ(opened->Description, r->Description);
    // The report head starts with the name in bold and the description, both as UTF-8.
    EXPECT_EQ(
        opened->HTMLHead().find("<B>Akker caf\xC3\xA9</B><BR>cr\xC3\xA8me \xE2\x80\x93 \xE2\x82\xAC 5<BR>"),
        0u);

    services.chooseFile((dir / "bewaard.xsc").string());
    // Saving under a new name writes the texts read from the code-page file.
    ASSERT_TRUE(SaveScenarioAs(*opened));
    std::string saved;
    ASSERT_FALSE(platform::readFileBytes((dir / "bewaard.xsc").string(), saved));
    EXPECT_NE(saved.find("cr\xC3\xA8me \xE2\x80\x93 \xE2\x82\xAC 5"), std::string::npos);
    EXPECT_EQ(saved.find("encoding"), std::string::npos); // UTF-8, as a declaration without one says
    auto again = OpenScenario((dir / "bewaard.xsc").string(), 0);
    ASSERT_TRUE(again);
    // The saved UTF-8 file reads back to the same description.
    EXPECT_EQ(again->Description, r->Description);
}

// The calibration date's month name and the soil types' names are written in the locale and the
// language of the moment; a file written in others has no change when it is opened and closed again.
TEST_F(ScenarioFile, TextsOfAnotherLocaleOrLanguageAreNoChange)
{
    // The program's locale as it is, and two copies with the month names of the C locale and of
    // nl_NL.
    const platform::LocaleInfo dutch = platform::locale();
    const platform::LocaleInfo c = withMonthNamesOfC(dutch);
    const platform::LocaleInfo nl = withMonthNamesOfNl(dutch);
    struct Case {
        const char* what;
        const platform::LocaleInfo& written;
        int16_t writtenLanguage;
        const platform::LocaleInfo& read;
        int16_t readLanguage;
        const char* fileText;
    };
    // Each case writes under one locale and language and reads under another. The expected file
    // text shows that the writer's form really differs: "Dec" against "dec.", or a soil type
    // written as a number in English.
    const Case cases[] = {
        {"C, then nl_NL", c, 0, nl, 0, ">30 Dec 1899 00:00<"},
        {"nl_NL, then C", nl, 0, c, 0, ">30 dec. 1899 00:00<"},
        {"the program's own names, then C", dutch, 0, c, 0, ">30 dec 1899 00:00<"},
        {"English, then Dutch", dutch, 1, dutch, 0, "<type val=\"2\"/>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform::setLocale(k.written);
        ActiveLanguage = k.writtenLanguage;
        auto written = fullField(1, currentCalendarYear());
        // A date of 0 and soil type 2 make the written month and soil-type texts fixed and known.
        written->CallibrationDate = 0;
        written->SoilUpperType = 2;
        const std::string path = save(*written, "veld.xpp");
        platform::setLocale(k.read);
        ActiveLanguage = k.readLanguage;
        std::ifstream in(path, std::ios::binary);
        const std::string fileText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Checks that the file holds the writer's form, so that the rest of the case compares
        // different texts.
        ASSERT_NE(fileText.find(k.fileText), std::string::npos) << fileText;

        auto opened = OpenScenario(path, 1);
        ASSERT_TRUE(opened);
        CurrentRotation = opened;
        const size_t before = services.asked().size();
        // Returning true with nothing asked means the other locale's texts count as no change.
        EXPECT_TRUE(AskSaveChanges(opened));
        EXPECT_EQ(services.asked().size(), before);

        // A real change is still found and asked about with text 124; putting the old value back
        // makes the rotation unchanged again, so the check compares values, not a flag set on
        // change.
        opened->SoilpH = 6.5f;
        EXPECT_FALSE(AskSaveChanges(opened));
        EXPECT_EQ(services.asked().back().text, dataClassText(124));
        opened->SoilpH = written->SoilpH;
        EXPECT_TRUE(AskSaveChanges(opened));

        // Saved again, the file holds this locale's texts and counts as unchanged.
        services.answer(platform::MsgResult::Yes);
        services.chooseFile(path);
        opened->SoilpH = 6.5f;
        EXPECT_TRUE(AskSaveChanges(opened));
        const size_t saved = services.asked().size();
        EXPECT_TRUE(AskSaveChanges(opened));
        EXPECT_EQ(services.asked().size(), saved);
    }
    // The locale and language are global, so they are put back for the tests after this one.
    platform::setLocale(dutch);
    ActiveLanguage = 0;
}

// AskSaveChanges asks only about the current rotation, and only when it differs from its file or
// has never been saved; the answer decides what it returns.
TEST_F(ScenarioFile, AskSaveChangesOnlyWhenSomethingChanged)
{
    auto r = fullField(1, currentCalendarYear());
    CurrentRotation = r;
    EXPECT_FALSE(AskSaveChanges(r)); // never saved: asked with text 123, no answer scripted = Cancel
    EXPECT_EQ(services.asked().back().text, dataClassText(123));
    EXPECT_EQ(services.asked().back().buttons, platform::MsgButtons::YesNoCancel);

    // Saved and opened again, the opened rotation matches its file and nothing is asked.
    const std::string path = save(*r, "veld.xpp");
    auto opened = OpenScenario(path, 1);
    ASSERT_TRUE(opened);
    CurrentRotation = opened;
    size_t before = services.asked().size();
    EXPECT_TRUE(AskSaveChanges(opened));
    EXPECT_EQ(services.asked().size(), before);

    // After a change, No lets the caller go on without saving (true) and Cancel stops it (false),
    // both after asking with text 124.
    opened->SoilpH = 6.5f;
    services.answer(platform::MsgResult::No);
    EXPECT_TRUE(AskSaveChanges(opened));
    EXPECT_EQ(services.asked().back().text, dataClassText(124));
    services.answer(platform::MsgResult::Cancel);
    EXPECT_FALSE(AskSaveChanges(opened));

    // Yes with a chosen file saves over the same path, and the call returns true.
    services.answer(platform::MsgResult::Yes);
    services.chooseFile(path);
    EXPECT_TRUE(AskSaveChanges(opened));
    before = services.asked().size();
    EXPECT_TRUE(AskSaveChanges(opened)); // saved: nothing to ask any more
    EXPECT_EQ(services.asked().size(), before);

    // With no current rotation the call returns true for this rotation as well.
    CurrentRotation.reset();
    EXPECT_TRUE(AskSaveChanges(opened));
}
