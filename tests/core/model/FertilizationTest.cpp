// FertilizationTest.cpp --- fertilizations: list values, derived percentages, names, tooltips, XML, sorting.
#include "ModelFixture.h"
#include "model/Scenarios.h"
#include "model/clFertilizations.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using namespace modelfixture;

class Fertilization : public ::testing::Test {
protected:
    void SetUp() override { install(); }
};

TEST_F(Fertilization, NewIsMineralWithNothingApplied)
{
    clFertilization f;
    EXPECT_EQ(f.fertid(), 0);
    EXPECT_EQ(f.DMPerc(), 100);
    EXPECT_EQ(f.OMpercDM(), 0);
    EXPECT_EQ(f.NpercDM(), 0);
    EXPECT_EQ(f.NminpercDM(), 0);
    EXPECT_EQ(f.P2O5percDM(), 0);
    EXPECT_EQ(f.K2OpercDM(), 0);
}

TEST_F(Fertilization, MineralKeepsItsTotalsOrganicKeepsWhatIsWritten)
{
    clFertilization mineral;
    mineral.setK2O(30);
    mineral.setN(100);
    mineral.setP2O5(50);
    EXPECT_EQ(mineral.Amount, 180);
    EXPECT_EQ(mineral.DryMatter, 180);
    EXPECT_EQ(mineral.OrgMatter, 0);
    EXPECT_FLOAT_EQ(mineral.NpercDM(), 100.0f / 180 * 100);

    clFertilization organic;
    organic.setFertid(Slurry);
    EXPECT_EQ(organic.Amount, 30000);
    EXPECT_EQ(organic.ApplWeek, 1);
    organic.DryMatter = 250;
    organic.setN(5);
    organic.Amount = 12000;
    EXPECT_EQ(organic.Amount, 12000);
    EXPECT_EQ(organic.DMPerc(), 25);
    EXPECT_EQ(organic.NpercDM(), 2);
    EXPECT_EQ(organic.OrgMatter, 65);

    // A dry matter small enough takes a share beyond a float: its infinity, never a conversion of what
    // does not fit (the check before a run refuses it); three contents near a float's largest likewise.
    organic.DryMatter = 1e-36f;
    organic.setN(1000);
    EXPECT_EQ(organic.NpercDM(), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(organic.K2OpercDM(), organic.K2O() / 1e-36f * 100);
    mineral.setN(3e38f);
    mineral.setP2O5(3e38f);
    EXPECT_EQ(mineral.DryMatter, std::numeric_limits<float>::infinity());
    EXPECT_DOUBLE_EQ(mineral.Amount, 2 * double(3e38f) + 30);
}

TEST_F(Fertilization, ScreenNameAndTooltipInEachUnit)
{
    clFertilization kg;
    kg.setFertid(Compost);
    kg.ApplYear = 2006;
    kg.ApplWeek = 10;
    kg.Amount = 10000.4;
    EXPECT_EQ(
        kg.Tooltip(),
        "GFT-COMPOST\r\nweek 10 2006\r\n10000 kg/ha\r\n1 % N\r\n1 % P2O5\r\n1 % K2O\r\n60 % DS\r\n30 % OS");

    clFertilization ton;
    ton.setFertid(Slurry);
    ton.MyName = "Eigen drijfmest";
    ton.ApplYear = 2007;
    ton.ApplWeek = 12;
    ton.setN(4.125f);
    EXPECT_EQ(ton.Tooltip(true), "Eigen drijfmest\r\n(RUNDERDRIJFMEST)\r\n30000 kg/ha\r\n4.12 kg "
                                 "N/ton\r\n1.7 kg P2O5/ton\r\n6.3 kg K2O/ton\r\n"
                                 "90 kg DS/ton\r\n65 kg OS/ton");

    clFertilization mineral;
    mineral.setN(120.25f);
    mineral.setP2O5(20);
    mineral.setK2O(0.04f);
    mineral.MyName = "  kunstMEST ";
    EXPECT_EQ(mineral.Tooltip(true), "KUNSTMEST\r\n120.2 kg N/ha\r\n20 kg P2O5/ha\r\n0 kg K2O/ha");
}

// A copy of a mineral fertilization holds its totals; the fertilization copied keeps what it holds.
TEST_F(Fertilization, CloneIsNewWithMineralTotalsAndLeavesItsSource)
{
    clFertilization f;
    f.setN(100);
    f.Amount = 7; // broken by hand
    f.OrgMatter = 5;
    f.Tag = "SEL";
    auto c = f.Clone();
    EXPECT_NE(c.get(), &f);
    EXPECT_EQ(c->Amount, 100);
    EXPECT_EQ(c->DryMatter, 100);
    EXPECT_EQ(c->OrgMatter, 0);
    EXPECT_EQ(c->Tag, "SEL");
    EXPECT_EQ(f.Amount, 7);
    EXPECT_EQ(f.DryMatter, 100);
    EXPECT_EQ(f.OrgMatter, 5);
}

TEST_F(Fertilization, XmlRoundTrip)
{
    clFertilizations ferts;
    auto a = ferts.Add();
    a->setFertid(Slurry);
    a->MyName = "drijfmest & co";
    a->ApplYear = 2006;
    a->ApplWeek = 10;
    a->Amount = 1.0 / 3.0;
    auto b = ferts.Add();
    b->setN(90);
    pugi::xml_document doc;
    pugi::xml_node culture = doc.append_child("culture");
    ferts.getXML(culture, 3);
    std::ostringstream first;
    culture.print(first, "", pugi::format_raw);
    EXPECT_NE(
        first.str().find("<fertilization id=\"1\" name=\"drijfmest &amp; co\" year=\"2006\" week=\"10\" "
                         "amount=\"0.333333333333333\" N=\"4.4\" P2O5=\"1.7\" K2O=\"6.3\" drymatter=\"90\" "
                         "orgmatter=\"65\" Nmin=\"2.2\" IAge=\"1\""),
        std::string::npos);

    clFertilizations back;
    back.setXML(culture);
    ASSERT_EQ(back.Count(), 2);
    pugi::xml_document again;
    back.getXML(again.append_child("culture"), 3);
    std::ostringstream second;
    again.child("culture").print(second, "", pugi::format_raw);
    EXPECT_EQ(second.str(), first.str());
}

// Every attribute that is there is read, whatever one before it held or lacked; a missing one other than
// the fertilizer id leaves its field at 0 (older files lack Nmin and IAge) and contents that are no number
// read as 0. A fertilizer id that is missing or no number, a value that does not fit its field, or a year
// or week that is no number makes the element one that cannot be read: a value named as the file writes
// it, a date as the person reads it.
TEST_F(Fertilization, AnElementIsReadWholeOrNotAtAll)
{
    const std::string full = "id='1' name='eigen' year='2006' week='3' amount='5' N='1' P2O5='2' K2O='3' "
                             "drymatter='4' orgmatter='6' Nmin='7' IAge='8'";
    struct Case {
        const char* what;
        std::string attributes;
        const char* why; // empty: read
    };
    const Case cases[] = {
        {"without Nmin and IAge",
         "id='1' name='eigen' year='2006' week='3' amount='5' N='1' P2O5='2' K2O='3' drymatter='4' "
         "orgmatter='6'",
         ""},
        {"without name and amount",
         "id='1' year='2006' week='3' N='1' P2O5='2' K2O='3' drymatter='4' orgmatter='6'", ""},
        {"id a number the list lacks", "id='99' " + full.substr(full.find("name")), ""},
        {"without id", full.substr(full.find("name")), "meststof-id ontbreekt"},
        {"id no number", "id='drijfmest' " + full.substr(full.find("name")),
         "meststof-id \"drijfmest\" is geen getal"},
        {"empty id", "id='' " + full.substr(full.find("name")), "meststof-id \"\" is geen getal"},
        {"contents that are no number", full + " ", ""},
        {"N beyond a float", "id='1' N='1e39' " + full.substr(full.find("P2O5")),
         "N: 1e39 valt buiten het bereik van een getal"},
        {"week beyond 16 bits", "id='1' week='1e9' N='1' P2O5='2'",
         "datum: week: 1e9 valt buiten het bereik van een geheel getal"},
        {"year no number", "id='1' year='abc' week='3' N='1'", "datum: jaar \"abc\" is geen getal"},
        {"empty week", "id='1' year='2006' week='' N='1'", "datum: week \"\" is geen getal"},
        {"amount beyond any number", "id='1' amount='1e999' N='1'",
         "amount: 1e999 valt buiten het bereik van een getal"},
        {"id beyond 16 bits", "id='70000' N='1'", "id: 70000 valt buiten het bereik van een geheel getal"},
        {"Nmin beyond a float", full.substr(0, full.find("Nmin")) + "Nmin='-4e38'",
         "Nmin: -4e38 valt buiten het bereik van een getal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(("<fertilization " + c.attributes + "/>").c_str()));
        clFertilization f;
        std::string why;
        EXPECT_EQ(f.setXML(doc.first_child(), &why), *c.why == 0);
        EXPECT_EQ(why, c.why);
        if (*c.why == 0) {
            EXPECT_EQ(f.N(), 1);
            EXPECT_EQ(f.OrgMatter, 6);
            EXPECT_EQ(f.ApplWeek, 3);
        }
    }

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<f id='0' year='2006' week='3' amount='x' N='abc' P2O5='' drymatter='4'/>"));
    clFertilization zeros;
    zeros.setN(9);
    ASSERT_TRUE(zeros.setXML(doc.first_child()));
    EXPECT_EQ(zeros.fertid(), 0);
    EXPECT_EQ(zeros.Amount, 0);
    EXPECT_EQ(zeros.N(), 0);
    EXPECT_EQ(zeros.DryMatter, 4); // stored as read, without the mineral totals
    EXPECT_EQ(zeros.K2O(), 0);
}

// A collection leaves out what it cannot read and says which, by its number among the elements.
TEST_F(Fertilization, ACollectionLeavesOutWhatItCannotRead)
{
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<c><fertilization id='1' name='a' N='1'/><note/><fertilization id='1' name='b' "
                        "N='1e39'/><fertilization id='1' name='c' week='x'/><fertilization id='1' name='d'/>"
                        "</c>"));
    clFertilizations ferts;
    const auto unread = ferts.setXML(doc.child("c"));
    ASSERT_EQ(ferts.Count(), 2);
    EXPECT_EQ(ferts.Item(1)->MyName, "a");
    EXPECT_EQ(ferts.Item(2)->MyName, "d");
    ASSERT_EQ(unread.size(), 2u);
    EXPECT_EQ(unread[0].index, 2);
    EXPECT_EQ(unread[0].name, "b");
    EXPECT_EQ(unread[0].reason, "N: 1e39 valt buiten het bereik van een getal");
    EXPECT_EQ(unread[1].index, 3);
    EXPECT_EQ(unread[1].name, "c");
}

TEST_F(Fertilization, SortByApplicationDateIsStable)
{
    clFertilizations ferts;
    auto add = [&](int16_t year, int16_t week, const char* name) {
        auto f = ferts.Add(name);
        f->ApplYear = year;
        f->ApplWeek = week;
        f->MyName = name;
    };
    add(2006, 10, "a");
    add(2007, 5, "b");
    add(2006, 10, "c");
    ferts.Sort();
    EXPECT_EQ(ferts.Item(1)->MyName, "a");
    EXPECT_EQ(ferts.Item(2)->MyName, "c");
    EXPECT_EQ(ferts.Item(3)->MyName, "b");
}
