// ModelTest.cpp --- the weekly model: balances, clamps, floors, pools, summaries and the repeat run.
#include "CalcNdyn.h"
#include "ModelFixture.h"
#include "MyProcs.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

using namespace kavrrun;
using namespace kavrrun::fixture;

namespace {

double water(const TWeekState& w)
{
    return double(w.Water1) + w.Water2;
}

double mineralN(const TWeekState& w)
{
    return double(w.N1) + w.N2;
}

// Freezing weeks: temperature factor 0, so nothing decomposes and ages stay.
void freeze(ModelState& m)
{
    for (auto& w : m.WeekState)
        w.Tc = -5.0f;
}

} // namespace

class RotationRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        twoYearRotation(m);
        CalcKavrel(m);
    }
    ModelState m;
};

TEST_F(RotationRun, WaterBalanceClosesEveryWeek)
{
    double in = 0, out = 0;
    for (int r = 1; r <= m.Weeks; ++r) {
        const TWeekState& w = m.WeekState[r];
        const double change = water(m.WeekState[r + 1]) - water(w);
        const double net = double(w.Rain) + w.Irr - w.Transp - w.Drainage;
        ASSERT_NEAR(change, net, 1e-3) << "week " << r;
        in += double(w.Rain) + w.Irr;
        out += double(w.Transp) + w.Drainage;
    }
    EXPECT_NEAR(water(m.WeekState[m.Weeks + 1]) - water(m.WeekState[1]), in - out, 0.05);
    EXPECT_GT(out, 0.0);
    // The run starts from the water held at the initial suction.
    EXPECT_FLOAT_EQ(m.WeekState[1].Water1, m.InitWater[1]);
}

TEST_F(RotationRun, MineralNitrogenBalanceClosesEveryWeek)
{
    for (int r = 1; r <= m.Weeks; ++r) {
        const TWeekState& w = m.WeekState[r];
        const double in = double(w.NMineral) + w.NIrr + m.NDepWeek + w.SubNMineral;
        const double out = double(w.Denit1) + w.Denit2 + w.Uptake1 + w.Uptake2 + w.NLeach;
        ASSERT_NEAR(mineralN(m.WeekState[r + 1]) - mineralN(w), in - out, 2e-3) << "week " << r;
        // What became available minus what was taken up is what the soil holds next week.
        ASSERT_NEAR(double(w.AvailCum) - w.UptakeCum, mineralN(m.WeekState[r + 1]), 0.05) << "week " << r;
    }
    EXPECT_FLOAT_EQ(m.WeekState[1].N1, 30.0f);
    EXPECT_GT(m.WeekState[m.Weeks].UptakeCum, 100.0f);
    EXPECT_GT(m.WeekState[m.Weeks].LeachCum, 0.0f);
}

TEST_F(RotationRun, OrganicMatterSuppliedMinusDecomposedIsWhatIsLeft)
{
    const TWeekState& end = m.WeekState[m.Weeks + 1];
    EXPECT_NEAR(double(m.OMSupplied) - m.OMDecayed, end.InputOM, 0.5);
    double byKind = 0;
    for (int k = 1; k <= 6; ++k)
        byKind += double(m.OMSuppliedBy[k]) - m.OMDecayedBy[k];
    EXPECT_NEAR(byKind, end.InputOM, 0.5);
    // Kind 2 replaces old humus: it supplies no organic matter of its own.
    EXPECT_NEAR(m.OMSuppliedBy[2], 0.0, 0.01);
    // What the weeks of the run decomposed is what the run totals call decomposed.
    double decayed = 0;
    for (int r = 1; r <= m.Weeks; ++r)
        decayed += m.WeekState[r].OMDecay;
    EXPECT_NEAR(decayed, m.OMDecayed, 0.5);
    EXPECT_GT(decayed, 1000.0);
    // Before any crop or fertilization only the humus pools are present.
    EXPECT_NEAR(m.WeekState[1].InputOM, 61000.0, 1.0);
    // The subsoil pool loses exactly what it decomposes.
    double subDecay = 0;
    for (int r = 1; r <= m.Weeks; ++r)
        subDecay += m.WeekState[r].SubOMDecay;
    EXPECT_NEAR(m.WeekState[1].SubOM - subDecay, m.WeekState[m.Weeks + 1].SubOM, 0.05);
    // The end pools hold what is left in the topsoil.
    EXPECT_NEAR(double(m.PoolOM[1]) + m.PoolOM[2] + m.PoolOM[3], end.InputOM, 1.0);
}

