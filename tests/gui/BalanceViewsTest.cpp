// BalanceViewsTest.cpp --- the balance table and the MINAS view: whole numbers rounded a half to the
// even one and added as shown, placement room and levy, the two soil marks of a column, and the levy
// rates and allowed losses typed into them.
#include "EditorFixture.h"
#include "controls/inputVal.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"
#include "results/clMinBal.h"
#include "results/clMinas.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "views/minas.h"
#include "views/mineralBal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

QString text(const QLabel* label)
{
    return label ? label->text() : QStringLiteral("(none)");
}

TEST(BalanceTable, RoundsEachValueAHalfToEvenAndAddsTheRoundedRows)
{
    mineralBal table;
    clMinBal b;
    b.NAppl = 10.4;
    b.NFix = 10.4;
    b.Ndep = 10.4;
    b.NHarv = 2.5;
    b.NBal = 99.5; // the engine's, not shown: the surplus comes from the terms
    b.NDen = 3.5;
    b.Nleach = -0.4;
    b.NoIncr = -2.5;
    b.PAppl = 2.5;
    b.PDep = 3.5;
    b.PHarv = 12;
    b.PBal = -6;
    b.KAppl = 0.5;
    b.KDep = 1.5;
    b.KHarv = 40.49;
    b.KBal = -38;
    table.SetScenario(1, QStringLiteral("Veld"), &b);

    struct Cell {
        char element;
        int row;
        const char* shown;
    };
    // Row 5 from the unrounded terms: 31.2 - 2.5 = 28.7 shows 29 under 30 less 2.
    const Cell cells[] = {{'N', 0, "10"}, {'N', 1, "10"}, {'N', 2, "10"}, {'N', 3, "30"}, {'N', 4, "2"},
                          {'N', 5, "29"}, {'N', 6, "4"},  {'N', 7, "0"},  {'N', 8, "-2"}, {'P', 0, "2"},
                          {'P', 1, ""},   {'P', 2, "4"},  {'P', 3, "6"},  {'P', 4, "12"}, {'P', 5, "-6"},
                          {'K', 0, "0"},  {'K', 1, ""},   {'K', 2, "2"},  {'K', 3, "2"},  {'K', 4, "40"},
                          {'K', 5, "-38"}};
    for (const Cell& c : cells)
        EXPECT_EQ(text(table.cell(c.element, 100 + c.row)), QString::fromLatin1(c.shown))
            << c.element << " row " << c.row;
    // Rows 6 to 8 have an N cell only.
    EXPECT_EQ(table.cell('P', 106), nullptr);
    EXPECT_EQ(table.cell('K', 108), nullptr);
}

TEST(BalanceTable, TheSecondColumnAndTheTitlesShowOnlyForAComparison)
{
    mineralBal table;
    const auto titleShown = [&](int s) {
        return platform::isShown(table.controls().get<QLabel>(QStringLiteral("LblTitle"), s));
    };
    clMinBal first;
    first.NAppl = 120;
    clMinBal second;
    second.NAppl = 80;
    table.SetScenario(1, {}, &first);
    EXPECT_FALSE(titleShown(1));
    EXPECT_FALSE(titleShown(2));
    EXPECT_FALSE(platform::isShown(table.PicBal2));

    table.SetScenario(2, {}, &second);
    EXPECT_TRUE(titleShown(1));
    EXPECT_TRUE(titleShown(2));
    EXPECT_TRUE(platform::isShown(table.PicBal2));
    EXPECT_EQ(table.cell('N', 200)->text(), QStringLiteral("80"));
    EXPECT_EQ(table.cell('N', 200)->parentWidget(), table.PicBal2);

    // Scenario 1 again leaves the second column's cells; the window hides them.
    table.SetScenario(1, {}, &first);
    EXPECT_FALSE(titleShown(2));
    EXPECT_EQ(table.cell('N', 200)->text(), QStringLiteral("80"));
    table.HideScenario2();
    EXPECT_FALSE(platform::isShown(table.PicBal2));

    // A run without a balance shows empty cells.
    table.SetScenario(1, {}, nullptr);
    EXPECT_EQ(table.cell('N', 100)->text(), QString());
    EXPECT_EQ(table.cell('N', 103)->text(), QString());
}

