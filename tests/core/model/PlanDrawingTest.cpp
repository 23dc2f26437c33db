// PlanDrawingTest.cpp --- a rotation drawn into the crop plan: calls, ids, numbers, letters and the
// hover texts the ids lead back to; the soil in words.
#include "ModelFixture.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/Locale.h"
#include "platform/Win1252.h"
#include "views/RecordingCropPlan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace modelfixture;

namespace {

constexpr ChartColor red = 0x0000FF;
constexpr ChartColor white = 0xFFFFFF;
constexpr ChartColor green = 0x00FF00;
constexpr ChartColor black = 0x000000;

std::shared_ptr<ClCulture> addCulture(clCultures& list, int16_t crop, int16_t year, ChartColor back,
                                      ChartColor fore)
{
    auto c = list.Add();
    c->setCropID(crop);
    c->setSowYear(year);
    c->BackColor = int32_t(back);
    c->ForeColor = int32_t(fore);
    return c;
}

void addFert(ClCulture& c, int16_t year, int16_t week)
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(Slurry);
    f->ApplYear = year;
    f->ApplWeek = week;
}

void addIrrigation(ClCulture& c, int16_t year, int16_t week)
{
    auto item = c.Irrigations()->Add();
    item->year = year;
    item->week = week;
    item->val1 = 20;
}

void addNote(ClCulture& c, int16_t year, int16_t week, const std::string& text)
{
    auto n = c.notes()->Add();
    n->year = year;
    n->week = week;
    n->noteText = text;
}

class PlanDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        install();
        // Two crops: the first with a green manure, two fertilizations and an irrigation, the
        // second with a fertilization and a note.
        auto& cultures = *field.Cultures();
        auto potato = addCulture(cultures, Potato, 2005, red, white);
        addCulture(*potato->GreenManurings(), Mustard, 2005, green, black);
        addFert(*potato, 2005, 10);
        addFert(*potato, 2005, 20);
        addIrrigation(*potato, 2005, 25);
        auto maize = addCulture(cultures, Maize, 2006, white, black);
        addFert(*maize, 2006, 16);
        addNote(*maize, 2006, 30, "onkruid");
    }

    clCropRotation field; // a field keeps its irrigations
};

} // namespace

TEST_F(PlanDrawing, DrawsEveryItemInOrderWithItsIdNumberLetterAndColour)
{
    RecordingCropPlan cp;
    field.Redraw(cp);
    const std::vector<std::string> expected = {
        "clear",
        "SetXRange 2005 2006",
        "SetCrop 2005-04-12 2005-09-20 1 #0000FF #FFFFFF id=1", // weeks 15 and 38
        "SetGrMan 2005-08-09 2005-11-08 2 #00FF00 #000000 id=1001",
        "SetFert 2005-03-08 'A' #0000FF id=1010",
        "SetFert 2005-05-17 'B' #0000FF id=1020",
        "SetIrrigation 2005-06-21 #0000FF id=1000001",
        "SetCrop 2006-04-26 2006-10-04 3 #FFFFFF #000000 id=2",
        "SetFert 2006-04-19 'C' #FFFFFF id=2010",
        "setNote 2006-07-26 #FFFFFF id=200000001",
    };
    EXPECT_EQ(cp.lines(), expected);

    // Drawing again gives the same items: the counters start afresh.
    cp.forget();
    field.Redraw(cp);
    EXPECT_EQ(cp.lines(), expected);
}

TEST_F(PlanDrawing, RangeEndsWithTheLastCropsHarvestAndAnEmptyRotationOnlyClears)
{
    auto last = field.Cultures()->Item(2);
    addCulture(*last->GreenManurings(), Mustard, 2007, green, black); // harvested in 2007
    RecordingCropPlan cp;
    field.Redraw(cp);
    EXPECT_EQ(cp.lines("SetXRange"), std::vector<std::string>{"SetXRange 2005 2006"});

    clCropRotation empty;
    cp.forget();
    empty.Redraw(cp);
    EXPECT_EQ(cp.lines(), std::vector<std::string>{"clear"});
}

TEST_F(PlanDrawing, IdsLeadBackToTheirItemsHoverTexts)
{
    auto potato = field.Cultures()->Item(1);
    auto maize = field.Cultures()->Item(2);
    struct Case {
        std::int64_t id;
        std::string text;
    };
    const Case cases[] = {
        {1, potato->Tooltip()},
        {1001, potato->GreenManurings()->Item(1)->Tooltip()},
        {1020, potato->Fertilizations()->Item(2)->Tooltip(false)},
        {1000001, potato->Irrigations()->Tooltip(1)},
        {2, maize->Tooltip()},
        {200000001, maize->notes()->Item(1)->Tooltip()},
        {0, ""},
        {3, ""},         // no third culture
        {1002, ""},      // no second green manure
        {1030, ""},      // no third fertilization
        {1000002, ""},   // no second irrigation
        {200000002, ""}, // no second note
    };
    for (const Case& c : cases)
        EXPECT_EQ(planItemTooltip(field, c.id), c.text) << c.id;
    EXPECT_NE(planItemTooltip(field, 200000001).find("onkruid"), std::string::npos);

    // An item removed after it was drawn leaves its id without a text.
    maize->notes()->Remove(1);
    EXPECT_EQ(planItemTooltip(field, 200000001), "");
}

