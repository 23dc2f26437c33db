// FrmMainTest.cpp --- the main window's start (lists, a file on the command line) and close.
#include "shell/FrmMain.h"

#include "MainWindowFixture.h"
#include "model/PlanItems.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedServices.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "settings/Global.h"
#include "views/CropPlanControl.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::MsgIcon;
using platform::MsgResult;
using namespace mainwindowtest;

namespace {

// Adds nothing to the fixture; it gives the cases below one shared name and the fixture's setup of
// services, dir, Examples and settings.
class FrmMainTest : public MainWindowFixture {};

} // namespace

TEST_F(FrmMainTest, CommandLineOpensAScenarioOrAFieldByItsExtension)
{
    // Each case pairs an example file with the rotationType expected after opening it: the .xsc
    // scenario gives 0 and the .xpp field gives 1.
    struct Case {
        std::string file;
        int kind;
    };
    for (const Case& c : {Case{"Voorbeeld scenario.xsc", 0}, Case{"Voorbeeld perceel.xpp", 1}}) {
        // Clearing the global rotation before each construction makes the check below prove that
        // this file was opened, not that the previous iteration's rotation is still set.
        CurrentRotation.reset();
        // The path is handled during construction, so the checks that follow can read the global
        // state straight away.
        FrmMain main(QString::fromStdString(Examples + c.file));
        ASSERT_TRUE(main.listsLoaded());
        ASSERT_TRUE(CurrentRotation) << c.file;
        EXPECT_EQ(CurrentRotation->rotationType, c.kind) << c.file;
    }
    // Neither file may leave a message; one from either iteration fails here.
    EXPECT_TRUE(services.messages().empty());
}

// A file that cannot be opened is reported, and the window stays as a start without a file.
TEST_F(FrmMainTest, CommandLineThatCannotBeOpenedIsReportedAndOpensNothing)
{
    // Two bad inputs are written: a file whose extension the window rejects, and an .xpp whose XML
    // stops inside an element so that reading it fails.
    const std::string other = (dir / "notes.txt").string();
    std::ofstream(other) << "not a scenario";
    const std::string damaged = (dir / "kapot.xpp").string();
    std::ofstream(damaged) << "<scenario><field";
    struct Case {
        std::string path;
        std::string message; // its start
        MsgIcon icon;
    };
    // gone.xsc is never created, so it exercises the not-found branch; for the damaged file only
    // the text up to the colon is fixed, because the reader's own error follows it.
    const Case cases[] = {
        {other, "Ongeldige extensie van het opgegeven databestand (" + other + ")", MsgIcon::Critical},
        {(dir / "gone.xsc").string(), "Databestand niet gevonden (" + (dir / "gone.xsc").string() + ")",
         MsgIcon::Critical},
        {damaged, "Het bestand " + damaged + " kan niet geopend worden:", MsgIcon::Exclamation},
    };
    // A window built without a path is the reference that each failed opening must match.
    FrmMain start;
    for (const Case& c : cases) {
        // asked() keeps growing across iterations, so counting it first isolates the one dialog
        // this case must add.
        const size_t before = services.asked().size();
        FrmMain main(QString::fromStdString(c.path));
        EXPECT_FALSE(CurrentRotation);
        ASSERT_EQ(services.asked().size(), before + 1);
        // Only the start of the text is compared; substr stops at the end of a shorter text, so a
        // short text simply fails the comparison.
        EXPECT_EQ(services.asked().back().text.substr(0, c.message.size()), c.message);
        EXPECT_EQ(services.asked().back().icon, c.icon);
        EXPECT_EQ(main.LblScenario->text(), start.LblScenario->text()) << c.path;
        // frames collects each step frame's BackStyle and BorderColor in a fixed order, so the two
        // windows' frames compare as one vector.
        const auto frames = [](const FrmMain& w) {
            std::vector<std::pair<int, platform::WinColor>> out;
            for (const platform::Shape* shape : {w.ShpStart, w.ShpRegion, w.ShpSoil, w.ShpCrop, w.ShpFert})
                out.emplace_back(shape->BackStyle(), shape->BorderColor());
            return out;
        };
        // Equal frames, soil box visibility and start caption show that the failed opening left no
        // partial state on the window.
        EXPECT_EQ(frames(main), frames(start)) << c.path;
        EXPECT_EQ(main.txtSoil->isHidden(), start.txtSoil->isHidden()) << c.path;
        EXPECT_EQ(main.CmdStart->text(), start.CmdStart->text()) << c.path;
    }
}

