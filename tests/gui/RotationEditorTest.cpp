// RotationEditorTest.cpp --- the rotation editor, opened from the main window's crops step: what
// showing and storing do to the cultures, the layout by culture kind, the dates, adding, moving and
// removing, the menus, its buttons and its closing path with the main window's requests.
#include "EditorFixture.h"
#include "MainWindowFixture.h"
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/FrmNotepad.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedProcess.h"
#include "results/Core.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "shell/FrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

using namespace mainwindowtest;
using platform::MsgResult;
using platform::twipsLeft;
using platform::twipsWidth;

namespace {

std::int16_t idOf(const std::string& name)
{
    for (const CropRecord& r : CropTable)
        if (trimmed(r.cropName[0]) == name)
            return static_cast<std::int16_t>(r.cropId);
    ADD_FAILURE() << "no crop " << name;
    return 0;
}

// A crop in its cultivation year, as the editor adds one.
std::shared_ptr<ClCulture> addCrop(clCropRotation& r, const std::string& name, int year)
{
    auto c = r.Cultures()->Add();
    c->setCropID(idOf(name));
    c->setSowYear(static_cast<std::int16_t>(c->SowYear() + year));
    return c;
}

std::shared_ptr<ClCulture> addGreen(ClCulture& crop, const std::string& name)
{
    auto g = crop.GreenManurings()->Add();
    g->setCropID(idOf(name));
    g->setSowYear(crop.harvestyear());
    return g;
}

void clickRow(platform::FlexGrid* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
    QApplication::processEvents();
}

// Types into an input without leaving it.
void typeInto(inputVal* input, const QString& text)
{
    input->TxtInput->setFocus();
    input->TxtInput->selectAll();
    QTest::keyClicks(input->TxtInput, text);
}

// Picks an entry of a list as the person does.
void pick(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    QApplication::processEvents();
}

int indexOfText(const QComboBox* combo, const QString& text)
{
    return combo->findText(text);
}

class RotationEditor : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MaxCrops = maxCrops_;
        excludedCrops = excludedCrops_;
        excludedGrmanures = excludedGrmanures_;
        MainWindowFixture::TearDown();
    }

    // The main window on the example scenario (0) or field (1), shown.
    std::unique_ptr<FrmMain> mainOn(int kind)
    {
        auto main = std::make_unique<FrmMain>(QString::fromStdString(
            Examples + (kind == 0 ? "Voorbeeld scenario.xsc" : "Voorbeeld perceel.xpp")));
        main->show();
        EXPECT_TRUE(CurrentRotation);
        return main;
    }
    // The same with the example's region and soil and no cultures.
    std::unique_ptr<FrmMain> emptyRotation(int kind)
    {
        auto main = mainOn(kind);
        auto cultures = std::make_shared<clCultures>();
        cultures->rotationType = kind;
        CurrentRotation->setCultures(cultures);
        main->refreshInfo();
        return main;
    }
    // "&Gewassen": the editor laid over the steps.
    static DlgFieldCrop* openEditor(FrmMain& main)
    {
        EXPECT_TRUE(main.CmdEditCrops->isEnabled());
        main.CmdEditCrops->click();

        QApplication::processEvents();
        return qobject_cast<DlgFieldCrop*>(IncapsulatedDialog);
    }
    // "+" and the item of that caption in the submenu of that caption.
    static void add(DlgFieldCrop& editor, const QString& submenu, const QString& item)
    {
        platform::setPopupMenuHook([&](QMenu* menu, const QPoint&) -> QAction* {
            for (QAction* sub : menu->actions())
                if (sub->menu() && sub->text() == submenu)
                    for (QAction* a : sub->menu()->actions())
                        if (a->text() == item && a->isVisible())
                            return a;
            ADD_FAILURE() << "no item " << item.toStdString();
            return nullptr;
        });
        editor.CmdAdd->click();
        platform::setPopupMenuHook(nullptr);
    }
    std::size_t messageCount() const { return services.messages().size(); }

private:
    std::int16_t maxCrops_ = MaxCrops;
    std::string excludedCrops_ = excludedCrops;
    std::string excludedGrmanures_ = excludedGrmanures;
};

} // namespace

