// CultureTest.cpp --- cultures: crop defaults, date rules, moves, irrigation, copies and the engine's split
// copy.
#include "ModelFixture.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/VbNumbers.h"

#include <gtest/gtest.h>

using namespace modelfixture;

// Each test starts from install() of the model fixture; culture() sets the crop before the sow
// year because choosing a crop loads the crop's relative years (sow year 0 for winter wheat,
// checked below), and rotationType defaults to 1, while the irrigation test passes 0.
class Culture : public ::testing::Test {
protected:
    void SetUp() override { install(); }

    static std::shared_ptr<ClCulture> culture(int16_t crop, int16_t sowYear, int32_t rotationType = 1)
    {
        auto c = std::make_shared<ClCulture>();
        c->rotationType = rotationType;
        c->setCropID(crop);
        c->setSowYear(sowYear);
        return c;
    }
};

TEST_F(Culture, ChoosingTheCropLoadsItsDefaults)
{
    ClCulture crop;
    crop.Appreciation = 4;
    // Appreciation was set to 4 before the crop and still reads 4 afterwards, while a fresh
    // mustard culture takes 2 from its crop.
    crop.setCropID(WinterWheat);
    EXPECT_EQ(crop.cropType, 1);
    EXPECT_EQ(crop.Produce, 8000);
    EXPECT_EQ(crop.Appreciation, 4);
    EXPECT_EQ(crop.SowYear(), 0); // the crop's relative years
    EXPECT_EQ(crop.harvestyear(), 1);
    EXPECT_EQ(crop.DMDistr->root, 0.1f);
    EXPECT_EQ(crop.Applied->root, -1); // the list gives no root share
    EXPECT_EQ(crop.grassCloverPart, 400);
    // The standard last cut is a third of the yield: 8000 / 3.
    EXPECT_EQ(crop.grassLastAsApplProduce, 8000.0 / 3);

    ClCulture gm;
    gm.setCropID(Mustard);
    EXPECT_EQ(gm.Appreciation, 2);
    EXPECT_EQ(gm.Produce, 2500 * 0.9);

    // Crop -1 is accepted: type 0, and sowing and harvest fall in the same absolute week.
    ClCulture none;
    none.setCropID(-1);
    EXPECT_EQ(none.CropID(), -1);
    EXPECT_EQ(none.cropType, 0);
    EXPECT_EQ(none.AbsHArvWeek() - none.absSowWeek(), 0);
}

TEST_F(Culture, DateSettersKeepDependentDates)
{
    struct Step {
        const char* what;
        int16_t value;
        int16_t sowYear, sowWeek, fcovYear, fcovWeek, ripeYear, ripeWeek, harvestYear, harvestWeek;
    };
    // Full cover follows sowing by 6 weeks and ripening precedes harvest by 4. For example, sow
    // week 50 gives full cover at 50 + 6 = 56, which is week 4 of 2007. Harvest week 2 of 2007
    // gives ripening at 2 + 52 - 4 = 50 of 2006. Setting the sow year to 2010 moves every date by
    // 4 years.
    const Step steps[] = {
        {"sowYear", 2006, 2006, 42, 2006, 48, 2007, 28, 2007, 32},
        {"sowWeek", 50, 2006, 50, 2007, 4, 2007, 28, 2007, 32},   // full cover moves across the year end
        {"harvestWeek", 2, 2006, 50, 2007, 4, 2006, 50, 2007, 2}, // ripening moves back across it
        {"harvestYear", 2008, 2006, 50, 2007, 4, 2007, 50, 2008, 2},
        {"sowYear", 2010, 2010, 50, 2011, 4, 2011, 50, 2012, 2},
    };
    auto c = std::make_shared<ClCulture>();
    c->setCropID(WinterWheat);
    // Any name other than the first three is treated as harvestYear.
    for (const auto& s : steps) {
        const std::string what = s.what;
        if (what == "sowYear")
            c->setSowYear(s.value);
        else if (what == "sowWeek")
            c->setSowWeek(s.value);
        else if (what == "harvestWeek")
            c->setHarvestWeek(s.value);
        else
            c->setHarvestyear(s.value);
        EXPECT_EQ(c->SowYear(), s.sowYear) << what;
        EXPECT_EQ(c->sowWeek(), s.sowWeek) << what;
        EXPECT_EQ(c->FcovYear, s.fcovYear) << what;
        EXPECT_EQ(c->FcovWeek, s.fcovWeek) << what;
        EXPECT_EQ(c->RipeYear, s.ripeYear) << what;
        EXPECT_EQ(c->ripeweek, s.ripeWeek) << what;
        EXPECT_EQ(c->harvestyear(), s.harvestYear) << what;
        EXPECT_EQ(c->harvestWeek(), s.harvestWeek) << what;
    }
}

