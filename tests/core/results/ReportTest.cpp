// ReportTest.cpp --- the printed report: the fragments of a small field against a golden file checked by
// hand, the columns its rows fill, values, letters and escaped names in its tables, the document's
// parts by the choices, and the report file written and saved with its pictures.
#include "../engine_files/EngineFilesFixture.h"
#include "../model/ModelFixture.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/Locale.h"
#include "platform/TextFile.h"
#include "results/PrintReport.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using namespace modelfixture;

namespace {

const std::string goldenFile = std::string(KAVREL_TEST_DATA_DIR) + "/results/report_fragments.html";

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The fragments hold no line breaks: one before every row and table makes them readable, and taking
// them out again gives the fragments back.
std::string withLineBreaks(const std::string& html)
{
    static const std::regex starts("(<tr|<table|</table)", std::regex::icase);
    return std::regex_replace(html, starts, "\n$1");
}

// The columns each row of the tables of a fragment fills: its cells, a cell with a colspan counting
// that many. For tables without tables inside them.
std::vector<int> columnsPerRow(const std::string& tables)
{
    const std::string t = lower(tables);
    std::vector<int> rows;
    for (std::size_t tr = t.find("<tr"); tr != std::string::npos;) {
        const std::size_t next = t.find("<tr", tr + 3);
        const std::string row = t.substr(tr, next == std::string::npos ? std::string::npos : next - tr);
        int columns = 0;
        for (std::size_t td = row.find("<td"); td != std::string::npos; td = row.find("<td", td + 3)) {
            const std::string tag = row.substr(td, row.find('>', td) - td);
            const std::size_t span = tag.find("colspan");
            int n = 1;
            if (span != std::string::npos) {
                const std::size_t digit = tag.find_first_of("0123456789", span);
                n = std::stoi(tag.substr(digit));
            }
            columns += n;
        }
        rows.push_back(columns);
        tr = next;
    }
    return rows;
}

// The head rows and the body rows of each table of a fragment without tables inside tables, in order.
struct HeadedTable {
    int headRows = 0;
    int rows = 0;
    std::string head;
};

std::vector<HeadedTable> headedTables(const std::string& html)
{
    static const std::regex table("<table[^>]*><thead>(.*?)</thead><tbody>(.*?)</tbody></table>");
    const std::string t = lower(html);
    std::vector<HeadedTable> tables;
    for (std::sregex_iterator it(t.begin(), t.end(), table), end; it != end; ++it)
        tables.push_back({int(count((*it)[1], "<tr")), int(count((*it)[2], "<tr")), (*it)[1]});
    return tables;
}

class Report : public enginefilestest::EngineFiles {
protected:
    Report()
    {
        // Wheat has a straw answer.
        listedCrop(WinterWheat).hasStraw = -1;
    }
    ~Report() override { platform::setLocale({}); }

    // A small field: wheat with two green manures and a mineral fertilization, then maize with slurry
    // and an irrigation; one N-min measurement.
    static std::shared_ptr<clCropRotation> smallField()
    {
        auto r = std::make_shared<clCropRotation>();
        r->rotationType = 1;
        r->RotationName = "Proefveld";
        r->Description = "Zavel achter de schuur";
        r->region = 1;
        r->SoilUpperType = 2;
        r->SoilLowerType = 1;
        r->SoilUpperThickness = 30;
        r->SoilOrgContent = 2;
        r->Ndep = 35;

        auto wheat = r->Cultures()->Add();
        wheat->setCropID(WinterWheat);
        wheat->setSowYear(2009);
        wheat->Produce = 8000;
        wheat->StrawTaken = -1;
        wheat->RDepth = 25.6f;
        wheat->ETMAX = 1.2f;
        wheat->NFIXi = 100;
        wheat->DMDistr->root = -1;
        for (int16_t appreciation : {2, 3}) {
            auto gm = wheat->GreenManurings()->Add();
            gm->setCropID(Mustard);
            gm->setSowYear(2010);
            gm->Appreciation = appreciation;
        }
        auto mineral = wheat->Fertilizations()->Add();
        mineral->setFertid(0);
        mineral->ApplYear = 2010;
        mineral->ApplWeek = 10;
        mineral->setN(50);
        mineral->Amount = 400;

        auto maize = r->Cultures()->Add();
        maize->setCropID(Maize);
        maize->setSowYear(2011);
        maize->Produce = 0.5;
        auto slurry = maize->Fertilizations()->Add();
        slurry->setFertid(Slurry);
        slurry->ApplYear = 2011;
        slurry->ApplWeek = 12;
        slurry->Amount = 30000;
        slurry->setN(5);
        auto irrigation = maize->Irrigations()->Add();
        irrigation->year = 2011;
        irrigation->week = 26;
        irrigation->val1 = 25;
        irrigation->val2 = 3;

        auto m = r->NminMeasurements()->Add();
        m->year = 2010;
        m->week = 10;
        m->val1 = 45;
        m->val2 = 30;
        return r;
    }