// Showing every culture, a resize, the advanced view on and off and OK leave every value as stored,
// also values outside the inputs' bounds, a straw crop's residues worked in by half, grass whose
// lists the layout moves and a hidden irrigation box; nothing is asked at exit.
TEST_F(RotationEditor, LookingChangesNothing)
{
    struct Case {
        const char* what;
        int kind;
        std::function<void(clCropRotation&)> rotation; // none: the example as shipped
    };
    const int y = ThisYear() + 1;
    const Case cases[] = {
        {"the example scenario", 0, {}},
        {"the example field", 1, {}},
        {"tulpen after irrigated potatoes, a green manure of an unlisted class", 0,
         [y](clCropRotation& r) {
             addCrop(r, "consumptieaardappelen", y)->Irrigated = true;
             auto tulips = addCrop(r, "tulpen", y + 1);
             tulips->Produce = 50; // below the input's lowest
             auto green = addGreen(*tulips, "gele mosterd");
             green->Appreciation = 7;
             green->P2O5perc->root = 0.7f;
         }},
        {"luzerne, grassland and grass-clover years", 1,
         [y](clCropRotation& r) {
             for (const char* name : {"luzerne inzaai", "luzerne", "luzerne scheuren"})
                 addCrop(r, name, y - 8 + int(r.Cultures()->Count()));
             addCrop(r, "grasland", y - 5)->grassUsage = 0;
             addCrop(r, "grasklaver", y - 4);
             addCrop(r, "grasklaver scheuren", y - 3)->grassLastAsAppl = true;
         }},
        {"straw worked in by half", 1,
         [y](clCropRotation& r) {
             addCrop(r, "zomertarwe", y - 3)->Applied->Resi = 0.5f;
             auto wheat = addCrop(r, "zomergerst", y - 2);
             wheat->StrawTaken = 1;
             wheat->Applied->Resi = 0.5f;
             wheat->K2Operc->root = 3.25f;
             addCrop(r, "snijmaïs", y - 1)->Irrigated = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto main = c.rotation ? emptyRotation(c.kind) : mainOn(c.kind);
        if (c.rotation) {
            c.rotation(*CurrentRotation);
            main->refreshInfo();
            CurrentRotation->savedFieldText = fieldText(*CurrentRotation);
        }
        const std::string before = fieldText(*CurrentRotation);
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        for (int row = 0; row < editor->FlexRotation->Rows(); ++row) {
            clickRow(editor->FlexRotation, row);
            EXPECT_EQ(editor->selectedRow, row);
        }
        main->resize(main->width() + 90, main->height() + 60);
        QApplication::processEvents();
        if (c.kind == 1) {
            editor->CmdAdvanced->click();
            clickRow(editor->FlexRotation, 0);
            editor->CmdAdvanced->click();
        }
        editor->CmdOk->click();
        QApplication::processEvents();
        EXPECT_EQ(IncapsulatedDialog, nullptr);
        EXPECT_EQ(fieldText(*CurrentRotation), before);
        EXPECT_TRUE(services.messages().empty());
        // Nothing to save: the main window closes without a question.
        EXPECT_TRUE(main->close());
        EXPECT_TRUE(services.messages().empty());
    }
}

// A yield typed into the culture frame, not yet left, is stored whatever comes next, and inserting or
// moving a crop keeps every culture the object it was, a green manure with its own fertilizations.
TEST_F(RotationEditor, NoTypedValueIsLost)
{
    struct Case {
        const char* what;
        std::function<void(FrmMain&, DlgFieldCrop&)> then;
    };
    const Case cases[] = {
        {"another row", [](FrmMain&, DlgFieldCrop& e) { clickRow(e.FlexRotation, 2); }},
        {"a resize",
         [](FrmMain& m, DlgFieldCrop&) {
             m.resize(m.width() + 150, m.height() + 90);
             QApplication::processEvents();
         }},
        {"an insert",
         [](FrmMain&, DlgFieldCrop& e) { add(e, QStringLiteral("Gewas"), QStringLiteral("haver")); }},
        {"x answered No",
         [this](FrmMain&, DlgFieldCrop& e) {
             services.answer(MsgResult::No);
             e.cmdRemoveCrop->click();
         }},
        {"a move", [](FrmMain&, DlgFieldCrop& e) { e.CmdMoveCropDown->click(); }},
        {"OK refused",
         [](FrmMain&, DlgFieldCrop& e) {
             MaxCrops = 1;
             e.CmdOk->click();
         }},
        {"Nieuw refused",
         [](FrmMain& m, DlgFieldCrop&) {
             MaxCrops = 1;
             m.mnuNewScenario->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto main = mainOn(1);
        const auto cultures = CurrentRotation->Cultures();
        const auto potatoes = cultures->Item(1);
        const auto wheat = cultures->Item(2);
        const auto mustard = wheat->GreenManurings()->Item(1);
        mustard->Fertilizations()->Add()->Amount = 12000;
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->shownCulture(), potatoes);
        typeInto(editor->input(QStringLiteral("inpProduce")), QStringLiteral("54321"));
        c.then(*main, *editor);
        EXPECT_EQ(potatoes->Produce, 54321);
        EXPECT_TRUE(cultures->Item(1) == potatoes || cultures->Item(2) == potatoes);
        EXPECT_EQ(mustard->Fertilizations()->Count(), 1);
        EXPECT_EQ(wheat->GreenManurings()->Item(1), mustard);
    }

    // A crop moved up takes its green manure along, whole; the crop it passes stays the same object.
    const auto main = mainOn(1);
    const auto cultures = CurrentRotation->Cultures();
    const auto potatoes = cultures->Item(1);
    const auto wheat = cultures->Item(2);
    const auto mustard = wheat->GreenManurings()->Item(1);
    mustard->Fertilizations()->Add();
    DlgFieldCrop* editor = openEditor(*main);
    clickRow(editor->FlexRotation, 1);
    ASSERT_EQ(editor->shownCulture(), wheat);
    editor->CmdMoveCropUp->click();
    EXPECT_EQ(cultures->Item(1), wheat);
    EXPECT_EQ(cultures->Item(2), potatoes);
    EXPECT_EQ(wheat->GreenManurings()->Item(1), mustard);
    EXPECT_EQ(mustard->Fertilizations()->Count(), 1);
    EXPECT_EQ(editor->shownCulture(), wheat);
}

// The main window's requests close the editor through its closing path: with wintertarwe first it
// warns and stays, with the scenario as it was and nothing run; with a valid rotation it stores the
// culture shown, closes, and the request goes on. Escape never closes it.
TEST_F(RotationEditor, TheMainWindowsRequestsCloseItThroughItsChecks)
{
    struct Request {
        const char* what;
        std::function<void(FrmMain&)> ask;
    };
    const Request requests[] = {
        {"the close box", [](FrmMain& m) { m.close(); }},
        {"Nieuw", [](FrmMain& m) { m.mnuNewScenario->trigger(); }},
        {"Openen", [](FrmMain& m) { m.mnuOpenField->trigger(); }},
        {"Afsluiten", [](FrmMain& m) { m.mnuExit->trigger(); }},
        {"Resultaten", [](FrmMain& m) { m.mnuResults->trigger(); }},
        {"Calibreren", [](FrmMain& m) { m.mnuCalibrate->trigger(); }},
    };
    for (const Request& r : requests)
        for (const bool valid : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (valid ? ", valid" : ", wintertarwe first"));
            platform::ScriptedProcess processes;
            const auto main = mainOn(1);
            const auto field = CurrentRotation;
            ASSERT_TRUE(main->showCalibrationInfo());
            DlgFieldCrop* editor = openEditor(*main);
            ASSERT_NE(editor, nullptr);
            if (!valid) {
                clickRow(editor->FlexRotation, 1);
                editor->CmdMoveCropUp->click();
            }
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_EQ(IncapsulatedDialog, editor);
            const auto shown = editor->shownCulture();
            typeInto(editor->input(QStringLiteral("inpProduce")), QStringLiteral("23456"));
            const std::size_t before = messageCount();
            // The save question, when it comes, is answered Cancel.
            services.answer(MsgResult::Cancel);
            r.ask(*main);
            QApplication::processEvents();
            EXPECT_EQ(shown->Produce, 23456);
            EXPECT_EQ(CurrentRotation, field);
            const std::vector<std::string> messages = services.messages();
            if (!valid) {
                EXPECT_EQ(IncapsulatedDialog, editor);
                EXPECT_TRUE(editor->isVisible());
                ASSERT_EQ(messages.size(), before + 1);
                EXPECT_EQ(messages.back().find("U probeert de vruchtwisseling te laten beginnen"), 0u);
                EXPECT_TRUE(processes.runs().empty());
                EXPECT_TRUE(main->isVisible());
            } else {
                EXPECT_EQ(IncapsulatedDialog, nullptr);
                ASSERT_GT(messages.size(), before);
                // Every request but the calibration asks to save the changed field first.
                if (std::string(r.what) != "Calibreren") {
                    EXPECT_EQ(messages[before], main->texts().dataClassMsg(124));
                }
            }
        }
}

// Adding, moving and removing as the worked examples go: start years, later crops a year on, colour
// pairs, the moved or added item selected, an emptied year closed in a scenario only.
TEST_F(RotationEditor, AddMoveAndRemoveKeepTheYearsAndTheSelection)
{
    const auto main = emptyRotation(0);
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(platform::isShown(editor->FrameCropname));
    EXPECT_TRUE(platform::isShown(editor->lblHint));
    const auto cultures = CurrentRotation->Cultures();
    const int y = ThisYear();
    const auto crops = [&] {
        std::vector<std::pair<std::string, int>> list;
        for (const auto& c : *cultures)
            list.emplace_back(trimmed(GetCrop(c->CropID()).cropName[0]), int(c->cultYear()));
        return list;
    };
    using Crops = std::vector<std::pair<std::string, int>>;

    add(*editor, QStringLiteral("Gewas"), QStringLiteral("zomertarwe"));
    add(*editor, QStringLiteral("Gewas"), QStringLiteral("haver"));
    clickRow(editor->FlexRotation, 0);
    add(*editor, QStringLiteral("Gewas"), QStringLiteral("zomergerst"));
    EXPECT_EQ(crops(), (Crops{{"zomertarwe", y + 1}, {"zomergerst", y + 2}, {"haver", y + 3}}));
    EXPECT_EQ(editor->shownCulture(), cultures->Item(2));
    EXPECT_EQ(editor->selectedRow, 1);
    for (int i = 1; i <= 3; ++i) {
        const ClCulture& c = *cultures->Item(i);
        ASSERT_TRUE(ColorTable.contains(c.ColorID));
        EXPECT_EQ(c.BackColor, ColorTable[c.ColorID].cropColor);
    }
    EXPECT_NE(cultures->Item(1)->ColorID, cultures->Item(2)->ColorID);

    editor->CmdMoveCropUp->click();
    EXPECT_EQ(crops(), (Crops{{"zomergerst", y + 1}, {"zomertarwe", y + 2}, {"haver", y + 3}}));
    EXPECT_EQ(editor->shownCulture(), cultures->Item(1));
    EXPECT_EQ(editor->selectedRow, 0);
    editor->CmdMoveCropDown->click();
    EXPECT_EQ(crops(), (Crops{{"zomertarwe", y + 1}, {"zomergerst", y + 2}, {"haver", y + 3}}));
    EXPECT_EQ(editor->shownCulture(), cultures->Item(2));
    EXPECT_EQ(editor->FlexRotation->RowData(editor->selectedRow), 2);

    // Green manures: appended under the crop of the selection, the new one selected, colours by the
    // selected green manure's number; the last one moved down becomes the next crop's first.
    clickRow(editor->FlexRotation, 0);
    add(*editor, QStringLiteral("Groenbemester"), QStringLiteral("gele mosterd"));
    add(*editor, QStringLiteral("Groenbemester"), QStringLiteral("phacelia"));
    const auto greens = cultures->Item(1)->GreenManurings();
    ASSERT_EQ(greens->Count(), 2);
    const ColorRecord& pairs = ColorTable[cultures->Item(1)->ColorID];
    EXPECT_EQ(greens->Item(1)->BackColor, pairs.shade3);
    EXPECT_EQ(greens->Item(2)->BackColor, pairs.shade2);
    EXPECT_EQ(greens->Item(1)->SowYear(), cultures->Item(1)->harvestyear());
    EXPECT_EQ(editor->FlexRotation->RowData(editor->selectedRow), 1002);
    const auto phacelia = greens->Item(2);
    editor->CmdMoveCropDown->click();
    ASSERT_EQ(cultures->Item(2)->GreenManurings()->Count(), 1);
    EXPECT_EQ(cultures->Item(2)->GreenManurings()->Item(1), phacelia);
    EXPECT_EQ(phacelia->SowYear(), y + 2);
    EXPECT_EQ(phacelia->BackColor, ColorTable[cultures->Item(2)->ColorID].shade3);
    EXPECT_EQ(editor->shownCulture(), phacelia);
    EXPECT_EQ(editor->FlexRotation->RowData(editor->selectedRow), 2001);

    // Removing the middle crop closes its year; the crop before it is selected.
    clickRow(editor->FlexRotation, 2);
    ASSERT_EQ(editor->shownCulture(), cultures->Item(2));
    services.answer(MsgResult::Yes);
    editor->cmdRemoveCrop->click();
    EXPECT_EQ(services.messages().back(), "Weet u zeker dat u de teelt 'zomergerst' met alle (eventuele) "
                                          "groenbemesters en bemestingen wilt verwijderen?");
    EXPECT_EQ(crops(), (Crops{{"zomertarwe", y + 1}, {"haver", y + 2}}));
    EXPECT_EQ(editor->shownCulture(), cultures->Item(1));

    // A later sowing year sorts the crop after the others; it stays the one shown and removed.
    pick(editor->CboSowYear, indexOfText(editor->CboSowYear, QString::number(y + 4)));
    EXPECT_EQ(crops(), (Crops{{"haver", y + 2}, {"zomertarwe", y + 4}}));
    EXPECT_EQ(editor->shownCulture(), cultures->Item(2));
    EXPECT_EQ(editor->FlexRotation->RowData(editor->selectedRow), 2);
    services.answer(MsgResult::No);
    editor->cmdRemoveCrop->click();
    EXPECT_NE(services.messages().back().find("'zomertarwe'"), std::string::npos);
    EXPECT_EQ(cultures->Count(), 2);
    EXPECT_EQ(services.messages().size(), 2u);
}

// A field keeps its years when a crop goes; a green manure needs a crop to go with.
TEST_F(RotationEditor, AFieldKeepsItsYearsAndAGreenManureNeedsACrop)
{
    const auto main = emptyRotation(1);
    DlgFieldCrop* editor = openEditor(*main);
    add(*editor, QStringLiteral("Groenbemester"), QStringLiteral("gele mosterd"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0], "Een groenbemester kan alleen aan een teelt toegevoegd worden.\r\n"
                                      "Voeg eerst een teelt toe aan de lijst.");
    const auto cultures = CurrentRotation->Cultures();
    EXPECT_EQ(cultures->Count(), 0);
    add(*editor, QStringLiteral("Gewas"), QStringLiteral("zomertarwe"));
    EXPECT_EQ(cultures->Item(1)->cultYear(), FirstMeasurementYear());
    add(*editor, QStringLiteral("Gewas"), QStringLiteral("haver"));
    add(*editor, QStringLiteral("Biologisch gewas"), QStringLiteral("zomergerst"));
    const ClCulture& organic = *cultures->Item(3);
    EXPECT_TRUE(organic.bio);
    EXPECT_EQ(organic.Produce, GetCrop(organic.CropID()).organicYield);
    clickRow(editor->FlexRotation, 1);
    services.answer(MsgResult::Yes);
    editor->cmdRemoveCrop->click();
    EXPECT_EQ(cultures->Item(2)->cultYear(), FirstMeasurementYear() + 2);
    EXPECT_EQ(editor->shownCulture(), cultures->Item(1));
}

// The buttons act on the culture shown. The keys move the grid's row and show its culture as a click
// does, or put the row back when the culture shown refuses the value typed into it; a click refused so
// leaves the grid's row on the row clicked, and the buttons and a resize still take the culture shown.
TEST_F(RotationEditor, TheButtonsActOnTheCultureShown)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys; // from the first row, potatoes
        const char* shown;
        QPushButton* DlgFieldCrop::*button;
        std::vector<std::string> after; // the crops and green manures, in the grid's order
    };
    const Case cases[] = {
        {"up",
         {Qt::Key_Down},
         "wintertarwe",
         &DlgFieldCrop::CmdMoveCropUp,
         {"wintertarwe", "gele mosterd", "consumptieaardappelen", "zaaiuien", "snijmaïs"}},
        {"down",
         {Qt::Key_Down},
         "wintertarwe",
         &DlgFieldCrop::CmdMoveCropDown,
         {"consumptieaardappelen", "zaaiuien", "wintertarwe", "gele mosterd", "snijmaïs"}},
        {"x",
         {Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Up},
         "gele mosterd",
         &DlgFieldCrop::cmdRemoveCrop,
         {"consumptieaardappelen", "wintertarwe", "zaaiuien", "snijmaïs"}},
        {"+",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         "gele mosterd",
         &DlgFieldCrop::CmdAdd,
         {"consumptieaardappelen", "wintertarwe", "gele mosterd", "phacelia", "zaaiuien", "snijmaïs"}},
    };
    const auto names = [] {
        std::vector<std::string> list;
        for (const auto& crop : *CurrentRotation->Cultures()) {
            list.push_back(trimmed(GetCrop(crop->CropID()).cropName[0]));
            if (crop->hasGreenManurings())
                for (const auto& green : *crop->GreenManurings())
                    list.push_back(trimmed(GetCrop(green->CropID()).cropName[0]));
        }
        return list;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto main = mainOn(1);
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        platform::FlexGrid* grid = editor->FlexRotation;
        grid->setFocus();
        for (Qt::Key key : c.keys)
            QTest::keyClick(grid, key);
        EXPECT_EQ(editor->FrameCropname->title().toStdString(), c.shown);
        ASSERT_EQ(trimmed(GetCrop(editor->shownCulture()->CropID()).cropName[0]), c.shown);
        EXPECT_EQ(grid->Row(), editor->selectedRow);
        if (c.button == &DlgFieldCrop::CmdAdd) {
            add(*editor, QStringLiteral("Groenbemester"), QStringLiteral("phacelia"));
        } else if (c.button == &DlgFieldCrop::cmdRemoveCrop) {
            services.answer(MsgResult::Yes);
            click(editor->*c.button);
            EXPECT_EQ(services.messages().back(),
                      "Weet u zeker dat u de groenbemester 'gele mosterd' behorend "
                      "bij teelt 'wintertarwe' wilt verwijderen?");
        } else {
            click(editor->*c.button);
        }
        EXPECT_EQ(names(), c.after);
    }

    const auto main = mainOn(1);
    const auto cultures = CurrentRotation->Cultures();
    const auto potatoes = cultures->Item(1);
    const auto wheat = cultures->Item(2);
    DlgFieldCrop* editor = openEditor(*main);
    platform::FlexGrid* grid = editor->FlexRotation;
    inputVal* produce = editor->input(QStringLiteral("inpProduce"));
    const double potatoYield = potatoes->Produce;

    // A yield below the least one is refused, and the key's move undone.
    clickRow(grid, 1);
    ASSERT_EQ(editor->shownCulture(), wheat);
    typeInto(produce, QStringLiteral("5"));
    std::size_t before = messageCount();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(messageCount(), before + 1);
    EXPECT_EQ(editor->shownCulture(), wheat);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(editor->selectedRow, 1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), produce->TxtInput);

    // A press on the onions refused by the value typed: the buttons and a resize keep to wintertarwe.
    // Pressed and released as the window system delivers them, so that the press takes the focus
    // first; released below the rows, so that it is no click.
    const auto refusedPressOnOnions = [&] {
        typeInto(produce, QStringLiteral("5"));
        const std::size_t asked = messageCount();
        const QRect cell = grid->visualRect(grid->model()->index(3, 2));
        const QPoint onions(cell.left() + 5, cell.center().y());
        QWidget* window = grid->window();
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                          grid->viewport()->mapTo(window, onions));
        QTest::mouseRelease(
            window->windowHandle(), Qt::LeftButton, {},
            grid->viewport()->mapTo(window, QPoint(onions.x(), grid->viewport()->height() - 2)));
        QApplication::processEvents();
        EXPECT_EQ(messageCount(), asked + 1);
        EXPECT_EQ(editor->shownCulture(), wheat);
        EXPECT_EQ(grid->Row(), editor->selectedRow);
        EXPECT_EQ(grid->TextMatrix(grid->Row(), 2).toStdString(), "wintertarwe");
    };
    refusedPressOnOnions();
    click(editor->CmdMoveCropUp);
    EXPECT_EQ(cultures->Item(1), wheat);
    EXPECT_EQ(cultures->Item(2), potatoes);
    EXPECT_EQ(editor->shownCulture(), wheat);
    refusedPressOnOnions();
    main->resize(main->width() + 120, main->height() + 60);
    QApplication::processEvents();
    EXPECT_EQ(editor->shownCulture(), wheat);
    EXPECT_EQ(wheat->Produce, 100); // the least yield, which the refusal put in its place
    EXPECT_EQ(potatoes->Produce, potatoYield);
}

