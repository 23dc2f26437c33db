// RotationTest.cpp --- the scenario object: defaults, derived period, merged irrigations and its checks.
#include "ModelFixture.h"
#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace modelfixture;

// Each test starts from the fixture's lists through install(). The message service records what
// the checks show, so a test can count and read the messages a call produced.
class Rotation : public ::testing::Test {
protected:
    void SetUp() override { install(); }

    // Adds a culture with a crop id and sowing year to the rotation's list and returns it for
    // further changes.
    static std::shared_ptr<ClCulture> addCrop(clCropRotation& r, int16_t crop, int16_t year)
    {
        auto c = r.Cultures()->Add();
        c->setCropID(crop);
        c->setSowYear(year);
        return c;
    }

    // Soil type 1 as topsoil and 2 as subsoil are types that the fixture's soil list holds.
    // Completeness then rests on the other soil values alone.
    static void completeSoil(clCropRotation& r)
    {
        r.SoilUpperType = 1;
        r.SoilLowerType = 2;
    }

    // Potatoes in 2005 with yellow mustard after them; the potatoes.
    static std::shared_ptr<ClCulture> potatoWithMustard(clCropRotation& r)
    {
        auto potato = addCrop(r, Potato, 2005);
        auto mustard = potato->GreenManurings()->Add();
        mustard->setCropID(Mustard);
        mustard->setSowYear(2005);
        return potato;
    }

    // The check before a run passes the rotation without a word, or refuses it with one message that
    // gives the reasons, a line each.
    void expectJudged(const clCropRotation& r, const std::string& reasons, const std::string& what)
    {
        // Counting before the call ties the assertion to this check's messages only. The service
        // keeps every message shown since the test began.
        const size_t before = services.asked().size();
        EXPECT_EQ(r.ValuesWithinInputBounds(), reasons.empty()) << what;
        if (reasons.empty()) {
            // Passing must show nothing. If it does, the last message text is printed to show what
            // was reported.
            EXPECT_EQ(services.asked().size(), before) << what << "\n" << services.asked().back().text;
            return;
        }
        // A refusal shows exactly one message. All reasons are gathered into it, each line ending
        // in "\r\n", between dataClassText(0) and dataClassText(4).
        ASSERT_EQ(services.asked().size(), before + 1) << what;
        EXPECT_EQ(services.asked().back().text,
                  dataClassText(0) + "\r\n\r\n" + reasons + "\r\n" + dataClassText(4))
            << what;
        EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Critical) << what;
    }

    // Records the message boxes the checks would show, with text, title and icon. The checks
    // report through this rather than through a real dialog.
    platform::ScriptedServices services;
};

// The norms are copied from the settings globals when the object is built. Later changes to the
// globals do not reach an existing rotation.
TEST_F(Rotation, NewObjectIsAFieldWithTheSettingsNorms)
{
    // Halves round to the even neighbour when a norm becomes a whole number: 62.5 gives 62 and
    // 63.5 gives 64.
    MaxNleachNature = 62.5f;
    MaxNleach = 100;
    MaxNleachSens = 63.5f;
    MaxPleach = 20;
    clCropRotation r;
    EXPECT_EQ(r.MaxNLeachNature, 62);
    EXPECT_EQ(r.MaxNleach, 100);
    EXPECT_EQ(r.MaxNLeachSens, 64);
    EXPECT_EQ(r.MaxPLeach, 20);
    // A new rotation is a field (type 1) with extension ".xpp" and a 70 cm subsoil. Type 0 is a
    // scenario with ".xsc" and 30 cm. Any other type, such as 5, has no extension.
    EXPECT_EQ(r.rotationType, 1);
    EXPECT_EQ(r.fileExtension(), ".xpp");
    EXPECT_EQ(r.rotationTypeString(), "perceel");
    EXPECT_EQ(r.SoilLowerThickness(), 70);
    r.rotationType = 0;
    EXPECT_EQ(r.fileExtension(), ".xsc");
    EXPECT_EQ(r.rotationTypeString(), "scenario");
    EXPECT_EQ(r.SoilLowerThickness(), 30);
    r.rotationType = 5;
    EXPECT_EQ(r.fileExtension(), "");
}

TEST_F(Rotation, EngineFileNameStaysInTheTemporaryFolder)
{
    // Spaces are removed and the first eight remaining characters are kept. Any other character
    // that is not an ASCII letter or digit becomes "_", so "../../etc" gives "______et" and each
    // accented letter gives one "_". A name with nothing but spaces gives the fixed name "kavrel".
    // A path therefore never leaves the temporary folder.
    const std::pair<const char*, const char*> cases[] = {
        {"Nieuw scenario", "Nieuwsce"},
        {"Mijn perceel 2", "Mijnperc"},
        {"a b", "ab"},
        {"   ", "kavrel"},
        {"../../etc", "______et"},
        {"a\\b:c*?d", "a_b_c__d"},
        {"plan.v2", "plan_v2"},
        {"\xC3\x89\xC3\xA9n perceel", "__nperce"},
    };
    for (const auto& [name, expected] : cases) {
        clCropRotation r;
        r.RotationName = name;
        EXPECT_EQ(r.FilenameIn8Dig(), expected) << name;
    }
}

TEST_F(Rotation, DroughtSensitivitySetsTheGroundwater)
{
    clCropRotation r;
    // Sensitive soil sets summer and winter groundwater to 250. Clearing it sets 120 and 80,
    // overwriting the 140 given by hand, so the flag always decides both levels.
    r.setSoilDroughtSensitive(true);
    EXPECT_EQ(r.GWsummer, 250);
    EXPECT_EQ(r.GWWinter, 250);
    r.GWsummer = 140;
    r.setSoilDroughtSensitive(false);
    EXPECT_EQ(r.GWsummer, 120);
    EXPECT_EQ(r.GWWinter, 80);
}

TEST_F(Rotation, DerivedPeriod)
{
    // Without cultures, start and end are 0, but the span is still one year of 52 weeks.
    clCropRotation empty;
    EXPECT_EQ(empty.startyear(), 0);
    EXPECT_EQ(empty.endYear(), 0);
    EXPECT_EQ(empty.EndWeek(), 0);
    EXPECT_EQ(empty.SpanInWeeks(), 52);

    // One winter wheat sown in 2005 is harvested in week 32 of 2006. The span counts whole years
    // from 2005 to 2006: 2 × 52 = 104.
    clCropRotation one;
    addCrop(one, WinterWheat, 2005);
    EXPECT_EQ(one.startyear(), 2005);
    EXPECT_EQ(one.startweek(), 1);
    EXPECT_EQ(one.endYear(), 2006);
    EXPECT_EQ(one.EndWeek(), 32);
    EXPECT_EQ(one.SpanInWeeks(), 104);

    struct Case {
        int16_t lastHarvestYear, lastHarvestWeek, gmHarvestYear, gmHarvestWeek;
        int16_t endYear, endWeek;
    };
    // The end is the later of the last culture's harvest and its green manure's harvest. In the
    // first case the green manure's week 10 of 2011 beats week 40 of 2010. The span runs from 2008
    // to the end year, for example (2011 − 2008 + 1) × 52 = 208.
    const Case cases[] = {
        {2010, 40, 2011, 10, 2011, 10}, // the green manure's harvest is the end
        {2011, 20, 2010, 45, 2011, 20},
        {2010, 30, 2010, 45, 2010, 45},
    };
    for (const auto& k : cases) {
        clCropRotation r;
        auto early = addCrop(r, Potato, 2008);
        // Only the last culture and its green manure decide the end. This culture's 2012 harvest,
        // later than every other date, is ignored.
        early->setHarvestyear(2012); // an earlier culture harvested later does not count
        auto last = addCrop(r, Potato, 2010);
        last->setHarvestyear(k.lastHarvestYear);
        last->setHarvestWeek(k.lastHarvestWeek);
        auto gm = last->GreenManurings()->Add();
        gm->setCropID(Mustard);
        gm->setSowYear(2010);
        gm->setHarvestyear(k.gmHarvestYear);
        gm->setHarvestWeek(k.gmHarvestWeek);
        EXPECT_EQ(r.endYear(), k.endYear);
        EXPECT_EQ(r.EndWeek(), k.endWeek);
        EXPECT_EQ(r.SpanInWeeks(), (k.endYear - 2008 + 1) * 52);
    }
}