// A field's green manure is calculated with its own irrigations: they are drawn after the crop's, in
// the crop's colour, with ids that lead back to them. A scenario draws no irrigation of a green
// manure.
TEST_F(PlanDrawing, AFieldsGreenManureIrrigationsAreDrawnAndLeadBackToTheirTexts)
{
    auto mustard = field.Cultures()->Item(1)->GreenManurings()->Item(1);
    addIrrigation(*mustard, 2005, 42);
    addIrrigation(*mustard, 2005, 40);
    const auto id = [](std::int32_t n) {
        return planItemId(
            {.kind = PlanItemKind::GreenManureIrrigation, .culture = 1, .item = n, .greenManure = 1});
    };
    RecordingCropPlan cp;
    field.Redraw(cp);
    const std::vector<std::string> expected = {
        "SetIrrigation 2005-06-21 #0000FF id=1000001",
        "SetIrrigation 2005-10-18 #0000FF id=" + std::to_string(id(1)),
        "SetIrrigation 2005-10-04 #0000FF id=" + std::to_string(id(2)),
    };
    EXPECT_EQ(cp.lines("SetIrrigation"), expected);
    // Before the second crop: the green manure's water is drawn with the crop that holds it.
    const auto lines = cp.lines();
    const auto at = [&lines](const std::string& line) {
        return std::distance(lines.begin(), std::find(lines.begin(), lines.end(), line));
    };
    EXPECT_LT(at(expected[2]), at("SetCrop 2006-04-26 2006-10-04 3 #FFFFFF #000000 id=2"));

    EXPECT_EQ(planItemTooltip(field, id(1)), mustard->Irrigations()->Tooltip(1));
    EXPECT_EQ(planItemTooltip(field, id(2)), mustard->Irrigations()->Tooltip(2));
    EXPECT_NE(planItemTooltip(field, id(2)).find("week 40 2005"), std::string::npos);
    EXPECT_NE(planItemTooltip(field, id(1)), planItemTooltip(field, 1000001)); // not the crop's
    // Items removed after they were drawn leave their ids without a text.
    mustard->Irrigations()->Remove(2);
    EXPECT_EQ(planItemTooltip(field, id(2)), "");
    field.Cultures()->Item(1)->GreenManurings()->Remove(1);
    EXPECT_EQ(planItemTooltip(field, id(1)), "");

    // A scenario: an irrigated potato with a green manure the crop list would irrigate too.
    clCropRotation scenario;
    scenario.rotationType = 0;
    auto potato = addCulture(*scenario.Cultures(), Potato, 2005, red, white);
    potato->Irrigated = true;
    auto manure = addCulture(*potato->GreenManurings(), Maize, 2005, green, black);
    manure->Irrigated = true;
    ASSERT_EQ(manure->Irrigations()->Count(), 1);
    cp.forget();
    scenario.Redraw(cp);
    EXPECT_EQ(cp.lines("SetIrrigation"),
              std::vector<std::string>{"SetIrrigation 2005-04-12 #0000FF id=1000001"});
}

TEST(PlanItemIds, KeepTheClassicNumbersWhereTheyAreUnambiguous)
{
    struct Case {
        PlanItem item;
        std::int64_t id;
    };
    using K = PlanItemKind;
    const Case cases[] = {
        {{K::Culture, 1, 0}, 1},          {{K::GreenManure, 1, 1}, 1001},
        {{K::Fertilization, 1, 2}, 1020}, {{K::Irrigation, 1, 1}, 1000001},
        {{K::Note, 2, 1}, 200000001},     {{K::GreenManure, 2, 3}, 2003},
        {{K::Fertilization, 2, 3}, 2030}, {{K::Irrigation, 2, 5}, 2000005},
        {{K::Note, 3, 1}, 300000001},     {{K::Fertilization, 40, 99}, 40990},
        {{K::Note, 40, 1}, 4000000001}, // beyond 32 bits from culture 22 on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planItemId(c.item.kind, c.item.culture, c.item.item), c.id) << c.id;
        EXPECT_EQ(decodePlanItemId(c.id), c.item) << c.id;
    }
    for (std::int64_t none : {0LL, -5LL, 1000LL, 1015LL, 2000000LL, 300000000LL, 7000000000000000LL})
        EXPECT_EQ(decodePlanItemId(none).kind, K::None) << none;
}