// A click on another culture refused by the yield typed leaves the grid's current row on the culture
// shown, so that the arrow key that follows goes on from there, not from the culture clicked; the
// release of the press refused is no click.
TEST_F(RotationEditor, ARefusedClickLeavesTheCurrentRowOnTheCultureShown)
{
    struct Case {
        const char* what;
        int clicked;
    };
    for (const Case c : {Case{"below", 3}, Case{"above", 0}}) {
        SCOPED_TRACE(c.what);
        const auto main = mainOn(1);
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        platform::FlexGrid* grid = editor->FlexRotation;
        const auto wheat = CurrentRotation->Cultures()->Item(2);
        clickRow(grid, 1);
        ASSERT_EQ(editor->shownCulture(), wheat);
        typeInto(editor->input(QStringLiteral("inpProduce")), QStringLiteral("5"));
        const std::size_t before = messageCount();
        clickRow(grid, c.clicked);
        EXPECT_EQ(messageCount(), before + 1);
        EXPECT_EQ(editor->shownCulture(), wheat);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(editor->selectedRow, 1);

        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(editor->FrameCropname->title().toStdString(), "gele mosterd");
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(editor->selectedRow, 2);
    }
}

// A move and the move back give the rotation it was, in the order of sowing: the example field with a
// crop before its first, where wintertarwe is sown in the calendar year of the potatoes before it.
TEST_F(RotationEditor, AMoveAndTheMoveBackGiveTheRotationItWas)
{
    const auto main = mainOn(1);
    const auto cultures = CurrentRotation->Cultures();
    auto barley = std::make_shared<ClCulture>();
    barley->setCropID(idOf("zomergerst"));
    barley->setSowYear(static_cast<std::int16_t>(barley->SowYear() + 2022));
    cultures->Add({}, 1, barley);
    main->refreshInfo();
    // Each crop and green manure with its sowing date, in the grid's order.
    const auto rotation = [&] {
        std::vector<std::string> list;
        const auto text = [](const ClCulture& c) {
            return trimmed(GetCrop(c.CropID()).cropName[0]) + " " + std::to_string(c.SowYear()) + "/" +
                   std::to_string(c.sowWeek());
        };
        for (const auto& crop : *cultures) {
            list.push_back(text(*crop));
            if (crop->hasGreenManurings())
                for (const auto& green : *crop->GreenManurings())
                    list.push_back("  " + text(*green));
        }
        return list;
    };
    const auto inSowingOrder = [&] {
        for (int i = 2; i <= cultures->Count(); ++i)
            if (cultures->Item(i)->absSowWeek() < cultures->Item(i - 1)->absSowWeek())
                return false;
        return true;
    };
    const std::vector<std::string> start = rotation();
    ASSERT_EQ(start,
              (std::vector<std::string>{"zomergerst 2022/" + std::to_string(barley->sowWeek()),
                                        "consumptieaardappelen 2023/15", "wintertarwe 2023/43",
                                        "  gele mosterd 2024/33", "zaaiuien 2025/12", "snijmaïs 2026/18"}));
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    int moves = 0;
    for (int row = 0; row < editor->FlexRotation->Rows(); ++row)
        for (const bool upFirst : {true, false}) {
            SCOPED_TRACE(start[size_t(row)] + (upFirst ? ": up, down" : ": down, up"));
            clickRow(editor->FlexRotation, row);
            const auto moved = editor->shownCulture();
            click(upFirst ? editor->CmdMoveCropUp : editor->CmdMoveCropDown);
            // The first cannot go up, the last not down.
            if (rotation() == start)
                continue;
            ++moves;
            EXPECT_TRUE(inSowingOrder()) << testing::PrintToString(rotation());
            EXPECT_EQ(editor->shownCulture(), moved);
            click(upFirst ? editor->CmdMoveCropDown : editor->CmdMoveCropUp);
            EXPECT_EQ(rotation(), start);
            EXPECT_EQ(editor->shownCulture(), moved);
            EXPECT_EQ(editor->FlexRotation->Row(), row);
        }
    EXPECT_EQ(moves, 2 * editor->FlexRotation->Rows() - 2);
}