    // A result with the balances the report shows, made by hand.
    static void giveResult(clCropRotation& rotation)
    {
        auto r = std::make_shared<clResult>();
        r->parent = &rotation;
        r->OMbegin = 61000;
        r->OMeind = 60000;
        clMinBal& a = *r->minbal();
        a.NAppl = 2.5;
        a.NFix = -0.4;
        a.Ndep = 3.5;
        a.NHarv = 0.4;
        a.NDen = 20.5;
        a.Nleach = 41.49;
        a.NoIncr = 12.3456;
        a.PAppl = 60;
        a.PDep = 1;
        a.PHarv = 55;
        a.KAppl = 100;
        a.KDep = 2;
        a.KHarv = 150;
        auto real = std::make_shared<clMinas>();
        real->setNAppl(140.25f);
        real->setNFix(10);
        real->setNRemoval(165);
        real->setPAppl(70);
        real->setPremoval(65);
        auto forf = std::make_shared<clMinas>();
        forf->setNAppl(150);
        forf->setNFix(10);
        forf->setNRemoval(125);
        forf->setPAppl(80);
        forf->setPremoval(50);
        r->setMinasReal(real);
        r->setMinasForf(forf);
        rotation.MaxNleach = 100;
        rotation.MaxNLeachSens = 60;
        rotation.MaxNLeachNature = 80;
        rotation.MaxPLeach = 20;
        rotation.setResult(r);
    }

    static ReportTexts texts()
    {
        return {
            "Algemene gegevens",  "Resultaten", "Nitrogen", "Mineralen balansen", "Organisch materiaal",
            "Verloop N-mineraal", "Scenario",   "versie",   "testversie",         "<BR>Uitgegeven door ons"};
    }
};

TEST_F(Report, TheFragmentsOfASmallFieldAsCheckedByHand)
{
    auto field = smallField();
    giveResult(*field);
    const std::string fragments = field->HTMLHead() + field->HTMLSoilSimple() + field->HTMLSoilAdvanced() +
                                  field->HTMLRotationSimple() + field->HTMLRotationAdvanced() +
                                  field->result()->HTMLBalances(false);
    std::string golden;
    ASSERT_FALSE(platform::readFileBytes(goldenFile, golden)) << goldenFile;
    const std::string actual = withLineBreaks(fragments);
    if (actual != golden) {
        const std::string written = ::testing::TempDir() + "report_fragments.html";
        std::ofstream(written, std::ios::binary) << actual;
        ADD_FAILURE() << "the fragments differ from " << goldenFile << "; they are in " << written;
    }
    // Reading changed nothing: drawn again, the same.
    EXPECT_EQ(field->HTMLRotationAdvanced() + field->HTMLRotationSimple(),
              field->HTMLRotationAdvanced() + field->HTMLRotationSimple());
}

// Every row of a table fills its columns, but the rows the tables give short.
TEST_F(Report, RowsFillTheirTablesColumns)
{
    auto field = smallField();
    giveResult(*field);
    // Summary: crop head, wheat, two green manures, maize, spacer, fertilization head, two
    // fertilizations, spacer, organic head and the slurry, which leaves the last column empty.
    EXPECT_EQ(columnsPerRow(field->HTMLRotationSimple()),
              (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9}));
    // Detailed: the width row before each of seven parts; each part's head rows, then one row per crop
    // and green manure (four); two fertilizations; the slurry's organic row.
    std::vector<int> detailed;
    for (int heads : {1, 1, 2, 2, 2}) {
        detailed.push_back(11);
        detailed.insert(detailed.end(), std::size_t(heads) + 4, 11);
    }
    detailed.insert(detailed.end(), {11, 11, 11, 11, 11, 11, 11});
    const std::string advanced = field->HTMLRotationAdvanced();
    EXPECT_EQ(columnsPerRow(advanced.substr(0, advanced.find("<TABLE cellspacing"))), detailed); // no list
    EXPECT_EQ(columnsPerRow(field->result()->HTMLBalances(true)), std::vector<int>(15, 8));
    // The summary soil table's subsoil row spans the values; the detailed one's top layer leaves the
    // rooting depth out.
    EXPECT_EQ(columnsPerRow(field->HTMLSoilSimple()), (std::vector<int>{6, 6, 6}));
    const std::string soil = field->HTMLSoilAdvanced();
    EXPECT_EQ(columnsPerRow(soil.substr(0, soil.find("</TABLE>"))), (std::vector<int>{10, 9, 10}));

    // The organic matter and texture factor the soil dialog left empty fill their cells empty.
    field->SoilOrgContent = field->soilUpperTextFact = static_cast<float>(MissingValue);
    const std::string empty = field->HTMLSoilSimple() + field->HTMLSoilAdvanced();
    EXPECT_EQ(empty.find("2039842"), std::string::npos);
    EXPECT_EQ(columnsPerRow(field->HTMLSoilSimple()), (std::vector<int>{6, 6, 6}));
}

