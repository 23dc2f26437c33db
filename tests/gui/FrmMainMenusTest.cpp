// FrmMainMenusTest.cpp --- the main window's Start menu and name bar, the new-scenario dialog and the
// region menu, answered by scripts.
#include "MainWindowFixture.h"
#include "model/ClCulture.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedProcess.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "platform/XmlDocument.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"
#include "shell/DlgNewRotation.h"
#include "shell/FrmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using namespace mainwindowtest;
using platform::MsgIcon;
using platform::MsgResult;
using Kind = platform::ScriptedServices::Asked::Kind;

namespace {

class FrmMainMenus : public MainWindowFixture {
protected:
    // The number of things of this kind asked of the person so far.
    std::size_t count(Kind kind) const
    {
        std::size_t n = 0;
        for (const auto& a : services.asked())
            n += a.kind == kind;
        return n;
    }
    // Closes a modal dialog that should not have opened, and tells whether one did.
    static void failOnDialog(bool& opened)
    {
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
    }
    std::shared_ptr<clCropRotation> unsaved()
    {
        CurrentRotation = std::make_shared<clCropRotation>();
        return CurrentRotation;
    }
};

std::string exampleScenario()
{
    return Examples + "Voorbeeld scenario.xsc";
}

} // namespace

TEST_F(FrmMainMenus, PopupsOpenBesideTheirButtonAndOnTheNameBar)
{
    FrmMain main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    std::vector<std::pair<QMenu*, QPoint>> shown;
    platform::setPopupMenuHook([&](QMenu* menu, const QPoint& at) {
        shown.emplace_back(menu, at);
        return nullptr;
    });
    main.CmdStart->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, main.PopStart);
    EXPECT_EQ(shown[0].second, main.work->mapToGlobal(QPoint(platform::pixelsFromTwips(480 + 1215),
                                                             platform::pixelsFromTwips(780))));

    // The name bar's menu: a right click while a scenario is current, on the name or beside it.
    QTest::mouseClick(main.LblScenario, Qt::RightButton);
    EXPECT_EQ(shown.size(), 1u);
    unsaved();
    QTest::mouseClick(main.LblScenario, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1u);
    QTest::mouseClick(main.LblScenario, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(main.Picscenario, Qt::RightButton, {}, QPoint(main.Picscenario->width() - 5, 5));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].first, main.popeditName);
    EXPECT_EQ(shown[2].first, main.popeditName);
}

TEST_F(FrmMainMenus, NewAsksToSaveAndShowsWhatIsCurrentAfterTheDialog)
{
    FrmMain main;
    // Cancel on the save question: no dialog, the scenario stays.
    const auto first = unsaved();
    services.answer(MsgResult::Cancel);
    bool opened = false;
    failOnDialog(opened);
    main.mnuNewScenario->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(CurrentRotation, first);
    EXPECT_EQ(services.messages().back(), main.texts().dataClassMsg(123));

    // The dialog cancelled: the scenario stays, and the window is refreshed for it.
    services.answer(MsgResult::No);
    whenModal<DlgNewRotation>([](DlgNewRotation& d) { d.cmdCancel->click(); });
    main.mnuNewField->trigger();
    EXPECT_EQ(CurrentRotation, first);
    EXPECT_EQ(main.CmdStart->text(), "&Start");
    EXPECT_TRUE(main.CmdRegion->isEnabled());

    // A name given: a new field, untrimmed, with its description; the region is next.
    services.answer(MsgResult::No);
    QString caption;
    whenModal<DlgNewRotation>([&caption](DlgNewRotation& d) {
        caption = d.windowTitle();
        QTest::keyClicks(d.TxtName, QStringLiteral(" Veld 3 "));
        d.TxtDescription->setText(QStringLiteral("Achter de schuur"));
        QTest::keyClick(d.TxtName, Qt::Key_Return);
    });
    main.mnuNewField->trigger();
    ASSERT_NE(CurrentRotation, first);
    EXPECT_EQ(caption, "Nieuw perceel");
    EXPECT_EQ(CurrentRotation->RotationName, " Veld 3 ");
    EXPECT_EQ(CurrentRotation->Description, "Achter de schuur");
    EXPECT_EQ(CurrentRotation->rotationType, 1);
    EXPECT_EQ(main.LblScenario->text(), " Veld 3 ");
    EXPECT_TRUE(main.CmdRegion->isEnabled());
    EXPECT_FALSE(main.CmdSoil->isEnabled());
}

