// dlgSoil.cpp --- the soil dialog: its controls, filling them from the current scenario and writing
// back what the person changed, and its buttons.
#include "editors/dlgSoil.h"

#include "controls/inputVal.h"
#include "model/InputLimits.h"
#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/VbNumbers.h"
#include "results/Core.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <iterator>
#include <map>
#include <type_traits>

using platform::setTwipsGeometry;

namespace {

// Stands for "no value". setValues passes it as the standard when the soil or region list has no
// record for the stored id. It passes it as both value and standard for the texture factor when no
// topsoil type is set.
constexpr double missing = InputValRules::missingValue;

// lblMsg(7) is the line naming what keeps the soil incomplete; the names follow it.
constexpr int firstGapText = 7;
// The built-in texts of lblMsg(7) and on: the line with the values in it, then each value in the
// order of SoilGap.
const char* const gapTexts[] = {
    "Niet compleet: [INPUTS]",
    "grondsoort bouwvoor",
    "dikte teeltlaag",
    "pH (groter dan [MIN] en kleiner dan [MAX])",
    "organische stof gehalte (van [MIN] tot en met [MAX])",
    "grondsoort ondergrond",
    "maximale bewortelingsdiepte (dieper dan de teeltlaag)",
};
// The same text serves as the window title in createControls and as the built-in caption
// IncompleteSoilText falls back to, so the two cannot drift apart.
constexpr const char* windowCaption = "Bodemgegevens";

// The line that names what keeps `rotation`'s soil incomplete, from the texts of lblMsg by index.
std::string incompleteSoilLine(clCropRotation& rotation, const std::function<std::string(int)>& text)
{
    // Collects the gap names, joined by ", ".
    std::string names;
    // One name for each gap the rotation reports, in the order SoilGaps returns them.
    for (const clCropRotation::SoilGap gap : rotation.SoilGaps()) {
        // Each gap's text sits one place after the line text. A gap whose value is 0 reads
        // lblMsg(8), the second built-in text, "grondsoort bouwvoor".
        std::string name = text(firstGapText + 1 + static_cast<int>(gap));
        // Only the pH and organic-matter texts carry [MIN] and [MAX]. They are filled with the
        // locale-formatted soil limits, so the message shows the accepted range.
        if (gap == clCropRotation::SoilGap::pH)
            name = FormatMsgText(name, "[MIN]", platform::localeText(soilMinPh), "[MAX]",
                                 platform::localeText(soilMaxPh));
        else if (gap == clCropRotation::SoilGap::OrganicMatter)
            name = FormatMsgText(name, "[MIN]", platform::localeText(soilminorg), "[MAX]",
                                 platform::localeText(soilMaxorg));
        // The separator goes only between names. Gaps a and b give "a, b", and a single gap gives
        // just its name.
        names += (names.empty() ? "" : ", ") + name;
    }
    // The joined names replace [INPUTS] in the text of lblMsg(7). With the built-in texts this
    // gives e.g. "Niet compleet: grondsoort bouwvoor, dikte teeltlaag".
    return FormatMsgText(text(firstGapText), "[INPUTS]", names);
}

// A property of the scenario as a number, read and written in its own type (whole numbers rounded).
struct Property {
    // Reads the member and widens it to double, so every input handles its property as one numeric
    // type.
    double (*get)(const clCropRotation&);
    // Writes a double back into the member's own type.
    void (*set)(clCropRotation&, double);
};

// Member is a pointer to a data member of clCropRotation. Both lambdas capture nothing, so they
// convert to the plain function pointers Property holds.
template <auto Member> Property property()
{
    // The cast to double is exact for the integer members, so the value shown is the value stored.
    return {[](const clCropRotation& r) { return static_cast<double>(r.*Member); },
            [](clCropRotation& r, double v) {
                using T = std::remove_reference_t<decltype(r.*Member)>;
                // Integer members go through platform::cint rather than a bare cast. A typed
                // fraction is rounded by that rule instead of simply cut off.
                if constexpr (std::is_integral_v<T>)
                    r.*Member = static_cast<T>(platform::cint(v));
                else
                    r.*Member = static_cast<T>(v);
            }};
}

// One numeric input: its container, place (twips inside the container), label and unit label (array
// name, index, text), decimals, bounds, the calibration mark beside it (-1 for none), and the
// property it edits.
struct InputDesign {
    // The control name. designOf and input match it without regard to case.
    const char* name;
    const char* container;
    // The input's place and width in twips inside its container. Its height is always 285, set in
    // createControls.
    double left, top, width;
    const char* labelArray;
    // Position of the caption in the labelArray control array. Unit labels share the same array.
    int labelIndex;
    const char* label;
    // The caption's column. Its top is always the input's top plus 30 twips.
    double labelLeft, labelWidth;
    int unitIndex; // in the label array; -1 for none
    const char* unit;
    double unitWidth;
    // Becomes NoDecs of the input's design.
    int decimals;
    // Becomes Min and Max of the input's design.
    InputRange range;
    // Only inpOrganic may be left empty among the table entries.
    bool canBeEmpty;
    // Index in the LabelCal array. refillCalibrated refreshes exactly the inputs whose mark is 0
    // or more.
    int mark;
    // The only link between the input and the rotation. setValues, saveValues and refillCalibrated
    // all go through it.
    Property prop;
};

// In setValues order within each container; the tab order follows the table.
const std::vector<InputDesign>& inputDesigns()
{
    // Built once, on first use. designOf hands out pointers into this vector, which stay valid
    // because it is never changed afterwards.
    static const std::vector<InputDesign> designs = {
        {"inpTopSoilThickness", "FrmTopSoil", 3360, 840, 735, "LblTopSoil", 1, "Dikte teeltlaag", 240, 2880,
         4, "cm", 600, 0, inputlimits::topsoilThickness, false, -1,
         property<&clCropRotation::SoilUpperThickness>()},
        {"inppH", "FrmTopSoil", 3360, 1200, 735, "LblTopSoil", 2, "pH", 240, 2880, -1, "", 600, 1,
         inputlimits::pH, false, -1, property<&clCropRotation::SoilpH>()},
        {"inpOrganic", "FrmTopSoil", 3360, 1560, 735, "LblTopSoil", 3, "Organische stof gehalte", 240, 2880,
         5, "%", 600, 1, inputlimits::soilOrganicMatter, true, -1,
         property<&clCropRotation::SoilOrgContent>()},
        {"inpGWSummer", "PicTopsoilAdvanced", 3240, 0, 735, "LblGW", 0, "Laagste grondwaterstand (zomer)",
         120, 3000, 2, "cm", 600, 0, inputlimits::groundwater, false, -1,
         property<&clCropRotation::GWsummer>()},
        {"inpGWWinter", "PicTopsoilAdvanced", 3240, 390, 735, "LblGW", 1, "Hoogste grondwaterstand (winter)",
         120, 3000, 3, "cm", 600, 0, inputlimits::groundwater, false, -1,
         property<&clCropRotation::GWWinter>()},
        {"inpMaxRootDepth",
         "picSubSoilAdvanced",
         3120,
         0,
         735,
         "LblSubSoil",
         1,
         "Maximale bewortelingsdiepte",
         0,
         3000,
         2,
         "cm",
         600,
         0,
         {inputlimits::rootDepthDesignMin, inputlimits::rootDepthMax},
         false,
         -1,
         property<&clCropRotation::soilRootDepth>()},
        {"inpTopSoilTextFact", "FrmtopSoilAdv", 1800, 360, 615, "LblTopSoilAdv", 0, "Textuur factor", 120,
         1680, -1, "", 480, 2, inputlimits::textureFactor, false, 0,
         property<&clCropRotation::soilUpperTextFact>()},
        {"inpTopSoilNleachFact", "FrmtopSoilAdv", 1800, 720, 615, "LblTopSoilAdv", 1, "N uitspoelingsfactor",
         120, 1680, -1, "", 480, 2, inputlimits::nLeaching, false, 2,
         property<&clCropRotation::soilUpperNleach>()},
        {"inpoAge", "FrmIage", 1800, 360, 615, "LblIage", 0, "Oude humus", 120, 1680, 3, "jaar", 480, 1,
         inputlimits::oldHumusAge, false, 10, property<&clCropRotation::humusoAge>()},
        {"inpyAge", "FrmIage", 1800, 720, 615, "LblIage", 1, "Jonge humus", 120, 1680, 4, "jaar", 480, 1,
         inputlimits::youngHumusAge, false, 11, property<&clCropRotation::humusyAge>()},
        {"inpfAge", "FrmIage", 1800, 1080, 615, "LblIage", 2, "Verse humus", 120, 1680, 5, "jaar", 480, 1,
         inputlimits::freshHumusAge, false, 12, property<&clCropRotation::humusfAge>()},
        {"inpSubSoilNLeachFact", "FrmSubSoilAdv", 1800, 360, 615, "LblSubSoilAdv", 0, "N uitspoelingsfactor",
         120, 1680, -1, "", 480, 2, inputlimits::nLeaching, false, 3,
         property<&clCropRotation::soilLowerNleach>()},
        {"inpNdep", "Frm", 1800, 360, 615, "LblAdv", 0, "N depositie", 120, 1680, 8, "kg/ha/jr", 720, 0,
         inputlimits::nDeposition, false, -1, property<&clCropRotation::Ndep>()},
        {"inpETBare", "Frm", 1800, 780, 615, "LblAdv", 1, "ET braakgrond", 120, 1680, -1, "", 720, 2,
         inputlimits::bareSoilEt, false, -1, property<&clCropRotation::ETbare>()},
        {"inpMWUFract", "Frm", 1800, 1200, 615, "LblAdv", 2, "MWO bouwvoor", 120, 1680, -1, "", 720, 2,
         inputlimits::microbialShare, false, 4, property<&clCropRotation::soilMWU>()},
        {"inpCNMicro", "Frm", 1800, 1620, 615, "LblAdv", 3, "C/N micro-organ.", 120, 1680, -1, "", 720, 2,
         inputlimits::cnMicroOrganisms, false, 5, property<&clCropRotation::soilCNMicro>()},
        {"inAsDis", "Frm", 1800, 2040, 615, "LblAdv", 4, "As/Dis micro-organ.", 120, 1680, -1, "", 720, 2,
         inputlimits::assimilationDissimilation, false, 6, property<&clCropRotation::soilAsDis>()},
        {"inpFixCeil", "Frm", 1800, 2460, 615, "LblAdv", 5, "N-binding grens", 120, 1680, 9, "kg/ha", 720, 0,
         inputlimits::nFixationLimit, false, 7, property<&clCropRotation::soilNFixCeil>()},
        {"inpDenitr", "Frm", 1800, 2880, 615, "LblAdv", 6, "Denitrificatiefactor", 120, 1680, -1, "", 720, 2,
         inputlimits::denitrification, false, 8, property<&clCropRotation::soilDenitr>()},
        {"inpNcontGW", "Frm", 1800, 3300, 615, "LblAdv", 7, "N-inh. grondwater", 120, 1680, 10, "mg/l", 720,
         0, inputlimits::groundwaterN, false, -1, property<&clCropRotation::soilNcontGW>()},
    };
    return designs;
}

// A linear search over the table. It returns nullptr for an unknown name, and input() relies on
// this to refuse names outside the table.
const InputDesign* designOf(const QString& name)
{
    for (const InputDesign& d : inputDesigns())
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// All buttons share one row, top 4680 and height 375 twips. Only their left edge and width differ.
QPushButton* button(platform::Form& form, const QString& name, const QString& text, double left, double width)
{
    return form.addButton(name, text, left, 4680, width, 375);
}

} // namespace

// showSoilInfo_ may be empty. CmdOk_Click calls it only when set, after the values are saved.
dlgSoil::dlgSoil(QWidget* owner, std::function<void()> showSoilInfo)
    : platform::Form(QStringLiteral("dlgSoil"), owner), showSoilInfo_(std::move(showSoilInfo))
{
    // The controls must exist before TranslateForm walks controls() to translate their texts.
    createControls();

    // Loading.
    TranslateForm(this, controls());
    showAdvanced = false;
    setRotationType();
    // The lists must hold their soil items before setValues selects the stored types by item data.
    FillLists();
    setValues();
}

// The controls at their design places, in twips.
void dlgSoil::createControls()
{
    setWindowTitle(QString::fromUtf8(windowCaption));
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 12255, 5580);