TEST_F(RotationRun, WaterStaysWithinTheClampsOfTheBalance)
{
    for (int r = 1; r <= m.Weeks + 1; ++r) {
        const TWeekState& w = m.WeekState[r];
        ASSERT_LE(w.CapRiseMax1, 21.0f);
        ASSERT_LE(w.CapRiseMax2, 21.0f);
        // Upward flow into layer 1 is capillary rise: at most the maximum, and never below layer 2's wilting
        // point.
        ASSERT_GE(w.Perc1, -w.CapRiseMax1 - 1e-4f) << "week " << r;
        ASSERT_GE(w.Perc1, -(w.Water2 - m.WiltWater[2]) - 1e-3f) << "week " << r;
        ASSERT_GE(w.Perc2, -w.CapRiseMax2 - 1e-4f) << "week " << r;
        ASSERT_GT(w.Theta1, 0.0f);
        ASSERT_LE(w.Theta1, m.Layers[1].SMO + 1e-6f);
        ASSERT_LE(w.Theta2, m.Layers[2].SMO + 1e-6f);
    }
}

TEST(CalcKavrel, FloatingPointErrorsRaiseTheMathError)
{
    struct Case {
        const char* what;
        void (*spoil)(ModelState&);
    };
    const Case cases[] = {
        {"no initial suction", [](ModelState& m) { m.Layers[1].IFi = 0.0f; }},
        {"retention shape 0", [](ModelState& m) { m.Layers[2].GAM = 0.0f; }},
        {"capillary scale 0", [](ModelState& m) { m.Layers[1].CRx = 0.0f; }},
    };
    for (const Case& c : cases) {
        ModelState m;
        twoYearRotation(m);
        c.spoil(m);
        EXPECT_THROW(CalcKavrel(m), EMathError) << c.what;
        // The next good run is not disturbed by the flags of the failed one.
        twoYearRotation(m);
        EXPECT_NO_THROW(CalcKavrel(m)) << c.what;
    }
}

TEST(Decomposition, FastInputNeverGoesBelowZero)
{
    // Texture factor 9 in a warm, moist soil decomposes young material faster than it exists.
    ModelState m;
    sandyField(m, 52);
    for (auto& w : m.WeekState) {
        w.Tc = 30.0f;
        w.Rain = 30.0f;
        w.ET0 = 5.0f;
    }
    m.Layers[1].Text = 9.0f;
    m.Layers[2].Text = 9.0f;
    m.oAge2 = 0.4f;
    m.Applications[3].IAGE = 0.4f;
    addApplication(m, 1, 1, 5, 20000.0f, 20.0f, 80.0f, 1.0f, 0.4f, 0.0f);
    addApplication(m, 1, 1, 6, 20000.0f, 20.0f, 80.0f, 8.0f, 0.4f, 0.0f);
    CalcKavrel(m);
    for (int r = 0; r <= m.Weeks + 1; ++r) {
        const TWeekState& w = m.WeekState[r];
        ASSERT_GE(w.InputOM, 0.0f) << "week " << r;
        ASSERT_GE(w.InputN, 0.0f) << "week " << r;
        ASSERT_GE(w.SubOM, 0.0f) << "week " << r;
        ASSERT_GE(w.SubN, 0.0f) << "week " << r;
        ASSERT_LE(w.OMDecay, r > 0 ? m.WeekState[r].InputOM + 1e-3f : 0.0f) << "week " << r;
    }
    // The subsoil pool, tracked last, decomposes wholly in its first week, with all its N.
    const TTrackWeek& t = m.Track[1];
    EXPECT_GT(t.Factor, 10.0f);
    EXPECT_FLOAT_EQ(t.Decay, t.OM);
    EXPECT_FLOAT_EQ(t.NMin, t.N);
    EXPECT_FLOAT_EQ(m.Track[2].OM, 0.0f);
    EXPECT_FLOAT_EQ(m.Track[2].N, 0.0f);
}