TEST_F(FrmMainMenus, OpenKeepsTheScenarioUnlessAFileIsRead)
{
    FrmMain main;
    const auto first = unsaved();
    services.answer(MsgResult::Cancel);
    main.mnuOpenScenario->trigger();
    EXPECT_EQ(count(Kind::Open), 0u);
    EXPECT_EQ(CurrentRotation, first);

    services.answer(MsgResult::No); // the file dialog is then closed without a choice
    main.mnuOpenField->trigger();
    EXPECT_EQ(count(Kind::Open), 1u);
    EXPECT_EQ(CurrentRotation, first);

    services.answer(MsgResult::No);
    services.chooseFile(Examples + "Voorbeeld perceel.xpp");
    main.mnuOpenField->trigger();
    ASSERT_NE(CurrentRotation, first);
    EXPECT_EQ(CurrentRotation->rotationType, 1);
    EXPECT_EQ(main.CmdStart->text(), "Ga &verder");
    EXPECT_GT(main.flexFert->Rows(), 0);
}

// The results request: the engine limits first, the save question whatever its answer, then the run;
// a failed run ends the request.
TEST_F(FrmMainMenus, ResultsRunTheEngineAfterTheLimitsAndTheSaveQuestion)
{
    const fs::path core = dir / "core";
    fs::create_directories(core);
    fs::create_directories(dir / "temp");
    std::ofstream(core / "kavrrun") << "engine";
    settings(ShippedLists, "CoreDir=" + core.string() + "/\ntempDir=" + (dir / "temp").string() +
                               "/\nenvDir=" + std::string(KAVREL_PROGRAM_DIR) + "/env/\n");
    platform::ScriptedProcess processes;
    FrmMain main(QString::fromStdString(exampleScenario()));
    ASSERT_TRUE(CurrentRotation);
    ASSERT_TRUE(main.mnuResults->isEnabled());

    const std::int16_t maxCrops = MaxCrops;
    MaxCrops = 1;
    main.mnuResults->trigger();
    MaxCrops = maxCrops;
    EXPECT_TRUE(processes.runs().empty());
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].find(main.texts().dataClassMsg(1)), std::string::npos);

    // Changed and not saved: Cancel on the save question runs all the same. While the engine runs
    // nothing else starts and the window stays; the engine writes nothing, so the run fails and
    // nothing more happens.
    CurrentRotation->RotationName = "Gewijzigd";
    services.answer(MsgResult::Cancel);
    const auto running = CurrentRotation;
    bool closed = true;
    processes.script([&](const platform::ScriptedProcess::Run&) {
        main.mnuNewScenario->trigger();
        main.mnuOpenScenario->trigger();
        main.mnuResults->trigger();
        closed = main.close();
        return platform::ProcessOutcome::Ended;
    });
    main.mnuResults->trigger();
    EXPECT_FALSE(closed);
    EXPECT_EQ(CurrentRotation, running);
    EXPECT_EQ(processes.runs().size(), 1u);
    ASSERT_EQ(services.messages().size(), 3u);
    EXPECT_EQ(services.messages()[1], main.texts().dataClassMsg(124));
    EXPECT_EQ(services.messages()[2], main.texts().commDlg(16));
    EXPECT_EQ(IncapsulatedDialog, nullptr);
    // The steps keep their state: the Start button still leads on.
    EXPECT_EQ(main.CmdStart->text(), "Ga &verder");

    // Saved under a new name on the way: the name bar shows it while the engine runs and after.
    CurrentRotation->RotationName = "Gewijzigd";
    services.answer(MsgResult::Yes);
    services.chooseFile((dir / "Nieuwe naam.xsc").string());
    QString nameWhileRunning;
    processes.script([&](const platform::ScriptedProcess::Run&) {
        nameWhileRunning = main.LblScenario->text();
        return platform::ProcessOutcome::Ended;
    });
    main.mnuResults->trigger();
    EXPECT_TRUE(fs::exists(dir / "Nieuwe naam.xsc"));
    EXPECT_EQ(nameWhileRunning, "Nieuwe naam");
    EXPECT_EQ(main.LblScenario->text(), "Nieuwe naam");
}