// The MINAS view with the levy rates 1.15 and 2.3 per kg N (up to and above 40 kg) and 9 per kg P2O5.
class MinasView : public ::testing::Test {
protected:
    MinasView()
    {
        NFine0to40 = 1.15f;
        NFine40up = 2.3f;
        PFine = 9;
    }
    ~MinasView() override { platform::setLocale(platform::LocaleInfo{}); }

    static clMinas balance(float nAppl, float nFix, float nRemoval, float pAppl, float pRemoval)
    {
        clMinas m;
        m.setNAppl(nAppl);
        m.setNFix(nFix);
        m.setNRemoval(nRemoval);
        m.setPAppl(pAppl);
        m.setPremoval(pRemoval);
        return m;
    }
    static void losses(minas& view, std::int16_t other, std::int16_t sens, std::int16_t nature,
                       std::int16_t p)
    {
        view.setMaxNleach(other);
        view.setMaxNLeachSens(sens);
        view.setMaxNLeachNature(nature);
        view.setMaxPLeach(p);
        view.SetTotals(1);
        view.SetTotals(2);
        view.SetCosts();
    }

    platform::ScriptedServices services;
    std::shared_ptr<clResult> result = std::make_shared<clResult>();
};

TEST_F(MinasView, SurplusAllowedLossPlacementRoomAndLevy)
{
    struct Case {
        const char* decimal;
        clMinas balance;
        const char* surplusN;
        const char* roomN;
        const char* roomP;
        const char* levy;
    };
    const Case cases[] = {
        // Supply 150, removal 165, 100 allowed: room for 115 kg N, no levy.
        {".", balance(140, 10, 165, 50, 65), "-15", "115", "35", "0.00"},
        // 160 kg N over 100 allowed, 30 kg P2O5 over 20: 40 x 1.15 + 20 x 2.3 + 10 x 9.
        {".", balance(300, 25, 165, 95, 65), "160", "-60", "-10", "182.00"},
        {",", balance(300, 25, 165, 95, 65), "160", "-60", "-10", "182,00"},
    };
    for (const Case& c : cases) {
        platform::LocaleInfo locale;
        locale.decimalSeparator = c.decimal;
        platform::setLocale(locale);
        minas view;
        losses(view, 100, 50, 60, 20);
        view.SetScenario(1, QStringLiteral("Veld"), &c.balance, result);
        const std::string trace = std::string(c.levy);
        EXPECT_EQ(view.cell('N', 102)->text(), QString::number(int(c.balance.NAppl() + c.balance.NFix())))
            << trace;
        EXPECT_EQ(view.cell('P', 101)->text(), QString()) << trace;
        EXPECT_EQ(view.cell('N', 104)->text(), QString::fromLatin1(c.surplusN)) << trace;
        EXPECT_EQ(view.cell('N', 105)->text(), QStringLiteral("100")) << trace;
        EXPECT_EQ(view.cell('P', 105)->text(), QStringLiteral("20")) << trace;
        EXPECT_EQ(view.cell('N', 106)->text(), QString::fromLatin1(c.roomN)) << trace;
        EXPECT_EQ(view.cell('P', 106)->text(), QString::fromLatin1(c.roomP)) << trace;
        EXPECT_EQ(view.LabelCost(1)->text(), QString::fromLatin1(c.levy)) << trace;
        // The column never filled has no room and no levy.
        EXPECT_EQ(view.LabelCost(2)->text(), QString::fromStdString("0" + std::string(c.decimal) + "00"));
    }
}

TEST_F(MinasView, AColumnsTwoSoilMarksExcludeEachOtherAndTheClearedOneIsToldFirst)
{
    minas view;
    losses(view, 100, 50, 60, 20);
    const clMinas m = balance(300, 25, 165, 95, 65);
    view.SetScenario(1, {}, &m, result);
    std::vector<std::string> heard;
    QObject::connect(&view, &minas::LeachSensChanged, [&](std::int16_t i, bool v) {
        heard.push_back("sens " + std::to_string(i) + (v ? " on" : " off"));
    });
    QObject::connect(&view, &minas::ReserveChanged, [&](std::int16_t i, bool v) {
        heard.push_back("nature " + std::to_string(i) + (v ? " on" : " off"));
    });

    view.SetReserve(1, true);
    EXPECT_EQ(heard, std::vector<std::string>{"nature 1 on"});
    EXPECT_EQ(view.cell('N', 105)->text(), QStringLiteral("60"));

    heard.clear();
    view.SetLeachSens(1, true);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "nature 1 off");
    EXPECT_EQ(heard.back(), "sens 1 on");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sens 1 on"), 1);
    EXPECT_FALSE(view.ChkReserve(1)->isChecked());
    // Leaching-sensitive sand allows 50: 110 over it, 40 x 1.15 + 70 x 2.3 + 10 x 9.
    EXPECT_EQ(view.cell('N', 105)->text(), QStringLiteral("50"));
    EXPECT_EQ(view.cell('N', 106)->text(), QStringLiteral("-110"));
    EXPECT_EQ(view.LabelCost(1)->text(), QStringLiteral("297.00"));

    // A box set to the state it has raises nothing; the other column is its own.
    heard.clear();
    view.SetLeachSens(1, true);
    view.SetReserve(1, false);
    EXPECT_TRUE(heard.empty());
    view.SetReserve(2, true);
    EXPECT_EQ(heard, std::vector<std::string>{"nature 2 on"});
    EXPECT_TRUE(view.ChkLeachSens(1)->isChecked());
}