// The merged list numbers every culture and green manure in rotation order: c1 is 1, its two green
// manures 2 and 3, c2 is 4, its green manure 5, and c3 is 6. The irrigations are added as c3, c1,
// c2, yet they come out numbered 1, 4, 6.
TEST_F(Rotation, MergedIrrigationsNumberTheCultures)
{
    clCropRotation r;
    auto c1 = addCrop(r, Potato, 2006);
    c1->GreenManurings()->Add();
    c1->GreenManurings()->Add();
    auto c2 = addCrop(r, Potato, 2007);
    c2->GreenManurings()->Add();
    auto c3 = addCrop(r, Potato, 2008);
    for (const auto& [c, year] : {std::pair{c3, 2008}, {c1, 2006}, {c2, 2007}}) {
        auto item = c->Irrigations()->Add();
        item->year = int16_t(year);
        item->week = 20;
    }
    auto merged = r.Irrigations();
    ASSERT_EQ(merged->Count(), 3);
    EXPECT_EQ(merged->CaptionXtraPrintCol, "Teelt");
    EXPECT_EQ(merged->Item(1)->valueXtraPrintCol, "1");
    EXPECT_EQ(merged->Item(2)->valueXtraPrintCol, "4");
    EXPECT_EQ(merged->Item(3)->valueXtraPrintCol, "6");
    EXPECT_EQ(merged->title, "Beregeningen");
    // The merged items are copies. The culture's own item keeps its empty extra column.
    EXPECT_EQ(c1->Irrigations()->Item(1)->valueXtraPrintCol, ""); // a copy: the cultures keep theirs
    EXPECT_EQ(clCropRotation().Irrigations()->Count(), 0);
}

// A field's green manures are calculated with the water the person gave them: the merged list takes
// their irrigations under the green manure's number, the first crop's green manures included.
TEST_F(Rotation, MergedIrrigationsTakeAFieldsGreenManuresUnderTheirNumbers)
{
    // Adds one irrigation of mm millimetres in the given week and year.
    const auto irrigate = [](ClCulture& c, int year, int week, double mm) {
        auto item = c.Irrigations()->Add();
        item->year = int16_t(year);
        item->week = int16_t(week);
        item->val1 = mm;
    };
    // Numbering: c1 is 1, its first mustard 2, lateMustard 3, c2 is 4, its mustard 5, and the
    // third potato 6. The four irrigations therefore carry 1, 3, 4 and 5, each keeping its own
    // amount.
    clCropRotation field;
    auto c1 = addCrop(field, Potato, 2006);
    c1->GreenManurings()->Add()->setCropID(Mustard);
    auto lateMustard = c1->GreenManurings()->Add();
    lateMustard->setCropID(Mustard);
    auto c2 = addCrop(field, Potato, 2007);
    auto mustard = c2->GreenManurings()->Add();
    mustard->setCropID(Mustard);
    addCrop(field, Potato, 2008);
    irrigate(*mustard, 2007, 44, 12);
    irrigate(*c2, 2007, 20, 25);
    irrigate(*lateMustard, 2006, 40, 15);
    irrigate(*c1, 2006, 20, 30);

    auto merged = field.Irrigations();
    ASSERT_EQ(merged->Count(), 4);
    const std::pair<std::string, double> expected[] = {{"1", 30}, {"3", 15}, {"4", 25}, {"5", 12}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(merged->Item(k)->valueXtraPrintCol, expected[k - 1].first) << k;
        EXPECT_EQ(merged->Item(k)->val1, expected[k - 1].second) << k;
    }
    EXPECT_EQ(mustard->Irrigations()->Item(1)->valueXtraPrintCol, ""); // the green manure keeps its own

    // A scenario's green manure holds no irrigation of the person's; one the crop list would give it
    // stays out, as it always did.
    clCropRotation scenario;
    // In a scenario, an irrigated green manure receives one irrigation from the crop list, as the
    // assertion shows. The merged list still leaves it out and keeps only the potato's.
    scenario.rotationType = 0;
    auto potato = addCrop(scenario, Potato, 2006);
    potato->Irrigated = true;
    auto irrigatedGreen = potato->GreenManurings()->Add();
    irrigatedGreen->setCropID(Maize);
    irrigatedGreen->Irrigated = true;
    ASSERT_EQ(irrigatedGreen->Irrigations()->Count(), 1);
    merged = scenario.Irrigations();
    ASSERT_EQ(merged->Count(), 1);
    EXPECT_EQ(merged->Item(1)->valueXtraPrintCol, "1");
    EXPECT_EQ(merged->Item(1)->val1, 20); // the potato's standard irrigation at sowing
}

