// FrmMainStepsTest.cpp --- the main window's steps as the scenario grows: frame colours, buttons,
// menus, summaries, grids and help topic; the fertilization grid's rows; the tips of grid rows and
// crop-plan items.
#include "MainWindowFixture.h"
#include "controls/inputVal.h"
#include "editors/dlgSoil.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/PlanItems.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "model/clNote.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "results/Core.h"
#include "shell/DlgNewRotation.h"
#include "shell/FrmMain.h"
#include "views/CropPlanControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace mainwindowtest;
using platform::WinColor;

namespace {

// What the window shows of the steps.
struct Steps {
    std::vector<WinColor> borders; // start, region, soil, crops, fertilizations
    std::vector<bool> buttons;     // Start, Regio, Bodem, Gewassen, Bemestingen enabled
    std::vector<bool> menus;       // save, rename, results enabled; calibrate shown
    QString startCaption;
    QString region;    // the region label, empty while hidden
    int cropRows = -1; // -1 while the grid is hidden
    int fertRows = -1;
    int help = 0;
    bool operator==(const Steps&) const = default;
};

void PrintTo(const Steps& s, std::ostream* os)
{
    *os << "borders";
    for (WinColor c : s.borders)
        *os << " " << c;
    *os << " buttons";
    for (bool b : s.buttons)
        *os << " " << b;
    *os << " menus";
    for (bool b : s.menus)
        *os << " " << b;
    *os << " start '" << s.startCaption.toStdString() << "' region '" << s.region.toStdString() << "' rows "
        << s.cropRows << "/" << s.fertRows << " help " << s.help;
}

Steps stepsOf(const FrmMain& w)
{
    Steps s;
    for (const platform::Shape* shape : {w.ShpStart, w.ShpRegion, w.ShpSoil, w.ShpCrop, w.ShpFert})
        s.borders.push_back(shape->BorderColor());
    for (const QPushButton* b : {w.CmdStart, w.CmdRegion, w.CmdSoil, w.CmdEditCrops, w.CmdEditFert})
        s.buttons.push_back(b->isEnabled());
    s.menus = {w.mnuSave->isEnabled(), w.mnuRename->isEnabled(), w.mnuResults->isEnabled(),
               w.mnuCalibrate->isVisible()};
    s.startCaption = w.CmdStart->text();
    s.region = w.LblRegion->isHidden() ? QString() : w.LblRegion->text().trimmed();
    s.cropRows = w.FlexCrops->isHidden() ? -1 : w.FlexCrops->Rows();
    s.fertRows = w.flexFert->isHidden() ? -1 : w.flexFert->Rows();
    s.help = platform::helpContextId(&w);
    return s;
}

constexpr WinColor off = 6697983;   // not yet possible
constexpr WinColor next = 65280;    // the next step
constexpr WinColor done = 10079232; // completed

std::shared_ptr<ClCulture> addCulture(clCropRotation& r, int16_t crop, int16_t year)
{
    auto c = r.Cultures()->Add();
    c->setCropID(crop);
    c->setSowYear(year);
    c->BackColor = 0x0000FF;
    c->ForeColor = 0xFFFFFF;
    return c;
}

std::shared_ptr<clFertilization> addFert(ClCulture& c, int16_t fert, int16_t year,
                                         const std::string& own = {})
{
    auto f = c.Fertilizations()->Add();
    f->setFertid(fert);
    f->ApplYear = year;
    f->ApplWeek = 10;
    f->MyName = own;
    return f;
}

// Moves the mouse onto a row of a grid of the shown window (below its last row for -1) and returns
// the grid's tip text then.
std::string hoverRow(FrmMain& w, platform::FlexGrid& table, int row)
{
    int y = 0;
    if (row >= 0) {
        table.scrollTo(table.model()->index(row, 1));
        y = table.rowViewportPosition(row) + 2;
    } else {
        const int last = table.Rows() - 1;
        y = table.rowViewportPosition(last) + table.rowHeight(last) + 3;
        EXPECT_LT(y, table.viewport()->height()) << "no room below the last row";
    }
    QTest::mouseMove(table.viewport(), QPoint(5, y));
    return w.tooltips.ToolText(&table).toStdString();
}

class FrmMainSteps : public MainWindowFixture {};

} // namespace