// The row key of the 40th crop's second green manure selects its row when the editor opens on it.
TEST_F(RotationEditor, OpensOnTheMainWindowsRowAlsoFarDownTheRotation)
{
    const auto main = emptyRotation(1);
    for (int i = 1; i <= 40; ++i)
        addCrop(*CurrentRotation, "zomertarwe", 1990 + i);
    ClCulture& last = *CurrentRotation->Cultures()->Item(40);
    addGreen(last, "gele mosterd");
    const auto second = addGreen(last, "phacelia");
    main->refreshInfo();
    const int row = main->FlexCrops->Rows() - 1;
    ASSERT_EQ(main->FlexCrops->RowData(row), 40002);
    main->FlexCrops->setRow(row);
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->shownCulture(), second);
    EXPECT_EQ(editor->selectedRow, row);
    EXPECT_EQ(editor->cultIdx, 40);
    EXPECT_EQ(editor->grManIdx, 2);
    EXPECT_EQ(editor->FrameCropname->title(), QStringLiteral("phacelia"));
}

namespace {

// The controls of the culture frame that the layout shows or hides, and the date lists it disables.
QStringList shownControls(const DlgFieldCrop& e)
{
    const std::pair<const char*, const QWidget*> controls[] = {
        {"ChkIrrigated", e.ChkIrrigated},
        {"ChkStraw", e.ChkStraw},
        {"FrmAppreciation", e.FrmAppreciation},
        {"FrameGrass", e.FrameGrass},
        {"ComboClover", e.ComboClover},
        {"FrameLastGrassAsGrMan", e.FrameLastGrassAsGrMan},
        {"FrameDMProduct", e.FrameDMProduct},
        {"FrmSeed", e.FrmSeed},
        {"inpApplFract", e.input(QStringLiteral("inpApplFract"), 1)},
        {"inpRootDepth", e.input(QStringLiteral("inpRootDepth"))},
        {"frmAdvanced", e.frmAdvanced(0)},
        {"CmdNmin", e.CmdNmin},
    };
    QStringList shown;
    for (const auto& [name, w] : controls)
        if (w->isVisibleTo(&e))
            shown << QLatin1String(name);
    return shown;
}

QStringList disabledDates(const DlgFieldCrop& e)
{
    QStringList disabled;
    for (const QComboBox* c :
         {e.cboSowDate, e.CboSowYear, e.CboFcovDate, e.cboFcovYear, e.cboHarvestDate, e.CboHarvestYear})
        if (!c->isEnabled())
            disabled << c->objectName();
    return disabled;
}

} // namespace

