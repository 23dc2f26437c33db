// BalanceFitTest.cpp --- the mineral balance over its window and the goodness of fit against measurements.
#include "CalcCorr.h"
#include "CalcNPK.h"
#include "CalcNdyn.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kavrrun;
using namespace kavrrun::fixture;

TEST(MineralBalance, YearlyTermsOfFertilizationsOverSixYears)
{
    ModelState m;
    // 312 weeks make six years of 52 weeks, so each balance term is the run's total divided by 6.
    sandyField(m, 312);
    seasonalWeather(m);
    // 50 kg N of which 20 mineral (kind 1), 60 kg mineral N (kind 4), and a compost of kind 2.
    addApplication(m, 1, 1, 10, 1000.0f, 10.0f, 60.0f, 50.0f, 1.0f, 20.0f);
    // Only kinds 1 and 4 enter the nitrogen terms. NAppl takes 50 + 60 = 110 kg, about 18.33 a
    // year. NmAppl takes the 20 mineral kg of kind 1, and NfAppl the 60 kg of kind 4.
    addApplication(m, 4, 2, 10, 100.0f, 100.0f, 0.0f, 60.0f, 0.0f, 60.0f);
    addApplication(m, 2, 3, 10, 10000.0f, 50.0f, 40.0f, 2.0f, 2.0f, 0.5f);
    CalcKavrel(m);
    CalcNPKbal(m);
    const TNPKBalance& b = m.NPKBal;
    EXPECT_NEAR(b.NAppl, (50.0 + 60.0) / 6, 1e-4);
    EXPECT_NEAR(b.NmAppl, 20.0 / 6, 1e-4);
    EXPECT_NEAR(b.NfAppl, 60.0 / 6, 1e-4);
    EXPECT_NEAR(b.PAppl, (1.5 + 1.5) / 6, 1e-4);
    EXPECT_EQ(b.PDep, 2.0f);
    EXPECT_EQ(b.KDep, 6.0f);

    // Kind 2 and a change of the humus pools change no term of the balance.
    ModelState other;
    sandyField(other, 312);
    seasonalWeather(other);
    addApplication(other, 1, 1, 10, 1000.0f, 10.0f, 60.0f, 50.0f, 1.0f, 20.0f);
    addApplication(other, 4, 2, 10, 100.0f, 100.0f, 0.0f, 60.0f, 0.0f, 60.0f);
    other.Applications[2].QUANT = 20000.0f;
    CalcKavrel(other);
    CalcNPKbal(other);
    // The second field has no kind-2 application, yet every compared term must match the first
    // exactly, not just nearly.
    EXPECT_EQ(other.NPKBal.NAppl, b.NAppl);
    EXPECT_EQ(other.NPKBal.NfAppl, b.NfAppl);
    EXPECT_EQ(other.NPKBal.NmAppl, b.NmAppl);
    EXPECT_EQ(other.NPKBal.KAppl, b.KAppl);
}

