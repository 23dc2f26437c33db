// InputLimitsTest.cpp --- the bounds of the inputs whose values reach the engine, walked one by one: the
// editor that takes the value (the soil dialog, the culture form with its distribution table, the
// fertilization editor and the grids) refuses it just past its bound, and the check before a run refuses
// a field file holding it while it passes one holding the bound itself.
#include "model/InputLimits.h"

#include "../core/ScratchDir.h"
#include "EditorFixture.h"
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/dlgSoil.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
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
#include <span>

namespace {

using platform::MsgResult;

// The unit of a fertilizer decides how its stored values relate to what the editor shows. The
// bound rows below reflect this: the slurry amount is stored as 999000 but typed as 999.
constexpr std::int16_t CattleSlurry = 1; // amount in tons, contents in kg/ton
constexpr std::int16_t Vinasse = 13;     // amount in kg, contents in %
constexpr std::int16_t Mineral = 0;      // contents in kg/ha

// The example field with one fertilization of each unit added to its first crop.
struct Field {
    std::shared_ptr<clCropRotation> rotation;
    std::shared_ptr<ClCulture> crop;
    std::shared_ptr<clFertilization> slurry, vinasse, mineral;
};

// Opens the shipped example scenario, so every call gives a fresh field with no values left from
// an earlier case.
Field exampleField()
{
    Field f;
    f.rotation = OpenScenario(std::string(KAVREL_PROGRAM_DIR) + "/scenarios/Voorbeeld perceel.xpp", 1);
    // `EXPECT` rather than `ASSERT`, as gtest's `ASSERT` can only be used in functions returning
    // `void`.
    EXPECT_TRUE(f.rotation);
    // Collections count from 1, so `Item(1)` is the first crop.
    f.crop = f.rotation->Cultures()->Item(1);
    // Each fertilization is dated at the crop's sowing year and week.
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
    // The irrigation grid and the setters below read `Item(1)`, so the field needs at least one
    // irrigation. One with 20 in `val1` is added only when the crop has none.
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
    // Collection items count from 1 while editor rows count from 0, hence `i - 1`. The result is
    // -1 when the fertilization is not in the crop's list.
    for (int i = 1; i <= crop.Fertilizations()->Count(); ++i)
        if (crop.Fertilizations()->Item(i).get() == &fert)
            return i - 1;
    return -1;
}

// The last three editors are grids over a list. They take the value in grid column 0 or 1.
enum class Editor { Soil, Culture, Fertilization, Irrigations, Nmin, OrganicMatter };

// One row of the walk: where the value is written in the field, which editor shows it, and the
// stored and typed values on each side of the bound.
struct Bound {
    const char* what;
    Editor editor;
    int column = 0; // a grid's value column, 0 or 1
    // Writes a value into the field, in stored units.
    std::function<void(Field&, double)> put;
    double bound, past; // as stored
    QString typedPast;  // just past the bound, as typed in the editor
    double shownBound;  // what the input holds after the refusal
    // The fertilization and the editor's input that shows the value.
    std::shared_ptr<clFertilization> Field::*fert = nullptr;
    inputVal* dlgFieldFert::*fertInput = nullptr;
    // The soil dialog's or the culture form's input, by name (and index in its array).
    const char* input = "inpProduce";
    int index = -1;
};

// Column 0 is the topsoil value `val1` of the first N-min measurement, column 1 the subsoil value
// `val2`.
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
            // Each call makes a new grid form on the list, taking the rotation's start year.
            dataGrid = std::make_unique<frmDataGrid>(&owner);
            dataGrid->setupForm(list, f.rotation->startyear(), 1);
            showActive(*dataGrid);
            // The first row's editors, as a click on its value puts them there.
            dataGrid->setActiveRow(1, 2 + b.column, false);
            QApplication::processEvents();
            return dataGrid->numInput(b.column);
        };
        switch (b.editor) {
        case Editor::Soil:
            soilDialog = std::make_unique<dlgSoil>(&owner, [] {});
            showActive(*soilDialog);
            // The advanced view is opened first, as the soil inputs of the walk are looked up by
            // name after it.
            click(soilDialog->CmdAdvanced);
            return soilDialog->input(QLatin1String(b.input));
        case Editor::Culture:
            cultureForm = std::make_unique<DlgFieldCrop>(&owner, [] {});
            // Selects the first crop of the rotation before the form is shown.
            cultureForm->setSelectedRow(rotationGridKey(1));
            showActive(*cultureForm);
            click(cultureForm->CmdAdvanced);
            return cultureForm->input(QLatin1String(b.input), b.index);
        case Editor::Fertilization:
            fertEditor = std::make_unique<dlgFieldFert>(&owner, [] {});
            fertEditor->setSelectedCult(rotationGridKey(1), rowOf(*f.crop, *(f.*b.fert)));
            showActive(*fertEditor);
            // Of the fertilization inputs in the walk, only mineral N and initial age need the
            // advanced view.
            if (b.fertInput == &dlgFieldFert::inpNmin || b.fertInput == &dlgFieldFert::inpIAge)
                click(fertEditor->CmdAdvanced);
            return (*fertEditor).*b.fertInput;
        case Editor::Irrigations:
            return grid(f.crop->Irrigations());
        case Editor::Nmin:
            return grid(f.rotation->NminMeasurements());
        case Editor::OrganicMatter:
            return grid(f.rotation->OrgMeasurements());
        }
        // Reached only for a value outside the enum. `walk` asserts on a null input.
        return nullptr;
    }

    // The field with the value, saved and opened again as a person opens a file.
    bool checkPasses(const Bound& b, double value)
    {
        // The value goes through a full save and open of a scenario file, so the check sees what a
        // person opening the file would see. The result is false as well when the file cannot be
        // opened again.
        Field f = exampleField();
        b.put(f, value);
        platform::XmlDocument document;
        EXPECT_TRUE(BuildScenarioDocument(*f.rotation, document));
        // Every call writes over the same scratch file.
        const std::string path = (scratch.path() / "perceel.xpp").string();
        EXPECT_TRUE(document.save(path));
        const auto opened = OpenScenario(path, 1);
        EXPECT_TRUE(opened);
        return opened && opened->ValuesWithinInputBounds();
    }

    void closeEditors()
    {
        // All four editors are hidden and dropped, so the next bound opens its editor fresh on its
        // own field.
        for (QWidget* w : {static_cast<QWidget*>(cultureForm.get()), static_cast<QWidget*>(fertEditor.get()),
                           static_cast<QWidget*>(dataGrid.get()), static_cast<QWidget*>(soilDialog.get())})
            if (w)
                w->hide();
        soilDialog.reset();
        cultureForm.reset();
        fertEditor.reset();
        dataGrid.reset();
    }

    // Each bound: the check passes a field file at it and refuses one just past it with a message, and the
    // editor refuses the value typed just past it and shows the bound.
    void walk(std::span<const Bound> bounds)
    {
        // For each bound, the check must pass a file at the bound and refuse one just past it. The
        // OK answer is scripted before the refusal, which must raise exactly one critical message.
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
            // The editors are expected to read the field through `CurrentRotation`, so it is set
            // before one is opened.
            CurrentRotation = f.rotation;
            inputVal* input = open(b, f);
            ASSERT_TRUE(input);
            // The answer for the editor's refusal is scripted before typing. Typing the past value
            // must then raise one message and leave the input at `shownBound`. For example, the
            // slurry amount typed as 999,1 must leave 999.
            services.answer(MsgResult::OK);
            const std::size_t asked = services.asked().size();
            type(input, b.typedPast);
            EXPECT_EQ(services.asked().size(), asked + 1) << input->LiteralText().toStdString();
            EXPECT_DOUBLE_EQ(input->numericValue(), b.shownBound);
            closeEditors();
        }
        // No message may have come up without a scripted answer.
        EXPECT_EQ(services.unscripted(), 0);
    }

    ScratchDir scratch{"kavrel_input_limits"};
    std::unique_ptr<dlgSoil> soilDialog;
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
    // Returns a setter bound to one of the field's fertilizations.
    const auto amount = [](std::shared_ptr<clFertilization> Field::*fert) {
        return [fert](Field& f, double v) { (f.*fert)->Amount = v; };
    };
    // `content` takes a plain function pointer. The captureless lambdas below convert to it, and
    // the value is narrowed to `float`.
    const auto content = [](std::shared_ptr<clFertilization> Field::*fert, void (*set)(clFertilization&, float)) {
        return [fert, set](Field& f, double v) { set(*(f.*fert), float(v)); };
    };
    const auto dry = [](clFertilization& f, float v) { f.DryMatter = v; };
    const auto n = [](clFertilization& f, float v) { f.setN(v); };
    const auto p = [](clFertilization& f, float v) { f.setP2O5(v); };
    const auto k = [](clFertilization& f, float v) { f.setK2O(v); };
    const auto om = [](clFertilization& f, float v) { f.OrgMatter = v; };
    const auto nmin = [](clFertilization& f, float v) { f.nMin = v; };
    const auto age = [](clFertilization& f, float v) { f.IAGE = v; };
    const auto water = [](Field& f, double v) { f.crop->Irrigations()->Item(1)->val1 = v; };
    const auto irrigationNContent = [](Field& f, double v) { f.crop->Irrigations()->Item(1)->val2 = v; };
    const auto topsoil = [](Field& f, double v) { nminFirst(f, 0, v); };
    const auto subsoil = [](Field& f, double v) { nminFirst(f, 1, v); };
    const auto organic = [](Field& f, double v) { f.rotation->OrgMeasurements()->Item(1)->val1 = v; };
    // Several fertilizer contents share this one maximum. Only the past and shown values differ by
    // unit.
    const double most = fertContent.max;
    // Positional rows give `what`, `editor`, `column`, `put`, `bound`, `past`, `typedPast` and
    // `shownBound`, then `fert` and `fertInput` for fertilizations. Decimals are typed with a
    // comma. In this table vinasse N is stored tenfold the typed percentage: 1001 against 100,1.
    // Lower bounds come back as they were: irrigation water typed 0,9 shows 1.
    const Bound bounds[] = {
        {"yield, most", Editor::Culture, 0, produce, yield.max, yield.max + 1, "120001", yield.max},
        {"yield, least", Editor::Culture, 0, produce, yield.min, yield.min - 1, "99", yield.min},
        {"slurry amount, t/ha", Editor::Fertilization, 0, amount(&F::slurry), 999000, 999100, "999,1", 999,
         &F::slurry, &D::inpAmount},
        {"vinasse amount, kg/ha", Editor::Fertilization, 0, amount(&F::vinasse), 9999, 10000, "10000", 9999,
         &F::vinasse, &D::inpAmount},
        {"slurry dry matter, kg/ton", Editor::Fertilization, 0, content(&F::slurry, dry), most, 1000.5,
         "1000,5", 1000, &F::slurry, &D::inpDry},
        {"slurry N", Editor::Fertilization, 0, content(&F::slurry, n), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpN},
        {"slurry P2O5", Editor::Fertilization, 0, content(&F::slurry, p), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpPhos},
        {"slurry K2O", Editor::Fertilization, 0, content(&F::slurry, k), most, 1000.5, "1000,5", 1000,
         &F::slurry, &D::inpKal},
        {"slurry organic matter", Editor::Fertilization, 0, content(&F::slurry, om), most, 1000.5, "1000,5",
         1000, &F::slurry, &D::inpOrganic},
        {"slurry mineral N", Editor::Fertilization, 0, content(&F::slurry, nmin), fertMineralN.max, 999.5,
         "999,5", 999, &F::slurry, &D::inpNmin},
        {"slurry's initial age", Editor::Fertilization, 0, content(&F::slurry, age), fertAge.max, 50.1,
         "50,1", 50, &F::slurry, &D::inpIAge},
        {"vinasse N, %", Editor::Fertilization, 0, content(&F::vinasse, n), most, 1001, "100,1", 100,
         &F::vinasse, &D::inpN},
        {"mineral N, kg/ha", Editor::Fertilization, 0, content(&F::mineral, n), most, 1000.5, "1000,5", 1000,
         &F::mineral, &D::inpN},
        {"mineral K2O, kg/ha", Editor::Fertilization, 0, content(&F::mineral, k), most, 1000.5, "1000,5",
         1000, &F::mineral, &D::inpKal},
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
    // Each row is checked by both the file check and its editor, in table order.
    walk(bounds);
}