TEST(Decomposition, FloorsOfCropPartsAndThePoolOfEachEndAge)
{
    // Frozen weeks: nothing decomposes, so every input ends at its start age.
    ModelState m;
    sandyField(m, 52);
    freeze(m);
    for (int p = 1; p <= 3; ++p)
        m.Applications[p].QUANT = 0.0f;
    const float ages[] = {6.0f, 5.99f, 2.0f, 1.99f};
    for (float age : ages)
        addApplication(m, 1, 1, 10, 1000.0f, 100.0f, 100.0f, 2.0f, age, 0.0f);
    // Roots only, without N and with a young age: 0.1 kg N at age 0.4.
    TEngineCrop& c = addCrop(m, "roots", 1, 5, 10, 15, 20);
    c.Applied = {0.0f, 0.0f};
    c.NPercDM = {1.0f, 1.0f, 0.0f};
    c.IAGE = {1.0f, 1.0f, 0.2f};
    CalcKavrel(m);

    EXPECT_NEAR(m.PoolOM[1], 1000.0, 1e-3); // age 6: old
    EXPECT_NEAR(m.PoolOM[2], 2000.0, 1e-3); // ages 5.99 and 2: young
    const double rootOM = double(m.Crops[1].RootDM) * 0.9;
    EXPECT_NEAR(m.PoolOM[3], 1000.0 + rootOM, 1e-2); // age 1.99 and the roots: fresh
    EXPECT_NEAR(m.PoolAge[2], (5.99 + 2.0) / 2, 1e-4);
    EXPECT_NEAR(m.PoolAge[3], (1000.0 * 1.99 + rootOM * 0.4) / (1000.0 + rootOM), 1e-4);
    // The roots enter the week after harvest with the floor of 0.1 kg N.
    EXPECT_NEAR(m.WeekState[21].InputN - m.WeekState[20].InputN, 0.1, 1e-4);
}

TEST(Decomposition, EmptyPoolsHoldOneKilogram)
{
    ModelState m;
    sandyField(m, 52);
    seasonalWeather(m);
    for (int p = 1; p <= 3; ++p)
        m.Applications[p].QUANT = 0.0f;
    CalcKavrel(m);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(m.PoolOM[p], 1.0f) << "pool " << p;
}

TEST(Decomposition, InputsAtTheEndsOfTheRun)
{
    ModelState m;
    sandyField(m, 52);
    freeze(m);
    for (int p = 1; p <= 3; ++p)
        m.Applications[p].QUANT = 0.0f;
    addCrop(m, "harvested last week", 1, 10, 20, 30, 52);
    addCrop(m, "harvested the week before", 1, 10, 20, 30, 51);
    // Only the second crop's residues enter, in the last week.
    CalcKavrel(m);
    const TEngineCrop& before = m.Crops[1].WEEK4 == 51 ? m.Crops[1] : m.Crops[2];
    const double om = 0.9 * (double(before.ResiDM) + before.RootDM);
    EXPECT_FLOAT_EQ(m.WeekState[51].InputOM, 0.0f);
    EXPECT_NEAR(m.WeekState[52].InputOM, om, 0.01);
    EXPECT_NEAR(m.WeekState[53].InputOM, om, 0.01);

    // An application's mineral N alone (no organic matter) enters in its week only.
    ModelState a;
    sandyField(a, 52);
    freeze(a);
    addApplication(a, 4, 1, 52, 100.0f, 100.0f, 0.0f, 20.0f, 0.0f, 30.0f);
    CalcKavrel(a);
    EXPECT_EQ(a.Applications[4].NminPerc, 20.0f); // lowered to the total N in the record
    EXPECT_NEAR(a.WeekState[52].NMineral, 20.0, 1e-4);
    EXPECT_NEAR(a.WeekState[53].NMinCumKind4, 20.0, 1e-4);
    EXPECT_NEAR(a.WeekState[51].NMinCumKind4, 0.0, 1e-6);
}