    // Lets the input table name its container as a string. containers.at throws std::out_of_range
    // if a table entry names a container not created here first.
    std::map<QString, QWidget*> containers;
    const auto frame = [&](const char* name, QWidget* parent, const QString& caption, double left, double top,
                           double width, double height) {
        auto* f = addControl<QGroupBox>(QLatin1String(name), parent);
        f->setTitle(caption);
        setTwipsGeometry(f, left, top, width, height);
        containers[QLatin1String(name)] = f;
        return f;
    };
    const auto panel = [&](const char* name, QWidget* parent, double left, double top, double width,
                           double height) {
        auto* p = addControl<QWidget>(QLatin1String(name), parent);
        setTwipsGeometry(p, left, top, width, height);
        containers[QLatin1String(name)] = p;
        return p;
    };

    lblCal = addControl<QLabel>(QStringLiteral("lblCal"));
    lblCal->setTextFormat(Qt::PlainText);
    setTwipsGeometry(lblCal, 120, 120, 5175, 255);
    lblCal->hide();

    FrmTopSoil = frame("FrmTopSoil", this, QStringLiteral("Bouwvoor"), 120, 120, 5175, 3015);
    addLabel(FrmTopSoil, QStringLiteral("LblTopSoil"), 0, QStringLiteral("Grondsoort"), 240, 390, 1000);
    CboTopSoil = addControl<QComboBox>(QStringLiteral("CboTopSoil"), FrmTopSoil);
    setTwipsGeometry(CboTopSoil, 1320, 360, 2775, 315);
    ChkDroughtSens = addControl<QCheckBox>(QStringLiteral("ChkDroughtSens"), FrmTopSoil);
    ChkDroughtSens->setText(QStringLiteral("Bodem is droogtegevoelig"));
    setTwipsGeometry(ChkDroughtSens, 240, 1920, 3320, 255);
    // Holds the groundwater inputs inside the topsoil frame.
    PicTopsoilAdvanced = panel("PicTopsoilAdvanced", FrmTopSoil, 120, 2200, 4575, 735);