// A temporary folder set to the country's weather folder keeps its weather, and the start says why.
TEST_F(FrmMainTest, ATemporaryFolderInAFolderOfTheProgramIsLeftAndTheStartSaysSo)
{
    // A weather file is placed under env/NL, and that folder is then set as tempDir.
    const fs::path weather = dir / "env" / "NL";
    fs::create_directories(weather);
    std::ofstream(weather / "290_2024.env") << "weer";
    settings(ShippedLists, "tempDir=" + weather.string() + "\n");
    FrmMain main;
    // The start must raise exactly one dialog, the warning about tempDir.
    ASSERT_EQ(services.asked().size(), 1u);
    // A find result of 0 means the text begins with this sentence; the expected path carries a
    // trailing '/'.
    EXPECT_EQ(services.asked()[0].text.find("De map voor tijdelijke bestanden '" + weather.string() +
                                            "/' (tempDir in kavrel.ini, sectie Dirs) is de programmamap"),
              0u)
        << services.asked()[0].text;
    EXPECT_EQ(services.asked()[0].icon, MsgIcon::Exclamation);
    // The weather file still existing shows that the start did not empty the folder it refused to
    // use.
    EXPECT_TRUE(fs::exists(weather / "290_2024.env"));
}

TEST_F(FrmMainTest, MissingListEndsTheStartWithoutSavingSettings)
{
    // The folder passed here is never created by the test, so no list file can be read.
    settings((dir / "nolists/").string());
    {
        // The inner scope destroys the window before the ini is read, so anything written at close
        // or destruction is already on disk.
        FrmMain main;
        EXPECT_FALSE(main.listsLoaded());
        main.close();
    }
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].find("Error: list file"), std::string::npos);
    std::ifstream in((dir / "kavrel.ini").string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The absence of a [FrmMain] section shows that the failed start saved no window settings.
    EXPECT_EQ(text.find("[FrmMain]"), std::string::npos);
}

// An own-fertilizer file that the start could not read is kept beside the new list when the window
// closes with an own fertilizer added, and the person is told where; the list holds the fertilizer.
TEST_F(FrmMainTest, ClosingKeepsAnUnreadOwnFertilizerFileBesideTheNewList)
{
    // Two unreadable contents: XML cut off inside an element, and well-formed XML whose root is
    // scenario.
    const std::string files[] = {"<?xml version=\"1.0\"?>\r\n<userferts>\r\n    <fertilization",
                                 "<?xml version=\"1.0\"?><scenario/>"};
    // The second iteration expects the " 2" name while the first iteration's kept file is still in
    // dir.
    const fs::path kept[] = {dir / "userfert (niet gelezen).xml", dir / "userfert (niet gelezen 2).xml"};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i]);
        // Binary mode writes the \r\n bytes unchanged, so the kept copy can be compared byte for
        // byte.
        std::ofstream(dir / "userfert.xml", std::ios::binary) << files[i];
        const std::size_t before = services.messages().size();
        {
            FrmMain main;
            main.show();
            ASSERT_TRUE(main.listsLoaded());
            // An unreadable file leaves the list empty at start, with no message.
            EXPECT_EQ(UserFertilizers->Count(), 0);
            EXPECT_EQ(services.messages().size(), before); // reading says nothing
            // Adding a fertilizer gives the close something to write; the notice about the kept
            // file is expected after the window's scope ends.
            UserFertilizers->Add()->MyName = "eigen mest";
            EXPECT_TRUE(main.close());
        }
        ASSERT_EQ(services.messages().size(), before + 1);
        const std::string told = services.messages().back();
        EXPECT_EQ(told.find("Het bestand met uw eigen meststoffen " + (dir / "userfert.xml").string() +
                            " kon niet gelezen worden:"),
                  0u)
            << told;
        EXPECT_NE(told.find("is het bewaard als " + kept[i].string() + "."), std::string::npos) << told;
        std::ifstream in(kept[i], std::ios::binary);
        // The kept file must hold exactly the bytes written before the start.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), files[i]);
        // Reloading from disk shows the new userfert.xml holds the added fertilizer; Item is
        // 1-based.
        LoadUserFertilizers();
        ASSERT_EQ(UserFertilizers->Count(), 1);
        EXPECT_EQ(UserFertilizers->Item(1)->MyName, "eigen mest");
    }
}