// New, Open, Calibreren, Resultaten and the close box first close the laid-over editor by its own
// path, and stop when it refuses.
TEST_F(FrmMainMenus, TheLaidOverWindowClosesFirstAndMayStopARequest)
{
    platform::ScriptedProcess processes;
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    main.show();
    const auto example = CurrentRotation;
    ASSERT_TRUE(example);
    while (example->NminMeasurements()->Count() < 5)
        example->NminMeasurements()->Add();
    ASSERT_TRUE(main.showCalibrationInfo());
    QPointer<Sheet> sheet = new Sheet;
    main.OpenIncapsulatedDialog([&] { return sheet.data(); });
    sheet->refuse = true;
    bool opened = false;
    failOnDialog(opened);
    main.mnuNewScenario->trigger();
    main.mnuOpenField->trigger();
    EXPECT_FALSE(main.close());
    main.mnuResults->trigger();
    main.mnuCalibrate->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(sheet->closings, 5);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(count(Kind::Open), 0u);
    EXPECT_TRUE(processes.runs().empty());
    EXPECT_EQ(CurrentRotation, example);
    EXPECT_EQ(IncapsulatedDialog, sheet.data());
    EXPECT_TRUE(main.isVisible());

    // Once it lets itself close, the request goes on with the save question.
    sheet->refuse = false;
    CurrentRotation->RotationName = "Gewijzigd";
    services.answer(MsgResult::Cancel);
    main.mnuOpenField->trigger();
    EXPECT_EQ(sheet->closings, 6);
    EXPECT_EQ(IncapsulatedDialog, nullptr);
    EXPECT_EQ(services.messages(), std::vector<std::string>{main.texts().dataClassMsg(124)});
    EXPECT_EQ(CurrentRotation, example);

    // Calibreren closes it and goes on (its measurements lie outside the rotation: it says so).
    QPointer<Sheet> second = new Sheet;
    main.OpenIncapsulatedDialog([&] { return second.data(); });
    main.mnuCalibrate->trigger();
    EXPECT_EQ(IncapsulatedDialog, nullptr);
    EXPECT_GT(services.messages().size(), 1u);
}