// Which inputs a culture shows by its kind, in a scenario and a field, with the advanced view.
TEST_F(RotationEditor, TheFrameShowsWhatTheCultureKindNeeds)
{
    struct Case {
        int kind;
        const char* crop;
        bool advanced;
        const char* shown;
        const char* disabled;
    };
    const Case cases[] = {
        {0, "consumptieaardappelen", false, "ChkIrrigated", ""},
        {1, "consumptieaardappelen", false, "CmdNmin", ""},
        {0, "wintertarwe", false, "ChkStraw", ""},
        {1, "wintertarwe", true,
         "ChkStraw FrameDMProduct FrmSeed inpApplFract inpRootDepth frmAdvanced CmdNmin", ""},
        {1, "gele mosterd", true,
         "FrmAppreciation FrameDMProduct FrmSeed inpApplFract inpRootDepth frmAdvanced CmdNmin", ""},
        {1, "grasland inzaai", false, "FrameGrass CmdNmin", "cboFcovYear cboHarvestDate CboHarvestYear"},
        {1, "grasland", true, "FrameGrass inpRootDepth frmAdvanced CmdNmin",
         "cboSowDate CboFcovDate cboFcovYear cboHarvestDate CboHarvestYear"},
        {1, "grasklaver scheuren", false, "FrameGrass ComboClover FrameLastGrassAsGrMan CmdNmin",
         "cboSowDate CboSowYear CboFcovDate cboFcovYear"},
        {0, "luzerne", false, "", "cboSowDate CboFcovDate cboFcovYear cboHarvestDate CboHarvestYear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crop);
        const auto main = emptyRotation(c.kind);
        const int year = c.kind == 1 ? ThisYear() - 2 : ThisYear() + 1;
        auto crop = addCrop(*CurrentRotation, "zomertarwe", year);
        const std::string name = c.crop;
        const bool green = GetCrop(idOf(name)).cropKind == 2;
        if (green)
            addGreen(*crop, name);
        else
            addCrop(*CurrentRotation, name, year + 1);
        main->refreshInfo();
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        if (c.advanced)
            editor->CmdAdvanced->click();
        clickRow(editor->FlexRotation, 1);
        EXPECT_EQ(shownControls(*editor).join(QLatin1Char(' ')), QLatin1String(c.shown));
        EXPECT_EQ(disabledDates(*editor).join(QLatin1Char(' ')), QLatin1String(c.disabled));
        // The cover row stands at half height for a grass year only, and whole again after it.
        const bool grass = GetCrop(idOf(name)).grassKind != 0;
        EXPECT_EQ(platform::twipsHeight(editor->frmAdvanced(1)), grass ? 315 : 630);
        clickRow(editor->FlexRotation, 0);
        EXPECT_EQ(platform::twipsHeight(editor->frmAdvanced(1)), 630);
        EXPECT_EQ(editor->lblParameter(5)->text(), QStringLiteral("Vers opbrengst (bruto)"));
    }
}

// The advanced view widens the culture frame at the grid's expense and back, also with a resize in
// between; at the main window's base size everything fits the editor.
TEST_F(RotationEditor, TheAdvancedViewWidensTheFrameAndGivesItBack)
{
    const auto main = mainOn(1);
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(twipsWidth(editor), 11535);
    const auto places = [&] {
        std::vector<double> p;
        for (const QWidget* w :
             {static_cast<const QWidget*>(editor->FrameCropname),
              static_cast<const QWidget*>(editor->FlexRotation), static_cast<const QWidget*>(editor->CmdAdd),
              static_cast<const QWidget*>(editor->lblHint)})
            for (double v : {twipsLeft(w), twipsWidth(w)})
                p.push_back(v);
        return p;
    };
    const std::vector<double> narrow = places();
    EXPECT_EQ(editor->CmdAdvanced->text(), QStringLiteral("&Geavanceerd >>"));
    EXPECT_LE(twipsLeft(editor->FrameCropname) + twipsWidth(editor->FrameCropname), twipsWidth(editor));
    EXPECT_LE(twipsLeft(editor->CmdOk) + twipsWidth(editor->CmdOk), twipsWidth(editor));
    EXPECT_LT(twipsLeft(editor->CmdAdd) + twipsWidth(editor->CmdAdd), twipsLeft(editor->FrameCropname));

    editor->CmdAdvanced->click();
    EXPECT_EQ(editor->CmdAdvanced->text(), QStringLiteral("&Geavanceerd <<"));
    const std::vector<double> wide = places();
    EXPECT_EQ(wide[0], narrow[0] - 3315);
    EXPECT_EQ(wide[1], narrow[1] + 3315);
    EXPECT_EQ(wide[3], narrow[3] - 3315);
    EXPECT_TRUE(editor->frmAdvanced(0)->isVisibleTo(editor));
    const QSize base = main->size();
    main->resize(base.width() + 300, base.height() + 150);
    QApplication::processEvents();
    editor->CmdAdvanced->click();
    main->resize(base);
    QApplication::processEvents();
    EXPECT_EQ(places(), narrow);
}

// A lucerne crop added gets at once what lucerne is shown with; grassland keeps no N fixation.
TEST_F(RotationEditor, NewLucerneIsMownWithMostCloverGrasslandFixesNothing)
{
    const auto main = emptyRotation(1);
    DlgFieldCrop* editor = openEditor(*main);
    add(*editor, QStringLiteral("Luzerne"), QStringLiteral("luzerne inzaai"));
    add(*editor, QStringLiteral("Grasland"), QStringLiteral("grasland"));
    clickRow(editor->FlexRotation, 0);
    clickRow(editor->FlexRotation, 1);
    editor->CmdOk->click();
    const auto cultures = CurrentRotation->Cultures();
    const ClCulture& lucerne = *cultures->Item(1);
    EXPECT_EQ(lucerne.grassUsage, 3);
    EXPECT_EQ(lucerne.grassCloverPart, 550);
    EXPECT_EQ(lucerne.NFIXi, 550);
    const ClCulture& grass = *cultures->Item(2);
    EXPECT_EQ(grass.grassUsage, 2);
    EXPECT_EQ(grass.grassCloverPart, 400);
    EXPECT_EQ(grass.NFIXi, GetCrop(grass.CropID()).nFixMax);
}

// OK refuses a rotation the calculation cannot handle, with its messages in the rotation's order, and
// closes on every other.
TEST_F(RotationEditor, OkChecksTheRotationBeforeItCloses)
{
    const auto harvestedBefore = [](const std::string& year, const std::string& crop) {
        return year + ": de oogstdatum van teelt '" + crop + "' ligt voor de zaaidatum!";
    };
    const auto workedInBefore = [](const std::string& year, const std::string& green,
                                   const std::string& crop) {
        return year + ": de onderwerkdatum van groenbemester '" + green + "' in teelt '" + crop +
               "' ligt voor de zaaidatum!";
    };
    const int y = ThisYear() - 5;
    const std::string y0 = std::to_string(y), y1 = std::to_string(y + 1);
    struct Case {
        const char* what;
        std::function<void(clCropRotation&)> rotation;
        std::vector<std::string> messages; // beginnings
        bool closes;
        std::string title = "Ongeldige data";
    };
    const auto grass = [y](clCropRotation& r, double yield, double lastCut, bool workedIn) {
        auto g = addCrop(r, "grasland scheuren", y);
        g->Produce = yield;
        g->grassLastAsApplProduce = lastCut;
        g->grassLastAsAppl = workedIn;
    };
    const Case cases[] = {
        {"no cultures", [](clCropRotation&) {}, {}, true},
        {"harvested in its sowing week",
         [y](clCropRotation& r) {
             auto c = addCrop(r, "zomertarwe", y);
             c->setHarvestWeek(c->sowWeek());
         },
         {},
         true},
        {"two crops and a green manure harvested before they are sown",
         [y](clCropRotation& r) {
             auto first = addCrop(r, "zomertarwe", y);
             first->setHarvestWeek(static_cast<std::int16_t>(first->sowWeek() - 1));
             auto green = addGreen(*first, "gele mosterd");
             green->setHarvestWeek(static_cast<std::int16_t>(green->sowWeek() - 1));
             auto second = addCrop(r, "haver", y + 1);
             second->setHarvestWeek(static_cast<std::int16_t>(second->sowWeek() - 1));
         },
         {harvestedBefore(y0, "zomertarwe") + "\r\n" + workedInBefore(y0, "gele mosterd", "zomertarwe") +
          "\r\n" + harvestedBefore(y1, "haver") + "\r\n"},
         false},
        {"a winter crop first and a green manure worked in the next spring last",
         [y](clCropRotation& r) {
             addCrop(r, "wintertarwe", y);
             addGreen(*addCrop(r, "haver", y + 1), "rode klaver");
         },
         {"U probeert de vruchtwisseling te laten beginnen met een wintergewas (wintertarwe).",
          "U probeert de vruchtwisseling te laten eindigen met een groenbemester"},
         false},
        // The cut periods before a worked-in last cut share what it leaves of the grass's yield.
        {"a worked-in last cut larger than its grass",
         [&](clCropRotation& r) { grass(r, 1500, 3000, true); },
         {y0 + ": de opbrengst van de laatste snede van teelt 'grasland scheuren' (3000 kg/ha) is groter dan de "
               "opbrengst van het grasland (1500 kg/ha)!\r\n"},
         false,
         "Ongeldige opbrengst"},
        {"a last cut as large as its grass, and a larger one not worked in",
         [&](clCropRotation& r) {
             grass(r, 500, 500, true);
             grass(r, 400, 3000, false);
         },
         {},
         true},
        {"an earlier green manure worked in the next spring",
         [y](clCropRotation& r) {
             auto oats = addCrop(r, "haver", y);
             addGreen(*oats, "rode klaver");
             addGreen(*oats, "gele mosterd");
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto main = emptyRotation(1);
        c.rotation(*CurrentRotation);
        main->refreshInfo();
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        const std::size_t shown = services.asked().size();
        editor->CmdOk->click();
        QApplication::processEvents();
        const std::vector<platform::ScriptedServices::Asked> asked(
            services.asked().begin() + std::ptrdiff_t(shown), services.asked().end());
        ASSERT_EQ(asked.size(), c.messages.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].text.substr(0, c.messages[i].size()), c.messages[i]);
            EXPECT_EQ(asked[i].title, c.title);
            EXPECT_EQ(asked[i].icon, platform::MsgIcon::Exclamation);
        }
        EXPECT_EQ(IncapsulatedDialog == nullptr, c.closes);
    }
}

// A picked year or week is stored alone, at once: a sowing year moves the crop with what it holds and
// sorts the rotation; a week the lists do not hold and a year they do not offer stay as stored; the
// colours compare what is stored with the crop's standard.
TEST_F(RotationEditor, APickedDateIsStoredAloneAndSortsTheRotation)
{
    const auto main = mainOn(0);
    const auto cultures = CurrentRotation->Cultures();
    const auto potatoes = cultures->Item(1);
    const auto wheat = cultures->Item(2);
    const auto mustard = wheat->GreenManurings()->Item(1);
    const std::int16_t y0 = potatoes->cultYear();
    const std::int16_t fertYear = potatoes->Fertilizations()->Item(1)->ApplYear;
    wheat->FcovWeek = 16; // between the listed 15 and 17
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);

    // Full cover: the list shows week 17; 16 is stored, which differs from the standard 17.
    clickRow(editor->FlexRotation, 1);
    ASSERT_EQ(editor->shownCulture(), wheat);
    EXPECT_EQ(platform::itemData(editor->CboFcovDate, editor->CboFcovDate->currentIndex()), 17);
    EXPECT_EQ(platform::backColor(editor->CboFcovDate), platform::colorYellow);
    EXPECT_EQ(platform::backColor(editor->cboSowDate), platform::colorWhite);
    pick(editor->cboFcovYear, indexOfText(editor->cboFcovYear, QString::number(y0 + 2)));
    EXPECT_EQ(wheat->FcovYear, y0 + 2);
    EXPECT_EQ(wheat->FcovWeek, 16);
    EXPECT_EQ(platform::backColor(editor->cboFcovYear), platform::colorYellow);

    // A crop's harvest week sets its green manures' full cover to their standard.
    mustard->FcovWeek = 50;
    pick(editor->cboHarvestDate, editor->cboHarvestDate->currentIndex() + 1);
    std::int16_t week = 0, year = 0;
    mustard->getStandardFcovDate(week, year, wheat.get());
    EXPECT_EQ(mustard->FcovWeek, week);
    EXPECT_EQ(mustard->FcovYear, year);
    EXPECT_EQ(platform::backColor(editor->cboHarvestDate), platform::colorYellow);

    // A later sowing year moves the potatoes with their fertilizations behind the wheat and behind the
    // beet sown earlier in that year; they stay shown and selected, their weeks as they were.
    clickRow(editor->FlexRotation, 0);
    const auto beet = cultures->Item(3);
    ASSERT_EQ(beet->SowYear(), y0 + 2);
    ASSERT_LT(beet->sowWeek(), potatoes->sowWeek());
    const std::int16_t sowWeek = potatoes->sowWeek();
    pick(editor->CboSowYear, indexOfText(editor->CboSowYear, QString::number(y0 + 2)));
    EXPECT_EQ(potatoes->cultYear(), y0 + 2);
    EXPECT_EQ(potatoes->sowWeek(), sowWeek);
    EXPECT_EQ(potatoes->Fertilizations()->Item(1)->ApplYear, fertYear + 2);
    EXPECT_EQ(cultures->Item(1), wheat);
    EXPECT_EQ(cultures->Item(2), beet);
    EXPECT_EQ(cultures->Item(3), potatoes);
    EXPECT_EQ(editor->shownCulture(), potatoes);
    EXPECT_EQ(editor->cultIdx, 3);
    EXPECT_EQ(editor->FlexRotation->RowData(editor->selectedRow), 3);
    EXPECT_EQ(editor->FlexRotation->Row(), editor->selectedRow);
    EXPECT_NE(platform::backColor(editor->CboSowYear), platform::colorYellow);

    // A year the list does not offer shows as its last and stays while a week is picked.
    potatoes->setSowYear(static_cast<std::int16_t>(y0 - 20));
    clickRow(editor->FlexRotation, 0);
    clickRow(editor->FlexRotation, 4);
    ASSERT_EQ(editor->shownCulture(), potatoes);
    EXPECT_EQ(editor->CboSowYear->currentIndex(), editor->CboSowYear->count() - 1);
    pick(editor->cboSowDate, 0);
    EXPECT_EQ(potatoes->SowYear(), y0 - 20);
    EXPECT_EQ(potatoes->sowWeek(), 1);
}

