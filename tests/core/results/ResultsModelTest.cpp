// ResultsModelTest.cpp --- the results of a run in memory: parts made on first read, the weekly
// series' extremes, the rounding MINAS balance, and the MINAS balances and levy of a scenario.
#include "../model/ModelFixture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <functional>
#include <gtest/gtest.h>

using namespace modelfixture;

namespace {

TEST(ResultsModel, PartsAreMadeOnFirstReadAndReleasedWithTheResult)
{
    std::weak_ptr<clMinBal> balance;
    std::weak_ptr<Nav> series;
    std::weak_ptr<clMinas> minas;
    std::weak_ptr<clResult> held;
    std::weak_ptr<clCropRotation> scenario;
    {
        auto rot = std::make_shared<clCropRotation>();
        auto r = std::make_shared<clResult>();
        EXPECT_EQ(r->minbal(), r->minbal());
        EXPECT_EQ(r->minbal()->NAppl, 0);
        EXPECT_EQ(r->Nav()->Count(), 0);
        EXPECT_EQ(r->OMbegin + r->OMeind, 0);
        // A read of a MINAS balance makes none.
        EXPECT_FALSE(r->MinasReal());
        EXPECT_FALSE(r->MinasForf());

        auto other = std::make_shared<clMinBal>();
        r->setMinbal(other);
        EXPECT_EQ(r->minbal(), other);

        balance = r->minbal();
        series = r->Nav();
        r->parent = rot.get();
        r->CalcMinas();
        minas = r->MinasReal();
        rot->setResult(r);
        held = r;
        scenario = rot;
    }
    // The back reference to the scenario keeps nothing alive.
    EXPECT_TRUE(scenario.expired());
    EXPECT_TRUE(held.expired());
    EXPECT_TRUE(balance.expired());
    EXPECT_TRUE(series.expired());
    EXPECT_TRUE(minas.expired());
}

void addWeek(Nav& nav, double avail, double uptake, double leach, double upper, double lower)
{
    auto w = nav.Add();
    w->Avail = avail;
    w->Uptake = uptake;
    w->Leach = leach;
    w->NminUpper = upper;
    w->NminLower = lower;
}

TEST(ResultsModel, ExtremesOfTheWeeklySeriesCountFromZero)
{
    Nav empty;
    EXPECT_EQ((std::vector<double>{empty.MaxAv(), empty.MaxUptake(), empty.MaxNmin(), empty.Maxleach(),
                                   empty.Minleach()}),
              (std::vector<double>{0, 0, 0, 0, 0}));

    Nav nav;
    addWeek(nav, -5, 3, 2, 10, 12);
    addWeek(nav, -1, 7, 4, 20, 35);
    addWeek(nav, -2, 1, 6, 30, 5);
    EXPECT_EQ(nav.MaxAv(), 0); // all negative
    EXPECT_EQ(nav.MaxUptake(), 7);
    EXPECT_EQ(nav.MaxNmin(), 35); // of the lower layer
    EXPECT_EQ(nav.Maxleach(), 6);
    EXPECT_EQ(nav.Minleach(), 0); // all positive

    // A week added or removed after a read counts in the next.
    addWeek(nav, 8, 1, -3, 1, 1);
    EXPECT_EQ(nav.MaxAv(), 8);
    EXPECT_EQ(nav.Minleach(), -3);
    nav.Remove(4);
    EXPECT_EQ(nav.MaxAv(), 0);
    EXPECT_EQ(nav.Minleach(), 0);
    nav.Remove(2);
    EXPECT_EQ(nav.MaxNmin(), 30);
    EXPECT_EQ(nav.Count(), 2);
}

TEST(ResultsModel, AMinasBalanceReadsRoundedToOneDecimalHalfToEven)
{
    struct Case {
        float stored, read;
    };
    for (const Case c : {Case{12.25f, 12.2f}, Case{12.35f, 12.4f}, Case{12.75f, 12.8f}, Case{-0.25f, -0.2f},
                         Case{0.04f, 0.0f}, Case{165.0f, 165.0f}}) {
        clMinas m;
        m.setNAppl(c.stored);
        m.setPAppl(c.stored);
        m.setNFix(c.stored);
        m.setNRemoval(c.stored);
        m.setPremoval(c.stored);
        EXPECT_EQ((std::vector<float>{m.NAppl(), m.PAppl(), m.NFix(), m.NRemoval(), m.Premoval()}),
                  std::vector<float>(5, c.read))
            << c.stored;
        m.clear();
        EXPECT_EQ((std::vector<float>{m.NAppl(), m.PAppl(), m.NFix(), m.NRemoval(), m.Premoval()}),
                  std::vector<float>(5, 0.0f));
    }
}

// Fertilizer ids of the MINAS cases.
constexpr int16_t Manure = 40;     // code "1", flat-rate N 4.0 and P2O5 1.8 per 1000 kg
constexpr int16_t NotCounted = 41; // code " 0 "
constexpr int16_t TwoZeros = 42;   // code "00"
constexpr int16_t NoCode = 43;     // empty code

class Minas : public ::testing::Test {
protected:
    Minas()
    {
        install();
        for (CropRecord& crop : CropTable)
            crop.minasNFix = crop.cropId == Maize ? 5.0f : crop.cropId == Mustard ? 50.0f : 0.0f;
        auto fert = [](int16_t id, const std::string& code, float n, float p) {
            FertilizerRecord f;
            f.fertId = id;
            f.minasCode = code;
            f.minasN = n;
            f.minasP2O5 = p;
            return f;
        };
        for (const auto& f : {fert(Manure, "1     ", 4.0f, 1.8f), fert(NotCounted, " 0    ", 4.0f, 1.8f),
                              fert(TwoZeros, "00    ", 4.0f, 1.8f), fert(NoCode, "", 4.0f, 1.8f)})
            FertilizerTable.items().push_back(f);
    }
    ~Minas() override
    {
        NFine0to40 = 1.15f;
        NFine40up = 2.3f;
        PFine = 9;
    }

public:
    // One culture a year from 2010 on; the crops in order.
    static std::shared_ptr<clCropRotation> rotation(std::initializer_list<int16_t> crops)
    {
        auto r = std::make_shared<clCropRotation>();
        int16_t year = 2010;
        for (int16_t crop : crops) {
            auto c = r->Cultures()->Add();
            c->setCropID(crop);
            c->setSowYear(year++);
        }
        return r;
    }