// While a window lies over the steps, the buttons it covers take no access key; the Start button keeps
// its key unless a button of that window has the same one.
TEST_F(FrmMainMenus, CoveredStepButtonsTakeNoAccessKey)
{
    FrmMain main(QString::fromStdString(exampleScenario()));
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* sheet = new Sheet;
    auto* previous = new QPushButton(QStringLiteral("Vo&rige"), sheet);
    auto* next = new QPushButton(QStringLiteral("&Volgende"), sheet);
    int previousClicks = 0, nextClicks = 0;
    QObject::connect(previous, &QPushButton::clicked, [&] { ++previousClicks; });
    QObject::connect(next, &QPushButton::clicked, [&] { ++nextClicks; });
    int popups = 0;
    platform::setPopupMenuHook([&](QMenu*, const QPoint&) -> QAction* {
        ++popups;
        return nullptr;
    });
    main.OpenIncapsulatedDialog([&] { return sheet; });
    ASSERT_EQ(main.CmdStart->text(), QStringLiteral("Ga &verder"));

    UnwantedDialogs dialogs;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    // A button's key clicks it a moment later, as a click with the mouse shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previousClicks + nextClicks + popups >= 2; }, 2000));
    QTest::qWait(150);
    EXPECT_EQ(previousClicks, 1);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(dialogs.opened);

    // Without a window of the same key, the Start button's key opens its menu; once the window has
    // gone, every step button has its key again.
    main.CloseIncapsulatedDialog();
    main.OpenIncapsulatedDialog([&] {
        auto* plain = new Sheet;
        new QPushButton(QStringLiteral("&OK"), plain);
        return plain;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups == 1; }, 2000));
    EXPECT_TRUE(main.CmdSoil->shortcut().isEmpty());
    main.CloseIncapsulatedDialog();
    EXPECT_EQ(main.CmdSoil->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    EXPECT_EQ(main.CmdRegion->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
}

TEST(NewRotationName, LengthAndCharactersThatCannotBeAFileName)
{
    struct Case {
        QString name;
        bool valid;
    };
    std::vector<Case> cases = {{QString(126, QLatin1Char('a')), true},
                               {QString(127, QLatin1Char('a')), false},
                               {QStringLiteral("Mijn plan 2024 (nat)"), true},
                               {QString(), true}};
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        cases.push_back({QStringLiteral("plan") + c + QStringLiteral("x"), false});
    for (const Case& c : cases)
        EXPECT_EQ(DlgNewRotation::isValidName(c.name), c.valid) << c.name.toStdString();
}

TEST_F(FrmMainMenus, TheNameIsCheckedOnLeavingItAndAtOk)
{
    const std::string refused =
        "De scenarionaam mag niet langer dan 126 karakters zijn.\r\nDaarnaast zijn de volgende "
        "tekens niet toegestaan: \\/:*?\"<>|";
    DlgNewRotation dialog(false, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Nieuw scenario");

    // Enter presses OK without leaving the name.
    QTest::keyClicks(dialog.TxtName, QStringLiteral("a/b"));
    QTest::keyClick(dialog.TxtName, Qt::Key_Return);
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(services.asked()[0].text, refused);
    EXPECT_EQ(services.asked()[0].title, "Ongeldige scenario naam");
    EXPECT_EQ(services.asked()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(dialog.isVisible());

    // Tab: the same message, and the focus comes back to the name.
    QTest::keyClick(dialog.TxtName, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(services.asked().size(), 2u);
    EXPECT_EQ(services.asked()[1].text, refused);
    EXPECT_TRUE(dialog.TxtName->hasFocus());

    // Blanks only pass the name check and are refused at OK.
    dialog.TxtName->setText(QStringLiteral("   "));
    QTest::keyClick(dialog.TxtName, Qt::Key_Return);
    ASSERT_EQ(services.asked().size(), 3u);
    EXPECT_EQ(services.asked()[2].text, "U kunt geen scenario aanmaken zonder een naam in te vullen.");
    EXPECT_EQ(services.asked()[2].title, "Geen naam ingevuld");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(CurrentRotation);

    // Escape leaves without a check.
    dialog.TxtName->setText(QStringLiteral("a|b"));
    QTest::keyClick(dialog.TxtName, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(services.asked().size(), 3u);
    EXPECT_FALSE(CurrentRotation);
}

TEST_F(FrmMainMenus, RenameChangesNameAndDescriptionOnly)
{
    DlgNewRotation none(true, 0);
    none.TxtName->setText(QStringLiteral("Los"));
    none.cmdOk->click();
    EXPECT_FALSE(CurrentRotation);

    FrmMain main(QString::fromStdString(exampleScenario()));
    const auto example = CurrentRotation;
    const std::string path = example->origPath;
    whenModal<DlgNewRotation>([](DlgNewRotation& d) {
        EXPECT_EQ(d.TxtName->text(), "Voorbeeld scenario");
        d.TxtName->setText(QStringLiteral("Mijn voorbeeld"));
        d.TxtDescription->setText(QStringLiteral("Nieuw"));
        d.cmdOk->click();
    });
    main.mnuRename->trigger();
    EXPECT_EQ(CurrentRotation, example);
    EXPECT_EQ(example->RotationName, "Mijn voorbeeld");
    EXPECT_EQ(example->Description, "Nieuw");
    EXPECT_EQ(example->origPath, path);
    EXPECT_EQ(main.LblScenario->text(), "Mijn voorbeeld");
    EXPECT_EQ(main.tooltips.ToolText(main.Picscenario), "Nieuw\r\n(klik met rechts om de naam te wijzigen)");
}

// The region menu lists the active country's regions only; a field is asked about the deposition of
// a region it moves to, a scenario takes it.
TEST_F(FrmMainMenus, RegionsOfTheActiveCountryAndTheirDeposition)
{
    FrmMain main;
    RegionTable = ListTable<RegionRecord>(0, {RegionRecord{},
                                              {1, "Vlaanderen", "BE  ", 30, 0, {}},
                                              {2, "Noord     ", "NL  ", 25, 0, {}},
                                              {3, "Zuid      ", "NL  ", 30, 0, {}}});
    const auto items = [&] {
        std::vector<std::string> list;
        for (int i : main.controls().indexes(QStringLiteral("mnuRegion"))) {
            QAction* item = main.mnuRegion(i);
            list.push_back(item->text().toStdString() + "|" + platform::tag(item).toStdString() +
                           (item->isEnabled() ? "" : "|off"));
        }
        return list;
    };
    struct Case {
        const char* country;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"NL", {"Noord     |2", "Zuid|3"}}, {"BE", {"Vlaanderen|1"}},
        {"NL", {"Noord     |2", "Zuid|3"}}, {"DE", {"Regio||off"}},
        {"BE", {"Vlaanderen|1"}},
    };
    for (const Case& c : cases) {
        ActiveCountry = c.country;
        main.InitRegions();
        EXPECT_EQ(items(), c.items) << c.country;
    }

    ActiveCountry = "NL";
    main.InitRegions();
    auto field = std::make_shared<clCropRotation>();
    field->rotationType = 1;
    field->Ndep = 25;
    CurrentRotation = field;
    main.refreshInfo();
    services.answer(MsgResult::No);
    main.mnuRegion(1)->trigger();
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_NE(services.asked()[0].text.find("(was  25 kg/ha/jr, wordt  30 kg/ha/jr)"), std::string::npos);
    EXPECT_EQ(services.asked()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(field->Ndep, 25);
    EXPECT_EQ(field->region, 3);
    EXPECT_TRUE(platform::menuChecked(main.mnuRegion(1)));
    EXPECT_FALSE(platform::menuChecked(main.mnuRegion(0)));
    EXPECT_EQ(main.LblRegion->text().trimmed(), "Zuid");

    main.mnuRegion(0)->trigger(); // the same deposition: nothing to ask
    EXPECT_EQ(services.asked().size(), 1u);
    services.answer(MsgResult::Yes);
    main.mnuRegion(1)->trigger();
    EXPECT_EQ(field->Ndep, 30);

    field->rotationType = 0;
    main.mnuRegion(0)->trigger();
    EXPECT_EQ(field->Ndep, 25);
    EXPECT_EQ(services.asked().size(), 2u);

    // The region that is set already chosen again: a deposition typed in the soil dialog stays, and
    // nothing is asked.
    for (std::int32_t kind : {0, 1}) {
        field->rotationType = kind;
        field->Ndep = 40;
        main.mnuRegion(0)->trigger();
        EXPECT_EQ(field->Ndep, 40) << kind;
        EXPECT_EQ(field->region, 2) << kind;
        EXPECT_TRUE(platform::menuChecked(main.mnuRegion(0))) << kind;
    }
    EXPECT_EQ(services.asked().size(), 2u);

    // A field without a deposition of its own (a new one) takes the region's, as a scenario does;
    // one with its own is asked.
    struct DepositionCase {
        float own;
        bool asked;
        float after;
    };
    for (const DepositionCase& k : {DepositionCase{0, false, 30}, DepositionCase{22, true, 22}}) {
        auto other = std::make_shared<clCropRotation>();
        other->rotationType = 1;
        other->Ndep = k.own;
        CurrentRotation = other;
        main.resetAllCompleted();
        main.refreshInfo();
        const std::size_t asked = services.asked().size();
        if (k.asked)
            services.answer(MsgResult::No);
        main.mnuRegion(1)->trigger();
        EXPECT_EQ(services.asked().size(), asked + (k.asked ? 1 : 0)) << k.own;
        EXPECT_EQ(other->Ndep, k.after) << k.own;
        EXPECT_EQ(other->region, 3) << k.own;
    }
    EXPECT_EQ(clCropRotation().Ndep, 0); // what a new field holds
}

// A file whose region the active country's list does not hold opens with the region step to take
// again, saying so once; nothing in the file has changed.
TEST_F(FrmMainMenus, AnUnknownRegionInAFileIsChosenAgain)
{
    FrmMain start; // the lists
    auto field = OpenScenario(Examples + "Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    field->region = 99;
    const std::string path = (dir / "Elders.xpp").string();
    platform::XmlDocument document;
    ASSERT_TRUE(BuildScenarioDocument(*field, document));
    ASSERT_TRUE(document.save(path));

    FrmMain main(QString::fromStdString(path));
    ASSERT_TRUE(CurrentRotation);
    EXPECT_EQ(CurrentRotation->region, 99);
    EXPECT_EQ(services.messages(),
              std::vector<std::string>{FormatMsgText(main.texts().lblMsg(8).toStdString())});
    EXPECT_EQ(main.ShpRegion->BorderColor(), platform::WinColor(nextchoice));
    EXPECT_TRUE(main.LblRegion->isHidden());
    EXPECT_FALSE(main.showCalibrationInfo());
    // Looking changed nothing: closing asks nothing.
    EXPECT_TRUE(AskSaveChanges(CurrentRotation));
    EXPECT_EQ(services.asked().size(), 1u);

    // Opened through the menu, the same; a known region says nothing.
    services.chooseFile(path);
    main.mnuOpenField->trigger();
    EXPECT_EQ(services.messages().size(), 2u);
    services.chooseFile(Examples + "Voorbeeld perceel.xpp");
    main.mnuOpenField->trigger();
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(main.ShpRegion->BorderColor(), platform::WinColor(completedchoice));
}

// A field the steps call incomplete neither runs nor calibrates, however its menu stood: the steps
// show where it stands, and one message names everything that is missing, the soil in the words of
// the soil dialog.
TEST_F(FrmMainMenus, ResultsAndCalibrationOfAnIncompleteFieldNameWhatIsMissingAndRunNothing)
{
    platform::ScriptedProcess processes;
    FrmMain main;
    const std::string unknownRegion = "De regio van dit bestand is onbekend in de regiolijst van het gekozen "
                                      "land.\r\nKies de regio opnieuw.";
    struct Case {
        const char* what;
        std::function<void(clCropRotation&)> spoil;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"pH 99",
         [](clCropRotation& f) { f.SoilpH = 99; },
         {"Bodemgegevens: Niet compleet: pH (groter dan 4 en kleiner dan 8)"}},
        // A value outside what the soil dialog takes is named with its range, the organic matter where
        // the soil step does not name it already, and a valid rooting depth is not blamed for the
        // thickness.
        {"a thickness of 300 cm",
         [](clCropRotation& f) { f.SoilUpperThickness = 300; },
         {"Bodemgegevens: Niet compleet: maximale bewortelingsdiepte (dieper dan de teeltlaag)",
          "bodem: dikte teeltlaag 300 cm, toegestaan is 20 tot 35 cm"}},
        {"pH 99 and the organic matter left empty beside a measurement",
         [](clCropRotation& f) {
             f.SoilpH = 99;
             f.SoilOrgContent = MissingValue;
         },
         {"Bodemgegevens: Niet compleet: pH (groter dan 4 en kleiner dan 8)",
          "bodem: organische stof gehalte leeg, toegestaan is 1 tot 30 %"}},
        {"the organic matter left empty without a measurement",
         [](clCropRotation& f) {
             f.SoilOrgContent = MissingValue;
             f.OrgMeasurements()->Remove(1);
         },
         {"Bodemgegevens: Niet compleet: organische stof gehalte (van 1 tot en met 60)"}},
        {"an unknown region", [](clCropRotation& f) { f.region = 99; }, {unknownRegion}},
        {"no region, no soil types, no crops",
         [](clCropRotation& f) {
             f.region = 0;
             f.SoilUpperType = 0;
             f.SoilLowerType = 0;
             while (f.Cultures()->Count() > 0)
                 f.Cultures()->Remove(1);
         },
         {unknownRegion, "Bodemgegevens: Niet compleet: grondsoort bouwvoor, grondsoort ondergrond",
          "Geen gewassen", "Geen bemestingen"}},
        {"no fertilization",
         [](clCropRotation& f) {
             for (const auto& culture : *f.Cultures())
                 while (culture->Fertilizations()->Count() > 0)
                     culture->Fertilizations()->Remove(1);
         },
         {"Geen bemestingen"}},
    };
    for (const Case& c : cases)
        for (QAction* chosen : {main.mnuCalibrate, main.mnuResults}) {
            SCOPED_TRACE(c.what + (" " + chosen->text()).toStdString());
            const auto field = OpenScenario(Examples + "Voorbeeld perceel.xpp", 1);
            ASSERT_TRUE(field);
            while (field->NminMeasurements()->Count() < 5)
                field->NminMeasurements()->Add();
            CurrentRotation = field;
            main.refreshSteps();
            ASSERT_TRUE(main.showCalibrationInfo());
            ASSERT_TRUE(main.mnuResults->isEnabled());
            c.spoil(*field);

            const std::size_t asked = services.asked().size();
            chosen->trigger();
            ASSERT_EQ(services.asked().size(), asked + 1);
            std::string expected =
                "Het scenario dat u ingevoerd heeft is ongeldig om de volgende reden(en):\r\n\r\n";
            for (const std::string& line : c.missing)
                expected += "- " + line + "\r\n";
            expected += "\r\nPas het scenario aan voordat u doorgaat.";
            EXPECT_EQ(services.asked().back().text, expected);
            EXPECT_EQ(services.asked().back().title, "Ongeldig scenario");
            EXPECT_EQ(services.asked().back().icon, MsgIcon::Critical);
            EXPECT_TRUE(processes.runs().empty());
            EXPECT_FALSE(field->Callibrated);
            // The steps show where the field stands: calibrating is no longer offered, the results
            // are as long as the field has fertilizations.
            EXPECT_FALSE(main.mnuCalibrate->isEnabled());
            EXPECT_EQ(main.mnuResults->isEnabled(), field->IsFertsComplete());
        }
    EXPECT_EQ(services.unscripted(), static_cast<int>(services.asked().size()));
}

// The message speaks the active language, the soil's gaps in the soil dialog's own translation.
TEST_F(FrmMainMenus, TheMissingPartsAreNamedInEnglish)
{
    std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
        << "[Dirs]\nDataDir=" << ShippedLists << "\ntranslDir=" << KAVREL_PROGRAM_DIR << "/transl\n"
        << "[languages]\n0=Nederlands\n1=English\nactive=1\n[countries]\nNL=Nederland\nactive=NL\n"
        << "[Colors]\nshowStartupfrm=false\n";
    struct Dutch {
        ~Dutch()
        {
            ActiveLanguage = 0;
            translDir.clear();
        }
    } afterwards;
    platform::ScriptedProcess processes;
    FrmMain main(QString::fromStdString(Examples + "Voorbeeld perceel.xpp"));
    ASSERT_EQ(ActiveLanguage, 1);
    ASSERT_TRUE(CurrentRotation);
    CurrentRotation->SoilpH = 99;
    CurrentRotation->SoilUpperThickness = 0;
    CurrentRotation->region = 99;
    main.mnuResults->trigger();
    EXPECT_EQ(services.messages(),
              std::vector<std::string>{
                  "The scenario you entered is invalid for the following reason(s):\r\n\r\n"
                  "- The region of this file is not in the region list of the chosen country.\r\n"
                  "Choose the region again.\r\n"
                  "- Soil data: Not complete: topsoil thickness, pH (greater than 4 and less than 8)\r\n"
                  "- soil: thickness of the topsoil 0 cm, allowed is 20 to 35 cm\r\n\r\n"
                  "Adjust the scenario before you continue."});
    EXPECT_TRUE(processes.runs().empty());
}