TEST_F(FrmMainSteps, StartShowsOnlyTheStartStepWithThePictures)
{
    FrmMain w;
    EXPECT_EQ(w.LblScenario->text(), "Geen scenario, klik op start om te beginnen.");
    EXPECT_EQ(stepsOf(w), (Steps{{next, off, off, off, off},
                                 {true, false, false, false, false},
                                 {false, false, false, false},
                                 "&Start",
                                 {},
                                 -1,
                                 -1,
                                 1}));
    // Every later step's frame is transparent, so its picture shows; no placeholder tips.
    for (const platform::Shape* shape : {w.ShpRegion, w.ShpSoil, w.ShpCrop, w.ShpFert})
        EXPECT_EQ(shape->BackStyle(), platform::Shape::Transparent);
    EXPECT_TRUE(w.txtSoil->isHidden());
    EXPECT_EQ(w.tooltips.ToolText(w.Picscenario), "");
    EXPECT_EQ(w.tooltips.ToolText(w.txtSoil), "");
    EXPECT_EQ(w.tooltips.ToolText(w.FlexCrops), "Geen gewassen");
    EXPECT_EQ(w.tooltips.ToolText(w.flexFert), "Geen bemestingen");
}

// The scenario grows step by step; each refresh shows what it earns.
TEST_F(FrmMainSteps, RefreshShowsEachStepTheScenarioHasReached)
{
    FrmMain w;
    auto scenario = std::make_shared<clCropRotation>();
    scenario->RotationName = "Plan <b>1</b>";
    scenario->Description = "  ";
    scenario->rotationType = 0;
    struct Stage {
        const char* what;
        std::function<void()> grow;
        Steps expected;
    };
    const Stage stages[] = {
        {"none",
         [] {},
         {{next, off, off, off, off},
          {true, false, false, false, false},
          {false, false, false, false},
          "&Start",
          {},
          -1,
          -1,
          1}},
        {"name",
         [&] { CurrentRotation = scenario; },
         {{done, next, off, off, off},
          {true, true, false, false, false},
          {true, true, false, false},
          "&Start",
          {},
          -1,
          -1,
          2}},
        {"region",
         [&] { scenario->region = 1; },
         {{done, done, next, off, off},
          {true, true, true, false, false},
          {true, true, false, false},
          "&Start",
          "Noordelijk kleigebied",
          -1,
          -1,
          3}},
        {"soil",
         [&] {
             scenario->SoilUpperType = 2;
             scenario->SoilLowerType = 1;
         },
         {{done, done, done, next, off},
          {true, true, true, true, false},
          {true, true, false, false},
          "&Start",
          "Noordelijk kleigebied",
          -1,
          -1,
          4}},
        {"crops",
         [&] { addCulture(*scenario, 1, 2030); },
         {{done, done, done, done, next},
          {true, true, true, true, true},
          {true, true, false, false},
          "&Start",
          "Noordelijk kleigebied",
          1,
          -1,
          5}},
        {"fertilization",
         [&] { addFert(*scenario->Cultures()->Item(1), 1, 2031); },
         {{next, done, done, done, done},
          {true, true, true, true, true},
          {true, true, true, false},
          "Ga &verder",
          "Noordelijk kleigebied",
          1,
          1,
          6}},
    };
    for (const Stage& stage : stages) {
        stage.grow();
        w.resetAllCompleted();
        w.refreshInfo();
        EXPECT_EQ(stepsOf(w), stage.expected) << stage.what;
    }
    // The name shows as typed; a description of blanks stands before the hint without a line break.
    EXPECT_EQ(w.LblScenario->text(), "Plan <b>1</b>");
    EXPECT_EQ(w.LblScenario->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.tooltips.ToolText(w.Picscenario), "  (klik met rechts om de naam te wijzigen)");
    EXPECT_EQ(w.txtSoil->Text(), "Bouwvoor:\r\n  lemig zand\r\nOndergrond:\r\n  zand");
    EXPECT_FALSE(w.txtSoil->isHidden());
    EXPECT_EQ(w.tooltips.ToolText(w.txtSoil), QString::fromStdString(scenario->SoilTooltip()));
    EXPECT_TRUE(platform::menuChecked(w.mnuRegion(0)));
    EXPECT_FALSE(platform::menuChecked(w.mnuRegion(1)));

    // The fertilization editor's OK after it removed the last fertilization: the window as a fresh
    // refresh shows that scenario, fertilizing being the next step again.
    scenario->Cultures()->Item(1)->Fertilizations()->Remove(1);
    w.showFertsInfo();
    const Steps afterRemoval = stepsOf(w);
    EXPECT_EQ(afterRemoval, stages[4].expected);
    w.resetAllCompleted();
    w.refreshInfo();
    EXPECT_EQ(stepsOf(w), afterRemoval);

    // The rotation editor's OK after it removed the last culture: the crops step is next again.
    scenario->Cultures()->Remove(1);
    w.ShowRotationInfo();
    w.showFertsInfo();
    const Steps afterCropsRemoved = stepsOf(w);
    EXPECT_EQ(afterCropsRemoved, stages[3].expected);

    // Back to no scenario: nothing but Start; the soil box stays on its panel with its last text.
    CurrentRotation.reset();
    w.resetAllCompleted();
    w.refreshInfo();
    Steps none = stages[0].expected;
    EXPECT_EQ(stepsOf(w), none);
    EXPECT_EQ(w.LblScenario->text(), "");
    EXPECT_EQ(w.tooltips.ToolText(w.Picscenario), "klik met rechts om de naam te wijzigen");
    EXPECT_FALSE(w.txtSoil->isHidden());
    EXPECT_EQ(w.ShpSoil->BackStyle(), platform::Shape::Opaque);
    EXPECT_EQ(w.CropPlan1->title(), "vruchtopvolging");
}