    static void fertilize(ClCulture& c, int16_t fertid, double amount, float n, float p2o5)
    {
        auto f = c.Fertilizations()->Add();
        f->setFertid(fertid);
        f->ApplYear = c.SowYear();
        f->ApplWeek = 14;
        f->Amount = amount;
        f->setN(n);
        f->setP2O5(p2o5);
    }

    // flat-rate NAppl, PAppl, NFix, then refined NAppl, PAppl, NFix
    static std::vector<float> balances(clCropRotation& rot)
    {
        auto r = std::make_shared<clResult>();
        r->parent = &rot;
        r->CalcMinas();
        const clMinas& f = *r->MinasForf();
        const clMinas& v = *r->MinasReal();
        return {f.NAppl(), f.PAppl(), f.NFix(), v.NAppl(), v.PAppl(), v.NFix()};
    }
};

TEST_F(Minas, BalancesOfTheScenariosOwnInput)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<clCropRotation>()> scenario;
        std::vector<float> expected; // flat-rate NAppl, PAppl, NFix; refined NAppl, PAppl, NFix
    };
    const Case cases[] = {
        {"no fertilizations: the fixation of every culture, a crop twice, per year",
         [] {
             return rotation({Maize, Maize, Potato});
         },
         {0, 0, 3.3f, 0, 0, 3.3f}},
        {"mineral fertilizer: its N, not its P2O5",
         [] {
             auto r = rotation({Potato});
             fertilize(*r->Cultures()->Item(1), 0, 0, 120, 40);
             return r;
         },
         {120, 0, 0, 120, 0, 0}},
        {"manure: list contents flat-rate, own contents refined",
         [] {
             auto r = rotation({Potato});
             fertilize(*r->Cultures()->Item(1), Manure, 25000, 5.0f, 2.0f);
             return r;
         },
         {100, 45, 0, 125, 50, 0}},
        {"code 0 with blanks is left out, two zeros and an empty code count",
         [] {
             auto r = rotation({Potato});
             auto& c = *r->Cultures()->Item(1);
             fertilize(c, NotCounted, 10000, 5.0f, 2.0f);
             fertilize(c, TwoZeros, 10000, 5.0f, 2.0f);
             fertilize(c, NoCode, 10000, 5.0f, 2.0f);
             return r;
         },
         {80, 36, 0, 100, 40, 0}},
        {"three years divide the sums",
         [] {
             auto r = rotation({Potato, Maize, Potato});
             fertilize(*r->Cultures()->Item(2), 0, 0, 90, 0);
             return r;
         },
         {30, 0, 1.7f, 30, 0, 1.7f}},
        {"green manures are not visited",
         [] {
             auto r = rotation({Potato});
             auto gm = r->Cultures()->Item(1)->GreenManurings()->Add();
             gm->setCropID(Mustard);
             gm->setSowYear(2010);
             fertilize(*gm, 0, 0, 60, 0);
             return r;
         },
         {0, 0, 0, 0, 0, 0}},
        {"a crop the list does not hold fixes nothing", [] { return rotation({99}); }, {0, 0, 0, 0, 0, 0}},
        // Each partial sum is read rounded before the next term joins it: 0.04 + 0.04 stays 0.0,
        // where the whole sum 0.08 would read 0.1.
        {"rounded partial sums",
         [] {
             auto r = rotation({Potato});
             fertilize(*r->Cultures()->Item(1), 0, 0, 0.04f, 0);
             fertilize(*r->Cultures()->Item(1), 0, 0, 0.04f, 0);
             return r;
         },
         {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto rot = c.scenario();
        const auto got = balances(*rot);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.what << ", value " << i;
    }
}

TEST_F(Minas, RemovalStandardsAreTheSettingsAndASecondCalculationGivesTheSame)
{
    auto rot = rotation({Potato, Maize, Potato});
    fertilize(*rot->Cultures()->Item(1), Manure, 25000, 5.0f, 2.0f);
    auto r = std::make_shared<clResult>();
    r->parent = rot.get();
    r->CalcMinas();
    const auto forf = r->MinasForf();
    EXPECT_FLOAT_EQ(forf->NRemoval(), 125);
    EXPECT_FLOAT_EQ(forf->Premoval(), 50);
    EXPECT_FLOAT_EQ(r->MinasReal()->NRemoval(), 165);
    EXPECT_FLOAT_EQ(r->MinasReal()->Premoval(), 65);
    const std::vector<float> first = balances(*rot);
    r->CalcMinas();
    EXPECT_EQ(r->MinasForf(), forf);
    EXPECT_EQ(balances(*rot), first);
    EXPECT_FLOAT_EQ(forf->NAppl(), 33.3f);
}

TEST_F(Minas, LevyAboveTheAllowedLoss)
{
    clResult r;
    struct Case {
        double n, p;
        float levy;
    };
    for (const Case c : {Case{40, 0, 46}, Case{50, 0, 69}, Case{0, 10, 90}, Case{-5, -5, 0},
                         Case{50, 10, 159}, Case{20, -3, 23}}) {
        EXPECT_FLOAT_EQ(static_cast<float>(r.GetMinasCost(c.n, c.p)), c.levy) << c.n << " " << c.p;
    }
    // The rates of the moment, as the MINAS view changes them.
    NFine0to40 = 2;
    NFine40up = 3;
    PFine = 1;
    EXPECT_FLOAT_EQ(static_cast<float>(r.GetMinasCost(50, 10)), 40 * 2 + 10 * 3 + 10);
}

} // namespace