TEST(NitrogenBalance, FixationDeclinesWithMineralNitrogenOfTheTopsoil)
{
    struct Case {
        float n1;
        float share;
    };
    const Case cases[] = {{20.0f, 1.0f}, {25.0f, 1.0f}, {37.5f, 0.5f}, {50.0f, 0.0f}, {80.0f, 0.0f}};
    for (const Case& c : cases) {
        ModelState m;
        sandyField(m, 10);
        seasonalWeather(m);
        CalcKavrel(m);
        m.Layers[1].NMIN = c.n1;
        m.WeekState[1].NFix = 10.0f;
        CalcNitrogenBalance(m);
        EXPECT_NEAR(m.WeekState[1].NFix, 10.0 * c.share, 1e-5) << "N1 " << c.n1;
    }
}

TEST(NitrogenBalance, DenitrificationStartsAtItsThreshold)
{
    ModelState m;
    sandyField(m, 10);
    seasonalWeather(m);
    CalcKavrel(m);
    const float threshold = m.DN0;
    m.Layers[1].NMIN = threshold - 0.01f;
    CalcNitrogenBalance(m);
    EXPECT_EQ(m.WeekState[1].Denit1, 0.0f);
    m.Layers[1].NMIN = threshold + 10.0f;
    CalcNitrogenBalance(m);
    const float ten = m.WeekState[1].Denit1;
    EXPECT_GT(ten, 0.0f);
    m.Layers[1].NMIN = threshold + 20.0f;
    CalcNitrogenBalance(m);
    EXPECT_NEAR(m.WeekState[1].Denit1, 2.0 * ten, 1e-5);
}

TEST(CropCover, CurveAndRootsOfOneCrop)
{
    ModelState m;
    sandyField(m, 52);
    seasonalWeather(m);
    addCrop(m, "crop", 1, 10, 20, 30, 40).RDepth = 50.0f;
    addCrop(m, "harvested after the run", 1, 30, 35, 50, 60).ETMAX = 3.0f;
    CalcKavrel(m);
    const TWeekState& sow = m.WeekState[10];
    EXPECT_FLOAT_EQ(sow.CropFactor, 0.5f); // bare soil's factor is the larger at sowing
    EXPECT_FLOAT_EQ(m.WeekState[15].CropFactor, 0.55f);
    EXPECT_FLOAT_EQ(m.WeekState[25].CropFactor, 1.1f);
    EXPECT_FLOAT_EQ(m.WeekState[40].CropFactor, 0.55f); // half of ETMAX at harvest
    EXPECT_FLOAT_EQ(m.WeekState[41].CropFactor, 0.5f);
    EXPECT_FLOAT_EQ(m.WeekState[15].RootDepth, 25.0f);
    EXPECT_FLOAT_EQ(m.WeekState[15].RootFrac1, 1.0f);
    // 50 cm of roots under a 30 cm topsoil: 1 - (20/50)^2 in layer 1.
    EXPECT_FLOAT_EQ(m.WeekState[25].RootFrac1, 1.0f - 0.16f);
    EXPECT_FLOAT_EQ(m.WeekState[45].RootDepth, 0.0f);
}

TEST(Groundwater, SetPointsAreCorrected)
{
    ModelState m;
    sandyField(m, 52);
    seasonalWeather(m);
    m.GWTwk1 = 30.0f;
    m.GWTwk2 = 30.0f;
    m.GWT1 = 40.0f;
    m.GWT2 = 60.0f;
    CalcKavrel(m);
    EXPECT_EQ(m.GWTwk1, 29.0f);
    EXPECT_EQ(m.GWT1, 65.0f);
    EXPECT_EQ(m.GWT2, 65.0f);
    EXPECT_FLOAT_EQ(m.WeekState[29].GWT, 65.0f);
}