    FrmSubSoil =
        frame("FrmSubSoil", this, QStringLiteral("Ondergrond tot 50cm diepte"), 120, 3240, 5175, 1215);
    addLabel(FrmSubSoil, QStringLiteral("LblSubSoil"), 0, QStringLiteral("Grondsoort"), 240, 390, 1000);
    CboSubSoil = addControl<QComboBox>(QStringLiteral("CboSubSoil"), FrmSubSoil);
    setTwipsGeometry(CboSubSoil, 1320, 360, 2775, 315);
    // Holds the maximum rooting depth input inside the subsoil frame.
    picSubSoilAdvanced = panel("picSubSoilAdvanced", FrmSubSoil, 240, 720, 4215, 375);

    // The advanced area lies right of the basic frames, outside the window until it is widened.
    FrmAdvanced = panel("FrmAdvanced", this, 5400, 0, 6735, 4575);
    // The advanced frames are placed relative to FrmAdvanced, so they move with it.
    FrmtopSoilAdv = frame("FrmtopSoilAdv", FrmAdvanced, QStringLiteral("Bouwvoor"), 0, 120, 3135, 1335);
    FrmIage = frame("FrmIage", FrmAdvanced, QStringLiteral("Schijnbare leeftijd"), 0, 1560, 3135, 1575);
    FrmSubSoilAdv =
        frame("FrmSubSoilAdv", FrmAdvanced, QStringLiteral("Geavanceerd, ondergrond"), 0, 3240, 3135, 1215);
    Frm = frame("Frm", FrmAdvanced, QStringLiteral("Algemeen"), 3240, 120, 3435, 4330);