TEST_F(Culture, MovesWithItsChildrenAndRefusesAnOverflowWhole)
{
    auto c = culture(Potato, 2006);
    c->notes()->Add()->year = 2006;
    c->Irrigations()->Add()->year = 2006;
    c->Fertilizations()->Add()->ApplYear = 2006;
    auto gm = c->GreenManurings()->Add();
    gm->setCropID(Mustard);
    gm->setSowYear(2006);
    // Moving the sow year from 2006 to 2008 moves the notes, irrigations, fertilizations and green
    // manure by the same 2 years; the sow week stays 15.
    c->setSowYear(2008);
    EXPECT_EQ(c->notes()->Item(1)->year, 2008);
    EXPECT_EQ(c->Irrigations()->Item(1)->year, 2008);
    EXPECT_EQ(c->Fertilizations()->Item(1)->ApplYear, 2008);
    EXPECT_EQ(gm->SowYear(), 2008);
    EXPECT_EQ(gm->harvestyear(), 2008);
    EXPECT_EQ(c->sowWeek(), 15);

    // 32700 + 100 = 32800 is beyond 32767, the largest int16_t, the type the years are set in, so
    // ShiftYear must throw before any child or the culture itself moves.
    gm->Fertilizations()->Add()->ApplYear = 32700;
    EXPECT_THROW(c->ShiftYear(100), platform::OverflowError);
    EXPECT_EQ(c->SowYear(), 2008); // nothing moved
    EXPECT_EQ(gm->SowYear(), 2008);

    auto plough = culture(GrassPlough, 2004);
    plough->setHarvestyear(2006); // a ploughing-year grass moves whole
    EXPECT_EQ(plough->SowYear(), 2006);
}

TEST_F(Culture, StandardIrrigationOfAScenarioCrop)
{
    struct Case {
        int16_t crop;
        int16_t sowWeek, harvestYear, harvestWeek;
        int items;
        int16_t year, week;
        double amount;
    };
    // Maize is irrigated at the midpoint of sowing and harvest, halves rounded to the even week:
    // (10 + 39) / 2 = 24.5 gives 24, while (10 + 41) / 2 = 25.5 gives 26. Sowing in week 40 and
    // harvest in week 12 + 52 put the midpoint at 52, so the irrigation stays in week 52 of 2006.
    const Case cases[] = {
        {Potato, 15, 2006, 38, 1, 2006, 15, 20}, // at sowing
        {Maize, 10, 2006, 40, 1, 2006, 25, 25},  // mid-season
        {Maize, 10, 2006, 39, 1, 2006, 24, 25},  // midpoint halfway: the even week
        {Maize, 10, 2006, 41, 1, 2006, 26, 25},
        {Maize, 40, 2007, 12, 1, 2006, 52, 25}, // on the year boundary: week 52, never week 0
        {NoAmounts, 14, 2006, 44, 0, 0, 0, 0},  // no standard amount: no irrigation
    };
    for (const auto& k : cases) {
        auto c = culture(k.crop, 2006, 0);
        c->Irrigated = true;
        c->setSowWeek(k.sowWeek);
        c->setHarvestyear(k.harvestYear);
        c->setHarvestWeek(k.harvestWeek);
        auto list = c->Irrigations();
        // ASSERT stops the case before Item(1) is read from an empty list.
        ASSERT_EQ(list->Count(), k.items) << k.crop;
        // A scenario's standard list has an empty title1, while the list of a culture that is not
        // irrigated has the title "gift".
        EXPECT_EQ(list->title1, "");
        if (k.items == 1) {
            EXPECT_EQ(list->Item(1)->year, k.year) << k.crop << " " << k.harvestWeek;
            EXPECT_EQ(list->Item(1)->week, k.week) << k.crop << " " << k.harvestWeek;
            EXPECT_EQ(list->Item(1)->val1, k.amount);
        }
        EXPECT_NE(c->Irrigations().get(), list.get()); // a scenario builds it anew at every read
    }
    auto notIrrigated = culture(Potato, 2006, 0);
    EXPECT_EQ(notIrrigated->Irrigations()->Count(), 0);
    EXPECT_EQ(notIrrigated->Irrigations()->title1, "gift");
    auto field = culture(Potato, 2006, 1);
    // A field culture (rotation type 1) returns the same list object at each read.
    EXPECT_EQ(field->Irrigations().get(), field->Irrigations().get());
}