// An irrigation of a green manure names its culture, its green manure and itself: every one the
// limits allow (40 cultures in all, so up to 39 green manures on one crop; ten years of weeks) has
// an id that leads back to it; positions beyond the numbers, or a green manure named for another
// kind, have none, and a number in the range that names no such item is no item.
TEST(PlanItemIds, AGreenManuresIrrigationsRoundTripAtTheLimits)
{
    using K = PlanItemKind;
    const auto irrigation = [](std::int32_t i, std::int32_t g, std::int32_t n) {
        return PlanItem{.kind = K::GreenManureIrrigation, .culture = i, .item = n, .greenManure = g};
    };
    const PlanItem fits[] = {irrigation(1, 1, 1),    irrigation(1, 39, 1),   irrigation(40, 1, 520),
                             irrigation(2, 39, 520), irrigation(40, 10, 99), irrigation(999999, 999, 999999)};
    std::set<std::int64_t> ids;
    for (const PlanItem& p : fits) {
        const std::int64_t id = planItemId(p);
        ASSERT_GT(id, 0) << p.culture << "/" << p.greenManure << "/" << p.item;
        EXPECT_EQ(decodePlanItemId(id), p) << id;
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    const PlanItem none[] = {
        irrigation(0, 1, 1),       irrigation(1, 0, 1),       irrigation(1, 1, 0),
        irrigation(1000000, 1, 1), irrigation(1, 1000, 1),    irrigation(1, 1, 1000000),
        {K::Irrigation, 1, 1, 1},  {K::GreenManure, 1, 1, 1},
    };
    for (const PlanItem& p : none)
        EXPECT_EQ(planItemId(p), 0) << int(p.kind) << " " << p.culture << "/" << p.greenManure << "/"
                                    << p.item;
    EXPECT_EQ(planItemId(K::GreenManureIrrigation, 1, 1), 0);

    const std::int64_t base = planItemId(irrigation(1, 1, 1)) - 1001000001; // the kind's first number
    for (std::int64_t noItem : {base, base + 1000000001, base + 1001000000, base + 1000001})
        EXPECT_EQ(decodePlanItemId(noItem).kind, K::None) << noItem;
}

TEST(PlanItemIds, EveryItemWithinTheLimitsHasAnIdOfItsOwn)
{
    // 40 cultures; the 7th with 12 green manures and 100 fertilizations, every culture with
    // irrigations and notes, every green manure with irrigations.
    install();
    clCropRotation r;
    auto& cultures = *r.Cultures();
    for (int i = 1; i <= 40; ++i) {
        auto c = addCulture(cultures, Potato, int16_t(2005 + i / 5), red, white);
        const int greens = i == 7 ? 12 : 1;
        const int ferts = i == 7 ? 100 : 2;
        for (int g = 0; g < greens; ++g) {
            auto manure = addCulture(*c->GreenManurings(), Mustard, c->SowYear(), green, black);
            for (int k = 0; k < (i == 7 ? 2 : 1); ++k)
                addIrrigation(*manure, c->SowYear(), int16_t(40 + k));
        }
        for (int f = 0; f < ferts; ++f)
            addFert(*c, c->SowYear(), int16_t(1 + f % 52));
        for (int k = 0; k < 3; ++k) {
            addIrrigation(*c, c->SowYear(), int16_t(20 + k));
            addNote(*c, c->SowYear(), int16_t(30 + k), "n");
        }
    }
    RecordingCropPlan cp;
    r.Redraw(cp);

    std::set<std::int64_t> ids;
    int fertilizations = 0;
    int greenIrrigations = 0;
    for (const auto& call : cp.calls()) {
        if (call.op == "clear" || call.op == "SetXRange")
            continue;
        EXPECT_TRUE(ids.insert(call.id).second) << call.str();
        const PlanItem p = decodePlanItemId(call.id);
        ASSERT_GE(p.culture, 1) << call.str();
        ASSERT_LE(p.culture, 40) << call.str();
        const auto& c = cultures.Item(p.culture);
        // The id leads back to the very item drawn: its hover text is the item's own.
        std::string text;
        switch (p.kind) {
        case PlanItemKind::Culture:
            text = c->Tooltip();
            EXPECT_EQ(call.op, "SetCrop");
            break;
        case PlanItemKind::GreenManure:
            text = c->GreenManurings()->Item(p.item)->Tooltip();
            EXPECT_EQ(call.op, "SetGrMan");
            break;
        case PlanItemKind::Fertilization:
            text = c->Fertilizations()->Item(p.item)->Tooltip(false);
            EXPECT_EQ(call.op, "SetFert");
            ++fertilizations;
            break;
        case PlanItemKind::Irrigation:
            text = c->Irrigations()->Tooltip(p.item);
            EXPECT_EQ(call.op, "SetIrrigation");
            break;
        case PlanItemKind::Note:
            text = c->notes()->Item(p.item)->Tooltip();
            EXPECT_EQ(call.op, "setNote");
            break;
        case PlanItemKind::GreenManureIrrigation:
            text = c->GreenManurings()->Item(p.greenManure)->Irrigations()->Tooltip(p.item);
            EXPECT_EQ(call.op, "SetIrrigation");
            ++greenIrrigations;
            break;
        case PlanItemKind::None:
            ADD_FAILURE() << call.str();
            break;
        }
        EXPECT_EQ(planItemTooltip(r, call.id), text) << call.str();
    }
    EXPECT_EQ(fertilizations, 39 * 2 + 100);
    EXPECT_EQ(greenIrrigations, 39 + 12 * 2);
    EXPECT_EQ(ids.size(), 40u + 39 + 12 + fertilizations + 40 * 3 * 2 + greenIrrigations);
}

TEST(PlanItemIds, RotationGridKeys)
{
    using K = PlanItemKind;
    EXPECT_EQ(rotationGridKey(1), 1);
    EXPECT_EQ(rotationGridKey(1, 1), 1001);
    EXPECT_EQ(rotationGridKey(33, 1), 33001);
    EXPECT_EQ(decodeRotationGridKey(33001), (PlanItem{K::GreenManure, 33, 1}));
    EXPECT_EQ(decodeRotationGridKey(40), (PlanItem{K::Culture, 40, 0}));
    EXPECT_EQ(decodeRotationGridKey(0).kind, K::None);
}

TEST(FertilizationLetters, FollowTheCodePageAndStayVisibleAndDistinct)
{
    EXPECT_EQ(fertilizationLetter(1), "A");
    EXPECT_EQ(fertilizationLetter(26), "Z");
    EXPECT_EQ(fertilizationLetter(27), "[");
    EXPECT_EQ(fertilizationLetter(32), "`");
    EXPECT_EQ(fertilizationLetter(33), "a");
    EXPECT_EQ(fertilizationLetter(62), "~");
    EXPECT_EQ(fertilizationLetter(63), "\xE2\x82\xAC"); // the euro sign, code 128: code 127 shows nothing
    EXPECT_EQ(fertilizationLetter(64), "\xE2\x80\x9A"); // code 130: 129 is undefined
    EXPECT_EQ(fertilizationLetter(0), "");

    std::set<std::string> seen;
    for (int k = 1; k <= 400; ++k) {
        const std::string letter = fertilizationLetter(k);
        EXPECT_TRUE(seen.insert(letter).second) << k;
        for (unsigned char code : platform::toWin1252(letter)) {
            EXPECT_GE(code, 33) << k;
            for (unsigned char invisible : {127, 129, 141, 143, 144, 157, 160, 173})
                EXPECT_NE(code, invisible) << k;
        }
    }
    EXPECT_EQ(fertilizationLetter(183), "\xC3\xBF"); // the last character of the code page
    EXPECT_EQ(fertilizationLetter(184), "AA");
}

TEST(SoilTooltip, SevenLinesWithTheSoilNamesAsListed)
{
    install();
    clCropRotation r;
    r.SoilUpperType = 1;
    r.SoilLowerType = 2;
    r.SoilUpperThickness = 30;
    r.SoilpH = 6.5f;
    r.SoilOrgContent = 2.25f;
    r.setSoilDroughtSensitive(true);
    const std::string zand = "zand" + std::string(36, ' ');
    const std::string lemig = "lemig zand" + std::string(30, ' ');
    EXPECT_EQ(r.SoilTooltip(), "bovengrond: \r\n   30cm " + zand +
                                   "\r\n   pH: 6.5\r\n   % org. stof: 2.3\r\n"
                                   "   wel droogtegevoelig\r\nondergrond: \r\n   " +
                                   lemig);

    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    platform::setLocale(comma);
    r.setSoilDroughtSensitive(false);
    const std::string text = r.SoilTooltip();
    platform::setLocale(platform::LocaleInfo{});
    EXPECT_NE(text.find("   pH: 6,5\r\n"), std::string::npos);
    EXPECT_NE(text.find("   niet droogtegevoelig\r\n"), std::string::npos);

    // Organic matter left empty beside its measurements shows empty.
    r.SoilOrgContent = static_cast<float>(MissingValue);
    EXPECT_NE(r.SoilTooltip().find("   % org. stof:\r\n"), std::string::npos);
}