TEST_F(Rotation, Completeness)
{
    // An empty rotation has no soil types, no region, no cultures and no fertilizations, so every
    // part is incomplete.
    clCropRotation r;
    EXPECT_FALSE(r.IsSoilComplete());
    EXPECT_FALSE(r.IsRegionCompleted());
    EXPECT_FALSE(r.IsCulturesComplete());
    EXPECT_FALSE(r.IsFertsComplete());
    EXPECT_FALSE(r.IsAllComplete());

    using Gap = clCropRotation::SoilGap;
    // Without chosen soil types, the gaps are the two type choices, in topsoil then subsoil order.
    EXPECT_EQ(r.SoilGaps(), (std::vector<Gap>{Gap::TopsoilType, Gap::SubsoilType}));
    struct Case {
        float pH, orgContent;
        int16_t upperThickness, rootDepth;
        bool measured;
        std::vector<Gap> gaps;
    };
    // pH 4.0 and 8.0 are gaps while 4.1 passes. Organic matter 1.0 and 60.0 pass while 0.9 and
    // 60.1 are gaps, unless an organic-matter measurement exists. A thickness of 0 is a gap, and
    // so is a 35 cm top layer above a 20 cm rooting depth. Several gaps come in the order
    // thickness, pH, organic matter.
    const Case cases[] = {
        {4.0f, 2, 30, 100, false, {Gap::pH}},
        {8.0f, 2, 30, 100, false, {Gap::pH}},
        {4.1f, 2, 30, 100, false, {}},
        {7, 1.0f, 30, 100, false, {}},
        {7, 60.0f, 30, 100, false, {}},
        {7, 0.9f, 30, 100, false, {Gap::OrganicMatter}},
        {7, 60.1f, 30, 100, false, {Gap::OrganicMatter}},
        {7, 60.1f, 30, 100, true, {}},
        {7, 2, 0, 100, false, {Gap::Thickness}},
        {7, 2, 35, 20, false, {Gap::RootDepth}}, // a top layer below the rooting depth
        {8.5f, 0.5f, 0, 100, false, {Gap::Thickness, Gap::pH, Gap::OrganicMatter}},
    };
    for (const auto& k : cases) {
        clCropRotation s;
        completeSoil(s);
        s.SoilpH = k.pH;
        s.SoilOrgContent = k.orgContent;
        s.SoilUpperThickness = k.upperThickness;
        s.soilRootDepth = k.rootDepth;
        if (k.measured)
            s.OrgMeasurements()->Add();
        const std::string label = std::to_string(k.pH) + " " + std::to_string(k.orgContent) + " " +
                                  std::to_string(k.upperThickness);
        EXPECT_EQ(s.SoilGaps(), k.gaps) << label;
        EXPECT_EQ(s.IsSoilComplete(), k.gaps.empty()) << label;
    }

    // A region counts only when the active country's region list holds it.
    struct RegionCase {
        int16_t region;
        const char* country;
        bool complete;
    };
    // Region 1 is in the NL list but not in the BE list. Region 7 and region 0 are in neither.
    const RegionCase regions[] = {{1, "NL", true}, {1, "BE", false}, {7, "NL", false}, {0, "NL", false}};
    for (const auto& k : regions) {
        ActiveCountry = k.country;
        clCropRotation s;
        s.region = k.region;
        EXPECT_EQ(s.IsRegionCompleted(), k.complete) << k.region << " " << k.country;
    }
    // ActiveCountry is a global read by later tests, so it is set back to NL.
    ActiveCountry = "NL";

    // A soil type the soil list does not hold is no choice, as none is.
    for (int16_t unknown : {-1, 3}) {
        clCropRotation s;
        s.SoilUpperType = unknown;
        s.SoilLowerType = unknown;
        EXPECT_EQ(s.SoilGaps(), (std::vector<Gap>{Gap::TopsoilType, Gap::SubsoilType})) << unknown;
    }

    // One culture makes the cultures complete. Fertilizations count only on a main culture, so the
    // green manure's fertilization alone leaves them incomplete.
    auto c = addCrop(r, Potato, 2006);
    c->GreenManurings()->Add()->Fertilizations()->Add();
    EXPECT_TRUE(r.IsCulturesComplete());
    EXPECT_FALSE(r.IsFertsComplete()); // a green manure's fertilization does not count
    c->Fertilizations()->Add();
    r.region = 1;
    completeSoil(r);
    EXPECT_TRUE(r.IsAllComplete());
}

TEST_F(Rotation, WithinCoreBoundsCountsWhatTheEngineReceives)
{
    // These limits are globals read by WithinCoreBounds. They are set here so the counts below sit
    // exactly at them.
    MaxCrops = 40;
    MaxWeeks = 520;
    MaxApps = 100;
    const std::string head = dataClassText(0) + "\r\n\r\n";
    const std::string tail = "\r\n" + dataClassText(4);

    auto addGreenManure = [](ClCulture& c) {
        auto g = c.GreenManurings()->Add();
        g->setCropID(Mustard);
        g->setSowYear(c.SowYear());
    };
    // 30 cultures sown from 2005 to 2014 (i / 3 gives 0 to 9), with a green manure on the first
    // ten, give 40 crops and 10 × 52 = 520 weeks. The 97 fertilizations that follow pass as well.
    clCropRotation atBounds;
    for (int i = 0; i < 30; ++i) {
        auto c = addCrop(atBounds, Potato, int16_t(2005 + i / 3));
        if (i < 10)
            addGreenManure(*c);
    }
    for (int i = 0; i < 97; ++i)
        atBounds.Cultures()->Item(1)->Fertilizations()->Add();
    EXPECT_EQ(atBounds.SpanInWeeks(), 520);
    EXPECT_TRUE(atBounds.WithinCoreBounds());
    EXPECT_TRUE(services.asked().empty());

    // One more green manure makes 41 crops, one more fertilization makes 98, and a culture in 2015
    // makes the span 572 weeks. The single message names each exceeded limit with its number: 40
    // crops, 10 years and 97 fertilizations.
    addGreenManure(*atBounds.Cultures()->Item(2));
    atBounds.Cultures()->Item(1)->Fertilizations()->Add();
    addCrop(atBounds, Potato, 2015)->GreenManurings(); // 2005 to 2015: 572 weeks
    EXPECT_FALSE(atBounds.WithinCoreBounds());
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(services.asked()[0].text, head + dataClassText(1) + " 40\r\n" + dataClassText(2) + " 10\r\n" +
                                            dataClassText(3) + " 97\r\n" + tail);
    EXPECT_EQ(services.asked()[0].title, "Ongeldig scenario");
    EXPECT_EQ(services.asked()[0].icon, platform::MsgIcon::Critical);

    // A grass year goes to the engine as four cut periods.
    clCropRotation grass;
    // Ten grass years count as 4 × 10 = 40 crops and pass. A potato in 2014 makes 41 but adds no
    // year, so the message names only the crops.
    for (int i = 0; i < 10; ++i)
        addCrop(grass, GrassYear, int16_t(2005 + i));
    grass.Cultures()->Item(1)->Fertilizations()->Add();
    EXPECT_TRUE(grass.WithinCoreBounds());
    addCrop(grass, Potato, 2014);
    EXPECT_FALSE(grass.WithinCoreBounds());
    EXPECT_EQ(services.asked().back().text, head + dataClassText(1) + " 40\r\n" + tail);
}

// A date of a culture (a hand-edited file) further from its sowing than the longest run is refused
// with the culture and the date named, as the engine would get a week it cannot read.
TEST_F(Rotation, WithinCoreBoundsRefusesADateFarFromItsSowing)
{
    // With 520 weeks the furthest a date may lie from sowing is 520 weeks, shown as 10 years in
    // the message. The distance counts both before and after sowing.
    MaxWeeks = 520;
    struct Case {
        const char* what;
        std::function<void(ClCulture& potato, ClCulture& mustard)> change;
        std::string reason; // empty: passes
    };
    const std::string tooFar = "die meer dan 10 jaar van de zaaidatum af ligt\r\n";
    const Case cases[] = {
        {"full cover 520 weeks after sowing", [](ClCulture& p, ClCulture&) { p.FcovYear = 2015; }, ""},
        {"full cover 521 weeks after sowing",
         [](ClCulture& p, ClCulture&) {
             p.FcovYear = 2015;
             p.FcovWeek = 16;
         },
         "- de teelt Aardappel (2005) heeft een datum (week 16 2015) " + tooFar},
        {"full cover in year 20", [](ClCulture& p, ClCulture&) { p.FcovYear = 20; },
         "- de teelt Aardappel (2005) heeft een datum (week 15 20) " + tooFar},
        {"ripening long before sowing",
         [](ClCulture& p, ClCulture&) {
             p.RipeYear = 1994;
             p.ripeweek = 15;
         },
         "- de teelt Aardappel (2005) heeft een datum (week 15 1994) " + tooFar},
        {"a green manure's full cover",
         [](ClCulture&, ClCulture& m) {
             m.FcovYear = 2030;
             m.FcovWeek = 40;
         },
         "- de teelt Gele mosterd (2005) heeft een datum (week 40 2030) " + tooFar},
    };
    for (const Case& c : cases) {
        clCropRotation r;
        auto potato = addCrop(r, Potato, 2005);
        // The full-cover week is fixed at 15, the same week as the sowing date the expected
        // messages imply. A full cover in 2015 then lies exactly 520 weeks after sowing, and week
        // 16 is one week too far.
        potato->FcovWeek = 15;
        auto mustard = potato->GreenManurings()->Add();
        mustard->setCropID(Mustard);
        mustard->setSowYear(2005);
        // Each case changes a date on the potato or its mustard. The message names the culture
        // whose date it is, with that culture's sowing year.
        c.change(*potato, *mustard);
        const size_t before = services.asked().size();
        EXPECT_EQ(r.WithinCoreBounds(), c.reason.empty()) << c.what;
        if (c.reason.empty()) {
            EXPECT_EQ(services.asked().size(), before) << c.what;
        } else {
            ASSERT_EQ(services.asked().size(), before + 1) << c.what;
            EXPECT_EQ(services.asked().back().text,
                      dataClassText(0) + "\r\n\r\n" + c.reason + "\r\n" + dataClassText(4))
                << c.what;
        }
    }
}