// The culture frame's own lists and boxes: a green manure's class and yield, the clover class, the
// straw and last-cut boxes and the yield caption; what their clicks set is stored, a class or use
// outside the lists is shown as none and kept, a culture without a crop stores nothing.
TEST_F(RotationEditor, TheFramesListsAndBoxesSetWhatTheyStandFor)
{
    const auto main = emptyRotation(1);
    const int y = ThisYear() - 4;
    auto wheat = addCrop(*CurrentRotation, "zomertarwe", y);
    wheat->Applied->Resi = 0.5f;
    auto mustard = addGreen(*wheat, "gele mosterd");
    auto clover = addCrop(*CurrentRotation, "grasklaver", y + 1);
    clover->grassCloverPart = 400;
    clover->grassUsage = 9;
    auto ploughed = addCrop(*CurrentRotation, "grasklaver scheuren", y + 2);
    auto maize = addCrop(*CurrentRotation, "snijmaïs", y + 3);
    auto none = CurrentRotation->Cultures()->Add();
    none->setCropID(0);
    none->setSowYear(static_cast<std::int16_t>(y + 4));
    none->Produce = 777;
    main->refreshInfo();
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    inputVal* produce = editor->input(QStringLiteral("inpProduce"));
    inputVal* residues = editor->input(QStringLiteral("inpApplFract"), 1);

    // Straw: the stored half shows; a click carries the straw off.
    EXPECT_EQ(residues->numericValue(), 0.5);
    EXPECT_EQ(editor->lblParameter(5)->text(), QStringLiteral("Vers opbrengst (bruto)"));
    editor->ChkStraw->click();
    EXPECT_EQ(residues->numericValue(), 0);

    // A green manure: a class picked sets the yield; a yield typed shows the nearest class as its
    // default and keeps the class stored.
    clickRow(editor->FlexRotation, 1);
    EXPECT_EQ(wheat->StrawTaken, 1);
    EXPECT_EQ(wheat->Applied->Resi, 0);
    ASSERT_EQ(editor->shownCulture(), mustard);
    EXPECT_EQ(editor->CboGrManAppreciation->currentText(), QStringLiteral("voldoende"));
    EXPECT_EQ(produce->defaultValue(), InputValue(3500.0));
    pick(editor->CboGrManAppreciation, 3);
    EXPECT_EQ(mustard->Appreciation, 3);
    EXPECT_EQ(produce->numericValue(), 4000);
    const struct {
        const char* typed;
        int shownClass;
    } yields[] = {{"2700", 0}, {"2701", 1}, {"9999", 4}};
    for (const auto& t : yields) {
        typeInto(produce, QString::fromLatin1(t.typed));
        QTest::keyClick(produce->TxtInput, Qt::Key_Tab);
        EXPECT_EQ(editor->CboGrManAppreciation->currentIndex(), t.shownClass) << t.typed;
        EXPECT_EQ(produce->defaultValue(),
                  InputValue(double(GetCrop(mustard->CropID()).classYield[size_t(t.shownClass)])));
    }
    EXPECT_EQ(mustard->Appreciation, 3);

    // Grass-clover: a stored 400 shows the class of 375; a use outside the list shows none.
    clickRow(editor->FlexRotation, 2);
    EXPECT_EQ(mustard->Produce, 9999);
    ASSERT_EQ(editor->shownCulture(), clover);
    EXPECT_EQ(editor->ComboClover->currentText(), QStringLiteral("25% - 50%"));
    EXPECT_EQ(editor->input(QStringLiteral("inpNFixMax"))->defaultValue(), InputValue(375.0));
    EXPECT_EQ(editor->ComboUse->currentIndex(), -1);
    pick(editor->ComboClover, 2);
    EXPECT_EQ(clover->grassCloverPart, 550);
    EXPECT_EQ(editor->input(QStringLiteral("inpNFixMax"))->numericValue(), 550);

    // The ploughed year's last cut worked in: its estimate shows and the whole product is worked in.
    clickRow(editor->FlexRotation, 3);
    EXPECT_EQ(clover->NFIXi, 550);
    EXPECT_EQ(clover->grassUsage, 9);
    ASSERT_EQ(editor->shownCulture(), ploughed);
    EXPECT_FALSE(editor->input(QStringLiteral("inpGrassLastApplDM"))->isVisibleTo(editor));
    editor->ChkGrassAsGrMan->click();
    EXPECT_TRUE(ploughed->grassLastAsAppl);
    EXPECT_TRUE(editor->input(QStringLiteral("inpGrassLastApplDM"))->isVisibleTo(editor));
    clickRow(editor->FlexRotation, 4);
    EXPECT_EQ(ploughed->Applied->Prod, 1);

    // A dry-matter yield says so; a culture without a crop shows its inputs disabled and stores nothing.
    ASSERT_EQ(editor->shownCulture(), maize);
    EXPECT_EQ(editor->lblParameter(5)->text(), QStringLiteral("DS opbrengst (bruto)"));
    clickRow(editor->FlexRotation, 5);
    ASSERT_EQ(editor->shownCulture(), none);
    EXPECT_FALSE(produce->enabled());
    clickRow(editor->FlexRotation, 4);
    EXPECT_EQ(none->Produce, 777);
    EXPECT_TRUE(produce->enabled());
}