TEST(ModelSetUp, SortsAndWeekCorrections)
{
    ModelState m;
    sandyField(m, 104);
    seasonalWeather(m);
    addCrop(m, "B", 2, 10, 20, 30, 40);
    addCrop(m, "C", 2, 10, 20, 30, 45);
    addCrop(m, "A", 0, 5, 20, 30, 40); // year 0 counts as year 1
    addApplication(m, 1, 2, 5, 100.0f, 10.0f, 50.0f, 1.0f, 1.0f, 0.0f).Name = "late";
    addApplication(m, 1, 700, 5, 100.0f, 10.0f, 50.0f, 1.0f, 1.0f, 0.0f).Name = "early";
    m.Weeks = 0;
    CalcKavrel(m);
    EXPECT_EQ(m.Weeks, 1);
    EXPECT_EQ(m.Crops[1].Name, "A");
    EXPECT_EQ(m.Crops[1].YEAR, 1);
    // The exchange of A with B moved B past C, which has the same sowing week.
    EXPECT_EQ(m.Crops[2].Name, "C");
    EXPECT_EQ(m.Crops[3].Name, "B");
    EXPECT_EQ(m.Applications[4].Name, "early");
    EXPECT_EQ(m.Applications[4].YR, 1);
    EXPECT_EQ(m.Applications[1].ACT, 3);

    // With pH 4 the pH factor is one half.
    m.pH = 4.0f;
    SetRunWindow(m);
    EXPECT_FLOAT_EQ(m.SoilRate[1], 0.5f);
}

TEST(PeriodSummaries, PeriodsOfCropsAndGaps)
{
    ModelState m;
    sandyField(m, 104);
    seasonalWeather(m);
    addCrop(m, "potatoes", 1, 10, 20, 30, 38);
    addCrop(m, "under-sown", 1, 20, 25, 30, 35, 6);      // harvested inside the potatoes: no period
    addCrop(m, "catch crop", 1, 30, 40, 50, 60, 6);      // harvested after them: from week 39
    addCrop(m, "wheat", 2, 20, 30, 40, 70);              // harvested after the run: cut, no trailing gap
    addCrop(m, "under the wheat", 2, 40, 45, 50, 80, 6); // also after the run: no weeks are left for it
    CalcKavrel(m);
    struct Expect {
        const char* name;
        int first, last;
    };
    const Expect expected[] = {{"bare", 1, 9},   {"potatoes", 10, 38}, {"catch crop", 39, 60},
                               {"bare", 61, 71}, {"wheat", 72, 104},   {"TOTAL", 1, 104}};
    ASSERT_EQ(m.SummaryCount, 6);
    for (int i = 0; i < 6; ++i) {
        const TPeriodSummary& s = m.Summaries[i + 1];
        EXPECT_EQ(s.Name, expected[i].name) << "slot " << i + 1;
        EXPECT_EQ(s.First, expected[i].first) << "slot " << i + 1;
        EXPECT_EQ(s.Last, expected[i].last) << "slot " << i + 1;
    }
    const TPeriodSummary& total = m.Summaries[6];
    double drainage = 0, rain = 0;
    for (int r = 1; r <= 104; ++r) {
        drainage += m.WeekState[r].Drainage;
        rain += double(m.WeekState[r].Rain) + m.WeekState[r].Irr;
    }
    EXPECT_NEAR(total.Drainage, drainage, 0.01);
    EXPECT_NEAR(total.RainIrr, rain, 0.01);
    EXPECT_NEAR(total.DrainagePerWeek, drainage / 104, 1e-4);
    EXPECT_NEAR(total.NUptake, m.WeekState[104].UptakeCum, 1e-3);
    EXPECT_NEAR(m.Summaries[2].NDemand, m.WeekState[38].NDemandCum - m.WeekState[9].NDemandCum, 1e-3);
}

TEST(PeriodSummaries, FortyCropsEachAfterAGapFillTheTable)
{
    // 40 crops each after a gap, a gap after the last and TOTAL: 82 summaries.
    ModelState m;
    sandyField(m, 520);
    seasonalWeather(m);
    for (int i = 0; i < 40; ++i)
        addCrop(m, "crop", 1 + i / 4, 2 + (i % 4) * 12, 5 + (i % 4) * 12, 7 + (i % 4) * 12, 8 + (i % 4) * 12);
    CalcKavrel(m);
    EXPECT_EQ(m.SummaryCount, 82);
    EXPECT_EQ(m.Summaries[81].Name, "bare");
    EXPECT_EQ(m.Summaries[82].Name, "TOTAL");
    EXPECT_EQ(m.Summaries[82].Last, 520);
}