    // The inputs with their labels and calibration marks; disabled and empty until setValues.
    for (const InputDesign& d : inputDesigns()) {
        // Every container named in the table must have been added by frame or panel above, or this
        // throws.
        QWidget* container = containers.at(QLatin1String(d.container));
        // The caption and the unit sit 30 twips lower than the input so their text lines up with
        // it.
        const double labelTop = d.top + 30;
        addLabel(container, QLatin1String(d.labelArray), d.labelIndex, QString::fromUtf8(d.label),
                 d.labelLeft, labelTop, d.labelWidth);
        auto* in = addControl<inputVal>(QLatin1String(d.name), container);
        InputValDesign design;
        // The design is filled field by field from the table entry.
        design.InputValType = 2;
        design.NoDecs = d.decimals;
        design.Min = d.range.min;
        design.Max = d.range.max;
        design.CanBeEmpty = d.canBeEmpty;
        design.enabled = false;
        in->loadDesign(design);
        // The fixed input height, 285 twips, is the same for every table entry.
        setTwipsGeometry(in, d.left, d.top, d.width, 285);
        // The unit, then the calibration mark, each in a column of its own.
        const double unitLeft = d.left + d.width + 60;
        // An entry without a unit still keeps the empty unit column, so its mark lands at the same
        // offset.
        if (d.unitIndex >= 0)
            addLabel(container, QLatin1String(d.labelArray), d.unitIndex, QString::fromUtf8(d.unit), unitLeft,
                     labelTop, d.unitWidth);
        // Marks are created hidden. Nothing in this file shows them.
        if (d.mark >= 0) {
            QLabel* mark = addLabel(container, QStringLiteral("LabelCal"), d.mark, QStringLiteral("*"),
                                    unitLeft + d.unitWidth + 30, labelTop, 120);
            mark->hide();
        }
    }
    // input() returns nullptr for a name missing from the table, hence the check before
    // connecting.
    if (auto* thickness = input(QStringLiteral("inpTopSoilThickness")))
        connect(thickness, &inputVal::AfterLeave, this,
                [this](bool&, bool&) { inpTopSoilThickness_AfterLeave(); });