TEST_F(Culture, CloneIsDeepWithKeyedChildren)
{
    auto c = culture(Potato, 2006);
    c->Tag = "SEL";
    c->grassLastAsAppl = true;
    c->setSowWeek(20);
    c->FcovWeek = 33; // set by hand: the copy keeps it
    for (int i = 0; i < 2; ++i) {
        auto gm = c->GreenManurings()->Add();
        gm->setCropID(Mustard);
        gm->setSowYear(2006);
        gm->Fertilizations()->Add();
    }
    for (int i = 0; i < 3; ++i)
        c->Fertilizations()->Add()->setN(float(10 * i));
    c->notes()->Add()->noteText = "x";
    c->Irrigations()->Add()->val1 = 12;

    // The copy is found by the keys "Item2" and "Item3", so the keyed children come along, each as
    // a new object.
    auto copy = c->Clone(true, true);
    EXPECT_EQ(copy->FcovWeek, 33);
    EXPECT_EQ(copy->sowWeek(), 20);
    EXPECT_EQ(copy->Tag, "SEL");
    EXPECT_TRUE(copy->grassLastAsAppl);
    EXPECT_NE(copy->DMDistr.get(), c->DMDistr.get());
    EXPECT_NE(copy->GreenManurings()->Item("Item2").get(), c->GreenManurings()->Item(2).get());
    // Even with both flags true, the copied green manure comes without its fertilization.
    EXPECT_EQ(copy->GreenManurings()->Item("Item2")->Fertilizations()->Count(), 0);
    // The third fertilization had N = 10 * 2 = 20.
    EXPECT_EQ(copy->Fertilizations()->Item("Item3")->N(), 20);
    EXPECT_NE(copy->notes()->Item(1).get(), c->notes()->Item(1).get());
    EXPECT_EQ(copy->Irrigations()->Item(1)->val1, 12);

    // With both flags false, neither green manures nor fertilizations are copied.
    auto bare = c->Clone(false, false);
    EXPECT_EQ(bare->GreenManurings()->Count(), 0);
    EXPECT_EQ(bare->Fertilizations()->Count(), 0);
}

TEST_F(Culture, StartWeekGrowWeeksAndTooltip)
{
    auto c = culture(Potato, 2006);
    c->setSowWeek(20);
    auto gm = c->GreenManurings()->Add();
    gm->setCropID(Mustard);
    gm->setSowYear(2005);
    gm->setSowWeek(30);
    // The start is the earliest sowing, here the green manure's: 52 * 2005 + 30.
    EXPECT_EQ(c->AbsStartWeek(), 52 * 2005 + 30);
    // Potato sown in week 20 and harvested in week 38 of the same year grows 38 - 20 = 18 weeks.
    EXPECT_EQ(c->GrowWeeks(), 18);
    c->setHarvestyear(2005);
    // A harvest year before the sow year gives no grow weeks rather than a negative count.
    EXPECT_FALSE(c->GrowWeeks().has_value());
    c->setHarvestyear(2006);
    EXPECT_EQ(c->Tooltip(), "AARDAPPEL (2006)\r\nweek 20 - week 38\r\n45000 kg/ha");
    EXPECT_EQ(c->getStandardProduce(true, -1), 45000 * 0.7);
    EXPECT_EQ(c->getStandardProduce(false, 5), 0);
}