// Every part of a table stands in a table of its own with the part's head rows as its head: printed,
// the head stays on the page of the part's first rows and comes again on every page the part runs onto.
TEST_F(Report, EachPartIsATableUnderItsOwnHead)
{
    auto field = smallField();
    giveResult(*field);
    struct Part {
        std::string caption; // in its head
        int headRows;        // the detailed parts' first: the width row
        int rows;
    };
    const std::string advanced = field->HTMLRotationAdvanced();
    const std::string soil = field->HTMLSoilAdvanced();
    const std::pair<std::string, std::vector<Part>> cases[] = {
        // Crops and green manures, then the spacer; two fertilizations, the spacer; the slurry.
        {field->HTMLRotationSimple(),
         {{"teelten:", 1, 5}, {"bemestingen:", 1, 3}, {"organische bemestingen", 1, 1}}},
        {advanced.substr(0, advanced.find("<TABLE cellspacing")),
         {{"teelten:", 2, 4},
          {"opbrengst", 2, 4},
          {"plant-/zaaigoed", 3, 4},
          {"ds verdeling", 3, 4},
          {"beginleeftijd", 3, 4},
          {"bemestingen:", 2, 2},
          {"organische bemestingen", 2, 1}}},
        {field->result()->HTMLBalances(false), {{"minas forfaitair", 2, 13}}},
        {field->HTMLSoilSimple(), {{"droogtegev.", 1, 2}}},
        {soil.substr(0, soil.find("<Table")), {{"worteldiepte", 1, 2}}},
    };
    for (const auto& [html, parts] : cases) {
        const std::vector<HeadedTable> tables = headedTables(html);
        EXPECT_EQ(tables.size(), count(lower(html), "<table")) << html;
        ASSERT_EQ(tables.size(), parts.size()) << html;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NE(tables[i].head.find(parts[i].caption), std::string::npos) << parts[i].caption;
            EXPECT_EQ(tables[i].headRows, parts[i].headRows) << parts[i].caption;
            EXPECT_EQ(tables[i].rows, parts[i].rows) << parts[i].caption;
        }
    }
}

TEST_F(Report, BalancesAreWholeNumbersHalfToEvenButTheOrganicBuildUp)
{
    auto field = smallField();
    giveResult(*field);
    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    comma.thousandSeparator = ".";
    platform::setLocale(comma);
    const std::string h = field->result()->HTMLBalances(false);
    const auto row = [&h](const std::string& label) {
        const std::size_t at = h.find("<b>" + label + "</b>");
        return at == std::string::npos ? std::string() : h.substr(at, h.find("</tr>", at) - at);
    };
    const auto cells = [](const std::string& r) {
        std::vector<std::string> values;
        static const std::regex cell("<Td class='num'[^>]*>([^<]*)</[Tt][Dd]>");
        for (std::sregex_iterator it(r.begin(), r.end(), cell), end; it != end; ++it)
            values.push_back((*it)[1]);
        return values;
    };
    // 2.5 -> 2, -0.4 -> 0, 3.5 -> 4; MINAS 140.25 reads as 140.2 (a half to even), + 10 fixation.
    EXPECT_EQ(cells(row("Aanvoer met mest")),
              (std::vector<std::string>{"2", "60", "100", "140", "70", "150", "80"}));
    EXPECT_EQ(cells(row("Stikstofbinding")),
              (std::vector<std::string>{"0", "&nbsp;", "&nbsp;", "10", "&nbsp;", "10", "&nbsp;"}));
    EXPECT_EQ(cells(row("Depositie")), (std::vector<std::string>{"4", "1", "2", "", "&nbsp;", "", "&nbsp;"}));
    // 2.5 - 0.4 + 3.5 = 5.6; the actual surplus from its terms: 5.6 - 0.4 = 5.2.
    EXPECT_EQ(cells(row("Totaal aanvoer")),
              (std::vector<std::string>{"6", "61", "102", "150", "70", "160", "80"}));
    EXPECT_EQ(cells(row("Berekend overschot")),
              (std::vector<std::string>{"5", "6", "-48", "-15", "5", "35", "30"}));
    EXPECT_EQ(cells(row("denitrificatie")), (std::vector<std::string>{"20", "&nbsp;"}));
    EXPECT_EQ(cells(row("Opbouw org. stof")), (std::vector<std::string>{"12,3456", "&nbsp;"}));
    // Allowed losses of other soils; room = allowed - surplus; a levy only where the room is negative.
    EXPECT_EQ(cells(row("Toegestaan verlies")), (std::vector<std::string>{"100", "20", "100", "20"}));
    EXPECT_EQ(cells(row("Plaatsingsruimte")), (std::vector<std::string>{"115", "15", "65", "-10"}));
    EXPECT_EQ(cells(row("Kosten door overschrijding")),
              (std::vector<std::string>{"0", "&nbsp;", "90", "&nbsp;"}));
    EXPECT_EQ(cells(row("bijzonderheden:")), (std::vector<std::string>{"", "&nbsp;"}));

    // Leaching-sensitive soil in a nature area: the sensitive norm, and only its mark.
    field->IsSensSoil = true;
    field->IsNature = true;
    const std::string sensitive = field->result()->HTMLBalances(true);
    EXPECT_EQ(sensitive, field->result()->HTMLBalances(false));
    EXPECT_NE(sensitive.find("<b>Toegestaan verlies</b></TD>      <Td class='num'>60</TD>"),
              std::string::npos);
    EXPECT_NE(sensitive.find("<Td class='num'>Uitspoelingsgevoelig</TD>"), std::string::npos);
    EXPECT_EQ(sensitive.find("Natuurgebied"), std::string::npos);
}