    // Over the thickness input while the topsoil frame stands at 120, 120: a scenario's choice.
    cboTopSoilThickness = addControl<QComboBox>(QStringLiteral("cboTopSoilThickness"));
    // Placed in window coordinates over the thickness input, which is why the comment above ties
    // it to the topsoil frame's position.
    setTwipsGeometry(cboTopSoilThickness, 3480, 960, 735, 315);
    // Each choice carries its centimetres as item data. setValues finds the stored thickness by
    // that data, and a thickness not among 20, 25, 30 or 35 leaves the selection unchanged.
    for (int cm : {20, 25, 30, 35})
        platform::setItemData(cboTopSoilThickness,
                              platform::addItem(cboTopSoilThickness, QString::number(cm)), cm);
    cboTopSoilThickness->hide();

    // The legend of the calibration marks, and a mark below the buttons that marks nothing.
    addLabel(this, QStringLiteral("LabelCal"), 9, QStringLiteral("*"), 5400, 120, 150)->hide();
    addLabel(this, QStringLiteral("lblMsg"), 6, QStringLiteral("= waarde resulteert uit calibratie"), 5670,
             120, 3000)
        ->hide();
    // The window is 5580 twips high, so a label at top 6000 lies outside it.
    addLabel(this, QStringLiteral("LabelCal"), 1, QStringLiteral("*"), 120, 6000, 150);

    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(120, 4560, 5280, 4560);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(120, 4575, 5280, 4575);
    Line2->setBorderColor(platform::sysColorButtonHighlight);