TEST_F(Rotation, MeasurementsWithinTheRotationYears)
{
    struct Case {
        int16_t nminYear, orgYear;
        bool ok;
        std::string reasons;
    };
    // The rotation runs from 2005 to 2010. An Nmin measurement in 2011 or 2004 is refused, and so
    // is an organic-matter measurement in 2011. Refused Nmin measurements are listed under
    // dataClassText(121) before organic-matter ones under dataClassText(122), each with its week
    // and year.
    const Case cases[] = {
        {2010, 0, true, ""},
        // The measurements outside follow their list's line, by their dates.
        {2011, 0, false, dataClassText(121) + "\r\n    week 52 2011\r\n"},
        {2004, 2011, false,
         dataClassText(121) + "\r\n    week 52 2004\r\n" + dataClassText(122) + "\r\n    week 1 2011\r\n"},
        {0, 2005, true, ""},
    };
    for (const auto& k : cases) {
        clCropRotation r;
        addCrop(r, Potato, 2005);
        addCrop(r, Potato, 2010);
        if (k.nminYear) {
            // A 2006 measurement goes first, so that a check which sorted the list would move it
            // and fail the assertion below.
            auto late = r.NminMeasurements()->Add();
            late->year = 2006;
            auto m = r.NminMeasurements()->Add();
            m->year = k.nminYear;
            m->week = 52;
        }
        if (k.orgYear)
            r.OrgMeasurements()->Add()->year = k.orgYear;
        const size_t before = services.asked().size();
        EXPECT_EQ(r.MeasurementsWithinBounds(), k.ok) << k.nminYear;
        if (k.nminYear) { // the check does not reorder what the person entered
            EXPECT_EQ(r.NminMeasurements()->Item(1)->year, 2006) << k.nminYear;
        }
        if (k.ok) {
            EXPECT_EQ(services.asked().size(), before);
        } else {
            EXPECT_EQ(services.asked().back().text,
                      dataClassText(0) + "\r\n\r\n" + k.reasons + "\r\n" + dataClassText(4));
        }
    }
}