TEST_F(FrmMainTest, CancelOnTheSaveQuestionKeepsTheWindowOpen)
{
    FrmMain main;
    main.show();
    // A non-null rotation makes closing ask whether to save.
    CurrentRotation = std::make_shared<clCropRotation>();
    // answer queues the reply for the next question the window asks.
    services.answer(MsgResult::Cancel);
    // Cancel refuses the close: the window stays visible and exactly one question was asked.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(services.messages().size(), 1u);

    // No closes without saving and clears the global rotation.
    services.answer(MsgResult::No);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(CurrentRotation);
}

TEST_F(FrmMainTest, OpenedFieldShowsItsCropsAndPlan)
{
    {
        FrmMain main;
        ASSERT_TRUE(main.listsLoaded());
        // Without a file the plan keeps its title, the crop grid is empty, and the plan sits 5400
        // twips from the top and is 11295 twips wide.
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
    // The grid may hold more rows than there are cultures, hence at least rather than equal.
    EXPECT_GE(main.FlexCrops->Rows(), cultures->Count());
    // RowData(0) being 1 ties the first grid row to culture 1.
    EXPECT_EQ(main.FlexCrops->RowData(0), 1);
    // Every drawn item can be hovered, the plan's title gives way to the years.
    const auto& areas = main.CropPlan1->hoverAreas();
    // There is at least one hover area per culture, and the first carries id 1.
    EXPECT_GE(areas.size(), size_t(cultures->Count()));
    EXPECT_EQ(areas.front().id, 1);
    EXPECT_TRUE(main.CropPlan1->text(QStringLiteral("LblTitle"))->isHidden());
    // Label index 1 shows culture 1's sowing year in place of the title.
    EXPECT_EQ(main.CropPlan1->text(QStringLiteral("LabelX"), 1)->text().toInt(),
              cultures->Item(1)->SowYear());
}

TEST_F(FrmMainTest, F1OpensTheFirstStepsHelpAndClosingClosesTheHelpFirst)
{
    FrmMain main;
    main.show();
    // F1 must send one help request: a topic with context id 1 in HelpFile.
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
    // Expected order: F1's help, then for each close a CloseAll help request before the save
    // question, whether that close is cancelled or accepted.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Help, Kind::Help, Kind::Message, Kind::Help, Kind::Message}));
    EXPECT_EQ(services.helpAsked()[1].help, platform::HelpCommand::CloseAll);
    EXPECT_EQ(services.helpAsked()[2].help, platform::HelpCommand::CloseAll);
}

TEST_F(FrmMainTest, RestingOnAnItemOfTheCropPlanShowsItsText)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    CropPlanControl* plan = main.CropPlan1;
    // move sends a buttonless mouse move at a point in the plan's own coordinates, with its screen
    // position from mapToGlobal.
    const auto move = [plan](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(plan, &e);
    };
    const auto centre = [](const HitRect& r) {
        return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    };
    // tip reads the text the window's tooltips holds for the plan at that moment.
    const auto tip = [&main] { return main.tooltips.ToolText(main.CropPlan1).toStdString(); };
    EXPECT_EQ(tip(), "");

    const auto& areas = plan->hoverAreas();
    ASSERT_FALSE(areas.empty());
    ASSERT_EQ(areas.front().id, 1);
    move(centre(areas.front()));
    EXPECT_EQ(tip(), CurrentRotation->Cultures()->Item(1)->Tooltip());

    // decodePlanItemId splits an area's id into kind, culture and item; the first note area is
    // used.
    const auto note = std::find_if(areas.begin(), areas.end(), [](const HitRect& r) {
        return decodePlanItemId(r.id).kind == PlanItemKind::Note;
    });
    ASSERT_NE(note, areas.end());
    const PlanItem item = decodePlanItemId(note->id);
    // The decoded culture and item indexes locate the note behind that area.
    auto notes = CurrentRotation->Cultures()->Item(item.culture)->notes();
    move(centre(*note));
    EXPECT_EQ(tip(), notes->Item(item.item)->Tooltip());

    // A move to (2,2) must leave no text.
    move({2, 2});
    EXPECT_EQ(tip(), "");

    // A note removed since the plan was drawn leaves no text behind.
    notes->Remove(item.item);
    move(centre(*note));
    EXPECT_EQ(tip(), "");
}

