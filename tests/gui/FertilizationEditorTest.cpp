// FertilizationEditorTest.cpp --- the fertilization editor on its own: the lettered fertilizations of
// the listed crop, the details in the units of their fertilizer, what is stored and what stays as it
// was, dates, the "+" menu of own and listed fertilizers, saving one as an own fertilizer, removing.
#include "EditorFixture.h"
#include "controls/inputVal.h"
#include "editors/dlgFieldFert.h"
#include "model/ClCulture.h"
#include "model/PlanItems.h"
#include "model/UserFertilizers.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/FlexGrid.h"
#include "platform/TipWindow.h"
#include "platform/XmlDocument.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "shell/FrmMainTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

using platform::MsgIcon;
using platform::MsgResult;

namespace {

constexpr std::int16_t WinterWheat = 1;
constexpr std::int16_t WarePotatoes = 10;
constexpr std::int16_t SugarBeet = 13;
constexpr std::int16_t YellowMustard = 60;
constexpr std::int16_t Mineral = 0;
constexpr std::int16_t CattleSlurry = 1; // in tons
constexpr std::int16_t PigSlurry = 2;
constexpr std::int16_t Vinasse = 13; // in kilograms, contents in %
constexpr std::int16_t Grazing = 30; // never in the menu

void clickRow(platform::FlexGrid* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

std::string listName(std::int16_t fertid)
{
    return QString::fromStdString(GetFertilizer(fertid).fertName[0]).trimmed().toStdString();
}

class FertEditor : public ShippedLists {
protected:
    FertEditor()
    {
        CurrentRotation = std::make_shared<clCropRotation>();
        CurrentRotation->rotationType = 1;
        excludedFerts = ";";
        UserFertilizers = std::make_shared<clFertilizations>();
    }
    ~FertEditor() override
    {
        platform::setPopupMenuHook(nullptr);
        excludedFerts.clear();
        UserFertilizers = std::make_shared<clFertilizations>();
    }

    static std::shared_ptr<ClCulture> crop(std::int16_t id, std::int16_t year)
    {
        auto c = CurrentRotation->Cultures()->Add();
        c->setCropID(id);
        c->setSowYear(year);
        c->BackColor = 0x00FF00;
        c->ForeColor = 0x000000;
        return c;
    }
    static std::shared_ptr<clFertilization> fert(ClCulture& c, std::int16_t fertid, std::int16_t year,
                                                 std::int16_t week)
    {
        auto f = c.Fertilizations()->Add();
        f->setFertid(fertid);
        f->ApplYear = year;
        f->ApplWeek = week;
        return f;
    }
    // The editor on a culture's fertilization (the last for -1), shown.
    std::unique_ptr<dlgFieldFert> open(int culture = 1, int row = -1)
    {
        auto e = std::make_unique<dlgFieldFert>(&owner, [this] { ++refreshes; });
        e->setSelectedCult(rotationGridKey(culture), row);
        showActive(*e);
        return e;
    }
    static std::vector<std::string> letters(const dlgFieldFert& e)
    {
        std::vector<std::string> out;
        for (int row = 0; row < e.flexFert->Rows(); ++row)
            out.push_back(e.flexFert->TextMatrix(row, 0).toStdString());
        return out;
    }
    // Chooses an entry of the "+" menu, checking that the menu opens right of the button.
    static void choose(dlgFieldFert& e, QAction* entry)
    {
        QPoint at;
        platform::setPopupMenuHook([&](QMenu* menu, const QPoint& pos) -> QAction* {
            EXPECT_EQ(menu, e.popup);
            at = pos;
            return entry;
        });
        click(e.CmdAdd);
        platform::setPopupMenuHook(nullptr);
        EXPECT_EQ(at, e.mapToGlobal(QPoint(e.CmdAdd->geometry().right() + 2, e.CmdAdd->y())));
    }
    // The list ids the menu offers, in its order.
    static std::vector<int> listed(const dlgFieldFert& e)
    {
        std::vector<int> ids;
        for (int i = 0; e.mnuFert(i); ++i)
            if (e.mnuFert(i)->isEnabled())
                ids.push_back(platform::tag(e.mnuFert(i)).toInt());
        return ids;
    }
    static QAction* listEntry(const dlgFieldFert& e, std::int16_t fertid)
    {
        for (int i = 0; e.mnuFert(i); ++i)
            if (platform::tag(e.mnuFert(i)) == QString::number(fertid))
                return e.mnuFert(i);
        ADD_FAILURE() << "no menu entry for " << fertid;
        return nullptr;
    }
    // The crop-plan letters of the rotation, drawn anew.
    std::vector<std::string> planLetters()
    {
        plan.forget();
        CurrentRotation->Redraw(plan);
        std::vector<std::string> out;
        for (const auto& call : plan.calls())
            if (call.op == "SetFert")
                out.push_back(call.text);
        return out;
    }

    int refreshes = 0;
};

TEST_F(FertEditor, FertilizationsAreLetteredThroughTheRotationAndTheChosenOneIsShown)
{
    auto potatoes = crop(WarePotatoes, 2025);
    fert(*potatoes, PigSlurry, 2025, 12);
    fert(*potatoes, Mineral, 2025, 16)->MyName = "Eigen kunstmest";
    auto beet = crop(SugarBeet, 2026);
    for (int week : {11, 14, 20})
        fert(*beet, CattleSlurry, 2026, std::int16_t(week))->Amount = 1000 * week;
    crop(WarePotatoes, 2027);

    auto e = open(1);
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"A", "B"}));
    // The grid names the list's fertilizer, also for one with a name of its own.
    EXPECT_EQ(e->flexFert->TextMatrix(1, 1).toStdString(), listName(Mineral));
    EXPECT_EQ(e->selectedFertilization(), 2);
    EXPECT_EQ(e->inpMyName->textValue(), "Eigen kunstmest");

    // Beyond the last row, the last; below it, the first.
    struct Case {
        int selectedfert;
        int shown;
    };
    for (const Case c : {Case{5, 3}, Case{0, 1}, Case{-1, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.selectedfert);
        e->setSelectedCult(rotationGridKey(2), c.selectedfert);
        EXPECT_EQ(letters(*e), (std::vector<std::string>{"C", "D", "E"}));
        EXPECT_EQ(e->selectedCulture(), 2);
        EXPECT_EQ(e->selectedFertilization(), c.shown);
        EXPECT_EQ(e->flexFert->Row(), c.shown - 1);
        EXPECT_EQ(e->inpAmount->numericValue(), beet->Fertilizations()->Item(c.shown)->Amount / 1000);
        EXPECT_EQ(e->LblFert->text().toStdString(), "Bemesting met " + listName(CattleSlurry));
    }
    EXPECT_EQ(e->LblFerts->text(), QStringLiteral("Bemestingen voor suikerbieten"));

    // A click on a crop lists it with its last fertilization shown; only its name cell is marked.
    clickRow(e->FlexCrops, 0);
    EXPECT_EQ(e->selectedCulture(), 1);
    EXPECT_EQ(e->selectedFertilization(), 2);
    const auto mark = [&](int row) {
        e->FlexCrops->setRow(row);
        e->FlexCrops->setCol(2);
        return std::make_pair(e->FlexCrops->CellBackColor(), e->FlexCrops->CellForeColor());
    };
    EXPECT_EQ(mark(0), std::make_pair(platform::sysColorActiveCaption, platform::colorWhite));
    EXPECT_EQ(mark(1), std::make_pair(platform::colorWhite, platform::colorBlack));

    // A crop without fertilizations: nothing to show, edit, save or see advanced.
    clickRow(e->FlexCrops, 2);
    EXPECT_EQ(e->flexFert->Rows(), 0);
    EXPECT_EQ(e->selectedFertilization(), -1);
    for (const inputVal* input : {e->inpAmount, e->inpMyName, e->inpN, e->inpIAge}) {
        EXPECT_FALSE(input->enabled());
        EXPECT_TRUE(input->LiteralText().isEmpty());
    }
    EXPECT_FALSE(e->CboYear->isEnabled());
    EXPECT_FALSE(e->CmdAdvanced->isEnabled());
    EXPECT_FALSE(e->CmdSaveFert->isEnabled());
    EXPECT_TRUE(e->LblFert->text().isEmpty());
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(FertEditor, WithoutAListedCropNothingIsAddedRemovedOrStoredElsewhere)
{
    // An empty rotation: "+", "X" and a click in the crop grid change nothing.
    {
        auto e = open(1);
        EXPECT_EQ(e->selectedCulture(), 0);
        choose(*e, e->mnuFert(0));
        click(e->cmdRemoveFert);
        QTest::mouseClick(e->FlexCrops->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(CurrentRotation->Cultures()->Count(), 0);
        EXPECT_EQ(e->selectedCulture(), 0);
        EXPECT_EQ(e->flexFert->Rows(), 0);
        EXPECT_TRUE(services.asked().empty());
    }

    // A key no crop row carries leaves the listed crop, whose fertilization still takes the inputs.
    auto potatoes = crop(WarePotatoes, 2025);
    fert(*potatoes, CattleSlurry, 2025, 12);
    auto beet = crop(SugarBeet, 2026);
    fert(*beet, CattleSlurry, 2026, 12);
    auto e = open(1);
    for (std::int32_t key : {3, 0, 1001, -1}) {
        e->setSelectedCult(key, 0);
        EXPECT_EQ(e->selectedCulture(), 1) << key;
        EXPECT_EQ(letters(*e), std::vector<std::string>{"A"}) << key;
    }
    type(e->inpN, QStringLiteral("7"));
    e->setSelectedCult(rotationGridKey(2));
    EXPECT_EQ(potatoes->Fertilizations()->Item(1)->N(), 7.0f);
    EXPECT_EQ(beet->Fertilizations()->Item(1)->N(), GetFertilizer(CattleSlurry).nTotal);
}

TEST_F(FertEditor, AHundredFertilizationsCarryTheLettersOfTheCropPlan)
{
    auto first = crop(WarePotatoes, 2025);
    auto second = crop(SugarBeet, 2026);
    for (int i = 0; i < 100; ++i)
        fert(i < 60 ? *first : *second, Mineral, i < 60 ? 2025 : 2026, 10);
    const auto plan = planLetters();
    ASSERT_EQ(plan.size(), 100u);
    auto e = open(2);
    const auto shown = letters(*e);
    ASSERT_EQ(shown.size(), 40u);
    for (int k = 61; k <= 100; ++k) {
        EXPECT_EQ(shown[std::size_t(k - 61)], fertilizationLetter(k)) << k;
        EXPECT_EQ(shown[std::size_t(k - 61)], plan[std::size_t(k - 1)]) << k;
    }
    // A new one takes the 101st letter, in the plan as in the list.
    choose(*e, listEntry(*e, Mineral));
    ASSERT_EQ(e->flexFert->Rows(), 41);
    EXPECT_EQ(e->flexFert->TextMatrix(40, 0).toStdString(), fertilizationLetter(101));
    EXPECT_EQ(planLetters().back(), fertilizationLetter(101));
}

TEST_F(FertEditor, AmountsAndContentsShowInTheUnitsOfTheirFertilizer)
{
    struct Case {
        const char* what;
        std::int16_t fertid;
        std::function<void(clFertilization&)> set;
        inputVal* dlgFieldFert::*input;
        double shown, max;
        const char *amountUnit, *contentUnit;
        bool organic;
        QString typed;
        std::function<double(const clFertilization&)> stored;
        double expected;
    };
    const Case cases[] = {
        {"slurry in tons", CattleSlurry, [](clFertilization& f) { f.Amount = 25000; },
         &dlgFieldFert::inpAmount, 25, 999, "ton/ha", "kg/ton", true, QStringLiteral("30"),
         [](const clFertilization& f) { return f.Amount; }, 30000},
        {"vinasse in kilograms", Vinasse, [](clFertilization& f) { f.setN(50); }, &dlgFieldFert::inpN, 5, 100,
         "kg/ha", "%", true, QStringLiteral("6"), [](const clFertilization& f) { return double(f.N()); }, 60},
        {"vinasse's mineral N", Vinasse, [](clFertilization& f) { f.nMin = 50; }, &dlgFieldFert::inpNmin, 5,
         99.9, "kg/ha", "%", true, QStringLiteral("7"),
         [](const clFertilization& f) { return double(f.nMin); }, 70},
        {"the mineral fertilizer", Mineral,
         [](clFertilization& f) {
             f.setN(80);
             f.setK2O(40);
         },
         &dlgFieldFert::inpN, 80, 1000, "", "kg/ha", false, QStringLiteral("90"),
         [](const clFertilization& f) { return f.Amount; }, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (CurrentRotation->Cultures()->Count() > 0)
            CurrentRotation->Cultures()->Remove(1);
        auto potatoes = crop(WarePotatoes, 2025);
        const auto f = fert(*potatoes, c.fertid, 2025, 12);
        c.set(*f);
        auto e = open(1);
        inputVal* input = (*e).*c.input;
        EXPECT_DOUBLE_EQ(input->numericValue(), c.shown);
        EXPECT_DOUBLE_EQ(input->max(), c.max);
        EXPECT_EQ(e->LblDim(0)->text().toStdString(), c.amountUnit);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(e->LblDim(i)->text().toStdString(), c.contentUnit) << i;
        for (QWidget* w : {static_cast<QWidget*>(e->inpAmount), static_cast<QWidget*>(e->inpDry),
                           static_cast<QWidget*>(e->inpOrganic), static_cast<QWidget*>(e->lblProp(0))})
            EXPECT_EQ(w->isVisibleTo(e.get()), c.organic) << w->objectName().toStdString();
        EXPECT_TRUE(e->inpPhos->isVisibleTo(e.get()));
        // The advanced inputs of a field come and go with their button.
        if (input == e->inpNmin)
            click(e->CmdAdvanced);
        EXPECT_EQ(e->CmdAdvanced->text(), input == e->inpNmin ? "&Geavanceerd <<" : "&Geavanceerd >>");
        type(input, c.typed);
        e->close();
        EXPECT_DOUBLE_EQ(c.stored(*f), c.expected);
    }
    EXPECT_EQ(services.unscripted(), 0);
}

// The unit labels speak the window's language: a fertilizer's units are texts of the main window,
// translated with it, and not the Dutch ones set over the translated labels; the check before a run
// names a refused value in the same units.
TEST_F(FertEditor, InEnglishTheUnitsAreEnglish)
{
    const std::string savedDir = translDir;
    const std::int16_t savedLanguage = ActiveLanguage;
    translDir = std::string(KAVREL_PROGRAM_DIR) + "/transl/";
    ActiveLanguage = 1;
    platform::Form main(QStringLiteral("FrmMain"));
    FrmMainTexts mainTexts(&main, main.controls());
    TranslateForm(&main, main.controls());
    DataClassMsgForm = &mainTexts;
    struct Case {
        std::int16_t fertid;
        const char *amountUnit, *contentUnit;
    };
    const Case cases[] = {{CattleSlurry, "t/ha", "kg/t"}, {Vinasse, "kg/ha", "%"}, {Mineral, "", "kg/ha"}};
    auto potatoes = crop(WarePotatoes, 2025);
    for (const Case& c : cases)
        fert(*potatoes, c.fertid, 2025, 12);
    auto e = open(1, 0);
    // From one fertilizer to the next in the same window, as the person goes down the list.
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        e->setSelectedCult(rotationGridKey(1), row);
        QApplication::processEvents();
        EXPECT_EQ(e->LblDim(0)->text().toStdString(), cases[row].amountUnit);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(e->LblDim(i)->text().toStdString(), cases[row].contentUnit) << i;
    }
    e->close();

    const auto slurry = potatoes->Fertilizations()->Item(1);
    slurry->Amount = 1200000;
    slurry->OrgMatter = 1500;
    services.answer(MsgResult::OK);
    EXPECT_FALSE(CurrentRotation->ValuesWithinInputBounds());
    const std::string told = services.asked().back().text;
    EXPECT_NE(told.find(": amount 1200 t/ha, allowed is 0 to 999 t/ha"), std::string::npos) << told;
    EXPECT_NE(told.find(": organic matter 1500 kg/t, allowed is 0 to 1000 kg/t"), std::string::npos) << told;
    DataClassMsgForm = &texts;
    ActiveLanguage = savedLanguage;
    translDir = savedDir;
}

TEST_F(FertEditor, LookingAtFertilizationsChangesNothingStored)
{
    auto potatoes = crop(WarePotatoes, 2025);
    // Values outside the inputs' bounds, with more decimals, a content that shown in % and read back
    // would lose its last digit, and own names the name input would not take or would take for no
    // name at all: all stay as they are.
    const auto slurry = fert(*potatoes, CattleSlurry, 2025, 12);
    slurry->Amount = 25350;
    slurry->setN(4.4f);
    slurry->DryMatter = 1234.5f;
    slurry->MyName = listName(CattleSlurry);
    const auto vinasse = fert(*potatoes, Vinasse, 2025, 16);
    vinasse->MyName = "Een eigen naam van dertig tekens\r\nover twee regels";
    vinasse->setK2O(0.17f);
    vinasse->IAGE = 60;
    const auto mineral = fert(*potatoes, Mineral, 2026, 52);
    mineral->setN(12.345f);
    auto beet = crop(SugarBeet, 2026);
    fert(*beet, PigSlurry, 2026, 11)->nMin = 3.3f;
    const std::string before = fieldText(*CurrentRotation);

    auto e = open(1, 0);
    EXPECT_EQ(e->inpAmount->LiteralText(), QStringLiteral("25,35"));
    for (int row : {1, 2, 0})
        clickRow(e->flexFert, row);
    clickRow(e->FlexCrops, 1);
    clickRow(e->FlexCrops, 0);
    e->close();
    EXPECT_EQ(fieldText(*CurrentRotation), before);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(FertEditor, AnAmountInTonsIsCheckedWhenTyped)
{
    struct Case {
        QString typed;
        std::vector<MsgResult> answers;
        std::vector<std::string> asked;
        bool keepsFocus;
        double stored; // kg/ha
    };
    const std::string refused =
        "De toegediende hoeveelheid moet in tonnen ingevoerd worden, en mag niet groter zijn dan 999!";
    const std::string question =
        "De toegediende hoeveelheid moet in tonnen ingevoerd worden, weet u zeker dat u "
        "de waarde juist inegevoerd heeft?";
    const Case cases[] = {
        {QStringLiteral("999"), {}, {}, false, 999000},
        {QStringLiteral("99,4"), {}, {}, false, 99400},
        {QStringLiteral("998"), {MsgResult::Yes}, {question}, false, 998000},
        {QStringLiteral("99,5"), {MsgResult::No}, {question}, true, 99500},
        {QStringLiteral("1000"), {MsgResult::OK}, {refused}, true, 999000},
    };
    auto potatoes = crop(WarePotatoes, 2025);
    const auto slurry = fert(*potatoes, CattleSlurry, 2025, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        slurry->Amount = 30000;
        auto e = open(1);
        for (MsgResult answer : c.answers)
            services.answer(answer);
        const auto asked = services.asked().size();
        type(e->inpAmount, c.typed);
        std::vector<std::string> messages;
        for (std::size_t i = asked; i < services.asked().size(); ++i)
            messages.push_back(services.asked()[i].text);
        EXPECT_EQ(messages, c.asked);
        EXPECT_EQ(QApplication::focusWidget() == e->inpAmount->TxtInput, c.keepsFocus);
        e->close();
        EXPECT_DOUBLE_EQ(slurry->Amount, c.stored);
    }

    // A stored amount the person leaves as it is asks nothing, however large.
    slurry->Amount = 1200000;
    auto e = open(1);
    const auto asked = services.asked().size();
    e->inpAmount->TxtInput->setFocus();
    QTest::keyClick(e->inpAmount->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(services.asked().size(), asked);
    EXPECT_NE(QApplication::focusWidget(), e->inpAmount->TxtInput);
    e->close();
    EXPECT_EQ(slurry->Amount, 1200000);
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(FertEditor, APickedWeekOrYearIsStoredAtOnceAndTheOtherPartKept)
{
    auto potatoes = crop(WarePotatoes, 2025);
    const auto a = fert(*potatoes, PigSlurry, 2025, 12);
    const auto b = fert(*potatoes, CattleSlurry, 2025, 16);
    auto beet = crop(SugarBeet, 2026);
    const auto late = fert(*beet, CattleSlurry, 2031, 16);
    auto e = open(1, 0);
    // The year list of the first crop starts in its sowing year.
    ASSERT_EQ(e->CboYear->count(), 1);
    EXPECT_EQ(e->CboYear->itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(e->CboApplication->currentText(), QStringLiteral("eind maart"));
    type(e->inpN, QStringLiteral("8"));

    // Moved after the other, it takes the second letter and stays shown; the plan follows.
    plan.forget();
    e->CboApplication->setCurrentIndex(e->CboApplication->findText(QStringLiteral("begin mei")));
    EXPECT_EQ(a->ApplWeek, 18);
    EXPECT_EQ(a->ApplYear, 2025);
    EXPECT_EQ(a->N(), 8.0f);
    EXPECT_EQ(potatoes->Fertilizations()->Item(1), b);
    EXPECT_EQ(potatoes->Fertilizations()->Item(2), a);
    EXPECT_EQ(e->selectedFertilization(), 2);
    EXPECT_EQ(e->flexFert->Row(), 1);
    EXPECT_EQ(e->flexFert->TextMatrix(1, 1).toStdString(), listName(PigSlurry));
    EXPECT_FALSE(plan.lines("SetFert").empty());

    // A year outside the list: a week picked keeps it. A week between the listed ones: a year picked
    // keeps it.
    e->setSelectedCult(rotationGridKey(2));
    EXPECT_EQ(e->CboYear->currentIndex(), -1);
    EXPECT_EQ(e->CboYear->itemText(0), QStringLiteral("2025"));
    e->CboApplication->setCurrentIndex(e->CboApplication->findText(QStringLiteral("half juni")));
    EXPECT_EQ(late->ApplYear, 2031);
    EXPECT_EQ(late->ApplWeek, 24);
    late->ApplWeek = 16;
    e->setSelectedCult(rotationGridKey(2));
    EXPECT_EQ(e->CboApplication->currentText(), QStringLiteral("eind april"));
    e->CboYear->setCurrentIndex(e->CboYear->findText(QStringLiteral("2026")));
    EXPECT_EQ(late->ApplYear, 2026);
    EXPECT_EQ(late->ApplWeek, 16);
    EXPECT_EQ(services.unscripted(), 0);
}

// The engine's weeks begin in the rotation's first year: a later crop sown in it, as winter wheat after
// potatoes is, lists no year before it; one sown later lists the year before its sowing.
TEST_F(FertEditor, TheYearListStartsNoEarlierThanTheRotation)
{
    auto potatoes = crop(WarePotatoes, 2025);
    fert(*potatoes, PigSlurry, 2025, 12);
    auto wheat = crop(WinterWheat, 2025); // sown in the autumn of 2025 for 2026
    fert(*wheat, CattleSlurry, 2025, 40);
    auto beet = crop(SugarBeet, 2027);
    fert(*beet, CattleSlurry, 2027, 12);
    const auto years = [](const dlgFieldFert& e) {
        QStringList listed;
        for (int i = 0; i < e.CboYear->count(); ++i)
            listed << e.CboYear->itemText(i);
        return listed.join(QLatin1Char(' ')).toStdString();
    };
    auto e = open(2);
    EXPECT_EQ(years(*e), "2025 2026");
    e->setSelectedCult(rotationGridKey(3));
    EXPECT_EQ(years(*e), "2026 2027");
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(FertEditor, AListedFertilizerIsDatedInTheSowingYearAnOwnOneInTheCropYear)
{
    auto wheat = crop(WinterWheat, 2025); // sown in the autumn of 2025 for 2026
    ASSERT_EQ(wheat->cultYear(), 2026);
    auto own = std::make_shared<clFertilization>();
    own->setFertid(CattleSlurry);
    own->Amount = 20000;
    own->MyName = "Drijfmest buurman";
    UserFertilizers->Add("preset", own);
    auto e = open(1);
    choose(*e, listEntry(*e, CattleSlurry));
    choose(*e, e->mnuUserFert(0));
    ASSERT_EQ(wheat->Fertilizations()->Count(), 2);
    const auto listed = wheat->Fertilizations()->Item(1);
    const auto copied = wheat->Fertilizations()->Item(2);
    EXPECT_EQ(std::make_pair(listed->ApplYear, listed->ApplWeek),
              std::make_pair(std::int16_t(2025), wheat->sowWeek()));
    EXPECT_EQ(std::make_pair(copied->ApplYear, copied->ApplWeek),
              std::make_pair(std::int16_t(2026), wheat->sowWeek()));
    // The new one is shown at once: the list's standards, or the preset's values and name.
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(e->selectedFertilization(), 2);
    EXPECT_EQ(e->inpAmount->numericValue(), 20);
    EXPECT_EQ(e->inpMyName->textValue(), QStringLiteral("Drijfmest buurman"));
    EXPECT_EQ(listed->Amount, GetFertilizer(CattleSlurry).stdAmount);
    // A copy: the preset stays as it was.
    EXPECT_NE(copied, own);
    type(e->inpAmount, QStringLiteral("25"));
    clickRow(e->flexFert, 0);
    EXPECT_EQ(copied->Amount, 25000);
    EXPECT_EQ(own->Amount, 20000);
}

TEST_F(FertEditor, TheMenuOffersOwnFertilizersThenTheListedOnesThatAreNotHidden)
{
    auto potatoes = crop(WarePotatoes, 2025);
    fert(*potatoes, CattleSlurry, 2025, 12);
    auto mustard = potatoes->GreenManurings()->Add();
    mustard->setCropID(YellowMustard);
    fert(*mustard, PigSlurry, 2025, 36);

    std::vector<int> everything;
    SortFertilizers();
    for (const FertilizerRecord& r : FertilizerTable)
        if (r.fertId >= 0 && r.hideInMenu == 0)
            everything.push_back(r.fertId);
    const auto without = [&](std::vector<int> ids, int id) {
        std::erase(ids, id);
        return ids;
    };
    const auto everyId = [&] {
        std::string ids = ";";
        for (const FertilizerRecord& r : FertilizerTable)
            ids += std::to_string(r.fertId) + ";";
        return ids;
    };
    struct Case {
        const char* what;
        std::string excluded;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"nothing hidden", ";", everything},
        // Used by a crop it is offered, by a green manure only it is not.
        {"slurries hidden", ";1;2;", without(everything, PigSlurry)},
        {"vinasse hidden", ";13;", without(everything, Vinasse)},
        {"everything hidden", everyId(), {CattleSlurry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        excludedFerts = c.excluded;
        auto e = open(1);
        EXPECT_EQ(listed(*e), c.listed);
        EXPECT_EQ(std::count(c.listed.begin(), c.listed.end(), Grazing), 0);
        EXPECT_EQ(e->mnuFert(0)->text().toStdString(), listName(std::int16_t(c.listed.front())));
    }

    // With nothing to offer the entry stays as designed and adds nothing.
    potatoes->Fertilizations()->Remove(1);
    excludedFerts = everyId();
    auto e = open(1);
    EXPECT_EQ(e->mnuFert(0)->text(), QStringLiteral("Meststof"));
    EXPECT_FALSE(e->mnuFert(0)->isEnabled());
    choose(*e, e->mnuFert(0));
    EXPECT_EQ(potatoes->Fertilizations()->Count(), 0);

    // No own fertilizers: a note that cannot be chosen.
    EXPECT_EQ(e->mnuUserFert(0)->text(), QStringLiteral("(geen zelf gedefinieerde meststoffen)"));
    EXPECT_FALSE(e->mnuUserFert(0)->isEnabled());
    EXPECT_EQ(e->popup->actions().at(1)->isSeparator(), true);
}

TEST_F(FertEditor, OwnFertilizersAreListedAsNamedAndFollowTheirPresets)
{
    const auto preset = [](std::int16_t fertid, const std::string& name, double amount) {
        auto f = std::make_shared<clFertilization>();
        f->setFertid(fertid);
        f->MyName = name;
        f->Amount = amount;
        UserFertilizers->Add(name, f);
        return f;
    };
    preset(CattleSlurry, "Mest & co", 21000);
    preset(PigSlurry, "<b>Varken</b>\r\nvan de buren", 22000);
    preset(Vinasse, "", 23000);
    auto potatoes = crop(WarePotatoes, 2025);
    auto e = open(1);
    std::vector<QString> shown;
    for (int i = 0; e->mnuUserFert(i); ++i) {
        EXPECT_TRUE(QKeySequence::mnemonic(e->mnuUserFert(i)->text()).isEmpty()) << i;
        shown.push_back(e->mnuUserFert(i)->iconText());
    }
    EXPECT_EQ(shown,
              (std::vector<QString>{QStringLiteral("Mest & co (RUNDVEEDRIJFMEST)"),
                                    QStringLiteral("<b>Varken</b> van de buren (VLEESVARKENSDRIJFMEST)"),
                                    QStringLiteral("VINASSE")}));

    // The presets change under the open window: the menu follows, and adds what it shows.
    UserFertilizers->Remove(1);
    UserFertilizersChanged();
    ASSERT_EQ(e->mnuUserFert(2), nullptr);
    choose(*e, e->mnuUserFert(0));
    ASSERT_EQ(potatoes->Fertilizations()->Count(), 1);
    EXPECT_EQ(potatoes->Fertilizations()->Item(1)->Amount, 22000);

    // Once closed, the window no longer listens.
    e->close();
    preset(Mineral, "Na het sluiten", 0);
    UserFertilizersChanged();
    EXPECT_EQ(e->mnuUserFert(2), nullptr);
}

TEST_F(FertEditor, SavingStoresTheShownFertilizationAsAnOwnFertilizer)
{
    auto potatoes = crop(WarePotatoes, 2025);
    const auto slurry = fert(*potatoes, CattleSlurry, 2025, 12);
    auto e = open(1);
    // The name left at the list's name: the preset takes that name as its own. No: nothing stored.
    services.answer(MsgResult::No);
    click(e->CmdSaveFert);
    EXPECT_EQ(UserFertilizers->Count(), 0);
    type(e->inpAmount, QStringLiteral("31"));
    services.answer(MsgResult::Yes);
    click(e->CmdSaveFert);
    ASSERT_EQ(UserFertilizers->Count(), 1);
    const auto& saved = UserFertilizers->Item(1);
    EXPECT_EQ(saved->MyName, listName(CattleSlurry));
    EXPECT_EQ(saved->Amount, 31000);
    EXPECT_EQ(slurry->Amount, 31000);
    EXPECT_TRUE(slurry->MyName.empty());
    EXPECT_NE(saved, slurry);
    const auto& asked = services.asked().back();
    EXPECT_EQ(asked.text, "Wilt u de huidige bemesting: '" + listName(CattleSlurry) +
                              "' onder deze naam opslaan in de lijst met zelf aangemaakte bemestingen?");
    EXPECT_EQ(asked.title, "Bemesting opslaan");
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::None);
    EXPECT_TRUE(e->mnuUserFert(0)->isEnabled());

    // An own name goes into the question as typed, "#" and all.
    type(e->inpMyName, QStringLiteral("Mest #1 & <i>co</i>"));
    services.answer(MsgResult::Yes);
    click(e->CmdSaveFert);
    EXPECT_EQ(services.asked().back().text,
              "Wilt u de huidige bemesting: 'Mest #1 & <i>co</i>' onder deze naam "
              "opslaan in de lijst met zelf aangemaakte bemestingen?");
    ASSERT_EQ(UserFertilizers->Count(), 2);
    EXPECT_EQ(UserFertilizers->Item(2)->MyName, "Mest #1 & <i>co</i>");
    EXPECT_EQ(slurry->MyName, "Mest #1 & <i>co</i>");
    EXPECT_EQ(e->mnuUserFert(1)->iconText(), QStringLiteral("Mest #1 & <i>co</i> (RUNDVEEDRIJFMEST)"));
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(FertEditor, RemovingAsksAndLettersTheRestAnew)
{
    auto potatoes = crop(WarePotatoes, 2025);
    std::vector<std::shared_ptr<clFertilization>> ferts;
    for (int i = 0; i < 3; ++i) {
        ferts.push_back(fert(*potatoes, CattleSlurry, 2025, std::int16_t(10 + i)));
        ferts.back()->Amount = 10000 * (i + 1);
    }
    auto e = open(1, 1);
    const std::string question = "Weet u zeker dat u bemesting 'B' (" + listName(CattleSlurry) +
                                 ") behorend bij teelt consumptieaardappelen wilt verwijderen?";
    services.answer(MsgResult::No);
    click(e->cmdRemoveFert);
    EXPECT_EQ(potatoes->Fertilizations()->Count(), 3);
    EXPECT_EQ(e->selectedFertilization(), 2);
    const auto& asked = services.asked().back();
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.title, "Bemesting verwijderen");
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::Information);

    // Typed into the one removed: gone with it.
    type(e->inpAmount, QStringLiteral("50"));
    services.answer(MsgResult::Yes);
    click(e->cmdRemoveFert);
    EXPECT_EQ(services.asked().back().text, question);
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(potatoes->Fertilizations()->Item(1), ferts[0]);
    EXPECT_EQ(potatoes->Fertilizations()->Item(2), ferts[2]);
    EXPECT_EQ(e->selectedFertilization(), 2);
    EXPECT_EQ(e->inpAmount->numericValue(), 30);
    EXPECT_EQ(ferts[0]->Amount, 10000);
    EXPECT_EQ(ferts[2]->Amount, 30000);

    // The last ones: nothing left to show.
    for (int i = 0; i < 2; ++i) {
        services.answer(MsgResult::Yes);
        click(e->cmdRemoveFert);
    }
    EXPECT_EQ(potatoes->Fertilizations()->Count(), 0);
    EXPECT_FALSE(e->inpAmount->enabled());
    EXPECT_FALSE(e->CmdAdvanced->isEnabled());
    EXPECT_FALSE(e->CmdSaveFert->isEnabled());
    EXPECT_EQ(services.unscripted(), 0);
}

// The buttons act on the crop listed and the fertilization shown. The keys list a crop and show a
// fertilization as a click does, or put the row back when the amount typed is refused; after a removal
// the crop of the removed fertilization stays listed, also when a click refused so left the crop grid
// on another crop.
TEST_F(FertEditor, TheButtonsActOnTheListedCropAndTheShownFertilization)
{
    std::vector<std::shared_ptr<ClCulture>> crops;
    for (const auto& [id, year] : {std::pair{WarePotatoes, 2025}, {SugarBeet, 2026}, {WinterWheat, 2027}}) {
        crops.push_back(crop(id, std::int16_t(year)));
        for (int i = 0; i < 2; ++i)
            fert(*crops.back(), CattleSlurry, std::int16_t(year), std::int16_t(10 + i))->Amount =
                1000 * (10 * int(crops.size()) + i);
    }
    const auto& beet = crops[1];
    auto e = open(1);
    e->FlexCrops->setFocus();
    QTest::keyClick(e->FlexCrops, Qt::Key_Down);
    EXPECT_EQ(e->selectedCulture(), 2);
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(e->selectedFertilization(), 2);
    EXPECT_EQ(e->inpAmount->numericValue(), 21);
    e->flexFert->setFocus();
    QTest::keyClick(e->flexFert, Qt::Key_Up);
    EXPECT_EQ(e->selectedFertilization(), 1);
    EXPECT_EQ(e->inpAmount->numericValue(), 20);

    // "+" adds to the crop listed, "X" removes the fertilization shown and lists its crop again.
    choose(*e, listEntry(*e, PigSlurry));
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"C", "D", "E"}));
    QTest::keyClick(e->flexFert, Qt::Key_PageUp);
    EXPECT_EQ(e->selectedFertilization(), 1);
    services.answer(MsgResult::Yes);
    click(e->cmdRemoveFert);
    EXPECT_EQ(services.asked().back().text,
              "Weet u zeker dat u bemesting 'C' (" + listName(CattleSlurry) + ") behorend bij teelt " +
                  QString::fromStdString(GetCrop(SugarBeet).cropName[0]).trimmed().toStdString() +
                  " wilt verwijderen?");
    EXPECT_EQ(e->selectedCulture(), 2);
    ASSERT_EQ(beet->Fertilizations()->Count(), 2);
    EXPECT_EQ(beet->Fertilizations()->Item(1)->Amount, 21000);
    EXPECT_EQ(beet->Fertilizations()->Item(2)->fertid(), PigSlurry);
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"C", "D"}));

    // An amount refused: the key's move is undone.
    QTest::keyClick(e->flexFert, Qt::Key_Up);
    ASSERT_EQ(e->selectedFertilization(), 1);
    const auto typeTooMuch = [&] {
        e->inpAmount->TxtInput->setFocus();
        e->inpAmount->TxtInput->selectAll();
        QTest::keyClicks(e->inpAmount->TxtInput, QStringLiteral("1000"));
    };
    typeTooMuch();
    auto asked = services.asked().size();
    QTest::keyClick(e->FlexCrops, Qt::Key_Up);
    EXPECT_EQ(services.asked().size(), asked + 1);
    EXPECT_EQ(e->selectedCulture(), 2);
    EXPECT_EQ(e->FlexCrops->Row(), 1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), e->inpAmount->TxtInput);

    // A press on wintertarwe refused leaves the crop grid on the beet; the removal lists the beet again.
    typeTooMuch();
    asked = services.asked().size();
    const QRect wheatCell = e->FlexCrops->visualRect(e->FlexCrops->model()->index(2, 2));
    const QPoint wheatRow(wheatCell.left() + 5, wheatCell.center().y());
    // Pressed and released as the window system delivers them, so that the press takes the focus first;
    // released below the rows, so that it is no click.
    QWidget* window = e->window();
    const auto at = [&](QPoint p) { return e->FlexCrops->viewport()->mapTo(window, p); };
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at(wheatRow));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        at(QPoint(wheatRow.x(), e->FlexCrops->viewport()->height() - 2)));
    QApplication::processEvents();
    EXPECT_EQ(services.asked().size(), asked + 1);
    EXPECT_EQ(e->FlexCrops->Row(), 1);
    EXPECT_EQ(e->selectedCulture(), 2);
    services.answer(MsgResult::Yes);
    click(e->cmdRemoveFert);
    EXPECT_EQ(e->selectedCulture(), 2);
    EXPECT_EQ(letters(*e), (std::vector<std::string>{"C"}));
    ASSERT_EQ(beet->Fertilizations()->Count(), 1);
    EXPECT_EQ(beet->Fertilizations()->Item(1)->fertid(), PigSlurry);
    EXPECT_EQ(crops[2]->Fertilizations()->Count(), 2);
    EXPECT_EQ(services.unscripted(), 2);
}