// The soil dialog's inputs, in the advanced view of a field.
TEST_F(InputLimits, EachSoilBoundIsRefusedJustPastItByTheSoilDialogAndByTheCheck)
{
    using namespace inputlimits;
    // The member's own type comes from `decltype` on the parenthesized member access, with the
    // reference removed. So the double is cast to whatever type the rotation stores, such as a
    // 16-bit integer or a float.
    const auto soil = [](auto member) {
        return [member](Field& f, double v) {
            using T = std::remove_reference_t<decltype((*f.rotation).*member)>;
            (*f.rotation).*member = static_cast<T>(v);
        };
    };
    // The lowest rooting depth depends on the topsoil thickness, so the topsoil is fixed at 30 and
    // the bound is written out as 40. A depth of 39 must be refused.
    const auto rooting = [](Field& f, double v) {
        f.rotation->SoilUpperThickness = 30;
        f.rotation->soilRootDepth = static_cast<std::int16_t>(v);
    };
    using R = clCropRotation;
    // Designated initializers leave `column`, `fert` and `fertInput` at their defaults, as the
    // soil dialog needs none of them.
    const Bound bounds[] = {
        {.what = "topsoil thickness",
         .editor = Editor::Soil,
         .put = soil(&R::SoilUpperThickness),
         .bound = topsoilThickness.max,
         .past = 36,
         .typedPast = "36",
         .shownBound = 35,
         .input = "inpTopSoilThickness"},
        {.what = "summer groundwater",
         .editor = Editor::Soil,
         .put = soil(&R::GWsummer),
         .bound = groundwater.max,
         .past = 501,
         .typedPast = "501",
         .shownBound = 500,
         .input = "inpGWSummer"},
        {.what = "winter groundwater",
         .editor = Editor::Soil,
         .put = soil(&R::GWWinter),
         .bound = groundwater.min,
         .past = 49,
         .typedPast = "49",
         .shownBound = 50,
         .input = "inpGWWinter"},
        {.what = "rooting depth 10 cm below a topsoil of 30 cm",
         .editor = Editor::Soil,
         .put = rooting,
         .bound = 40,
         .past = 39,
         .typedPast = "39",
         .shownBound = 40,
         .input = "inpMaxRootDepth"},
        {.what = "texture factor",
         .editor = Editor::Soil,
         .put = soil(&R::soilUpperTextFact),
         .bound = textureFactor.min,
         .past = 0.29,
         .typedPast = "0,29",
         .shownBound = 0.3,
         .input = "inpTopSoilTextFact"},
        {.what = "topsoil leaching",
         .editor = Editor::Soil,
         .put = soil(&R::soilUpperNleach),
         .bound = nLeaching.max,
         .past = 1.51,
         .typedPast = "1,51",
         .shownBound = 1.5,
         .input = "inpTopSoilNleachFact"},
        {.what = "subsoil leaching",
         .editor = Editor::Soil,
         .put = soil(&R::soilLowerNleach),
         .bound = nLeaching.min,
         .past = 0.49,
         .typedPast = "0,49",
         .shownBound = 0.5,
         .input = "inpSubSoilNLeachFact"},
        {.what = "old humus",
         .editor = Editor::Soil,
         .put = soil(&R::humusoAge),
         .bound = oldHumusAge.max,
         .past = 27.1,
         .typedPast = "27,1",
         .shownBound = 27,
         .input = "inpoAge"},
        {.what = "young humus",
         .editor = Editor::Soil,
         .put = soil(&R::humusyAge),
         .bound = youngHumusAge.min,
         .past = 2.9,
         .typedPast = "2,9",
         .shownBound = 3,
         .input = "inpyAge"},
        {.what = "fresh humus",
         .editor = Editor::Soil,
         .put = soil(&R::humusfAge),
         .bound = freshHumusAge.max,
         .past = 3.1,
         .typedPast = "3,1",
         .shownBound = 3,
         .input = "inpfAge"},
        {.what = "N deposition",
         .editor = Editor::Soil,
         .put = soil(&R::Ndep),
         .bound = nDeposition.min,
         .past = 9,
         .typedPast = "9",
         .shownBound = 10,
         .input = "inpNdep"},
        {.what = "bare soil ET",
         .editor = Editor::Soil,
         .put = soil(&R::ETbare),
         .bound = bareSoilEt.max,
         .past = 1.01,
         .typedPast = "1,01",
         .shownBound = 1,
         .input = "inpETBare"},
        {.what = "MWO",
         .editor = Editor::Soil,
         .put = soil(&R::soilMWU),
         .bound = microbialShare.max,
         .past = 1.01,
         .typedPast = "1,01",
         .shownBound = 1,
         .input = "inpMWUFract"},
        {.what = "C/N micro-organisms",
         .editor = Editor::Soil,
         .put = soil(&R::soilCNMicro),
         .bound = cnMicroOrganisms.min,
         .past = 4.99,
         .typedPast = "4,99",
         .shownBound = 5,
         .input = "inpCNMicro"},
        {.what = "As/Dis micro-organisms",
         .editor = Editor::Soil,
         .put = soil(&R::soilAsDis),
         .bound = assimilationDissimilation.max,
         .past = 0.61,
         .typedPast = "0,61",
         .shownBound = 0.6,
         .input = "inAsDis"},
        {.what = "N fixation limit",
         .editor = Editor::Soil,
         .put = soil(&R::soilNFixCeil),
         .bound = nFixationLimit.max,
         .past = 51,
         .typedPast = "51",
         .shownBound = 50,
         .input = "inpFixCeil"},
        {.what = "denitrification",
         .editor = Editor::Soil,
         .put = soil(&R::soilDenitr),
         .bound = denitrification.max,
         .past = 0.71,
         .typedPast = "0,71",
         .shownBound = 0.7,
         .input = "inpDenitr"},
        {.what = "N in groundwater",
         .editor = Editor::Soil,
         .put = soil(&R::soilNcontGW),
         .bound = groundwaterN.max,
         .past = 201,
         .typedPast = "201",
         .shownBound = 200,
         .input = "inpNcontGW"},
    };
    // The soil rows go through the same walk as the mixed table above.
    walk(bounds);
}