TEST_F(Report, CropValuesInTheirPatternsAndTheLocalesSeparator)
{
    auto field = smallField();
    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    platform::setLocale(comma);
    const std::string detailed = field->HTMLRotationAdvanced();
    // Rooting depth 25.6 -> 26, evaporation factor 1.2 -> 1, maximum fixation 100 -> 100,0, a
    // distribution never set -> -1,00.
    EXPECT_NE(
        detailed.find("<TD class='num'>26</TD>     <TD class='num'>1</TD>     <TD class='num'>85</TD>     "
                      "<TD class='num'>100,0</TD>"),
        std::string::npos);
    EXPECT_NE(detailed.find("<TD class='num'>-1,00</TD>"), std::string::npos);
    // A yield of 0.5 kg/ha keeps its decimal in the summary; a whole one has none.
    const std::string simple = field->HTMLRotationSimple();
    EXPECT_NE(simple.find("<TD class='num'>0,5</TD>"), std::string::npos);
    EXPECT_NE(simple.find("<TD class='num'>8000</TD>"), std::string::npos);
    // Mineral N of 50 kg/ha whatever its amount; slurry 5 kg N per 1000 kg x 30000 kg = 150, 30 t/ha.
    EXPECT_NE(simple.find("<TD class='num'>50,00</TD>"), std::string::npos);
    EXPECT_NE(simple.find("<TD class='num'>150,00</TD>"), std::string::npos);
    EXPECT_NE(simple.find("<TD class='num'>30,0</TD>"), std::string::npos);
}

// The k-th fertilization of the rotation has the plan's letter: A, Z, "[" and "€" (the 63rd).
TEST_F(Report, FertilizationsAreLetteredAsOnThePlan)
{
    auto field = smallField();
    // 70 fertilizations of the wheat, then the maize's slurry.
    ClCulture& wheat = *field->Cultures()->Item(1);
    for (int k = 2; k <= 70; ++k) {
        auto f = wheat.Fertilizations()->Add();
        f->setFertid(0);
        f->ApplYear = 2010;
        f->ApplWeek = 11;
    }
    const std::string spacer = "<TR><TD colspan='10'> &nbsp;</TD></TR>";
    const std::string simple = field->HTMLRotationSimple();
    const std::size_t from = simple.find(spacer) + spacer.size();
    const std::string ferts = simple.substr(from, simple.find(spacer, from) - from);
    std::vector<std::string> letters;
    static const std::regex letter("<TR>      <TD>([^<]*)</TD>");
    for (std::sregex_iterator it(ferts.begin(), ferts.end(), letter), end; it != end; ++it)
        letters.push_back((*it)[1]);
    ASSERT_EQ(letters.size(), 71u);
    for (int k = 1; k <= 71; ++k)
        EXPECT_EQ(letters[std::size_t(k - 1)], fertilizationLetter(k)) << k;
    EXPECT_EQ(letters[0], "A");
    EXPECT_EQ(letters[25], "Z");
    EXPECT_EQ(letters[26], "[");
    EXPECT_EQ(letters[62], "€");
    // The slurry is listed in the organic part too, under the maize's number 4.
    EXPECT_NE(simple.find("<TR>      <TD>" + fertilizationLetter(71) +
                          "</TD>      <TD>RUNDERDRIJFMEST </TD>      "
                          "<TD>4</TD>      <TD class='num'>30.0</TD>"),
              std::string::npos);
}