// Typing into the inputs and leaving them, as the person does.
TEST_F(MinasView, LeavingARateStoresItAndTellsTheHostLeavingALossRecomputesSilently)
{
    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    platform::setLocale(comma);
    QWidget window;
    auto* view = new minas(&window);
    window.resize(view->size());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    losses(*view, 100, 50, 60, 20);
    const clMinas m = balance(300, 25, 165, 95, 65);
    view->SetScenario(1, {}, &m, result);
    EXPECT_EQ(view->inpCost(1)->LiteralText(), QStringLiteral("2,30"));
    int pricesHeard = 0, marksHeard = 0;
    QObject::connect(view, &minas::PricesChanged, [&] { ++pricesHeard; });
    QObject::connect(view, &minas::LeachSensChanged, [&] { ++marksHeard; });
    QObject::connect(view, &minas::ReserveChanged, [&] { ++marksHeard; });
    // 160 over 100: 40 x 1.15 + 20 x 2.5 + 10 x 9. Tab goes on to the next rate, which is left as
    // it was.
    type(view->inpCost(1), QStringLiteral("2,5"));
    EXPECT_FLOAT_EQ(NFine40up, 2.5f);
    EXPECT_EQ(pricesHeard, 1);
    EXPECT_EQ(view->LabelCost(1)->text(), QStringLiteral("186,00"));
    ASSERT_TRUE(view->inpCost(2)->TxtInput->hasFocus());
    type(view->inpCost(2), {});
    EXPECT_EQ(pricesHeard, 2);
    EXPECT_FLOAT_EQ(PFine, 9);

    // A loss counts as typed, at once, for both columns.
    ASSERT_TRUE(view->inpMaxLoss(0)->TxtInput->hasFocus());
    type(view->inpMaxLoss(2), QStringLiteral("170"));
    EXPECT_EQ(view->cell('N', 105)->text(), QStringLiteral("170"));
    EXPECT_EQ(view->cell('N', 106)->text(), QStringLiteral("10"));
    EXPECT_EQ(view->LabelCost(1)->text(), QStringLiteral("90,00"));
    EXPECT_EQ(view->cell('N', 205)->text(), QStringLiteral("170"));
    EXPECT_EQ(view->MaxNleach(), 170);
    EXPECT_EQ(pricesHeard, 2);
    EXPECT_EQ(marksHeard, 0);
}

// InitPrices loads all three rates before the levies are computed once.
TEST_F(MinasView, ReloadedRatesGiveTheLevyOnce)
{
    minas view;
    losses(view, 100, 50, 60, 20);
    const clMinas m = balance(300, 25, 165, 95, 65);
    view.SetScenario(1, {}, &m, result);
    NFine0to40 = 2;
    NFine40up = 3;
    PFine = 10;
    view.InitPrices();
    EXPECT_EQ(view.inpCost(0)->LiteralText(), QStringLiteral("2.00"));
    EXPECT_EQ(view.LabelCost(1)->text(), QStringLiteral("240.00")); // 40 x 2 + 20 x 3 + 10 x 10

    // A run without a MINAS balance shows empty cells and no room.
    view.SetScenario(1, {}, nullptr, result);
    EXPECT_EQ(view.cell('N', 100)->text(), QString());
    EXPECT_EQ(view.cell('N', 104)->text(), QString());
    EXPECT_EQ(view.cell('N', 106)->text(), QString());
    EXPECT_EQ(view.LabelCost(1)->text(), QStringLiteral("0.00"));
}

} // namespace