// The culture form's inputs and its distribution table, in the advanced view of the field's potatoes.
TEST_F(InputLimits, EachCultureBoundIsRefusedJustPastItByTheCultureFormAndByTheCheck)
{
    using namespace inputlimits;
    // Writes a `float` member of the crop straight, with no setter involved.
    const auto value = [](float ClCulture::*member) {
        return [member](Field& f, double v) { (*f.crop).*member = static_cast<float>(v); };
    };
    // Writes one part of a distribution row. In this table the input index follows the part: 0 for
    // the product, 1 for the residues and 2 for the roots.
    const auto distr = [](std::shared_ptr<typDistr> ClCulture::*row, float typDistr::*part) {
        return [row, part](Field& f, double v) { (*((*f.crop).*row)).*part = static_cast<float>(v); };
    };
    // Planting dry matter is written through its setter, not through a member.
    const auto plantDm = [](Field& f, double v) { f.crop->setPlantDMPerc(static_cast<float>(v)); };
    using C = ClCulture;
    using T = typDistr;
    const Bound bounds[] = {
        {.what = "root depth",
         .editor = Editor::Culture,
         .put = value(&C::RDepth),
         .bound = cropRootDepth.max,
         .past = 121,
         .typedPast = "121",
         .shownBound = 120,
         .input = "inpRootDepth"},
        {.what = "dry matter of the product",
         .editor = Editor::Culture,
         .put = value(&C::DMPerc),
         .bound = productDryMatter.min,
         .past = 1.9,
         .typedPast = "1,9",
         .shownBound = 2,
         .input = "inpDMProduct"},
        {.what = "maximum N fixation",
         .editor = Editor::Culture,
         .put = value(&C::NFIXi),
         .bound = nFixation.max,
         .past = 3001,
         .typedPast = "3001",
         .shownBound = 3000,
         .input = "inpNFixMax"},
        {.what = "reference ET",
         .editor = Editor::Culture,
         .put = value(&C::ETMAX),
         .bound = referenceEt.max,
         .past = 1.3,
         .typedPast = "1,3",
         .shownBound = 1.2,
         .input = "inpRefEt"},
        {.what = "planting quantity",
         .editor = Editor::Culture,
         .put = value(&C::PLantQUANT),
         .bound = plantQuantity.max,
         .past = 5001,
         .typedPast = "5001",
         .shownBound = 5000,
         .input = "inpSeedQuant"},
        {.what = "planting dry matter",
         .editor = Editor::Culture,
         .put = plantDm,
         .bound = plantDryMatter.max,
         .past = 100.1,
         .typedPast = "100,1",
         .shownBound = 100,
         .input = "inpSeedDM"},
        {.what = "planting N",
         .editor = Editor::Culture,
         .put = value(&C::PlantNpercDM),
         .bound = plantN.max,
         .past = 6.01,
         .typedPast = "6,01",
         .shownBound = 6,
         .input = "inpSeedN"},
        {.what = "planting P2O5",
         .editor = Editor::Culture,
         .put = value(&C::PLantP2O5),
         .bound = plantP2O5.max,
         .past = 2.51,
         .typedPast = "2,51",
         .shownBound = 2.5,
         .input = "inpSeedP2O5"},
        {.what = "planting K2O",
         .editor = Editor::Culture,
         .put = value(&C::PLantK2O),
         .bound = plantK2O.max,
         .past = 10.01,
         .typedPast = "10,01",
         .shownBound = 10,
         .input = "inpSeedK2O"},
        {.what = "dry matter share of the product",
         .editor = Editor::Culture,
         .put = distr(&C::DMDistr, &T::Prod),
         .bound = dryMatterShare.max,
         .past = 1.01,
         .typedPast = "1,01",
         .shownBound = 1,
         .input = "inpDMDistr",
         .index = 0},
        {.what = "N content of the residues",
         .editor = Editor::Culture,
         .put = distr(&C::NpercDM, &T::Resi),
         .bound = nContent.min,
         .past = 0.19,
         .typedPast = "0,19",
         .shownBound = 0.2,
         .input = "inpDMNcont",
         .index = 1},
        {.what = "P2O5 content of the product",
         .editor = Editor::Culture,
         .put = distr(&C::P2O5perc, &T::Prod),
         .bound = p2o5Content.max,
         .past = 2.51,
         .typedPast = "2,51",
         .shownBound = 2.5,
         .input = "inpP2O5Cont",
         .index = 0},
        {.what = "K2O content of the residues",
         .editor = Editor::Culture,
         .put = distr(&C::K2Operc, &T::Resi),
         .bound = k2oContent.max,
         .past = 20.01,
         .typedPast = "20,01",
         .shownBound = 20,
         .input = "inpK2OCont",
         .index = 1},
        {.what = "share worked in of the residues",
         .editor = Editor::Culture,
         .put = distr(&C::Applied, &T::Resi),
         .bound = appliedShare.max,
         .past = 1.01,
         .typedPast = "1,01",
         .shownBound = 1,
         .input = "inpApplFract",
         .index = 1},
        {.what = "initial age of the roots",
         .editor = Editor::Culture,
         .put = distr(&C::IAGE, &T::root),
         .bound = initialAge.max,
         .past = 100.01,
         .typedPast = "100,01",
         .shownBound = 100,
         .input = "inpInitAge",
         .index = 2},
    };
    // The culture rows use the culture form, whose inputs are looked up by name and index.
    walk(bounds);
}