TEST_F(FrmMainSteps, SetCompletedLeavesACompletedNextStepAsItIs)
{
    FrmMain w;
    w.ShpSoil->setBorderColor(done);
    w.SetCompleted(w.ShpRegion, w.ShpSoil, w.CmdSoil);
    EXPECT_EQ(w.ShpRegion->BorderColor(), done);
    EXPECT_EQ(w.ShpSoil->BorderColor(), done);
    EXPECT_FALSE(w.CmdSoil->isEnabled());
    w.SetCompleted(w.ShpCrop);
    EXPECT_EQ(w.ShpCrop->BorderColor(), done);
}

TEST_F(FrmMainSteps, CalibrateIsOfferedForACompleteFieldWithFiveMeasurements)
{
    FrmMain w;
    auto field = std::make_shared<clCropRotation>();
    field->rotationType = 1;
    field->region = 1;
    field->SoilUpperType = 2;
    field->SoilLowerType = 1;
    addFert(*addCulture(*field, 1, 2030), 1, 2031);
    CurrentRotation = field;
    const auto measure = [&] {
        auto item = field->NminMeasurements()->Add();
        item->year = 2031;
        item->week = 10;
    };
    for (int i = 0; i < 4; ++i)
        measure();
    EXPECT_FALSE(w.showCalibrationInfo());
    EXPECT_TRUE(w.mnuCalibrate->isVisible());
    EXPECT_FALSE(w.mnuCalibrate->isEnabled());
    measure();
    EXPECT_TRUE(w.showCalibrationInfo());
    EXPECT_TRUE(w.mnuCalibrate->isEnabled());
    // The results module brings it up to date through its hook.
    field->Cultures()->Item(1)->Fertilizations()->Remove(1);
    ASSERT_TRUE(CalibrationInfoHook);
    EXPECT_FALSE(CalibrationInfoHook());
    EXPECT_FALSE(w.mnuCalibrate->isEnabled());
    field->rotationType = 0;
    w.showCalibrationInfo();
    EXPECT_FALSE(w.mnuCalibrate->isVisible());
}