    CmdOrg = button(*this, QStringLiteral("CmdOrg"), QStringLiteral("Org. stof"), 120, 855);
    CmdOrg->setToolTip(QStringLiteral("Meerdere org. stof metingen invoeren"));
    CmdNmin = button(*this, QStringLiteral("CmdNmin"), QStringLiteral("&N-min."), 1020, 735);
    CmdAdvanced = button(*this, QStringLiteral("CmdAdvanced"), QStringLiteral("&Geavanceerd >>"), 1800, 1455);
    cmdCancel = button(*this, QStringLiteral("cmdCancel"), QStringLiteral("&Annuleren"), 3420, 975);
    CmdOk = button(*this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"), 4440, 855);

    // The dialog's texts, translated with it.
    auto* texts = addControl<QGroupBox>(QStringLiteral("FrameTranls"));
    // Never shown. Its labels only carry texts that TranslateForm can translate and the code reads
    // back.
    texts->hide();
    // These become lblMsg(0) to lblMsg(5). CmdOk_Click uses lblMsg(1) as the incomplete-data
    // message. lblMsg(6) is the calibration legend added above.
    const char* messages[] = {
        "Wilt u de 'textuur factor' veranderen in de standaard waarde voor '[SOIL]' (=[VALUE])?",
        "De gegevens in dit venster zijn niet compleet. U kunt niet verder met invoeren van gewassen "
        "totdat ze compleet zijn.#Druk op Ok om het scherm compleet te maken, of op Annuleren om het te "
        "verlaten.",
        "Ondergrond tot 60cm diepte",
        "Ondergrond",
        "Ondergrond",
        "Laatste calibratie:",
    };
    // The count 6 must match the entries of messages, or an index runs past the array or a text is
    // lost.
    for (int i = 0; i < 6; ++i)
        addLabel(texts, QStringLiteral("lblMsg"), i, QString::fromUtf8(messages[i]), 0, 0, 1000);
    // The line that names, after the incomplete-data message, what keeps the soil incomplete.
    for (int i = 0; i < static_cast<int>(std::size(gapTexts)); ++i)
        addLabel(texts, QStringLiteral("lblMsg"), firstGapText + i, QString::fromUtf8(gapTexts[i]), 0, 0,
                 1000);
    // Index 0 is the button caption while the advanced area is closed, index 1 while it is open.
    addLabel(texts, QStringLiteral("LblAdvancedButton"), 0, QStringLiteral("&Geavanceerd >>"), 0, 0, 1000);
    addLabel(texts, QStringLiteral("LblAdvancedButton"), 1, QStringLiteral("<< &Geavanceerd "), 0, 0, 1000);

    // The tab order: the basic frames, the advanced frames, the buttons.
    std::vector<QWidget*> order = {CboTopSoil};
    // Walking the table keeps the inputs' order. The check box and the subsoil list are slotted in
    // where they sit on screen.
    for (const InputDesign& d : inputDesigns()) {
        if (QLatin1String(d.name) == QLatin1String("inpOrganic")) {
            order.push_back(input(QLatin1String(d.name)));
            order.push_back(ChkDroughtSens);
        } else if (QLatin1String(d.name) == QLatin1String("inpMaxRootDepth")) {
            order.push_back(CboSubSoil);
            order.push_back(input(QLatin1String(d.name)));
        } else {
            order.push_back(input(QLatin1String(d.name)));
        }
    }
    for (QWidget* b : {CmdOrg, CmdNmin, CmdAdvanced, cmdCancel, CmdOk})
        order.push_back(b);
    // Chains each widget to the next, so Tab follows the vector from CboTopSoil to CmdOk.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    platform::onClick(CboTopSoil, [this] { CboTopSoil_Click(); });
    platform::onClickButton(CmdOk, [this] { CmdOk_Click(); });
    // Cancel closes without saveValues, so nothing is written to the rotation.
    platform::onClickButton(cmdCancel, [this] { reject(); });
    platform::onClickButton(CmdNmin, [this] { CmdNmin_Click(); });
    platform::onClickButton(CmdOrg, [this] { CmdOrg_Click(); });
    platform::onClickButton(CmdAdvanced, [this] { CmdAdvanced_Click(); });
}

// Returns nullptr for any name outside the input table, even if a control of that name exists.
inputVal* dlgSoil::input(const QString& name) const
{
    return designOf(name) ? controls().get<inputVal>(name) : nullptr;
}

QLabel* dlgSoil::lblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("lblMsg"), index);
}

QLabel* dlgSoil::LabelCal(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LabelCal"), index);
}

void dlgSoil::FillLists()
{
    // ListLanguage picks which of each record's names is shown.
    const auto language = static_cast<size_t>(ListLanguage());
    for (QComboBox* list : {CboTopSoil, CboSubSoil})
        for (int k = 1; k <= SoilTable.upperBound(); ++k) {
            const int at =
                platform::addItem(list, QString::fromStdString(SoilTable[k].soilName[language]).trimmed());
            platform::setItemData(list, at, SoilTable[k].soilId);
        }
}