// Values only a file edited by hand can hold are refused before a run, in one message naming each
// culture, fertilization, irrigation and measurement with its value and range, in the units the editors
// show; values at the inputs' bounds pass, and so do the standards of the lists and what the editors make
// of the mineral fertilizer.
TEST_F(Rotation, ValuesWithinInputBoundsNamesWhatNoEditorTakes)
{
    // References into the potato's fertilizations, so a case can change them in place. The
    // comments give the units the messages use for each kind.
    struct Fertilizations {
        clFertilization& slurry;  // amount in ton/ha, contents in kg/ton
        clFertilization& compost; // amount in kg/ha, contents in %
        clFertilization& mineral; // contents in kg/ha
    };
    struct Case {
        const char* what;
        std::function<void(clCropRotation& r, ClCulture& potato, ClCulture& mustard, Fertilizations f)> change;
        std::string reasons; // empty: passes
    };
    const std::string slurry = "- bemesting met Runderdrijfmest (week 12 2005) bij Aardappel (2005): ";
    const std::string compost = "- bemesting met Gft-compost (week 14 2005) bij Aardappel (2005): ";
    const std::string mineral = "- bemesting met Kunstmest (week 16 2005) bij Aardappel (2005): ";
    const std::string potatoIrrigation = "- beregening week 20 2005 bij Aardappel (2005): ";
    // Adds an irrigation in week 20 of 2005 with mm as the amount and n as the N content.
    const auto irrigate = [](ClCulture& c, double mm, double n) {
        auto item = c.Irrigations()->Add();
        item->year = 2005;
        item->week = 20;
        item->val1 = mm;
        item->val2 = n;
    };
    // Adds a measurement in week 10 of 2005 with two values, the top layer's and the lower
    // layer's, as the messages name them.
    const auto measure = [](clList& list, double v1, double v2) {
        auto item = list.Add();
        item->year = 2005;
        item->week = 10;
        item->val1 = v1;
        item->val2 = v2;
    };
    const Case cases[] = {
        {"every value at its input's upper bound",
         [&](clCropRotation& r, ClCulture& p, ClCulture& m, Fertilizations f) {
             // 120000 kg/ha is the yield input's upper bound. The slurry amount is stored in kg,
             // so 999000 is the 999 ton/ha maximum.
             p.Produce = 120000;
             m.Produce = 120000;
             f.slurry.Amount = 999000;
             f.slurry.DryMatter = 1000;
             f.slurry.nMin = 999;
             f.compost.Amount = 9999;
             f.compost.setN(1000);
             f.compost.OrgMatter = 0;
             // Its amount and dry matter follow as the sum, which no input shows.
             f.mineral.setN(1000);
             f.mineral.setP2O5(1000);
             f.mineral.setK2O(1000);
             irrigate(p, 100, 100);
             irrigate(m, 100, 100);
             measure(*r.NminMeasurements(), 999, 999);
             measure(*r.OrgMeasurements(), 30, 0);
         },
         ""},
        {"every value at its input's lower bound, a measurement left empty",
         [&](clCropRotation& r, ClCulture& p, ClCulture&, Fertilizations f) {
             // 100 kg/ha is the yield's lower bound. An Nmin measurement with both values
             // MissingValue passes, while an organic-matter one left empty is refused in a later
             // case.
             p.Produce = 100;
             f.slurry.Amount = 0;
             f.slurry.setN(0);
             f.mineral.setP2O5(0);
             irrigate(p, 1, 0);
             measure(*r.NminMeasurements(), 1, 0);
             measure(*r.NminMeasurements(), MissingValue, MissingValue);
             measure(*r.OrgMeasurements(), 0.5, 0);
         },
         ""},
        {"the standards of the lists, whatever the inputs take",
         [](clCropRotation&, ClCulture& p, ClCulture&, Fertilizations f) {
             // A yield of 50 is below the 100 kg/ha bound but equals the list's standard, so it
             // passes.
             listedCrop(Potato).stdYield = 50;
             p.Produce = 50;
             // Grazing's standard amount lies above its input's maximum of 999 kg/ha.
             auto grazing = p.Fertilizations()->Add();
             grazing->setFertid(30);
             grazing->ApplYear = 2005;
             grazing->ApplWeek = 20;
             // Twice its standard of 600 kg/ton is no standard.
             f.compost.DryMatter = 1200;
         },
         compost + "droge stof 120 %, toegestaan is 0 tot 100 %\r\n"},
        {"a negative amount", [](clCropRotation&, ClCulture&, ClCulture&, Fertilizations f) { f.slurry.Amount = -5; },
         slurry + "hoeveelheid -0.005 ton/ha, toegestaan is 0 tot 999 ton/ha\r\n"},
        {"yields above and below the inputs' bounds",
         [](clCropRotation&, ClCulture& p, ClCulture& m, Fertilizations) {
             p.Produce = 9999999;
             m.Produce = -5;
         },
         "- de teelt Aardappel (2005): opbrengst 9999999 kg/ha, toegestaan is 100 tot 120000 kg/ha\r\n"
         "- de teelt Gele mosterd (2005): opbrengst -5 kg/ha, toegestaan is 100 tot 120000 kg/ha\r\n"},
        {"amounts just above the maximum of their unit",
         [](clCropRotation&, ClCulture&, ClCulture&, Fertilizations f) {
             // 999500 kg is 999.5 ton/ha, half a ton above the 999 ton/ha maximum.
             f.slurry.Amount = 999500;
             f.compost.Amount = 10001; // its standard, 10000, passes
         },
         slurry + "hoeveelheid 999.5 ton/ha, toegestaan is 0 tot 999 ton/ha\r\n" + compost +
             "hoeveelheid 10001 kg/ha, toegestaan is 0 tot 9999 kg/ha\r\n"},
        {"contents below and above their inputs' bounds, in kg/ton, % and kg/ha",
         [](clCropRotation&, ClCulture&, ClCulture&, Fertilizations f) {
             // Reasons come in the order the potato's fertilizations were added, and within one
             // fertilization N before N-mineral. Compost N 1001 per ton shows as 100.1 %, and its
             // nMin 1000 as 100 %, above the 99.9 % bound.
             f.slurry.OrgMatter = -1;
             f.compost.setN(1001);
             f.compost.nMin = 1000;
             f.mineral.setN(5000);
             f.mineral.setK2O(-5);
         },
         slurry + "organische stof -1 kg/ton, toegestaan is 0 tot 1000 kg/ton\r\n" + compost +
             "N 100.1 %, toegestaan is 0 tot 100 %\r\n" + compost +
             "N-mineraal 100 %, toegestaan is 0 tot 99.9 %\r\n" + mineral +
             "N 5000 kg/ha, toegestaan is 0 tot 1000 kg/ha\r\n" + mineral +
             "K2O -5 kg/ha, toegestaan is 0 tot 1000 kg/ha\r\n"},
        {"the person's own name, with what looks like a placeholder",
         [](clCropRotation&, ClCulture&, ClCulture&, Fertilizations f) {
             f.slurry.MyName = "Eigen [VALUE] mest";
             f.slurry.setP2O5(-2);
         },
         "- bemesting met Eigen [VALUE] mest (week 12 2005) bij Aardappel (2005): "
         "P2O5 -2 kg/ton, toegestaan is 0 tot 1000 kg/ton\r\n"},
        // The engine would calculate a fertilization of the year before the first sowing in the first
        // year.
        {"years before the first sowing and after the last harvest",
         [](clCropRotation&, ClCulture&, ClCulture&, Fertilizations f) {
             // The only culture and its mustard are sown in 2005, so 2005 to 2005 is the allowed
             // range for every fertilization year.
             f.slurry.ApplYear = -32768;
             f.compost.ApplYear = 2006;
             f.mineral.ApplYear = 2004;
         },
         "- bemesting met Runderdrijfmest (week 12 -32768) bij Aardappel (2005): jaar -32768, toegestaan is "
         "2005 tot 2005\r\n"
         "- bemesting met Gft-compost (week 14 2006) bij Aardappel (2005): jaar 2006, toegestaan is 2005 tot "
         "2005\r\n"
         "- bemesting met Kunstmest (week 16 2004) bij Aardappel (2005): jaar 2004, toegestaan is 2005 tot "
         "2005\r\n"},
        {"irrigations of a crop and its green manure outside their grid's bounds",
         [&](clCropRotation&, ClCulture& p, ClCulture& m, Fertilizations) {
             // The crop's two reasons come before its green manure's. A single irrigation gives
             // one line per value out of range.
             irrigate(p, 900, 5000);
             irrigate(m, -20, 0);
         },
         potatoIrrigation + "gift 900 mm, toegestaan is 1 tot 100 mm\r\n" + potatoIrrigation +
             "N inhoud 5000 mg/l, toegestaan is 0 tot 100 mg/l\r\n"
             "- beregening week 20 2005 bij Gele mosterd (2005): gift -20 mm, toegestaan is 1 tot 100 mm\r\n"},
        // The engine's weeks run through the rotation's years only.
        {"irrigations of a crop and its green manure outside the rotation's years",
         [&](clCropRotation&, ClCulture& p, ClCulture& m, Fertilizations) {
             irrigate(p, 20, 0);
             // The year is changed after the irrigation is added, so only its year lies outside
             // 2005.
             p.Irrigations()->Item(1)->year = 2004;
             irrigate(m, 20, 0);
             m.Irrigations()->Item(1)->year = 2006;
         },
         "- beregening week 20 2004 bij Aardappel (2005): jaar 2004, toegestaan is 2005 tot 2005\r\n"
         "- beregening week 20 2006 bij Gele mosterd (2005): jaar 2006, toegestaan is 2005 tot 2005\r\n"},
        {"measurements outside their grid's bounds; an organic-matter measurement is never empty",
         [&](clCropRotation& r, ClCulture&, ClCulture&, Fertilizations) {
             measure(*r.NminMeasurements(), 0.5, 1000);
             measure(*r.OrgMeasurements(), MissingValue, 0);
         },
         "- N-mineraal meting week 10 2005: bovengrond 0.5 kg/ha, toegestaan is 1 tot 999 kg/ha\r\n"
         "- N-mineraal meting week 10 2005: ondergrond 1000 kg/ha, toegestaan is 0 tot 999 kg/ha\r\n"
         "- Organsche stof meting week 10 2005: Org. stof bouwvoor leeg, toegestaan is 0.5 tot 30 %\r\n"},
        {"numbers beyond a single-precision float",
         [&](clCropRotation&, ClCulture& p, ClCulture& m, Fertilizations f) {
             // Values past the float range are shown in exponent form. 1e39 kg of slurry shows as
             // 1E+36 ton/ha. The lines come as the potato's yield, its irrigation, its
             // fertilization, and then its green manure.
             p.Produce = -1e39;
             m.setPlantDMPercFromFile(1e39);
             f.slurry.Amount = 1e39;
             irrigate(p, 50, 1e39);
         },
         "- de teelt Aardappel (2005): opbrengst -1E+39 kg/ha, toegestaan is 100 tot 120000 kg/ha\r\n" +
             potatoIrrigation + "N inhoud 1E+39 mg/l, toegestaan is 0 tot 100 mg/l\r\n" + slurry +
             "hoeveelheid 1E+36 ton/ha, toegestaan is 0 tot 999 ton/ha\r\n"
             "- de teelt Gele mosterd (2005): droge stof van het plantmateriaal 1E+39 valt buiten het bereik van "
             "een getal\r\n"},
    };
    for (const Case& c : cases) {
        // Cases change the fixture's crop list, so each starts from a fresh install(), and the
        // last install() after the loop restores it for later tests.
        install();
        clCropRotation r;
        auto potato = potatoWithMustard(r);
        auto mustard = potato->GreenManurings()->Item(1);
        auto add = [&](int16_t id, int16_t week) -> clFertilization& {
            auto f = potato->Fertilizations()->Add();
            f->setFertid(id);
            f->ApplYear = 2005;
            f->ApplWeek = week;
            return *f;
        };
        // Fertilizer id 0 is the mineral fertilizer. Its amount and dry matter follow from its N,
        // P2O5 and K2O.
        Fertilizations f{add(Slurry, 12), add(Compost, 14), add(0, 16)};
        f.compost.Amount = 2000;
        f.mineral.setN(120);
        c.change(r, *potato, *mustard, f);
        const double yield = potato->Produce;
        expectJudged(r, c.reasons, c.what);
        // The values stay as they are, and saving and the rotation editor's OK ask nothing of them.
        EXPECT_EQ(potato->Produce, yield) << c.what;
        // WithinCoreBounds checks only the engine's limits. None of these cases crosses them, so
        // it passes even where the input check refuses.
        EXPECT_TRUE(r.WithinCoreBounds()) << c.what;
    }
    install();
}