// Rows lettered as the crop plan letters them, in the culture's colours, named by the own-name rule.
TEST_F(FrmMainSteps, FertilizationRowsAreLetteredAndNamed)
{
    FrmMain w;
    auto scenario = std::make_shared<clCropRotation>();
    auto crop = addCulture(*scenario, 1, 2030);
    addFert(*crop, 1, 2031, " RUNDVEEDRIJFMEST ");
    addFert(*crop, 1, 2031, "Mijn mest");
    addFert(*crop, 1, 2031);
    addFert(*crop, 999, 2031, "Eigen");
    for (int k = 5; k <= 63; ++k)
        addFert(*crop, 1, 2032);
    CurrentRotation = scenario;
    w.refreshInfo();
    ASSERT_EQ(w.flexFert->Rows(), 63);
    struct Row {
        int row;
        const char* letter;
        const char* name;
    };
    const Row rows[] = {
        {0, "A-2031", "rundveedrijfmest"},  {1, "B-2031", "Mijn mest (rundveedrijfmest)"},
        {2, "C-2031", "rundveedrijfmest"},  {3, "D-2031", "Eigen ()"},
        {26, "[-2032", "rundveedrijfmest"}, {62, "\u20AC-2032", "rundveedrijfmest"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(w.flexFert->TextMatrix(r.row, 0), QString::fromUtf8(r.letter)) << r.row;
        EXPECT_EQ(w.flexFert->TextMatrix(r.row, 1), QString::fromUtf8(r.name)) << r.row;
    }
    EXPECT_EQ(w.flexFert->RowData(62), 1063);
    w.flexFert->setRow(3);
    w.flexFert->setCol(0);
    EXPECT_EQ(w.flexFert->CellBackColor(), WinColor(0x0000FF));
    EXPECT_EQ(w.flexFert->CellForeColor(), WinColor(0xFFFFFF));
    EXPECT_EQ(w.flexFert->ColWidth(0), 900);
}

// Forty cultures: the plan's ids reach beyond 32 bits for notes from culture 22 on and beyond the
// classic numbering for a 100th fertilization and a green manure's irrigation; every id leads to its
// item's text, a missing item to none.
TEST_F(FrmMainSteps, PlanItemsAndGridRowsShowTheirTexts)
{
    FrmMain w;
    auto scenario = std::make_shared<clCropRotation>();
    scenario->rotationType = 1;
    for (int16_t i = 1; i <= 40; ++i)
        addCulture(*scenario, 1, int16_t(2030 + i));
    ClCulture& c22 = *scenario->Cultures()->Item(22);
    for (int k = 1; k <= 100; ++k)
        addFert(c22, 2, 2052);
    auto note = c22.notes()->Add();
    note->year = 2052;
    note->week = 20;
    note->noteText = "onkruid";
    ClCulture& c40 = *scenario->Cultures()->Item(40);
    auto green = c40.GreenManurings()->Add();
    green->setCropID(1);
    green->setSowYear(2070);
    auto irrigation = c40.Irrigations()->Add();
    irrigation->year = 2070;
    irrigation->week = 25;
    irrigation->val1 = 20;
    auto greenIrrigation = green->Irrigations()->Add();
    greenIrrigation->year = 2070;
    greenIrrigation->week = 40;
    greenIrrigation->val1 = 12;
    CurrentRotation = scenario;
    w.refreshInfo();

    struct Case {
        std::int64_t id;
        std::string text;
    };
    const Case cases[] = {
        {planItemId(PlanItemKind::Culture, 40), c40.Tooltip()},
        {planItemId(PlanItemKind::GreenManure, 40, 1), green->Tooltip()},
        {planItemId(PlanItemKind::Fertilization, 22, 99), c22.Fertilizations()->Item(99)->Tooltip(false)},
        {planItemId(PlanItemKind::Fertilization, 22, 100), c22.Fertilizations()->Item(100)->Tooltip(false)},
        {planItemId(PlanItemKind::Irrigation, 40, 1), c40.Irrigations()->Tooltip(1)},
        {planItemId(
             {.kind = PlanItemKind::GreenManureIrrigation, .culture = 40, .item = 1, .greenManure = 1}),
         green->Irrigations()->Tooltip(1)},
        {planItemId(PlanItemKind::Note, 22, 1), note->Tooltip()},
        {planItemId(PlanItemKind::Culture, 41), ""},
        {planItemId(PlanItemKind::GreenManure, 40, 2), ""},
        {planItemId(PlanItemKind::Fertilization, 22, 101), ""},
        {planItemId(PlanItemKind::Note, 22, 2), ""},
        {planItemId(
             {.kind = PlanItemKind::GreenManureIrrigation, .culture = 40, .item = 2, .greenManure = 1}),
         ""},
        {0, ""},
    };
    ASSERT_GT(planItemId(PlanItemKind::Note, 22, 1), std::int64_t(INT32_MAX));
    for (const Case& c : cases) {
        ASSERT_FALSE(c.id != 0 && c.text.empty() && decodePlanItemId(c.id).kind == PlanItemKind::None)
            << c.id;
        emit w.CropPlan1->ItemHover(c.id);
        EXPECT_EQ(w.tooltips.ToolText(w.CropPlan1).toStdString(), c.text) << c.id;
    }

    // The grids: a row's text while the mouse is on it, also far down the rotation; none below the
    // last row; the text again on coming back to a row.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto hover = [&](platform::FlexGrid& table, int row) { return hoverRow(w, table, row); };
    const int greenRow = w.FlexCrops->Rows() - 1;
    EXPECT_EQ(w.FlexCrops->RowData(greenRow), 40001);
    EXPECT_EQ(hover(*w.FlexCrops, greenRow), green->Tooltip());
    EXPECT_EQ(hover(*w.flexFert, 99), c22.Fertilizations()->Item(100)->Tooltip(false));

    auto small = std::make_shared<clCropRotation>();
    addCulture(*small, 1, 2030);
    auto second = addCulture(*small, 2, 2031);
    auto mustard = second->GreenManurings()->Add();
    mustard->setCropID(1);
    addFert(*second, 1, 2031);
    addFert(*second, 2, 2031);
    CurrentRotation = small;
    w.refreshInfo();
    struct GridCase {
        platform::FlexGrid* grid;
        int row; // -1: below the last row
        std::string text;
    };
    const GridCase grid[] = {
        {w.FlexCrops, 0, small->Cultures()->Item(1)->Tooltip()},
        {w.FlexCrops, 2, mustard->Tooltip()},
        {w.FlexCrops, -1, ""},
        {w.FlexCrops, 2, mustard->Tooltip()},
        {w.flexFert, 1, second->Fertilizations()->Item(2)->Tooltip(false)},
        {w.flexFert, -1, ""},
        {w.flexFert, 1, second->Fertilizations()->Item(2)->Tooltip(false)},
    };
    for (const GridCase& g : grid)
        EXPECT_EQ(hover(*g.grid, g.row), g.text) << g.row;
}

// The soil step opens the soil dialog over the field; its N-min button opens the measurement grid;
// OK without a change refreshes the summary and leaves nothing to save.
TEST_F(FrmMainSteps, TheSoilStepOpensTheSoilDialogAndItsMeasurementGrid)
{
    FrmMain w(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    w.show();
    ASSERT_TRUE(w.CmdSoil->isEnabled());
    bool soil = false, grid = false;
    whenModal<dlgSoil>([&](dlgSoil& dialog) {
        soil = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bodemgegevens"));
        EXPECT_EQ(dialog.parentWidget(), &w);
        whenModal<frmDataGrid>([&](frmDataGrid& measurements) {
            grid = true;
            EXPECT_EQ(platform::helpContextId(&measurements), 9);
            EXPECT_EQ(measurements.FlexData->Rows(), CurrentRotation->NminMeasurements()->Count() + 1);
            measurements.CmdCancel->click();
        });
        dialog.CmdNmin->click();
        dialog.CmdAdvanced->click();
        EXPECT_EQ(platform::outerTwipsWidth(&dialog), 12255);
        dialog.CmdOk->click();
    });
    w.CmdSoil->click();
    EXPECT_TRUE(soil);
    EXPECT_TRUE(grid);
    EXPECT_EQ(w.txtSoil->Text(), "Bouwvoor:\r\n  lemig zand\r\nOndergrond:\r\n  zand");
    EXPECT_TRUE(AskSaveChanges(CurrentRotation));
    EXPECT_TRUE(services.messages().empty());
}

// However the soil dialog closes, the steps show the soil it left, as a fresh refresh does: a soil made
// incomplete is the next step again, and the crops wait for it.
TEST_F(FrmMainSteps, HoweverTheSoilDialogClosesTheStepsShowTheSoilItLeft)
{
    using Answer = platform::MsgResult;
    const auto pH8 = [](dlgSoil& d) { d.input(QStringLiteral("inppH"))->setValue(8.0); };
    struct Case {
        const char* what;
        std::function<void(dlgSoil&)> close;
        bool complete;
    };
    const Case cases[] = {
        {"OK", [](dlgSoil& d) { d.CmdOk->click(); }, true},
        {"Annuleren on the question",
         [&](dlgSoil& d) {
             pH8(d);
             services.answer(Answer::Cancel);
             d.CmdOk->click();
         },
         false},
        {"the close box after OK on the question",
         [&](dlgSoil& d) {
             pH8(d);
             services.answer(Answer::OK);
             d.CmdOk->click();
             d.close();
         },
         false},
    };
    for (const Case& c : cases) {
        FrmMain w(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
        ASSERT_TRUE(CurrentRotation);
        w.show();
        const Steps before = stepsOf(w);
        ASSERT_EQ(before.startCaption, "Ga &verder");
        whenModal<dlgSoil>(c.close);
        w.CmdSoil->click();
        const Steps after = stepsOf(w);
        w.refreshSteps();
        EXPECT_EQ(stepsOf(w), after) << c.what;
        if (c.complete) {
            EXPECT_EQ(after, before) << c.what;
            continue;
        }
        EXPECT_EQ(CurrentRotation->SoilpH, 8.0f) << c.what;
        EXPECT_EQ(after.borders[2], next) << c.what;
        EXPECT_FALSE(after.buttons[3]) << c.what;
        EXPECT_TRUE(w.txtSoil->isHidden()) << c.what;
    }
    EXPECT_EQ(services.unscripted(), 0);
}

// Renaming and saving change the name; the steps keep the state the field has reached.
TEST_F(FrmMainSteps, RenamingAndSavingKeepTheStepsTheFieldHasReached)
{
    // A copy whose name inside is that of the file it was copied from.
    const std::string copy = (dir / "Akker kopie.xpp").string();
    std::filesystem::copy_file(Examples + "Voorbeeld perceel.xpp", copy);
    FrmMain w(QString::fromStdString(copy));
    ASSERT_TRUE(CurrentRotation);
    ASSERT_EQ(CurrentRotation->RotationName, "Voorbeeld perceel");
    const Steps before = stepsOf(w);
    ASSERT_EQ(before.startCaption, "Ga &verder");

    // Saving proposes the file that was opened, not one named after the field.
    services.chooseFile(copy);
    w.mnuSave->trigger();
    ASSERT_EQ(services.asked().back().kind, platform::ScriptedServices::Asked::Kind::Save);
    EXPECT_EQ(services.asked().back().request.fileName, copy);
    EXPECT_EQ(CurrentRotation->RotationName, "Akker kopie");
    EXPECT_EQ(stepsOf(w), before);

    // Renamed, it is proposed under its new name beside that file (saving would rename it again).
    whenModal<DlgNewRotation>([](DlgNewRotation& d) {
        d.TxtName->setText(QStringLiteral("Akker 2025"));
        d.cmdOk->click();
    });
    w.mnuRename->trigger();
    EXPECT_EQ(w.LblScenario->text(), "Akker 2025");
    EXPECT_EQ(stepsOf(w), before);
    services.chooseFile({});
    w.mnuSave->trigger();
    EXPECT_EQ(services.asked()[services.asked().size() - 2].request.fileName,
              (dir / "Akker 2025.xpp").string());
    EXPECT_EQ(stepsOf(w), before);
}

// Another scenario opened, or the grids refilled after an edit: a row shows the tip of what stands
// there now, not of the row that stood there before, also when the mouse comes back to the same row.
TEST_F(FrmMainSteps, RefilledGridsShowTheTipsOfTheirNewRows)
{
    FrmMain w;
    const auto scenario = [](int16_t crop, int16_t fert) {
        auto r = std::make_shared<clCropRotation>();
        addFert(*addCulture(*r, crop, 2030), fert, 2031);
        return r;
    };
    const auto first = scenario(1, 1);
    const auto second = scenario(2, 2);
    CurrentRotation = first;
    w.refreshInfo();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto tips = [&] {
        return std::make_pair(hoverRow(w, *w.FlexCrops, 0), hoverRow(w, *w.flexFert, 0));
    };
    const auto tipsOf = [](clCropRotation& r) {
        ClCulture& c = *r.Cultures()->Item(1);
        return std::make_pair(c.Tooltip(), c.Fertilizations()->Item(1)->Tooltip(false));
    };
    ASSERT_NE(tipsOf(*first), tipsOf(*second));
    EXPECT_EQ(tips(), tipsOf(*first));

    // The mouse leaves for the Start button; the other scenario comes.
    QTest::mouseMove(w.CmdStart);
    CurrentRotation = second;
    w.resetAllCompleted();
    w.refreshInfo();
    EXPECT_EQ(w.tooltips.ToolText(w.FlexCrops).toStdString(), "");
    EXPECT_EQ(w.tooltips.ToolText(w.flexFert).toStdString(), "");
    EXPECT_EQ(tips(), tipsOf(*second));
}