void dlgSoil::setValues()
{
    // Without a current rotation the inputs stay disabled and empty, as createControls left them.
    if (!CurrentRotation)
        return;
    const clCropRotation& r = *CurrentRotation;
    // The standards are those of a new scenario.
    const clCropRotation fresh;
    // Assumes each name passed is in the table. designOf returns nullptr otherwise.
    const auto fill = [&](const char* name) {
        const InputDesign* d = designOf(QLatin1String(name));
        ConfigureInput(input(QLatin1String(name)), d->prop.get(r), d->prop.get(fresh));
    };

    // Keeps the stored topsoil type before the person can change the list.
    previousTopSoil_ = r.SoilUpperType;
    SelectComboByItemData(CboTopSoil, r.SoilUpperType);
    fill("inpTopSoilThickness");
    // Sets the root depth minimum from the thickness just filled, before inpMaxRootDepth is
    // filled.
    inpTopSoilThickness_AfterLeave();
    fill("inppH");
    fill("inpOrganic");
    platform::setCheckValue(ChkDroughtSens, r.SoilDroughtSensitive() ? 1 : 0);
    for (const char* name : {"inpGWSummer", "inpGWWinter", "inpoAge", "inpfAge", "inpyAge"})
        fill(name);
    SelectComboByItemData(CboSubSoil, r.SoilLowerType);
    fill("inpMaxRootDepth");
    // Selects the thickness item whose data equals the stored thickness. With no match the index
    // stays where it was.
    for (int i = 0; i < cboTopSoilThickness->count(); ++i)
        if (platform::itemData(cboTopSoilThickness, i) == r.SoilUpperThickness) {
            cboTopSoilThickness->setCurrentIndex(i);
            break;
        }

    inputVal* texture = input(QStringLiteral("inpTopSoilTextFact"));
    // A topsoil type above 0 is set. Then the texture factor is required and its standard comes
    // from the soil list.
    if (r.SoilUpperType > 0) {
        // A type the soil list does not hold has no standard.
        const SoilRecord soil = GetSoil(r.SoilUpperType);
        texture->setCanBeEmpty(false);
        // The bounds are passed maximum first, then minimum.
        ConfigureInput(texture, r.soilUpperTextFact, soil.soilId != 0 ? soil.textureFactor : missing,
                       inputlimits::textureFactor.max, inputlimits::textureFactor.min);
    } else {
        // With no type chosen the input may stay empty and shows neither value nor standard.
        texture->setCanBeEmpty(true);
        ConfigureInput(texture, missing, missing, inputlimits::textureFactor.max,
                       inputlimits::textureFactor.min);
    }
    fill("inpTopSoilNleachFact");
    fill("inpSubSoilNLeachFact");
    // A region the region list does not hold offers no standard deposition.
    const RegionRecord region = GetRegion(r.region);
    ConfigureInput(input(QStringLiteral("inpNdep")), r.Ndep,
                   region.regionId != 0 ? region.nDeposition : missing);
    for (const char* name :
         {"inpETBare", "inpMWUFract", "inpCNMicro", "inAsDis", "inpFixCeil", "inpDenitr", "inpNcontGW"})
        fill(name);

    // What is shown now becomes the baseline saveValues compares against.
    rememberShown();
}

void dlgSoil::rememberShown()
{
    // markShown lets each input's changed() report only edits made after this point.
    for (const InputDesign& d : inputDesigns())
        input(QLatin1String(d.name))->markShown();
    // The combo boxes and the check box get the same baseline through their remembered index and
    // state.
    shownTopSoil_ = CboTopSoil->currentIndex();
    shownSubSoil_ = CboSubSoil->currentIndex();
    shownThickness_ = cboTopSoilThickness->currentIndex();
    shownDrought_ = platform::checkValue(ChkDroughtSens);
}

// Writes only what differs from the last rememberShown, so properties the person left alone keep
// the values already stored.
void dlgSoil::saveValues()
{
    if (!CurrentRotation)
        return;
    clCropRotation& r = *CurrentRotation;
    // A rotationType of 0 is a scenario. Only a scenario stores the thickness choice and the
    // drought box.
    const bool scenario = r.rotationType == 0;
    // An index of -1 means nothing is selected, and the stored type is left as it is.
    if (CboTopSoil->currentIndex() >= 0 && CboTopSoil->currentIndex() != shownTopSoil_)
        r.SoilUpperType =
            static_cast<std::int16_t>(platform::itemData(CboTopSoil, CboTopSoil->currentIndex()));
    if (scenario && cboTopSoilThickness->currentIndex() != shownThickness_)
        r.SoilUpperThickness = static_cast<std::int16_t>(
            platform::itemData(cboTopSoilThickness, cboTopSoilThickness->currentIndex()));
    // A scenario's groundwater follows its drought box; a field keeps the depths of its inputs.
    if (scenario && platform::checkValue(ChkDroughtSens) != shownDrought_)
        r.setSoilDroughtSensitive(platform::checkValue(ChkDroughtSens) == 1);
    if (CboSubSoil->currentIndex() >= 0 && CboSubSoil->currentIndex() != shownSubSoil_)
        r.SoilLowerType =
            static_cast<std::int16_t>(platform::itemData(CboSubSoil, CboSubSoil->currentIndex()));
    // Every changed input goes through its table property, so integer members are rounded on the
    // way in.
    for (const InputDesign& d : inputDesigns()) {
        const inputVal* in = input(QLatin1String(d.name));
        if (in->changed())
            d.prop.set(r, in->numericValue());
    }
    // What is stored now is what a later OK compares with, so that a value changed back is stored too.
    rememberShown();
}

