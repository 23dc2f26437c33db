// FrmMainTest.cpp --- the main window's start (lists, a file on the command line) and close.
#include "shell/FrmMain.h"

#include "../core/ScratchDir.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "views/CropPlanControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

const std::string ShippedLists = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
const std::string Examples = std::string(KAVREL_PROGRAM_DIR) + "/scenarios/";

class FrmMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPath = dir.string();
        CurrentRotation.reset();
        settings(ShippedLists);
    }
    void TearDown() override { CurrentRotation.reset(); }
    void settings(const std::string& dataDir)
    {
        std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
            << "[Dirs]\nDataDir=" << dataDir << "\n[languages]\nactive=0\n[countries]\nactive=NL\n"
            << "[Colors]\nshowStartupfrm=false\n";
    }

    ScratchDir scratch{"kavrel_frmmain"};
    fs::path dir = scratch.path();
    platform::ScriptedServices services;
};

} // namespace

TEST_F(FrmMainTest, CommandLineOpensAScenarioOrAFieldByItsExtension)
{
    struct Case {
        std::string file;
        int kind;
    };
    for (const Case& c : {Case{"Voorbeeld scenario.xsc", 0}, Case{"Voorbeeld perceel.xpp", 1}}) {
        CurrentRotation.reset();
        FrmMain main(QString::fromStdString(Examples + c.file));
        ASSERT_TRUE(main.listsLoaded());
        ASSERT_TRUE(CurrentRotation) << c.file;
        EXPECT_EQ(CurrentRotation->rotationType, c.kind) << c.file;
    }
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(FrmMainTest, CommandLineThatCannotBeOpenedIsReportedAndOpensNothing)
{
    const std::string other = (dir / "notes.txt").string();
    std::ofstream(other) << "not a scenario";
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {other, "Ongeldige extensie van het opgegeven databestand (" + other + ")"},
        {(dir / "gone.xsc").string(), "Databestand niet gevonden (" + (dir / "gone.xsc").string() + ")"},
    };
    for (const Case& c : cases) {
        const size_t before = services.asked().size();
        FrmMain main(QString::fromStdString(c.path));
        EXPECT_FALSE(CurrentRotation);
        ASSERT_EQ(services.asked().size(), before + 1);
        EXPECT_EQ(services.asked().back().text, c.message);
        EXPECT_EQ(services.asked().back().icon, MsgIcon::Critical);
    }
}

TEST_F(FrmMainTest, MissingListEndsTheStartWithoutSavingSettings)
{
    settings((dir / "nolists/").string());
    {
        FrmMain main;
        EXPECT_FALSE(main.listsLoaded());
        main.close();
    }
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].find("Error: list file"), std::string::npos);
    std::ifstream in((dir / "kavrel.ini").string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("[FrmMain]"), std::string::npos);
}

TEST_F(FrmMainTest, CancelOnTheSaveQuestionKeepsTheWindowOpen)
{
    FrmMain main;
    main.show();
    CurrentRotation = std::make_shared<clCropRotation>();
    services.answer(MsgResult::Cancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(services.messages().size(), 1u);

    services.answer(MsgResult::No);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(CurrentRotation);
}

TEST_F(FrmMainTest, OpenedFieldShowsItsCropsAndPlan)
{
    {
        FrmMain main;
        ASSERT_TRUE(main.listsLoaded());
        EXPECT_EQ(main.CropPlan1->title(), "vruchtopvolging");
        EXPECT_FALSE(main.CropPlan1->text(QStringLiteral("LblTitle"))->isHidden());
        EXPECT_EQ(main.FlexCrops->Rows(), 0);
        EXPECT_EQ(platform::twipsTop(main.CropPlan1), 5400);
        EXPECT_EQ(platform::twipsWidth(main.CropPlan1), 11295);
    }
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    const auto cultures = CurrentRotation->Cultures();
    ASSERT_GT(cultures->Count(), 0);
    EXPECT_GE(main.FlexCrops->Rows(), cultures->Count());
    EXPECT_EQ(main.FlexCrops->RowData(0), 1);
    // Every drawn item can be hovered, the plan's title gives way to the years.
    const auto& areas = main.CropPlan1->hoverAreas();
    EXPECT_GE(areas.size(), size_t(cultures->Count()));
    EXPECT_EQ(areas.front().id, 1);
    EXPECT_TRUE(main.CropPlan1->text(QStringLiteral("LblTitle"))->isHidden());
    EXPECT_EQ(main.CropPlan1->text(QStringLiteral("LabelX"), 1)->text().toInt(),
              cultures->Item(1)->SowYear());
}

TEST_F(FrmMainTest, F1OpensTheFirstStepsHelpAndClosingClosesTheHelpFirst)
{
    FrmMain main;
    main.show();
    QTest::keyClick(&main, Qt::Key_F1);
    ASSERT_EQ(services.helpAsked().size(), 1u);
    EXPECT_EQ(services.helpAsked()[0].help, platform::HelpCommand::Topic);
    EXPECT_EQ(services.helpAsked()[0].contextId, 1);
    EXPECT_EQ(services.helpAsked()[0].text, HelpFile);

    // Closing asks to save; the help closed before the question, also when the answer is Cancel.
    CurrentRotation = std::make_shared<clCropRotation>();
    services.answer(MsgResult::Cancel);
    EXPECT_FALSE(main.close());
    services.answer(MsgResult::No);
    EXPECT_TRUE(main.close());
    std::vector<platform::ScriptedServices::Asked::Kind> kinds;
    for (const auto& a : services.asked())
        kinds.push_back(a.kind);
    using Kind = platform::ScriptedServices::Asked::Kind;
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Help, Kind::Help, Kind::Message, Kind::Help, Kind::Message}));
    EXPECT_EQ(services.helpAsked()[1].help, platform::HelpCommand::CloseAll);
    EXPECT_EQ(services.helpAsked()[2].help, platform::HelpCommand::CloseAll);
}

TEST_F(FrmMainTest, RestingOnAnItemOfTheCropPlanShowsItsText)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    CropPlanControl* plan = main.CropPlan1;
    const auto move = [plan](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(plan, &e);
    };
    const auto centre = [](const HitRect& r) {
        return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    };
    const auto tip = [&main] { return main.tooltips.ToolText(main.CropPlan1).toStdString(); };
    EXPECT_EQ(tip(), "");

    const auto& areas = plan->hoverAreas();
    ASSERT_FALSE(areas.empty());
    ASSERT_EQ(areas.front().id, 1);
    move(centre(areas.front()));
    EXPECT_EQ(tip(), CurrentRotation->Cultures()->Item(1)->Tooltip());

    const auto note = std::find_if(areas.begin(), areas.end(), [](const HitRect& r) {
        return decodePlanItemId(r.id).kind == PlanItemKind::Note;
    });
    ASSERT_NE(note, areas.end());
    const PlanItem item = decodePlanItemId(note->id);
    auto notes = CurrentRotation->Cultures()->Item(item.culture)->notes();
    move(centre(*note));
    EXPECT_EQ(tip(), notes->Item(item.item)->Tooltip());

    move({2, 2});
    EXPECT_EQ(tip(), "");

    // A note removed since the plan was drawn leaves no text behind.
    notes->Remove(item.item);
    move(centre(*note));
    EXPECT_EQ(tip(), "");
}