namespace {

// The captions of a submenu's items that can be chosen.
QStringList items(const DlgFieldCrop& e, const char* submenu)
{
    QStringList captions;
    for (QAction* sub : e.Popup->actions())
        if (sub->menu() && sub->objectName() == QLatin1String(submenu))
            for (const QAction* a : sub->menu()->actions())
                if (a->isVisible())
                    captions << a->text();
    return captions;
}

} // namespace

// The add menus: crops, organic crops and green manures without those the preselection hides unless
// the rotation holds them, every grass type, no empty placeholder; the menu opens beside "+".
TEST_F(RotationEditor, TheAddMenusListTheCropsAndGreenManuresToChooseFrom)
{
    const auto main = emptyRotation(1);
    const auto wheat = addCrop(*CurrentRotation, "zomertarwe", ThisYear() - 3);
    addGreen(*wheat, "phacelia");
    addCrop(*CurrentRotation, "haver", ThisYear() - 2);
    main->refreshInfo();
    // Every crop and green manure hidden: the rotation's own are listed (and not the ids that hold
    // theirs, such as 20 and 26), the grass types whatever the preselection says.
    std::string crops = ";";
    for (const CropRecord& r : CropTable)
        if (r.cropId >= 1 && r.cropId <= 999)
            crops += std::to_string(r.cropId) + ";";
    excludedCrops = crops;
    std::string greens = ";";
    for (const CropRecord& r : CropTable)
        if (r.cropId >= 1000)
            greens += std::to_string(r.cropId) + ";";
    excludedGrmanures = greens;
    DlgFieldCrop* editor = openEditor(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(items(*editor, "mnuCrops"),
              (QStringList{QStringLiteral("haver"), QStringLiteral("zomertarwe")}));
    EXPECT_EQ(items(*editor, "mnuBioCrops"), items(*editor, "mnuCrops"));
    EXPECT_EQ(items(*editor, "mnuGrmans"), QStringList{QStringLiteral("phacelia")});
    EXPECT_EQ(items(*editor, "mnuGrasses"),
              (QStringList{QStringLiteral("grasland"), QStringLiteral("grasland inzaai"),
                           QStringLiteral("grasland scheuren")}));
    EXPECT_EQ(items(*editor, "mnuLuzernes").size(), 3);

    // Nothing to list: the submenu has no placeholder to choose.
    CurrentRotation = std::make_shared<clCropRotation>();
    DlgFieldCrop empty;
    EXPECT_TRUE(items(empty, "mnuCrops").isEmpty());
    EXPECT_TRUE(items(empty, "mnuGrmans").isEmpty());

    // The popup's corner: one pixel right of "+", level with its top.
    QPoint at;
    platform::setPopupMenuHook([&](QMenu*, const QPoint& p) -> QAction* {
        at = p;
        return nullptr;
    });
    empty.CmdAdd->click();
    EXPECT_EQ(at, empty.mapToGlobal(QPoint(empty.CmdAdd->geometry().right() + 2, empty.CmdAdd->y())));
}

// A field's buttons: the N-min measurements with the calibration offer, the irrigations of the
// culture shown and the notes of its crop; none works before a culture is shown, none shows in a
// scenario.
TEST_F(RotationEditor, TheFieldsButtonsOpenItsMeasurementsIrrigationsAndNotes)
{
    {
        const auto main = mainOn(1);
        const auto wheat = CurrentRotation->Cultures()->Item(2);
        const auto mustard = wheat->GreenManurings()->Item(1);
        std::shared_ptr<clList> opened;
        int helpId = 0;
        MeasurementGridHook = [&](const std::shared_ptr<clList>& list, std::int16_t, std::int16_t,
                                  std::int32_t help, QWidget*) {
            opened = list;
            helpId = help;
        };
        DlgFieldCrop* editor = openEditor(*main);
        ASSERT_NE(editor, nullptr);
        clickRow(editor->FlexRotation, 2);
        ASSERT_EQ(editor->shownCulture(), mustard);
        typeInto(editor->input(QStringLiteral("inpProduce")), QStringLiteral("4321"));
        editor->CmdNmin->click();
        EXPECT_EQ(opened, CurrentRotation->NminMeasurements());
        EXPECT_EQ(helpId, 9);
        EXPECT_EQ(mustard->Produce, 4321);

        // The green manure's own irrigations, the notes of the crop that holds it.
        mustard->Irrigations()->Add();
        mustard->Irrigations()->Add();
        int gridRows = -1;
        whenModal<frmDataGrid>([&](frmDataGrid& grid) {
            gridRows = grid.FlexData->Rows();
            grid.close();
        });
        editor->CmdIrr->click();
        EXPECT_EQ(gridRows, 1 + 2); // the headings and the two irrigations
        std::shared_ptr<clNotes> notes;
        whenModal<FrmNotepad>([&](FrmNotepad& notepad) {
            notes = notepad.noteCollection();
            notepad.close();
        });
        editor->CmdNotePad->click();
        EXPECT_EQ(notes, wheat->notes());
    }
    {
        const auto main = emptyRotation(1);
        DlgFieldCrop* editor = openEditor(*main);
        for (const QPushButton* b :
             {editor->CmdNotePad, editor->CmdNmin, editor->CmdIrr, editor->CmdAdvanced}) {
            EXPECT_TRUE(b->isVisibleTo(editor));
            EXPECT_FALSE(b->isEnabled());
        }
    }
    const auto main = mainOn(0);
    DlgFieldCrop* editor = openEditor(*main);
    for (const QPushButton* b : {editor->CmdNotePad, editor->CmdNmin, editor->CmdIrr, editor->CmdAdvanced})
        EXPECT_FALSE(b->isVisibleTo(editor));
}