// A scenario's measurements never reach the engine and are not judged; its irrigated crops hold the
// standard irrigation of the crop list, whatever its amount.
TEST_F(Rotation, AScenarioIsJudgedOnWhatReachesTheEngine)
{
    // A standard sowing irrigation of 150 mm is above the 100 mm input bound and a measurement of
    // 5000 is far past its bound. The scenario still passes, since neither is judged for it.
    listedCrop(Potato).stdIrrSowing = 150;
    clCropRotation r;
    r.rotationType = 0;
    addCrop(r, Potato, 2005)->Irrigated = true;
    auto m = r.NminMeasurements()->Add();
    m->year = 2005;
    m->val1 = 5000;
    EXPECT_TRUE(r.ValuesWithinInputBounds());
    // As a field, the same rotation has its measurement judged, so one message names the 5000
    // kg/ha.
    r.rotationType = 1;
    EXPECT_FALSE(r.ValuesWithinInputBounds());
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_NE(services.asked().back().text.find("bovengrond 5000 kg/ha"), std::string::npos);
    install();
}

// The soil, the culture form's values with its distribution table, and the fertilizations' initial ages
// and contents per dry matter are judged as their inputs take them; a value shows with the digits that
// tell it from the bound; what the lists, a new scenario and the last calibration give passes.
TEST_F(Rotation, ValuesWithinInputBoundsJudgesTheSoilAndTheCulturesAsTheirInputsTakeThem)
{
    struct Case {
        const char* what;
        std::function<void(clCropRotation& r, ClCulture& potato, ClCulture& mustard, clFertilization& slurry)>
            change;
        std::string reasons; // empty: passes
    };
    const std::string potato = "- de teelt Aardappel (2005): ";
    const std::string slurry = "- bemesting met Runderdrijfmest (week 12 2005) bij Aardappel (2005): ";
    // Ends the line for a content that dividing by the dry matter takes past the largest number.
    const std::string beyond = " geeft een gehalte in de droge stof buiten het bereik van een getal\r\n";
    // Adds an organic-matter measurement of 2 in week 20 of 2005. Beside it, the soil's organic
    // matter is judged by the soil dialog's bounds.
    const auto measureOrganicMatter = [](clCropRotation& r) {
        auto m = r.OrgMeasurements()->Add();
        m->year = 2005;
        m->week = 20;
        m->val1 = 2;
    };
    // Builds the line refusing a dry matter below its least value, for a fertilization that holds
    // any of the listed contents.
    const auto lessThanATon = [](const std::string& dryMatter, const std::string& least) {
        return "droge stof " + dryMatter + ", toegestaan is ten minste " + least +
               " bij een bemesting die N, P2O5, K2O, organische stof of N-mineraal bevat\r\n";
    };
    const Case cases[] = {
        {"a new field with its crops and fertilization as the lists give them",
         [](clCropRotation&, ClCulture&, ClCulture&, clFertilization&) {}, ""},
        {"soil values that stop the engine",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // The reasons follow the soil dialog's order (thickness, leaching factor, C/N,
             // denitrification), not the order the values are set here.
             r.soilCNMicro = 0;
             r.soilDenitr = -1;
             r.soilUpperNleach = -1;
             r.SoilUpperThickness = -1;
         },
         "- bodem: dikte teeltlaag -1 cm, toegestaan is 20 tot 35 cm\r\n"
         "- bodem: N uitspoelingsfactor bouwvoor -1, toegestaan is 0.5 tot 1.5\r\n"
         "- bodem: C/N micro-organismen 0, toegestaan is 5 tot 10\r\n"
         "- bodem: denitrificatiefactor -1, toegestaan is 0 tot 0.7\r\n"},
        {"every soil value at a bound the dialog stores as a float",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // Each value equals a bound as a float, such as 0.6f or 0.7f, so comparing in float
             // keeps the bound inside the range.
             r.soilAsDis = 0.6f;
             r.soilDenitr = 0.7f;
             r.soilUpperTextFact = 0.3f;
             r.SoilUpperThickness = 35;
             r.soilRootDepth = 45;
             r.GWsummer = 500;
             r.GWWinter = 50;
         },
         ""},
        {"just past them, as many digits as tell the value from the bound",
         [](clCropRotation& r, ClCulture& p, ClCulture&, clFertilization&) {
             // The next float above 0.6 shows as 0.6000001, enough digits to tell it from 0.6.
             // 120000.01 shows two decimals for the same reason.
             r.soilAsDis = std::nextafter(0.6f, 1.0f);
             r.SoilUpperThickness = 35;
             r.soilRootDepth = 44;
             p.Produce = 120000.01;
         },
         "- bodem: maximale bewortelingsdiepte 44 cm, toegestaan is 45 tot 150 cm\r\n"
         "- bodem: As/Dis micro-organismen 0.6000001, toegestaan is 0.2 tot 0.6\r\n" +
             potato + "opbrengst 120000.01 kg/ha, toegestaan is 100 tot 120000 kg/ha\r\n"},
        {"a scenario's rooting depth never reaches the engine",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             r.rotationType = 0;
             r.soilRootDepth = 5;
         },
         ""},
        {"the texture factor and deposition before a topsoil and a region are chosen, and after",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // Type -1 is not in the soil list and no region is set. A texture factor and
             // deposition of 0 are then not judged.
             r.soilUpperTextFact = 0;
             r.Ndep = 0;
             r.SoilUpperType = -1; // not in the list: no choice
         },
         ""},
        {"a chosen topsoil and region judge them; their standards pass",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             r.SoilUpperType = 1;
             r.region = 1;
             r.soilUpperTextFact = 2;
             // 0 is the fixture region's own deposition, so it passes, while texture factor 2
             // under the chosen topsoil is refused.
             r.Ndep = 0; // the fixture region's own deposition
         },
         "- bodem: textuur factor 2, toegestaan is 0.3 tot 1.5\r\n"},
        {"a texture factor left empty under a chosen topsoil",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             r.SoilUpperType = 1;
             r.soilUpperTextFact = static_cast<float>(MissingValue);
         },
         "- bodem: textuur factor leeg, toegestaan is 0.3 tot 1.5\r\n"},
        {"what the last calibration wrote passes whatever its range; a file's calibration mark alone does "
         "not",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // Values equal to lastCalibration, read through the 11 member pointers in
             // calibratedValues, pass outside their ranges: C/N 34.35 and humus age 99 make no
             // line. Only soilAsDis, changed after the calibration, is judged.
             r.Callibrated = true;
             r.soilCNMicro = 34.35f;
             r.humusoAge = 99;
             std::array<float, 11> values{};
             for (size_t i = 0; i < values.size(); ++i)
                 values[i] = r.*clCropRotation::calibratedValues[i];
             r.lastCalibration = values;
             r.soilAsDis = 0.61f; // after the calibration
         },
         "- bodem: As/Dis micro-organismen 0.61, toegestaan is 0.2 tot 0.6\r\n"},
        {"a calibrated field without this session's calibration",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // The flag alone, without a stored calibration, leaves C/N 34.35 judged like any
             // other value.
             r.Callibrated = true;
             r.soilCNMicro = 34.35f;
         },
         "- bodem: C/N micro-organismen 34.35, toegestaan is 5 tot 10\r\n"},
        // The old humus follows from the organic matter: beside a measurement the soil step takes any
        // content, the run none below the soil dialog's input.
        {"an organic matter left empty beside a measurement",
         [&](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             r.SoilOrgContent = static_cast<float>(MissingValue);
             measureOrganicMatter(r);
         },
         "- bodem: organische stof gehalte leeg, toegestaan is 1 tot 30 %\r\n"},
        {"organic matter just below the soil dialog's input beside a measurement",
         [&](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // The float just below 1 shows as 0.9999999 % against the 1 to 30 % bound.
             r.SoilOrgContent = std::nextafter(1.0f, 0.0f);
             measureOrganicMatter(r);
         },
         "- bodem: organische stof gehalte 0.9999999 %, toegestaan is 1 tot 30 %\r\n"},
        {"a negative organic matter",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) { r.SoilOrgContent = -3; },
         "- bodem: organische stof gehalte -3 %, toegestaan is 1 tot 30 %\r\n"},
        {"organic matter at the input's lower bound",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) { r.SoilOrgContent = 1; }, ""},
        {"organic matter above the input's upper bound beside a measurement",
         [&](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // Above the input's 30 % upper bound but passing beside a measurement, since the soil
             // step takes any content there.
             r.SoilOrgContent = 45;
             measureOrganicMatter(r);
         },
         ""},
        // A thickness outside its range is named, not the rooting depth that lies below it.
        {"a topsoil of 300 cm above a rooting depth of 80 cm",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             r.SoilUpperThickness = 300;
             r.soilRootDepth = 80;
         },
         "- bodem: dikte teeltlaag 300 cm, toegestaan is 20 tot 35 cm\r\n"},
        {"an organic matter content that the old humus takes beyond a number, with a measurement",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // The content itself fits in a float, but the humus amount derived from it does not,
             // so the line names the humus.
             r.SoilOrgContent = 3e38f;
             auto m = r.OrgMeasurements()->Add();
             m->year = 2005;
             m->week = 20;
             m->val1 = 2;
         },
         "- bodem: organische stof gehalte 3E+38 % geeft een hoeveelheid humus buiten het bereik van een "
         "getal\r\n"},
        {"the culture form's values and its distribution table",
         [](clCropRotation&, ClCulture& p, ClCulture& m, clFertilization&) {
             // Each value is one step outside its input's range. The lines come as the potato's
             // five values, and then the mustard's dry matter and its distribution value.
             p.RDepth = 150;
             p.ETMAX = 0.9f;
             p.PLantQUANT = 7000;
             p.NpercDM->Resi = 0;
             p.IAGE->root = 101;
             m.DMDistr->Prod = 1.5f;
             m.setPlantDMPercFromFile(100.5);
         },
         potato + "worteldiepte 150 cm, toegestaan is 20 tot 120 cm\r\n" + potato +
             "referentie gewasverdamping 0.9, toegestaan is 1 tot 1.2\r\n" + potato +
             "hoeveelheid plantmateriaal 7000 kg/ha, toegestaan is 0 tot 5000 kg/ha\r\n" + potato +
             "N-inhoud droge stof (gewasresten) 0 %, toegestaan is 0.2 tot 6 %\r\n" + potato +
             "beginleeftijd (wortels) 101 jaar, toegestaan is 0 tot 100 jaar\r\n"
             "- de teelt Gele mosterd (2005): droge stof van het plantmateriaal 100.5 %, toegestaan is 0 tot "
             "100 %\r\n"
             "- de teelt Gele mosterd (2005): droge stof verdeling (produkt) 1.5, toegestaan is 0 tot 1\r\n"},
        {"the same values as the crop list's standards",
         [](clCropRotation&, ClCulture& p, ClCulture& m, clFertilization&) {
             // With the crop list's standards set to the same values, the out-of-range numbers
             // pass.
             listedCrop(Potato).rootDepth = 150;
             listedCrop(Potato).etMax = 0.9f;
             listedCrop(Potato).plantQuant = 7000;
             listedCrop(Mustard).nPercDm = {1.8f, 0, 1.0f};
             p.RDepth = 150;
             p.ETMAX = 0.9f;
             p.PLantQUANT = 7000;
             m.NpercDM->Resi = 0;
         },
         ""},
        {"a fertilizer the list lacks, and the list's none",
         [](clCropRotation&, ClCulture& p, ClCulture&, clFertilization& f) {
             // A fertilizer id that the list lacks, including -1, is named by number, with no
             // fertilizer name in the line.
             f.setFertid(99);
             f.ApplYear = 2005;
             f.ApplWeek = 12;
             auto none = p.Fertilizations()->Add();
             none->setFertid(-1);
             none->ApplYear = 2005;
             none->ApplWeek = 14;
         },
         "- bemesting week 12 2005 bij Aardappel (2005): meststof 99 staat niet in de meststoffenlijst\r\n"
         "- bemesting week 14 2005 bij Aardappel (2005): meststof -1 staat niet in de meststoffenlijst\r\n"},
        {"a fertilization's initial age, and a mineral fertilization's content per a dry matter beyond a "
         "number (its N and P2O5 not)",
         [](clCropRotation&, ClCulture& p, ClCulture&, clFertilization& f) {
             f.IAGE = 51;
             auto mineral = p.Fertilizations()->Add();
             mineral->setFertid(0);
             mineral->ApplYear = 2005;
             mineral->ApplWeek = 16;
             // N 1e-37 plus P2O5 1e-37 plus K2O 0 gives a dry matter of 2E-37 kg/ha. N and P2O5
             // divided by it stay in range, but nMin 5 divided by it does not.
             mineral->setN(1e-37f);
             mineral->setP2O5(1e-37f);
             mineral->setK2O(0);
             mineral->nMin = 5;
         },
         slurry + "beginleeftijd 51 jaar, toegestaan is 0 tot 50 jaar\r\n" +
             "- bemesting met Kunstmest (week 16 2005) bij Aardappel (2005): N-mineraal 5 kg/ha bij droge "
             "stof 2E-37 kg/ha" +
             beyond},
        // The engine receives a content per dry matter: less than 1 kg/ton, as the model input file
        // carries it, holds nothing, or a content beyond a number.
        {"dry matters below 1 kg per ton of fertilizations that hold something, in kg/ton and in %",
         [](clCropRotation&, ClCulture& p, ClCulture&, clFertilization& f) {
             // 0.9 kg/ton is below the 1 kg/ton minimum. Compost's 0.5 per ton shows as 0.05 %
             // against 0.1 %.
             f.DryMatter = 0.9f;
             const auto add = [&p](int16_t id, int16_t week, float dryMatter) {
                 auto g = p.Fertilizations()->Add();
                 g->setFertid(id);
                 g->ApplYear = 2005;
                 g->ApplWeek = week;
                 g->DryMatter = dryMatter;
                 return g;
             };
             add(Compost, 14, 0.5f);
             add(Slurry, 16, 1e-36f)->setN(1000);
             // At 1 kg/ton, and holding nothing at all, they pass.
             add(Slurry, 20, 1);
             auto nothing = add(Slurry, 22, 0);
             nothing->setN(0);
             nothing->setP2O5(0);
             nothing->setK2O(0);
             nothing->OrgMatter = 0;
             nothing->nMin = 0;
         },
         slurry + lessThanATon("0.9 kg/ton", "1 kg/ton") +
             "- bemesting met Gft-compost (week 14 2005) bij Aardappel (2005): " +
             lessThanATon("0.05 %", "0.1 %") +
             "- bemesting met Runderdrijfmest (week 16 2005) bij Aardappel (2005): " +
             lessThanATon("1E-36 kg/ton", "1 kg/ton")},
        // The engine runs to the last culture's harvest year: a crop harvested later is cut short, and
        // what it holds then is lost.
        {"a crop harvested after the last culture's harvest year, with a fertilization then",
         [](clCropRotation& r, ClCulture& p, ClCulture&, clFertilization& f) {
             // Maize in 2006 becomes the last culture, so the range ends in 2006. The potato's
             // 2007 harvest (week 38) and its 2007 slurry are both refused.
             addCrop(r, Maize, 2006);
             p.setHarvestyear(2007);
             f.ApplYear = 2007;
         },
         "- de teelt Aardappel (2005): oogstdatum week 38 2007, toegestaan is 2005 tot 2006\r\n"
         "- bemesting met Runderdrijfmest (week 12 2007) bij Aardappel (2005): jaar 2007, toegestaan is 2005 "
         "tot 2006\r\n"},
        // The cut periods before the last share what the last cut leaves of the yield.
        {"a worked-in last cut above its ploughed grass's yield; one equal to it, and one not worked in, "
         "pass",
         [](clCropRotation& r, ClCulture&, ClCulture&, clFertilization&) {
             // A worked-in last cut of 3000 above a yield of 1500 is refused. A last cut of 400
             // equal to its yield passes, and so does one not worked in.
             for (const auto& [yield, last, workedIn] :
                  {std::tuple{1500.0, 3000.0, true}, std::tuple{400.0, 400.0, true},
                   std::tuple{400.0, 3000.0, false}}) {
                 auto grass = addCrop(r, GrassPlough, 2005);
                 grass->Produce = yield;
                 grass->grassLastAsApplProduce = last;
                 grass->grassLastAsAppl = workedIn;
             }
         },
         "- de teelt Grasland scheuren (2005): opbrengst van de laatste snede 3000 kg/ha is groter dan de "
         "opbrengst 1500 kg/ha\r\n"},
    };
    for (const Case& c : cases) {
        install();
        clCropRotation r;
        auto potato = potatoWithMustard(r);
        auto slurry = potato->Fertilizations()->Add();
        slurry->setFertid(Slurry);
        slurry->ApplYear = 2005;
        slurry->ApplWeek = 12;
        c.change(r, *potato, *potato->GreenManurings()->Item(1), *slurry);
        expectJudged(r, c.reasons, c.what);
    }
    install();
}