TEST(DoRepeat, RestartsFromTheEndStateWithTheStartTotal)
{
    ModelState m;
    twoYearRotation(m);
    CalcKavrel(m);
    const double startTotal = 61000.0;
    const float young = m.PoolOM[2], fresh = m.PoolOM[3], oldN = m.PoolN[1];
    const float suction = m.WeekState[m.Weeks].Suction1, n2 = m.WeekState[m.Weeks].N2;
    DoRepeat(m);
    EXPECT_NEAR(double(m.Applications[1].QUANT) + m.Applications[2].QUANT + m.Applications[3].QUANT,
                startTotal, 0.05);
    EXPECT_EQ(m.Applications[2].QUANT, young);
    EXPECT_EQ(m.Applications[3].QUANT, fresh);
    EXPECT_NEAR(m.Applications[1].NPercDM, oldN / m.Applications[1].QUANT * 100.0, 1e-5);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(m.Applications[p].DMPerc, 100.0f);
        EXPECT_EQ(m.Applications[p].OMPercDM, 100.0f);
    }
    EXPECT_EQ(m.Layers[1].IFi, suction);
    EXPECT_EQ(m.Layers[2].NMIN, n2);
    // The second run starts from the rebuilt pools.
    EXPECT_NEAR(m.WeekState[1].InputOM, startTotal, 1.0);
}

// A thread keeps the rates of the ages its last decomposition asked for, for the run after it. Whatever
// ran before on a thread, a run gives to the bit what it gives on a thread of its own: the repeat
// run, which meets most ages again, and a run after another field's, with other ages in the places.
TEST(DoRepeat, RunsAfterOtherRunsGiveWhatAFreshThreadGives)
{
    // The weekly records of a field's run, with its repeat run when asked, byte for byte.
    auto run = [](void (*field)(ModelState&), bool repeat) {
        ModelState m;
        field(m);
        CalcKavrel(m);
        if (repeat)
            DoRepeat(m);
        std::vector<unsigned char> bytes(sizeof(TWeekState) * size_t(m.Weeks + 2));
        std::memcpy(bytes.data(), m.WeekState.data(), bytes.size());
        return bytes;
    };
    std::vector<unsigned char> tenYears, twoYears;
    std::thread([&] { tenYears = run(tenYearRotation, true); }).join();
    std::thread([&] { twoYears = run(twoYearRotation, false); }).join();

    EXPECT_EQ(run(tenYearRotation, true), tenYears);
    EXPECT_EQ(run(twoYearRotation, false), twoYears);
    EXPECT_EQ(run(tenYearRotation, false).size(), tenYears.size());
    EXPECT_EQ(run(tenYearRotation, true), tenYears);
}

TEST(DoRepeat, YoungAndFreshBeyondTheStartTotalLeaveNoNegativeOldPool)
{
    // A small start total and much young material from the crops.
    ModelState m;
    twoYearRotation(m);
    m.Applications[1].QUANT = 100.0f;
    m.Applications[2].QUANT = 50.0f;
    m.Applications[3].QUANT = 50.0f;
    CalcKavrel(m);
    ASSERT_GT(double(m.PoolOM[2]) + m.PoolOM[3], 200.0);
    const double youngShareN = m.PoolN[2] / m.PoolOM[2];
    DoRepeat(m);
    EXPECT_EQ(m.Applications[1].QUANT, 0.0f);
    EXPECT_EQ(m.Applications[1].NPercDM, 0.0f);
    EXPECT_NEAR(double(m.Applications[2].QUANT) + m.Applications[3].QUANT, 200.0, 1e-3);
    EXPECT_NEAR(m.Applications[2].NPercDM, youngShareN * 100.0, 1e-4);
    EXPECT_NEAR(m.WeekState[1].InputOM, 200.0, 0.01);
}

TEST(Decomposition, AnApplicationOfAnUnknownKindIsRefused)
{
    ModelState m;
    twoYearRotation(m);
    m.Applications[5].ACT = 7;
    EXPECT_THROW(CalcKavrel(m), std::runtime_error);
}