// The root depth minimum follows the thickness through inputlimits::rootDepth. A thicker topsoil
// can raise the lowest depth accepted.
void dlgSoil::inpTopSoilThickness_AfterLeave()
{
    input(QStringLiteral("inpMaxRootDepth"))
        ->setMin(inputlimits::rootDepth(input(QStringLiteral("inpTopSoilThickness"))->numericValue()).min);
}

void dlgSoil::refillCalibrated()
{
    // Dereferences CurrentRotation without a check. Its only caller, CmdNmin_Click, checks it
    // first.
    const clCropRotation& r = *CurrentRotation;
    // Only calibrated inputs, those with a mark, are refilled.
    for (const InputDesign& d : inputDesigns())
        if (d.mark >= 0) {
            inputVal* in = input(QLatin1String(d.name));
            ConfigureInput(in, d.prop.get(r));
            // Marking them shown keeps saveValues from treating the refreshed values as edits.
            in->markShown();
        }
}

void dlgSoil::CmdOk_Click()
{
    // Saving comes first, because IsSoilComplete and the incomplete line read the stored rotation.
    saveValues();
    if (showSoilInfo_)
        showSoilInfo_();
    // Without a rotation there is nothing to complete, so the dialog closes.
    if (!CurrentRotation || CurrentRotation->IsSoilComplete()) {
        accept();
        return;
    }
    // The values are stored either way; OK stays to complete them.
    if (platform::services().messageBox(
            FormatMsgText(lblMsg(1)->text().toStdString()) + "\r\n\r\n" + incompleteLine(),
            platform::MsgButtons::OKCancel, platform::MsgIcon::Critical) == platform::MsgResult::Cancel)
        accept();
}

// Uses the dialog's own, already translated labels. Its only caller runs it after CurrentRotation
// was checked.
std::string dlgSoil::incompleteLine() const
{
    return incompleteSoilLine(*CurrentRotation,
                              [this](int index) { return lblMsg(index)->text().toStdString(); });
}

// Builds the same incomplete line without opening the dialog, prefixed with the window caption.
std::string IncompleteSoilText(clCropRotation& rotation)
{
    // A complete soil yields an empty string.
    if (rotation.IsSoilComplete())
        return {};
    // The built-in language is the dialog's own texts; another is read from the dialog's translation
    // file, which is only read here: it is refreshed when the dialog itself opens.
    const int language = ActiveLanguage;
    // A language of 0 or below uses a default-built file. GetTranslation is then given the
    // built-in texts.
    TranslationFile file =
        language <= 0 ? TranslationFile() : TranslationFile::open(translDir, "dlgSoil", false);
    const auto text = [&](const std::string& key, const std::string& type, const char* builtIn, int index) {
        return file.GetTranslation(key, type, builtIn, language, -1, index);
    };
    // Index -1 for the caption, which is not part of a control array.
    const std::string caption = text("CAPTION", "FORM", windowCaption, -1);
    // Indices run from firstGapText on, so index 7 reads gapTexts[0] and a gap of value g reads
    // gapTexts[1 + g].
    const std::string line = incompleteSoilLine(
        rotation, [&](int index) { return text("lblMsg", "LBL", gapTexts[index - firstGapText], index); });
    // For example "Bodemgegevens: Niet compleet: ..." in the built-in language.
    return caption + ": " + line;
}

void dlgSoil::CmdNmin_Click()
{
    bool calibrated = false;
    // OfferCalibration reports through calibrated whether values were written to the rotation.
    OfferCalibration(CurrentRotation, calibrated, this);
    if (calibrated && CurrentRotation) {
        // The calibrated values are stored; the inputs show them, so that OK does not write the old ones.
        refillCalibrated();
        // setRotationType runs again after the calibrated values are stored.
        setRotationType();
    }
}

void dlgSoil::CmdOrg_Click()
{
    // Does nothing without a rotation or without a hook set. The week is the first in WeekTable,
    // or 1 when the table is empty.
    if (CurrentRotation && MeasurementGridHook)
        MeasurementGridHook(CurrentRotation->OrgMeasurements(), ThisYear(),
                            WeekTable.upperBound() >= 1 ? WeekTable[1].weekNo : 1, 11, this);
}