// Names the person typed show as typed; the captions keep their markup; a letter outside the code
// page stays whole.
TEST_F(Report, TypedNamesAreEscapedAndCaptionsKeepTheirMarkup)
{
    auto field = smallField();
    giveResult(*field);
    field->RotationName = "A & B <x>";
    field->Description = "Łódź \"oost\"";
    field->Cultures()->Item(1)->Fertilizations()->Item(1)->MyName = "Mijn <b>mest</b>\r\nnr 2";
    const std::string head = field->HTMLHead();
    EXPECT_EQ(head, "<B>A &amp; B &lt;x&gt;</B><BR>Łódź &quot;oost&quot;<BR><BR><B>Regio: </B>Noordelijk "
                    "kleigebied<BR><BR>");
    const std::string simple = field->HTMLRotationSimple();
    EXPECT_NE(simple.find("<TD>Mijn &lt;b&gt;mest&lt;/b&gt; nr 2 (KUNSTMEST) </TD>"), std::string::npos);
    EXPECT_EQ(simple.find("<b>mest"), std::string::npos);
    EXPECT_NE(simple.find("P<sub>2</sub>O<sub>5</sub><BR>[kg/ha]"), std::string::npos);

    const std::string document = ReportHtml(*field, {1, true, true, true, true}, texts(), false);
    EXPECT_EQ(document.find("<x>"), std::string::npos);
    EXPECT_NE(document.find("Łódź"), std::string::npos);
}

TEST_F(Report, ScenarioRowsOnlyShowWhatTheCropListOffers)
{
    auto field = smallField();
    field->rotationType = 0;
    ClCulture& wheat = *field->Cultures()->Item(1);
    ClCulture& maize = *field->Cultures()->Item(2);
    wheat.Irrigated = true; // wheat has no standard irrigation
    maize.Irrigated = true; // maize has
    maize.StrawTaken = -1;  // and no straw
    listedCrop(Mustard).cropName[0] = "Gele mosterd (groen)" + std::string(20, ' ');
    field->Cultures()->Item(1)->GreenManurings()->Item(2)->Appreciation = 7; // beyond the names
    const std::string simple = field->HTMLRotationSimple();
    // Wheat: no irrigation answer, straw "Ja"; maize: "Ja" irrigated, no straw answer.
    EXPECT_NE(
        simple.find("<TD class='num'>8000</TD>     <TD class='num'>     </TD>     <TD class='num'>Ja     "
                    "</TD>"),
        std::string::npos);
    EXPECT_NE(
        simple.find("<TD class='num'>0.5</TD>     <TD class='num'>Ja     </TD>     <TD class='num'>     "
                    "</TD>"),
        std::string::npos);
    // A green manure: appreciation name in italics, name and dates indented; the 40 characters whole.
    EXPECT_NE(simple.find("&nbsp;&nbsp;&nbsp;Gele mosterd (groen)" + std::string(20, ' ') + "</TD>"),
              std::string::npos);
    EXPECT_NE(simple.find("<TD class='num' style=\"font-style : italic;\">voldoende</TD>"),
              std::string::npos);
    EXPECT_NE(simple.find("<TD class='num' style=\"font-style : italic;\"></TD>"), std::string::npos);
}

// The detailed report lists a field's green manure irrigations with the crops', each under the number
// its culture has in the report's rows: the wheat's second green manure is row 3, the maize row 4.
TEST_F(Report, TheIrrigationsListAFieldsGreenManureUnderItsRow)
{
    auto field = smallField();
    auto irrigation = field->Cultures()->Item(1)->GreenManurings()->Item(2)->Irrigations()->Add();
    irrigation->year = 2010;
    irrigation->week = 40;
    irrigation->val1 = 15;
    irrigation->val2 = 2;
    const std::string detailed = field->HTMLRotationAdvanced();
    const std::size_t irrigations = detailed.find("<b>Beregeningen</B>");
    ASSERT_NE(irrigations, std::string::npos);
    // The texts of the irrigation table's cells, leaving out the empty ones and the headings.
    static const std::regex cell("<TD[^>]*>([^<]*)</TD>", std::regex::icase);
    std::vector<std::string> cells;
    for (auto it = std::sregex_iterator(detailed.begin() + std::ptrdiff_t(irrigations), detailed.end(), cell);
         it != std::sregex_iterator(); ++it)
        if (const std::string text = (*it)[1]; !text.empty() && text != "&nbsp;" && text != "Teelt")
            cells.push_back(text);
    EXPECT_EQ(cells,
              (std::vector<std::string>{"3", "week 40 2010", "15", "2", "4", "week 26 2011", "25", "3"}));
}

TEST_F(Report, AnEmptyRotationGivesItsHeadsOnly)
{
    clCropRotation empty;
    EXPECT_EQ(columnsPerRow(empty.HTMLRotationSimple()), (std::vector<int>{10, 10, 10, 10, 10}));
    const std::string detailed = empty.HTMLRotationAdvanced();
    EXPECT_EQ(count(detailed, "<TD width=4%>"), 7u);
    EXPECT_NE(
        detailed.find("<TBODY></TBODY></TABLE><BR><TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD>"
                      "<TR><TD colspan='2'><b>Beregeningen</B>"),
        std::string::npos);
}

// ---- The document -------------------------------------------------------------------------------

class ReportDocument : public Report {
protected:
    ReportDocument()
    {
        field = smallField();
        giveResult(*field);
    }
    std::string document(const ReportChoices& choices) { return ReportHtml(*field, choices, texts(), false); }