TEST_F(Culture, CollectionInsertsSortsAndCounts)
{
    clCultures list;
    list.rotationType = 1;
    // The two 2006 cultures stay in the order they were added, so the second added, tagged below,
    // stays ahead of the later one after Sort.
    for (int16_t year : {2007, 2006, 2006, 2005}) {
        auto c = list.Add();
        c->setCropID(Potato);
        c->setSowYear(year);
    }
    list.Item(2)->Tag = "first 2006";
    list.Sort();
    EXPECT_EQ(list.Item(1)->SowYear(), 2005);
    EXPECT_EQ(list.Item(2)->Tag, "first 2006");
    EXPECT_EQ(list.Item(4)->SowYear(), 2007);

    const auto held = list.Item(1);
    auto front = std::make_shared<ClCulture>();
    // Index 1 inserts at the front whatever key is given, and the new culture takes the list's
    // rotation type 1.
    list.Add("ignored", 1, front);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Item(1).get(), front.get());
    EXPECT_EQ(front->rotationType, 1);
    EXPECT_NE(list.Item(2).get(), held.get()); // the others are copies now
    EXPECT_EQ(list.Item(2)->SowYear(), 2005);
    // Index 7 lies beyond the 5 items, so the culture is appended.
    list.Add({}, 7); // beyond the end: appended
    EXPECT_EQ(list.Count(), 6);

    list.Item(2)->Fertilizations()->Add();
    list.Item(2)->GreenManurings()->Add()->Fertilizations()->Add(); // not counted
    // noOfFerts counts only the cultures' own fertilizations, so the green manure's one is left
    // out.
    EXPECT_EQ(list.noOfFerts(), 1);
    EXPECT_EQ(list.noOfGrMans(), 1);
    EXPECT_TRUE(list.IsCropHarvestedInWeek(list.Item(2)->AbsHArvWeek()));
    EXPECT_FALSE(list.IsCropHarvestedInWeek(1));
}

// The rotation editor's order: the sowing year, then its week; one date keeps the order it had.
TEST_F(Culture, SortBySowingDateTakesTheYearThenTheWeek)
{
    clCultures list;
    const std::pair<int16_t, int16_t> dates[] = {{2023, 43}, {2024, 12}, {2023, 15}, {2022, 50}, {2023, 15}};
    for (const auto& [year, week] : dates) {
        auto c = list.Add();
        c->setCropID(Potato);
        c->setSowYear(year);
        c->setSowWeek(week);
        // Add has already raised the count, so the mark " first" goes to the third date, the first
        // 2023/15, which must stay ahead of the later 2023/15 after sorting.
        c->Tag = std::to_string(year) + "/" + std::to_string(week) + (list.Count() == 3 ? " first" : "");
    }
    list.SortBySowingDate();
    std::vector<std::string> order;
    for (const auto& c : list)
        order.push_back(c->Tag);
    EXPECT_EQ(order, (std::vector<std::string>{"2022/50", "2023/15 first", "2023/15", "2023/43", "2024/12"}));
}