// A field's green manure irrigation has its mark on the plan, and resting on it shows its own text.
TEST_F(FrmMainTest, AGreenManuresIrrigationIsMarkedOnThePlanWithItsText)
{
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_TRUE(CurrentRotation);
    // Type 1 is what the first test expects for an .xpp field.
    ASSERT_EQ(CurrentRotation->rotationType, 1);
    std::shared_ptr<ClCulture> manure;
    std::int32_t crop = 0;
    // Cultures are searched from 1; the loop stops at the first with a green manure, and crop
    // keeps its index.
    for (std::int32_t i = 1; i <= CurrentRotation->Cultures()->Count() && !manure; ++i) {
        const auto c = CurrentRotation->Cultures()->Item(i);
        if (c->hasGreenManurings() && c->GreenManurings()->Count() > 0) {
            manure = c->GreenManurings()->Item(1);
            crop = i;
        }
    }
    ASSERT_TRUE(manure) << "the example field has a green manure";
    // An irrigation of 15 is added at the green manure's sowing year and week; refreshInfo redraws
    // so the plan gains its mark.
    auto irrigation = manure->Irrigations()->Add();
    irrigation->year = manure->SowYear();
    irrigation->week = manure->sowWeek();
    irrigation->val1 = 15;
    main.refreshInfo();

    CropPlanControl* plan = main.CropPlan1;
    // The id is built from the green-manure-irrigation kind, the culture index, item 1 and green
    // manure 1, the same fields decodePlanItemId returns.
    const std::int64_t id = planItemId(
        {.kind = PlanItemKind::GreenManureIrrigation, .culture = crop, .item = 1, .greenManure = 1});
    const auto& areas = plan->hoverAreas();
    const auto mark = std::find_if(areas.begin(), areas.end(), [id](const HitRect& r) { return r.id == id; });
    ASSERT_NE(mark, areas.end());
    const QPointF at((mark->left + mark->right) / 2.0, (mark->top + mark->bottom) / 2.0);
    QMouseEvent e(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plan, &e);
    const std::string tip = main.tooltips.ToolText(plan).toStdString();
    EXPECT_EQ(tip, manure->Irrigations()->Tooltip(1));
    // The value 15 must appear in the shown text.
    EXPECT_NE(tip.find("15"), std::string::npos);
}

// The window laid over the work area lies exactly over the steps at any size, the crop plan in sight.
TEST_F(FrmMainTest, TheLaidOverWindowCoversTheStepsAndLeavesThePlanInSight)
{
    FrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // QPointer lets the test see when the sheet is deleted.
    QPointer<Sheet> sheet = new Sheet;
    // The factory's sheet is returned, recorded in IncapsulatedDialog and made a visible child of
    // main.work rather than a window.
    EXPECT_EQ(main.OpenIncapsulatedDialog([&] { return sheet.data(); }), sheet.data());
    EXPECT_EQ(IncapsulatedDialog, sheet.data());
    EXPECT_FALSE(sheet->isWindow());
    EXPECT_EQ(sheet->parentWidget(), main.work);
    EXPECT_TRUE(sheet->isVisible());

    // The base, 1500 x 900 twips larger, and back.
    const QSize base = main.size();
    struct Case {
        int grow, growHeight; // twips
    };
    // The base size, 1500 x 900 twips larger, then back again, so the layout must follow growth in
    // both directions.
    for (const Case& c : {Case{0, 0}, Case{1500, 900}, Case{0, 0}}) {
        main.resize(base + QSize(platform::pixelsFromTwips(c.grow), platform::pixelsFromTwips(c.growHeight)));
        // Processing events lets the resize reach the layout before geometries are read.
        QApplication::processEvents();
        const QRect area = sheet->geometry();
        const std::vector<const QWidget*> steps = {
            main.ShpStart, main.ShpRegion,   main.ShpSoil,   main.ShpCrop,  main.ShpFert,
            main.CmdStart, main.CmdEditFert, main.FlexCrops, main.flexFert, main.txtSoil};
        for (const QWidget* step : steps)
            EXPECT_TRUE(area.contains(step->geometry())) << step->objectName().toStdString() << " " << c.grow;
        EXPECT_FALSE(area.intersects(main.CropPlan1->geometry())) << c.grow;
        // QRect::bottom() is inclusive, so adding 1 means the sheet ends on the pixel just above
        // the plan.
        EXPECT_EQ(area.bottom() + 1, main.CropPlan1->geometry().top()) << c.grow;
        // Room for the designs of the rotation editor, the fertilization editor and the results.
        EXPECT_EQ(platform::twipsWidth(sheet), 11535 + c.grow);
        EXPECT_EQ(platform::twipsHeight(sheet), 5400 + c.growHeight);
    }

    // Never two: asking for a second brings the open one up without making another.
    bool made = false;
    // A second open returns nullptr and never calls the factory.
    EXPECT_EQ(main.OpenIncapsulatedDialog([&] {
        made = true;
        return new Sheet;
    }),
              nullptr);
    EXPECT_FALSE(made);

    // It closes by its own path, which may refuse; once closed it is gone.
    sheet->refuse = true;
    EXPECT_FALSE(main.CloseIncapsulatedDialog());
    EXPECT_EQ(IncapsulatedDialog, sheet.data());
    sheet->refuse = false;
    EXPECT_TRUE(main.CloseIncapsulatedDialog());
    EXPECT_EQ(IncapsulatedDialog, nullptr);
    // Deletion is deferred, so posted deletes are flushed before the QPointer can turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    // Closing with no sheet open succeeds.
    EXPECT_TRUE(main.CloseIncapsulatedDialog());
}