    std::shared_ptr<clCropRotation> field;
};

TEST_F(ReportDocument, NoPartsGiveHeadHeaderAndEnd)
{
    const std::string d = document({0, false, false, false, false});
    const std::string head =
        "<HEAD><META http-equiv='Content-Type' content='text/html; charset=utf-8'>"
        "<STYLE type='text/css'>BODY {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}";
    EXPECT_EQ(d.substr(0, head.size()), head);
    EXPECT_NE(
        d.find("      .num{text-align : right;font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}"
               "</STYLE><TITLE>Kavrel print</TITLE></HEAD><BODY>"),
        std::string::npos);
    EXPECT_EQ(count(d, "{"), 8u);
    const std::string header = HTMLHeader(texts());
    EXPECT_NE(d.find("<BODY><DIV>  <!-- header -->" + header + "</DIV></BODY></HTML>"), std::string::npos);
    EXPECT_NE(header.find("<B>KAVREL versie " + AppVersionText() + "<BR>Uitgegeven door ons</B></TD>"),
              std::string::npos);
    EXPECT_NE(header.find("<IMG src='logo.gif' alt='Logo' border='0'>"), std::string::npos);
    EXPECT_NE(HTMLHeader(texts(), {0, 9, 3}).find("KAVREL testversie 0.9.3<BR>"), std::string::npos);
    EXPECT_NE(HTMLHeader(texts(), {2, 0, 11}).find("KAVREL versie 2.0.11<BR>"), std::string::npos);
}

// A browser reads the families of a font apart only where commas separate them.
TEST_F(ReportDocument, EveryFontOfTheStyleSheetNamesItsFamiliesApart)
{
    const std::string d = document({0, false, false, false, false});
    const std::size_t from = d.find("<STYLE");
    const std::string sheet = d.substr(from, d.find("</STYLE>") - from);
    static const std::regex font("font\\s*:\\s*(?:bold\\s+)?\\d+pt\\s+([^;}]*)");
    int fonts = 0;
    for (std::sregex_iterator it(sheet.begin(), sheet.end(), font), end; it != end; ++it) {
        ++fonts;
        std::vector<std::string> families;
        std::stringstream list((*it)[1]);
        for (std::string family; std::getline(list, family, ',');)
            families.push_back(std::regex_replace(family, std::regex("^\\s+|\\s+$"), ""));
        EXPECT_EQ(families,
                  (std::vector<std::string>{"Verdana", "Geneva", "Arial", "Helvetica", "sans-serif"}))
            << (*it)[0];
    }
    // BODY, TD, H3, chr, chl, rh and num; the title gives a size only.
    EXPECT_EQ(fonts, 7);
}

// The tables stand at the top of the document, where printing repeats the head of a long one (a
// list's column tables stand in their list's table); a title, the empty line under it and the plan's
// caption stay on the page of what follows them.
TEST_F(ReportDocument, TablesStandAtTheTopAndTitlesStayWithWhatFollows)
{
    const std::string all = lower(document({2, true, true, true, true}));
    std::map<int, int> headsAtDepth;
    int depth = 0, deepest = 0;
    static const std::regex tag("<(/table|table|thead)\\b");
    for (std::sregex_iterator it(all.begin(), all.end(), tag), end; it != end; ++it) {
        if ((*it)[1] == "thead")
            ++headsAtDepth[depth];
        else if ((*it)[1] == "/table")
            --depth;
        else
            deepest = std::max(deepest, ++depth);
    }
    // The detailed soil table, the seven parts of the rotation, the three lists and the balances; the
    // lists' two column tables.
    EXPECT_EQ(headsAtDepth, (std::map<int, int>{{1, 12}, {2, 6}}));
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(depth, 0);

    const std::string kept = "page-break-after:avoid;break-after:avoid;";
    EXPECT_EQ(count(all, "class='title'"), 5u);
    EXPECT_EQ(count(all, kept + "'><tr><td class='title'>"), 5u);
    // Under every title.
    EXPECT_EQ(count(all, "<div style='" + kept + "'>&nbsp;</div>"), 5u);
    EXPECT_NE(all.find(kept + "'><b>scenario:</b></div>"), std::string::npos);
}