TEST_F(Culture, SplitCopyOfAWholeGrassYear)
{
    // grassUsage 1, 2 and 0 give grazing of 1000, of 500 and no grazing.
    for (int32_t usage : {1, 2, 0}) {
        clCultures rotation;
        auto g = rotation.Add();
        g->setCropID(GrassYear);
        g->setSowYear(2006);
        g->grassUsage = usage;
        g->Fertilizations()->Add()->setN(50);
        g->GreenManurings()->Add()->setCropID(Mustard);
        auto split = rotation.Clone(true);
        // One whole grass year becomes four periods; each takes a yield of 3000 and NFIXi 10, and
        // only the first keeps the green manure and the grass's own fertilization.
        ASSERT_EQ(split->Count(), 4);
        for (int i = 1; i <= 4; ++i) {
            const auto& p = split->Item(i);
            EXPECT_EQ(p->Produce, 3000);
            EXPECT_EQ(p->NFIXi, 10);
            EXPECT_EQ(p->Applied->Prod, 0);
            EXPECT_EQ(p->GreenManurings()->Count(), i == 1 ? 1 : 0);
        }
        EXPECT_EQ(split->Item(2)->sowWeek(), 20);
        EXPECT_EQ(split->Item(2)->harvestWeek(), 27);
        EXPECT_EQ(split->Item(2)->FcovWeek, 22);
        EXPECT_EQ(split->Item(2)->ripeweek, 25);
        EXPECT_EQ(split->Item(1)->Fertilizations()->Count(), 1);
        const auto grazing = split->Item(4)->Fertilizations();
        if (usage == 0) {
            EXPECT_EQ(grazing->Count(), 0);
            continue;
        }
        ASSERT_EQ(grazing->Count(), 3);
        // Grazing falls in weeks 21, 32 and 43 of the fourth period, 11 weeks apart, in the sow
        // year.
        const int16_t weeks[] = {21, 32, 43};
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(grazing->Item(j)->fertid(), 30);
            EXPECT_EQ(grazing->Item(j)->ApplWeek, weeks[j - 1]);
            EXPECT_EQ(grazing->Item(j)->ApplYear, 2006);
            EXPECT_EQ(grazing->Item(j)->Amount, usage == 2 ? 500 : 1000);
        }
        EXPECT_EQ(g->Fertilizations()->Count(), 1); // the rotation itself is untouched
    }
}

TEST_F(Culture, SplitCopyOfConsecutiveGrassYearsAndPloughing)
{
    clCultures rotation;
    auto add = [&](int16_t crop, int16_t year) {
        auto c = rotation.Add();
        c->setCropID(crop);
        c->setSowYear(year);
        // Usage 0 keeps grazing fertilizations out, so only the ploughing period's two are
        // counted.
        c->grassUsage = 0;
        return c;
    };
    add(GrassYear, 2006);
    add(GrassYear, 2007);
    add(GrassYear, 2008);
    add(GrassYear, 2009);
    auto plough = add(GrassPlough, 2010);
    plough->grassLastAsAppl = true;
    plough->grassLastAsApplProduce = 1000;
    add(Potato, 2011);
    auto split = rotation.Clone(true);
    // Each of the 4 grass years gives 4 periods, the ploughed grass 3 and the potato 1: 20 in all.
    ASSERT_EQ(split->Count(), 4 * 4 + 3 + 1);
    std::vector<std::shared_ptr<ClCulture>> ploughPeriods;
    // The ploughed grass's periods are the only ones sown in 2010.
    for (const auto& c : *split)
        if (c->SowYear() == 2010)
            ploughPeriods.push_back(c);
    ASSERT_EQ(ploughPeriods.size(), 3u);
    EXPECT_EQ(ploughPeriods[0]->Produce, 4000); // (9000 - 1000) / 2
    EXPECT_EQ(ploughPeriods[1]->Produce, 4000);
    // The last period holds the last cut of 1000 worked in, so its applied share is 1.
    EXPECT_EQ(ploughPeriods[2]->Produce, 1000);
    EXPECT_EQ(ploughPeriods[2]->Applied->Prod, 1.0f);
    const auto ferts = ploughPeriods[2]->Fertilizations();
    ASSERT_EQ(ferts->Count(), 2);
    EXPECT_EQ(ferts->Item(1)->fertid(), 31);
    EXPECT_EQ(ferts->Item(1)->Amount, 2000 * 3); // five grass years in a row count as three
    EXPECT_EQ(ferts->Item(2)->fertid(), 32);
    EXPECT_EQ(ferts->Item(2)->Amount, 500 * 3);
    // The second fertilization of the ploughing period is set in week 38 of 2010.
    EXPECT_EQ(ferts->Item(2)->ApplWeek, 38);
    EXPECT_EQ(ferts->Item(2)->ApplYear, 2010);
    // The potato after the grass stays one culture, at the end.
    EXPECT_EQ(split->Item(split->Count())->CropID(), Potato);
}