// The pictures of the picture library fill the background and the frames of the steps not yet
// taken; without the library, or with a damaged one, the window starts with its plain colour.
TEST_F(FrmMainTest, PicturesShowWhereNothingLiesOverThem)
{
    // pixelAt grabs the work area and reads the colour at a control's centre or, for null, three
    // pixels in from the bottom-right corner.
    const auto pixelAt = [](FrmMain& main, const QWidget* control) {
        const QImage shot = main.work->grab().toImage();
        return shot.pixelColor(control ? control->geometry().center()
                                       : QPoint(shot.width() - 3, shot.height() - 3));
    };
    struct Case {
        const char* library; // "" none, "damaged", "shipped"
        bool showImgs;
        bool laidOver;
        bool pictures;
    };
    const Case cases[] = {
        {"", true, false, false},         {"damaged", true, false, false}, {"shipped", true, false, true},
        {"shipped", false, false, false}, {"shipped", true, true, false},
    };
    for (const Case& c : cases) {
        const std::string library = (dir / "kavrdata.rcc").string();
        // The library is removed each iteration so a copy from the previous case does not carry
        // over.
        fs::remove(library);
        if (std::string(c.library) == "damaged")
            std::ofstream(library, std::ios::binary) << "not a picture library";
        if (std::string(c.library) == "shipped")
            fs::copy_file(std::string(KAVREL_PROGRAM_DIR) + "/kavrdata.rcc", library);
        FrmMain main;
        ASSERT_TRUE(main.listsLoaded());
        // ImgCrop has a picture only when the shipped library is present.
        EXPECT_EQ(!main.ImgCrop->pixmap().isNull(), std::string(c.library) == "shipped") << c.library;
        showImgs = c.showImgs;
        if (c.laidOver)
            main.OpenIncapsulatedDialog([] { return new Sheet; });
        const QColor plain = main.work->palette().color(QPalette::Window);
        const QColor corner = pixelAt(main, nullptr);
        // The corner differs from the plain colour only when pictures are expected: the shipped
        // library, showImgs on, and nothing laid over.
        EXPECT_EQ(corner != plain, c.pictures) << c.library << c.showImgs << c.laidOver;
        // A laid-over sheet covers ShpCrop, so the frame is checked only without one.
        if (!c.laidOver) {
            EXPECT_EQ(pixelAt(main, main.ShpCrop) != plain, c.pictures) << c.library << c.showImgs;
        }
        // Closing is called even when no sheet was opened.
        main.CloseIncapsulatedDialog();
    }
    // showImgs is global, so it is set back on for the tests that follow.
    showImgs = true;
}