// A week outside the year, as only a file edited by hand holds it, is refused before a run wherever the
// engine would receive it, with the date as it is stored; the first and the last week pass.
TEST_F(Rotation, WeeksOutsideTheYearAreRefusedBeforeARun)
{
    struct Item {
        const char* what;
        std::function<void(clCropRotation& r, ClCulture& potato, int16_t week)> put;
        // The line has no "\r\n" of its own, so the expected text adds two: one ending the line
        // and one before the closing text.
        std::string line; // [WEEK] stands for the week
    };
    const Item items[] = {
        {"an irrigation",
         [](clCropRotation&, ClCulture& p, int16_t week) {
             auto i = p.Irrigations()->Add();
             i->year = 2005;
             i->week = week;
             i->val1 = 20;
         },
         "- beregening week [WEEK] 2005 bij Aardappel (2005): week [WEEK], toegestaan is 1 tot 52"},
        {"a measurement",
         [](clCropRotation& r, ClCulture&, int16_t week) {
             auto m = r.NminMeasurements()->Add();
             m->year = 2005;
             m->week = week;
             m->val1 = 40;
             m->val2 = 20;
         },
         "- N-mineraal meting week [WEEK] 2005: week [WEEK], toegestaan is 1 tot 52"},
        {"a fertilization",
         [](clCropRotation&, ClCulture& p, int16_t week) {
             auto f = p.Fertilizations()->Add();
             f->setFertid(Slurry);
             f->ApplYear = 2005;
             f->ApplWeek = week;
         },
         "- bemesting met Runderdrijfmest (week [WEEK] 2005) bij Aardappel (2005): week [WEEK], toegestaan "
         "is 1 "
         "tot 52"},
        {"a crop's harvest", [](clCropRotation&, ClCulture& p, int16_t week) { p.setHarvestWeek(week); },
         "- de teelt Aardappel (2005): oogstdatum week [WEEK] 2005, toegestaan is week 1 tot 52"},
    };
    for (const Item& item : items)
        for (int16_t week : {0, 53, 99, -1, 1, 52}) {
            const std::string what = std::string(item.what) + ", week " + std::to_string(week);
            clCropRotation r;
            auto potato = addCrop(r, Potato, 2005);
            item.put(r, *potato, week);
            const size_t before = services.asked().size();
            const bool inTheYear = week >= 1 && week <= 52;
            EXPECT_EQ(r.ValuesWithinInputBounds(), inTheYear) << what;
            if (inTheYear)
                continue;
            ASSERT_EQ(services.asked().size(), before + 1) << what;
            std::string line = item.line;
            // Replaces every "[WEEK]" in the line, since most lines hold it twice.
            for (size_t at; (at = line.find("[WEEK]")) != std::string::npos;)
                line.replace(at, 6, std::to_string(week));
            EXPECT_EQ(services.asked().back().text,
                      dataClassText(0) + "\r\n\r\n" + line + "\r\n\r\n" + dataClassText(4))
                << what;
        }
}
