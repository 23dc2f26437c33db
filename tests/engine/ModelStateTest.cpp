// ModelStateTest.cpp --- sizing and initial values of the model state, the integer routines, math errors.
#include "GlobalsUnit.h"
#include "MyProcs.h"

#include <cfloat>
#include <gtest/gtest.h>

using namespace kavrrun;

// The second AllocModelArrays call has to wipe the values written after the first, as well as size
// each table.
TEST(ModelState, AllocZeroesAndSizesEveryTable)
{
    ModelState m;
    AllocModelArrays(m);
    m.WeekState[5].Rain = 3.0f;
    m.Crops[7].Name = "left over";
    AllocModelArrays(m);
    // The fixtures index crops and fertilizations from 1, so 41 entries hold 40 crops and 101 hold
    // 100 fertilizations.
    EXPECT_EQ(m.Crops.size(), 41u);
    EXPECT_EQ(m.Applications.size(), 101u);
    // 522 entries allow week indices up to 521: 520 weeks plus the one after the last, which
    // seasonalWeather also fills.
    EXPECT_EQ(m.WeekState.size(), 522u);
    EXPECT_EQ(m.Track.size(), 522u);
    // Room for 40 crops each after a bare gap, a gap after the last, and TOTAL.
    EXPECT_GE(m.Summaries.size(), 83u);
    EXPECT_EQ(m.WeekState[5].Rain, 0.0f);
    EXPECT_TRUE(m.Crops[7].Name.empty());
}

TEST(ModelState, DefaultsOfAnEngineProcess)
{
    ModelState m;
    AllocModelArrays(m);
    SetModelDefaults(m);
    EXPECT_EQ(m.Year, 1);
    EXPECT_EQ(m.Week, 1);
    EXPECT_EQ(m.Weeks, 312);
    EXPECT_EQ(m.BalanceStart, 1);
    EXPECT_EQ(m.BalanceEnd, 520);
    EXPECT_EQ(m.NLayers, 2);
    EXPECT_EQ(m.NCrops, 1);
    EXPECT_EQ(m.NApps, 3);
    EXPECT_EQ(m.P2O5Dep, 2.0f);
    EXPECT_EQ(m.K2ODep, 6.0f);
    EXPECT_EQ(m.Layers[1].Name, "fine sand");
    EXPECT_EQ(m.Layers[2].Name, "fine sand");
    // Slot 0 gets the same default crop as slot 1.
    for (int slot : {0, 1}) {
        const TEngineCrop& c = m.Crops[slot];
        EXPECT_EQ(c.Name, "Untitled");
        EXPECT_EQ(c.YEAR, 1);
        EXPECT_EQ(c.WEEK1, 1);
        EXPECT_EQ(c.WEEK2, 1);
        EXPECT_EQ(c.WEEK3, 52);
        EXPECT_EQ(c.WEEK4, 52);
        EXPECT_EQ(c.DMPerc, 100.0f);
        EXPECT_EQ(c.Code, 5);
        EXPECT_EQ(c.PRODi, 0.0f);
    }
    const char* names[] = {"Old Organic Matter", "Young Organic Matter", "Fresh Organic Matter"};
    for (int i = 1; i <= 3; ++i) {
        const TEngineApplication& a = m.Applications[i];
        EXPECT_EQ(a.Name, names[i - 1]);
        EXPECT_EQ(a.ACT, 3);
        EXPECT_EQ(a.YR, 1);
        EXPECT_EQ(a.WK, 1);
        EXPECT_EQ(a.QUANT, 0.0f);
        EXPECT_EQ(a.DMPerc, 100.0f);
        EXPECT_EQ(a.OMPercDM, 100.0f);
    }
    EXPECT_TRUE(m.Applications[4].Name.empty());
    EXPECT_EQ(m.ScenarioPath, "NEW.DAT");
    EXPECT_EQ(m.EnvPath, "NEW.ENV");
}

TEST(MyProcs, WeekIndexPutsAnInvalidYearBackAsOne)
{
    struct Case {
        int32_t year, week, index, yearAfter;
    } cases[] = {
        {1, 1, 1, 1}, {2, 1, 53, 2}, {1, 60, 60, 1}, {520, 1, 519 * 52 + 1, 520},
        {0, 5, 5, 1}, {-3, 5, 5, 1}, {521, 5, 5, 1},
    };
    for (const Case& c : cases) {
        int32_t year = c.year;
        EXPECT_EQ(WeekIndex(year, c.week), c.index) << c.year << "/" << c.week;
        EXPECT_EQ(year, c.yearAfter);
    }
}

// Bounds given in either order give the same result: {600, 520, 1} gives 520 and {-5, 520, 1}
// gives 1.
TEST(MyProcs, ClampIntAcceptsBoundsEitherWayRound)
{
    struct Case {
        int32_t x, lo, hi, result;
    } cases[] = {{0, 1, 520, 1}, {600, 1, 520, 520}, {7, 1, 520, 7}, {600, 520, 1, 520}, {-5, 520, 1, 1}};
    for (const Case& c : cases) {
        int32_t x = c.x;
        ClampInt(x, c.lo, c.hi);
        EXPECT_EQ(x, c.result);
    }
    int32_t a = 1, b = 2;
    SwapInt(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(MinInt(-1, 3), -1);
}

TEST(MyProcs, FloatingPointErrorsBecomeMathErrors)
{
    // volatile keeps the compiler from folding the operations, so they run at run time and raise
    // the floating-point flags.
    volatile float zero = 0.0f;
    volatile float big = FLT_MAX;

    // Each step starts from cleared flags, so only that step's flags count.
    clearMathErrors();
    volatile float fine = 1.0f / 3.0f;
    (void)fine;
    EXPECT_NO_THROW(checkMathErrors("a sound step"));

    clearMathErrors();
    volatile float q = 1.0f / zero;
    (void)q;
    EXPECT_THROW(checkMathErrors("division"), EMathError);
    // A check that has thrown leaves the flags cleared, so a second check does not throw again.
    EXPECT_NO_THROW(checkMathErrors("flags were cleared"));

    clearMathErrors();
    volatile float o = big * 10.0f;
    (void)o;
    EXPECT_THROW(checkMathErrors("overflow"), EMathError);

    clearMathErrors();
    volatile float n = zero / zero;
    (void)n;
    EXPECT_THROW(checkMathErrors("invalid"), EMathError);

    // checkFinite looks at the value itself, not at the flags, and rejects the NaN made above.
    EXPECT_THROW(checkFinite(static_cast<double>(n), "NaN"), EMathError);
    EXPECT_NO_THROW(checkFinite(2.0, "two"));
}