// Printed by a browser, a picture right under a title's frame is painted over the frame's bottom line,
// and a table right under a framed one touches its frame: an empty line stands between them.
TEST_F(ReportDocument, EveryTitleAndTableStandsApartFromWhatFollows)
{
    const std::string emptyLine = "<div style='page-break-after:avoid;break-after:avoid;'>&nbsp;</div>";
    for (const ReportChoices& choices :
         {ReportChoices{1, true, true, true, true}, ReportChoices{2, true, true, true, true},
          ReportChoices{0, true, false, false, false}, ReportChoices{0, false, true, false, false}}) {
        const std::string all = lower(document(choices));
        int titles = 0;
        for (std::size_t at = all.find("class='title'"); at != std::string::npos;
             at = all.find("class='title'", at + 1), ++titles) {
            const std::size_t end = all.find("</table>", at) + std::string("</table>").size();
            EXPECT_EQ(all.substr(end, emptyLine.size()), emptyLine) << all.substr(at, 60);
        }
        EXPECT_GE(titles, 1);

        // A table that closes right before another opens: both framed, as the parts of the rotation,
        // which stand as one framed block.
        std::vector<bool> framed;
        bool lastClosedFramed = false;
        std::size_t lastClose = std::string::npos;
        static const std::regex tag("<table[^>]*>|</table>");
        for (std::sregex_iterator it(all.begin(), all.end(), tag), end; it != end; ++it) {
            const std::string t = it->str();
            if (t == "</table>") {
                lastClosedFramed = framed.back();
                framed.pop_back();
                lastClose = std::size_t(it->position()) + t.size();
                continue;
            }
            const bool frame = t.find("border='1'") != std::string::npos;
            if (lastClose == std::size_t(it->position())) {
                EXPECT_TRUE(frame && lastClosedFramed) << all.substr(lastClose, 200);
            }
            framed.push_back(frame);
        }
    }
}

