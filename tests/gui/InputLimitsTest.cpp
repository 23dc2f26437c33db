// InputLimitsTest.cpp --- the bounds of the inputs whose values reach the engine, walked one by one:
// the editor that takes the value refuses it just past its bound, and the check before a run refuses a
// field file holding it while it passes one holding the bound itself.
#include "../core/ScratchDir.h"
#include "EditorFixture.h"
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/InputLimits.h"
#include "model/PlanItems.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

using platform::MsgResult;

constexpr std::int16_t CattleSlurry = 1; // amount in tons, contents in kg/ton
constexpr std::int16_t Vinasse = 13;     // amount in kg, contents in %
constexpr std::int16_t Mineral = 0;      // contents in kg/ha

// The example field with one fertilization of each unit added to its first crop.
struct Field {
    std::shared_ptr<clCropRotation> rotation;
    std::shared_ptr<ClCulture> crop;
    std::shared_ptr<clFertilization> slurry, vinasse, mineral;
};

Field exampleField()
{
    Field f;
    f.rotation = OpenScenario(std::string(KAVREL_PROGRAM_DIR) + "/scenarios/Voorbeeld perceel.xpp", 1);
    EXPECT_TRUE(f.rotation);
    f.crop = f.rotation->Cultures()->Item(1);
    const auto add = [&](std::int16_t fertid) {
        auto fert = f.crop->Fertilizations()->Add();
        fert->setFertid(fertid);
        fert->ApplYear = f.crop->SowYear();
        fert->ApplWeek = f.crop->sowWeek();
        return fert;
    };
    f.slurry = add(CattleSlurry);
    f.vinasse = add(Vinasse);
    f.mineral = add(Mineral);
    if (f.crop->Irrigations()->Count() == 0) {
        auto item = f.crop->Irrigations()->Add();
        item->year = f.crop->SowYear();
        item->week = f.crop->sowWeek();
        item->val1 = 20;
    }
    return f;
}

// The row of a fertilization in the editor's list of its crop, from 0.
int rowOf(ClCulture& crop, const clFertilization& fert)
{
    for (int i = 1; i <= crop.Fertilizations()->Count(); ++i)
        if (crop.Fertilizations()->Item(i).get() == &fert)
            return i - 1;
    return -1;
}

enum class Editor { Culture, Fertilization, Irrigations, Nmin, OrganicMatter };

struct Bound {
    const char* what;
    Editor editor;
    int column; // a grid's value column, 0 or 1
    std::function<void(Field&, double)> put;
    double bound, past; // as stored
    QString typedPast;  // just past the bound, as typed in the editor
    double shownBound;  // what the input holds after the refusal
    // The fertilization and the editor's input that shows the value.
    std::shared_ptr<clFertilization> Field::*fert = nullptr;
    inputVal* dlgFieldFert::*fertInput = nullptr;
};

void nminFirst(Field& f, int column, double v)
{
    auto item = f.rotation->NminMeasurements()->Item(1);
    (column == 0 ? item->val1 : item->val2) = v;
}

} // namespace

class InputLimits : public ShippedLists {
protected:
    // Shows the editor of a bound on the current field and gives the input that holds the value.
    inputVal* open(const Bound& b, Field& f)
    {
        const auto grid = [&](const std::shared_ptr<clList>& list) {
            dataGrid = std::make_unique<frmDataGrid>(&owner);
            dataGrid->setupForm(list, f.rotation->startyear(), 1);
            showActive(*dataGrid);
            // The first row's editors, as a click on its value puts them there.
            dataGrid->setActiveRow(1, 2 + b.column, false);
            QApplication::processEvents();
            return dataGrid->numInput(b.column);
        };
        switch (b.editor) {
        case Editor::Culture:
            cultureForm = std::make_unique<DlgFieldCrop>(&owner, [] {});
            cultureForm->setSelectedRow(rotationGridKey(1));
            showActive(*cultureForm);
            return cultureForm->input(QStringLiteral("inpProduce"));
        case Editor::Fertilization:
            fertEditor = std::make_unique<dlgFieldFert>(&owner, [] {});
            fertEditor->setSelectedCult(rotationGridKey(1), rowOf(*f.crop, *(f.*b.fert)));
            showActive(*fertEditor);
            if (b.fertInput == &dlgFieldFert::inpNmin)
                click(fertEditor->CmdAdvanced);
            return (*fertEditor).*b.fertInput;
        case Editor::Irrigations:
            return grid(f.crop->Irrigations());
        case Editor::Nmin:
            return grid(f.rotation->NminMeasurements());
        case Editor::OrganicMatter:
            return grid(f.rotation->OrgMeasurements());
        }
        return nullptr;
    }

    // The field with the value, saved and opened again as a person opens a file.
    bool checkPasses(const Bound& b, double value)
    {
        Field f = exampleField();
        b.put(f, value);
        platform::XmlDocument document;
        EXPECT_TRUE(BuildScenarioDocument(*f.rotation, document));
        const std::string path = (scratch.path() / "perceel.xpp").string();
        EXPECT_TRUE(document.save(path));
        const auto opened = OpenScenario(path, 1);
        EXPECT_TRUE(opened);
        return opened && opened->ValuesWithinInputBounds();
    }

    void closeEditors()
    {
        for (QWidget* w : {static_cast<QWidget*>(cultureForm.get()), static_cast<QWidget*>(fertEditor.get()),
                           static_cast<QWidget*>(dataGrid.get())})
            if (w)
                w->hide();
        cultureForm.reset();
        fertEditor.reset();
        dataGrid.reset();
    }

    ScratchDir scratch{"kavrel_input_limits"};
    std::unique_ptr<DlgFieldCrop> cultureForm;
    std::unique_ptr<dlgFieldFert> fertEditor;
    std::unique_ptr<frmDataGrid> dataGrid;
};