// A click on another crop or fertilization refused by the amount typed leaves the grid's current row on
// the crop listed or the fertilization shown, so that the arrow key that follows goes on from there.
TEST_F(FertEditor, ARefusedClickLeavesTheCurrentRowOnTheListedCropAndTheShownFertilization)
{
    for (const auto& [id, year] : {std::pair{WarePotatoes, 2025}, {SugarBeet, 2026}, {WinterWheat, 2027}}) {
        const auto c = crop(id, std::int16_t(year));
        for (int i = 0; i < 3; ++i)
            fert(*c, CattleSlurry, std::int16_t(year), std::int16_t(10 + i))->Amount = 10000;
    }
    struct Case {
        const char* what;
        platform::FlexGrid* dlgFieldFert::*grid;
        int clicked;
        Qt::Key key;
        int culture, fertilization; // listed and shown after the key
    };
    const Case cases[] = {
        {"a crop above", &dlgFieldFert::FlexCrops, 0, Qt::Key_Down, 3, 3},
        {"a fertilization below", &dlgFieldFert::flexFert, 2, Qt::Key_Up, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = open(2, 1);
        ASSERT_EQ(e->selectedCulture(), 2);
        ASSERT_EQ(e->selectedFertilization(), 2);
        e->inpAmount->TxtInput->setFocus();
        e->inpAmount->TxtInput->selectAll();
        QTest::keyClicks(e->inpAmount->TxtInput, QStringLiteral("1000"));
        const auto asked = services.asked().size();
        platform::FlexGrid* grid = (*e).*c.grid;
        const QRect cell = grid->visualRect(grid->model()->index(c.clicked, grid->Cols() - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
        QApplication::processEvents();
        EXPECT_EQ(services.asked().size(), asked + 1);
        EXPECT_EQ(e->selectedCulture(), 2);
        EXPECT_EQ(e->selectedFertilization(), 2);
        EXPECT_EQ(e->FlexCrops->Row(), 1);
        EXPECT_EQ(e->flexFert->Row(), 1);

        QTest::keyClick(grid, c.key);
        EXPECT_EQ(e->selectedCulture(), c.culture);
        EXPECT_EQ(e->selectedFertilization(), c.fertilization);
    }
}

TEST_F(FertEditor, TheCropTipFollowsTheHoveredCrop)
{
    auto potatoes = crop(WarePotatoes, 2025);
    auto beet = crop(SugarBeet, 2026);
    auto e = open(1);
    const auto* tips = e->findChild<platform::TipWindow*>();
    ASSERT_NE(tips, nullptr);
    platform::FlexGrid& grid = *e->FlexCrops;
    const auto tipAt = [&](int row) {
        const int y = row >= 0 ? grid.rowViewportPosition(row) + 2
                               : grid.rowViewportPosition(1) + grid.rowHeight(1) + 3;
        QTest::mouseMove(grid.viewport(), QPoint(5, y));
        return tips->toolText(&grid).toStdString();
    };
    EXPECT_EQ(tips->toolText(&grid).toStdString(), "Geen gewassen");
    EXPECT_EQ(tipAt(0), potatoes->Tooltip());
    EXPECT_EQ(tipAt(1), beet->Tooltip());
    EXPECT_EQ(tipAt(-1), "");
    EXPECT_EQ(tipAt(1), beet->Tooltip());
    EXPECT_EQ(tipAt(-1), "");
    EXPECT_EQ(tipAt(0), potatoes->Tooltip());
}

TEST_F(FertEditor, EscapeDoesNotCloseTheWindowItsCloseStoresAndRefreshes)
{
    auto potatoes = crop(WarePotatoes, 2025);
    const auto slurry = fert(*potatoes, CattleSlurry, 2025, 12);
    auto e = open(1);
    e->inpN->TxtInput->setFocus();
    QTest::keyClick(e->inpN->TxtInput, Qt::Key_Escape);
    QTest::keyClick(e->FlexCrops, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(refreshes, 0);
    // Typed and not yet left: the closing takes it.
    e->inpN->TxtInput->setFocus();
    e->inpN->TxtInput->selectAll();
    QTest::keyClicks(e->inpN->TxtInput, QStringLiteral("9"));
    click(e->CmdOk);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(slurry->N(), 9.0f);
    EXPECT_EQ(e->selectedCulture(), -1);
}

} // namespace