TEST_F(ReportDocument, PartsComeInTheirOrderWithThePictureFilesBeside)
{
    const std::string all = document({2, true, true, true, true});
    std::size_t at = 0;
    for (const std::string part :
         {"<B>Proefveld</B>", "Algemene gegevens", "<b>N-mineraal metingen</B>",
          "<b>Organische stof metingen</B>", "max worteldiepte", "Plant-/zaaigoed", "<b>Beregeningen</B>",
          "src='scenario.gif'", "Resultaten, Verloop N-mineraal", "src='nmin.gif'", "Resultaten, Nitrogen",
          "src='nav.gif'", "src='nleach.gif'", "src='nmineral.gif'", "Resultaten, Mineralen balansen",
          "Toegestaan verlies", "Resultaten, Organisch materiaal", "src='organic.gif'", "src='orgbal.gif'"}) {
        const std::size_t found = all.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    // Every picture by its bare name, beside the report.
    static const std::regex source("src='([^']*)'");
    std::vector<std::string> sources;
    for (std::sregex_iterator it(all.begin(), all.end(), source), end; it != end; ++it)
        sources.push_back((*it)[1]);
    std::vector<std::string> pictures(ReportPictures.begin(), ReportPictures.end());
    std::sort(sources.begin(), sources.end());
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(sources, pictures);
    // The plan and the balances start a page.
    EXPECT_EQ(count(all, "page-break-before"), 2u);
    EXPECT_NE(all.find("<DIV style='page-break-before:always;page-break-after:avoid;break-after:avoid;'><B>"
                       "Scenario:</B></DIV><DIV><IMG src='scenario.gif'"),
              std::string::npos);
    // As many tables open as close.
    EXPECT_EQ(count(lower(all), "<table"), count(lower(all), "</table>"));

    // The summary holds no measurements; a scenario asked for in detail gets no general data.
    const std::string summary = document({1, false, false, false, false});
    EXPECT_NE(summary.find("Algemene gegevens"), std::string::npos);
    EXPECT_EQ(summary.find("N-mineraal metingen"), std::string::npos);
    field->rotationType = 0;
    const std::string scenario = document({2, false, false, false, true});
    EXPECT_EQ(scenario.find("Proefveld"), std::string::npos);
    EXPECT_NE(scenario.find(HTMLHeader(texts()) + "</DIV><TABLE width='100%' cellspacing='0' cellpadding='0' "
                                                  "style='page-break-after:avoid;break-after:avoid;'><TR><TD "
                                                  "class='title'>Resultaten, Organisch materiaal"),
              std::string::npos);
}

TEST_F(ReportDocument, TheBalancesAloneStartANewPageAfterTheHeader)
{
    const std::string d = document({0, false, false, true, false});
    EXPECT_NE(
        d.find(HTMLHeader(texts()) +
               "</DIV><TABLE width='100%' cellspacing='0' cellpadding='0' style='page-break-before:always;"
               "page-break-after:avoid;break-after:avoid;'><TR><TD class='title'>Resultaten, Mineralen "
               "balansen</TD>"),
        std::string::npos);
    const std::string n = document({0, false, true, false, false});
    EXPECT_EQ(count(n, "class='title'"), 1u);
    const std::size_t nav = n.find("nav.gif"), leach = n.find("nleach.gif"), mineral = n.find("nmineral.gif");
    EXPECT_LT(nav, leach);
    EXPECT_LT(leach, mineral);
    EXPECT_EQ(n.find("nmin.gif"), std::string::npos);
}

// ---- Files --------------------------------------------------------------------------------------

TEST_F(ReportDocument, TheFileIsTheDocumentInUtf8WithTheLogoBeside)
{
    const fs::path program = scratch.path() / "program";
    fs::create_directories(program);
    std::ofstream(program / "logo.gif", std::ios::binary) << "GIF89a logo";
    const std::string appPath = AppPath;
    AppPath = program.string();
    field->RotationName = "Łódź";
    const std::string html = document({1, false, false, false, false});
    ASSERT_FALSE(WriteReportFile(tempDir, html));
    EXPECT_EQ(enginefilestest::readBytes(tempDir + "print.html"), html + "\r\n");
    EXPECT_NE(enginefilestest::readBytes(tempDir + "print.html").find("Łódź"), std::string::npos);
    EXPECT_EQ(enginefilestest::readBytes(tempDir + "logo.gif"), "GIF89a logo");

    // A second report replaces the first.
    ASSERT_FALSE(WriteReportFile(tempDir, "<HEAD></HEAD>"));
    EXPECT_EQ(enginefilestest::readBytes(tempDir + "print.html"), "<HEAD></HEAD>\r\n");

    // A folder that cannot be written says so and leaves the old file.
    const auto error = WriteReportFile((scratch.path() / "missing").string() + "/", html);
    ASSERT_TRUE(error);
    EXPECT_NE(error->path.find("missing"), std::string::npos);
    AppPath = appPath;
}

class SavedReport : public Report {
protected:
    SavedReport()
    {
        source = scratch.path() / "temp";
        html = "<HEAD></HEAD><BODY>";
        for (const char* picture : ReportPictures) {
            html += std::string("<IMG src='") + picture + "' alt='x'  border='0'>";
            std::ofstream(source / picture, std::ios::binary) << "first " << picture;
        }
        html += "</BODY></HTML>\r\n";
        std::ofstream(source / "print.html", std::ios::binary) << html;
        saves = scratch.path() / "Mijn rapporten";
        fs::create_directories(saves);
    }

    fs::path source;
    fs::path saves;
    std::string html;
};

TEST_F(SavedReport, ACopyFindsItsPicturesInAFolderNamedAfterIt)
{
    const fs::path copy = saves / "Perceel #1 'oost' 100%.html";
    ASSERT_FALSE(SaveReportCopy((source / "print.html").string(), copy.string()));
    const fs::path folder = saves / "Perceel #1 'oost' 100%_files";
    std::string saved = enginefilestest::readBytes(copy.string());
    for (const char* picture : ReportPictures) {
        EXPECT_EQ(enginefilestest::readBytes((folder / picture).string()), std::string("first ") + picture);
        EXPECT_NE(saved.find(std::string("src='Perceel%20%231%20%27oost%27%20100%25_files/") + picture + "'"),
                  std::string::npos)
            << picture;
    }
    // It needs nothing of the temporary folder.
    fs::remove_all(source);
    for (const char* picture : ReportPictures)
        EXPECT_TRUE(fs::exists(folder / picture));
}

TEST_F(SavedReport, TwoCopiesInOneFolderKeepTheirOwnPictures)
{
    ASSERT_FALSE(SaveReportCopy((source / "print.html").string(), (saves / "eerste.html").string()));
    for (const char* picture : ReportPictures)
        std::ofstream(source / picture, std::ios::binary) << "second " << picture;
    ASSERT_FALSE(SaveReportCopy((source / "print.html").string(), (saves / "tweede.html").string()));
    EXPECT_EQ(enginefilestest::readBytes((saves / "eerste_files" / "nav.gif").string()), "first nav.gif");
    EXPECT_EQ(enginefilestest::readBytes((saves / "tweede_files" / "nav.gif").string()), "second nav.gif");
}

TEST_F(SavedReport, AFailureNamesWhatCouldNotBeWritten)
{
    // A file where the pictures' folder would go.
    std::ofstream(saves / "rapport_files") << "in the way";
    const auto error = SaveReportCopy((source / "print.html").string(), (saves / "rapport.html").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, platform::FileError::Kind::MakeFolder);
    EXPECT_EQ(error->path, (saves / "rapport_files").string());
    EXPECT_FALSE(fs::exists(saves / "rapport.html"));
    // A folder where a picture would go: the copy names the picture it could not copy.
    fs::create_directories(saves / "plan_files" / "nav.gif");
    const auto copy = SaveReportCopy((source / "print.html").string(), (saves / "plan.html").string());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->kind, platform::FileError::Kind::Copy);
    EXPECT_EQ(copy->path, (saves / "plan_files" / "nav.gif").string());
    EXPECT_EQ(copy->source, (source / "nav.gif").string());
    EXPECT_FALSE(fs::exists(saves / "plan.html"));
    const auto missing = SaveReportCopy((source / "missing.html").string(), (saves / "ander.html").string());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, platform::FileError::Kind::OpenForReading);
    EXPECT_EQ(missing->path, (source / "missing.html").string());
}

} // namespace