TEST(MineralBalance, WindowDecidesByHarvestWeekAndClosesWithTheWeeklyState)
{
    ModelState m;
    sandyField(m, 104);
    seasonalWeather(m);
    // The last argument before any extra is the harvest week. The crop harvested at week 20 is the
    // only one harvested inside weeks 10 to 90, so NHarv holds its product N alone, and the crop
    // harvested at 95 drops out.
    addCrop(m, "sown before the window", 1, 5, 10, 15, 20);
    addCrop(m, "harvested after the window", 1, 50, 60, 70, 95);
    // The extra 6 marks this crop as green manure, which must show up in NGrMa.
    addCrop(m, "inside", 1, 30, 35, 40, 45, 6);
    CalcKavrel(m);
    m.BalanceStart = 10;
    m.BalanceEnd = 90;
    CalcNPKbal(m);
    // The window 10..90 holds 81 weeks, about 1.558 years of 52 weeks, which divides every term.
    const double years = 81.0 / 52.0;
    const TEngineCrop* crop = nullptr;
    for (int i = 1; i <= m.NCrops; ++i)
        if (m.Crops[i].WEEK4 == 20)
            crop = &m.Crops[i];
    ASSERT_NE(crop, nullptr);
    EXPECT_NEAR(m.NPKBal.NHarv, crop->ProdDM * crop->NPercDM.Prod / 100.0 / years, 1e-3);
    EXPECT_GT(m.NPKBal.NGrMa, 0.0f);

    const TNPKBalance& b = m.NPKBal;
    double fix = 0, den = 0;
    for (int r = 10; r <= 90; ++r) {
        fix += m.WeekState[r].NFix;
        den += double(m.WeekState[r].Denit1) + m.WeekState[r].Denit2;
    }
    EXPECT_NEAR(b.NFix, fix / years, 1e-4);
    EXPECT_NEAR(b.NDen, den / years, 1e-4);
    // Leaching is the cumulative value at week 90 minus that at week 9, the week before the window
    // opens, so week 10's own leaching is counted.
    EXPECT_NEAR(b.NLeach, (m.WeekState[90].LeachCum - m.WeekState[9].LeachCum) / years, 1e-3);
    // The mineral and organic stock decreases run from week 10's state to week 91's, the entry
    // after the window's last week.
    EXPECT_NEAR(b.NmDecr,
                (double(m.WeekState[10].N1) + m.WeekState[10].N2 - m.WeekState[91].N1 - m.WeekState[91].N2) /
                    years,
                1e-3);
    EXPECT_NEAR(b.NoDecr,
                (double(m.WeekState[10].InputN) + m.WeekState[10].SubN - m.WeekState[91].InputN -
                 m.WeekState[91].SubN) /
                    years,
                1e-3);
}

TEST(GoodnessOfFit, StatisticsOfTheMeasuredWeeks)
{
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> simMeas; // (simulated, measured) of weeks 1.. in layer 1
        int count;
        float mean, mae;
        int within20;
        float correlation;
    };
    // Only weeks with a nonzero measurement count, and with no count the mean reads 1.0. The
    // correlation is 0 with fewer than two points or with no spread on either side. Within20
    // counts misses of 20 or less: one measurement missing by exactly 20 counts, and the line's
    // misses of 11, 21, 31 and 41 give 1.
    const Case cases[] = {
        {"no measurements", {{30, 0}, {40, 0}}, 0, 1.0f, 0.0f, 0, 0.0f},
        {"one measurement", {{30, 50}, {40, 0}}, 1, 50.0f, 20.0f, 1, 0.0f},
        {"all measured values equal", {{30, 50}, {40, 50}, {45, 50}}, 3, 50.0f, 35.0f / 3, 3, 0.0f},
        {"all simulated values equal", {{30, 20}, {30, 40}, {30, 60}}, 3, 40.0f, 50.0f / 3, 2, 0.0f},
        {"a straight line", {{10, 21}, {20, 41}, {30, 61}, {40, 81}}, 4, 51.0f, 26.0f, 1, 1.0f},
        {"falling", {{10, 40}, {20, 30}, {30, 20}}, 3, 30.0f, 50.0f / 3, 2, -1.0f},
    };
    for (const Case& c : cases) {
        ModelState m;
        sandyField(m, 10);
        // The pairs fill weeks 1.. of the topsoil only, so the subsoil fit must stay empty.
        for (size_t i = 0; i < c.simMeas.size(); ++i) {
            m.WeekState[i + 1].N1 = c.simMeas[i].first;
            m.WeekState[i + 1].Ni1 = c.simMeas[i].second;
        }
        // Measurements of the week after the run do not count.
        m.WeekState[11].Ni1 = 500.0f;
        CalcCorrelation(m);
        const TFitStats& f = m.Fit[1];
        EXPECT_EQ(f.NminCount, c.count) << c.what;
        EXPECT_NEAR(f.MeanMeas, c.mean, 1e-4) << c.what;
        EXPECT_NEAR(f.MAE, c.mae, 1e-4) << c.what;
        EXPECT_EQ(f.Within20, c.within20) << c.what;
        EXPECT_NEAR(f.Correlation, c.correlation, 1e-5) << c.what;
        EXPECT_EQ(m.Fit[2].NminCount, 0) << c.what;
        // No organic-matter measurements are set, so that count is 0 and its mean keeps 1.0.
        EXPECT_EQ(m.Fit[1].OMCount, 0) << c.what;
        EXPECT_EQ(m.Fit[1].OMMeanMeas, 1.0f) << c.what;
    }
}