TEST_F(InputLimits, EachBoundIsRefusedJustPastItByItsEditorAndByTheCheck)
{
    using namespace inputlimits;
    using F = Field;
    using D = dlgFieldFert;
    const auto produce = [](Field& f, double v) { f.crop->Produce = v; };
    const auto amount = [](std::shared_ptr<clFertilization> Field::*fert) {
        return [fert](Field& f, double v) { (f.*fert)->Amount = v; };
    };
    const auto content = [](std::shared_ptr<clFertilization> Field::*fert, void (*set)(clFertilization&, float)) {
        return [fert, set](Field& f, double v) { set(*(f.*fert), float(v)); };
    };
    const auto dry = [](clFertilization& f, float v) { f.DryMatter = v; };
    const auto n = [](clFertilization& f, float v) { f.setN(v); };
    const auto p = [](clFertilization& f, float v) { f.setP2O5(v); };
    const auto k = [](clFertilization& f, float v) { f.setK2O(v); };
    const auto om = [](clFertilization& f, float v) { f.OrgMatter = v; };
    const auto nmin = [](clFertilization& f, float v) { f.nMin = v; };
    const auto water = [](Field& f, double v) { f.crop->Irrigations()->Item(1)->val1 = v; };
    const auto irrigationNContent = [](Field& f, double v) { f.crop->Irrigations()->Item(1)->val2 = v; };
    const auto topsoil = [](Field& f, double v) { nminFirst(f, 0, v); };
    const auto subsoil = [](Field& f, double v) { nminFirst(f, 1, v); };
    const auto organic = [](Field& f, double v) { f.rotation->OrgMeasurements()->Item(1)->val1 = v; };
    const double most = fertContent.max;
    const Bound bounds[] = {
        {"yield, most", Editor::Culture, 0, produce, yield.max, yield.max + 1, "120001", yield.max},
        {"yield, least", Editor::Culture, 0, produce, yield.min, yield.min - 1, "99", yield.min},
        {"slurry amount, t/ha", Editor::Fertilization, 0, amount(&F::slurry), 999000, 999100, "999,1", 999,
         &F::slurry, &D::inpAmount},
        {"vinasse amount, kg/ha", Editor::Fertilization, 0, amount(&F::vinasse), 9999, 10000, "10000", 9999,
         &F::vinasse, &D::inpAmount},
        {"slurry dry matter, kg/ton", Editor::Fertilization, 0, content(&F::slurry, dry), most, 1000.5, "1000,5",
         1000, &F::slurry, &D::inpDry},
        {"slurry N", Editor::Fertilization, 0, content(&F::slurry, n), most, 1000.5, "1000,5", 1000, &F::slurry,
         &D::inpN},
        {"slurry P2O5", Editor::Fertilization, 0, content(&F::slurry, p), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpPhos},
        {"slurry K2O", Editor::Fertilization, 0, content(&F::slurry, k), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpKal},
        {"slurry organic matter", Editor::Fertilization, 0, content(&F::slurry, om), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpOrganic},
        {"slurry mineral N", Editor::Fertilization, 0, content(&F::slurry, nmin), fertMineralN.max, 999.5,
         "999,5", 999, &F::slurry, &D::inpNmin},
        {"vinasse N, %", Editor::Fertilization, 0, content(&F::vinasse, n), most, 1001, "100,1", 100,
         &F::vinasse, &D::inpN},
        {"mineral N, kg/ha", Editor::Fertilization, 0, content(&F::mineral, n), most, 1000.5, "1000,5", 1000,
         &F::mineral, &D::inpN},
        {"mineral K2O, kg/ha", Editor::Fertilization, 0, content(&F::mineral, k), most, 1000.5, "1000,5", 1000,
         &F::mineral, &D::inpKal},
        {"irrigation water, most", Editor::Irrigations, 0, water, irrigationWater.max, 100.5, "100,5", 100},
        {"irrigation water, least", Editor::Irrigations, 0, water, irrigationWater.min, 0.9, "0,9", 1},
        {"irrigation N content", Editor::Irrigations, 1, irrigationNContent, irrigationN.max, 100.5, "100,5",
         100},
        {"N-min topsoil, most", Editor::Nmin, 0, topsoil, nminTopsoil.max, 999.5, "999,5", 999},
        {"N-min topsoil, least", Editor::Nmin, 0, topsoil, nminTopsoil.min, 0.9, "0,9", 1},
        {"N-min subsoil", Editor::Nmin, 1, subsoil, nminSubsoil.max, 999.5, "999,5", 999},
        {"organic matter, most", Editor::OrganicMatter, 0, organic, organicMatter.max, 30.5, "30,5", 30},
        {"organic matter, least", Editor::OrganicMatter, 0, organic, organicMatter.min, 0.4, "0,4", 0.5},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.what);
        EXPECT_TRUE(checkPasses(b, b.bound));
        const std::size_t before = services.asked().size();
        services.answer(MsgResult::OK);
        EXPECT_FALSE(checkPasses(b, b.past));
        ASSERT_EQ(services.asked().size(), before + 1);
        EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Critical);

        Field f = exampleField();
        b.put(f, b.bound);
        CurrentRotation = f.rotation;
        inputVal* input = open(b, f);
        ASSERT_TRUE(input);
        services.answer(MsgResult::OK);
        const std::size_t asked = services.asked().size();
        type(input, b.typedPast);
        EXPECT_EQ(services.asked().size(), asked + 1) << input->LiteralText().toStdString();
        EXPECT_DOUBLE_EQ(input->numericValue(), b.shownBound);
        closeEditors();
    }
    EXPECT_EQ(services.unscripted(), 0);
}
