// DlgFieldCrop.cpp --- the rotation editor: its controls, loading, anchoring, the grid click, the
// closing path with its checks, and the advanced, N-min, irrigation and notepad buttons.
#include "editors/DlgFieldCrop.h"

#include "controls/inputVal.h"
#include "editors/DlgFieldCropDesign.h"
#include "editors/FrmNotepad.h"
#include "editors/MainCropPlan.h"
#include "editors/frmDataGrid.h"
#include "model/ClCulture.h"
#include "model/InputLimits.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/VbNumbers.h"
#include "results/Core.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "views/RotationGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using platform::setTwipsGeometry;

namespace {

// The window's design size, twips.
constexpr double designWidth = 11490;
constexpr double designHeight = 5385;

// Builds the read and write pair for one ClCulture data member named by pointer. Reading converts
// the member to double; writing casts the double back to the member's type, so an integer member
// keeps 12 of 12.7.
template <auto Member> CultureValue value()
{
    return {[](const ClCulture& c) { return static_cast<double>(c.*Member); },
            [](ClCulture& c, double v) {
                // decltype of c.*Member is a reference to the member, so the reference is removed
                // before the cast.
                c.*Member = static_cast<std::remove_reference_t<decltype(c.*Member)>>(v);
            }};
}

// The planting material's dry matter is read through PlantDMPercGiven and written through
// setPlantDMPerc as a float, not straight to a member.
CultureValue plantDMPerc()
{
    return {[](const ClCulture& c) { return c.PlantDMPercGiven(); },
            [](ClCulture& c, double v) { c.setPlantDMPerc(static_cast<float>(v)); }};
}

// The rows of the culture frame (label from 0, input at 2460) and of the planting-material frame.
constexpr double frameLabel = 0, frameLabelWidth = 2400, frameInput = 2460;
// Rows of the planting-material frame: the label at 120 and 1560 wide, the input at 1740.
constexpr double seedLabel = 120, seedLabelWidth = 1560, seedInput = 1740;
// Every culture input is 855 twips wide; its unit label starts 60 twips to the right of it.
constexpr double inputWidth = 855;

// The distribution table of the advanced frame: its heading and rows, and its three columns.
constexpr double distrHeadTop = 1980;
// Each distribution row sits 300 twips below the one before, starting at 2250, below a heading at
// 1980.
constexpr double distrTop = 2250;
constexpr double distrRow = 300;
// Column i starts at 1560 + 600·i, so the three columns start at 1560, 2160 and 2760, each 570
// wide.
constexpr double distrLeft = 1560;
constexpr double distrStep = 600;
constexpr double distrWidth = 570;

} // namespace

const std::vector<CultureInput>& cultureInputs()
{
    // Built once on the first call; every call returns the same vector. Each row gives an input's
    // name, the container it is placed in, where its label, input and unit go, its decimals, its
    // allowed range, and how it reads and writes the culture.
    static const std::vector<CultureInput> inputs = {
        {"inpProduce", "FrameProduce", -1, 0, frameLabel, frameLabelWidth, frameInput, 5, "Vers opbrengst", 0,
         "kg/ha", 0, inputlimits::yield, false, value<&ClCulture::Produce>()},
        {"inpRootDepth", "frmAdvanced", 2, 300, frameLabel, frameLabelWidth, frameInput, 6, "Worteldiepte", 1,
         "cm", 0, inputlimits::cropRootDepth, true, value<&ClCulture::RDepth>()},
        {"inpDMProduct", "FrameDMProduct", -1, 0, frameLabel, frameLabelWidth, frameInput, 8,
         "Droge stof gehalte produkt", 2, "%", 1, inputlimits::productDryMatter, true,
         value<&ClCulture::DMPerc>()},
        {"inpNFixMax", "frmAdvanced", 2, 900, frameLabel, frameLabelWidth, frameInput, 9,
         "Stikstofbinding maximaal", 3, "kg/ha", 0, inputlimits::nFixation, true, value<&ClCulture::NFIXi>()},
        {"inpRefEt", "frmAdvanced", 2, 600, frameLabel, frameLabelWidth, frameInput, 7,
         "Referentie gewasverdamping", -1, "", 1, inputlimits::referenceEt, true, value<&ClCulture::ETMAX>()},
        {"inpGrassLastApplDM", "FrameLastGrassAsGrMan", -1, 285, frameLabel, frameLabelWidth, frameInput, 21,
         "Geschatte droge stof", 16, "kg/ha", 0, inputlimits::yield, false,
         value<&ClCulture::grassLastAsApplProduce>()},
        {"inpSeedQuant", "FrmSeed", -1, 240, seedLabel, seedLabelWidth, seedInput, 16, "Hoeveelheid", 4,
         "kg/ha", 0, inputlimits::plantQuantity, true, value<&ClCulture::PLantQUANT>()},
        {"inpSeedDM", "FrmSeed", -1, 525, seedLabel, seedLabelWidth, seedInput, 17, "Droge stof", 5, "%", 1,
         inputlimits::plantDryMatter, true, plantDMPerc()},
        {"inpSeedN", "FrmSeed", -1, 810, seedLabel, seedLabelWidth, seedInput, 18, "N", 6, "%", 2,
         inputlimits::plantN, true, value<&ClCulture::PlantNpercDM>()},
        {"inpSeedP2O5", "FrmSeed", -1, 1095, seedLabel, seedLabelWidth, seedInput, 19, "P2O5", 7, "%", 2,
         inputlimits::plantP2O5, true, value<&ClCulture::PLantP2O5>()},
        {"inpSeedK2O", "FrmSeed", -1, 1380, seedLabel, seedLabelWidth, seedInput, 20, "K2O", 8, "%", 2,
         inputlimits::plantK2O, true, value<&ClCulture::PLantK2O>()},
    };
    return inputs;
}

const std::vector<DistrInput>& distrInputs()
{
    // Built once, like cultureInputs. Each row becomes one line of the distribution table, with
    // one input per member, and names the ClCulture member it reads and writes by pointer.
    static const std::vector<DistrInput> inputs = {
        {"inpDMDistr", 10, "Droge Stof verd.", 3, 2, inputlimits::dryMatterShare, &ClCulture::DMDistr},
        {"inpDMNcont", 11, "N-inhoud DS", 3, 2, inputlimits::nContent, &ClCulture::NpercDM},
        {"inpP2O5Cont", 12, "P2O5-inhoud DS", 2, 2, inputlimits::p2o5Content, &ClCulture::P2O5perc},
        {"inpK2OCont", 13, "K2O inhoud DS", 2, 2, inputlimits::k2oContent, &ClCulture::K2Operc},
        {"inpApplFract", 14, "Ingewerkt aandeel", 2, 2, inputlimits::appliedShare, &ClCulture::Applied},
        {"inpInitAge", 15, "Beginleeftijd", 3, 2, inputlimits::initialAge, &ClCulture::IAGE},
    };
    return inputs;
}

DlgFieldCrop::DlgFieldCrop(QWidget* owner, std::function<void()> refreshMain)
    : platform::Form(QStringLiteral("DlgFieldCrop"), owner), refreshMain_(std::move(refreshMain))
{
    // All controls exist before the translation and the anchors, which find them by name.
    createControls();

    // Loading.
    TranslateForm(this, controls());
    // Setting the design size can raise a resize; isLoading keeps Form_Resize from saving or
    // showing a culture before the grid and lists are filled.
    isLoading = true;
    SetupResize();
    isLoading = false;
    advancedShown = true;
    // The advanced button takes its caption from LblAdvanced(0), which TranslateForm has already
    // translated.
    CmdAdvanced->setText(controls().get<QLabel>(QStringLiteral("LblAdvanced"), 0)->text());
    // The notepad, N-min, irrigation and advanced buttons show only for a rotation of type 1.
    ShowRotationTypeButtons();
    grassLayout = false;
    showAdvanced = false;
    FillCombos();
    FillCropsMenu();
    FillGrManuresMenu();
    FillRotationGrid(*FlexRotation, true);
    // Row 0 is the row Form_Resize shows at the end, when the grid has rows.
    selectedRow = 0;
    FillAppreciationCombo();
    // Until a culture is shown the buttons that work on one have nothing to work on.
    for (QPushButton* b : {CmdNotePad, CmdIrr, CmdNmin, CmdAdvanced})
        b->setEnabled(false);
    // Runs after isLoading is cleared, so it stores what is typed and shows the culture of row
    // selectedRow.
    Form_Resize();
}

// ---- Design --------------------------------------------------------------------------------------

QLabel* DlgFieldCrop::label(const QString& name, int index, QWidget* parent, const QString& text, double left,
                            double top, double width)
{
    // Every label gets the fixed height of 255 twips; plain text keeps characters such as '<'
    // literal.
    auto* l = addControl<QLabel>(name, parent, index);
    l->setText(text);
    l->setTextFormat(Qt::PlainText);
    setTwipsGeometry(l, left, top, width, 255);
    return l;
}

QComboBox* DlgFieldCrop::combo(const QString& name, QWidget* parent, double left, double top, double width)
{
    // Lists are 315 twips high, the same as the pitch of the date rows.
    auto* c = addControl<QComboBox>(name, parent);
    setTwipsGeometry(c, left, top, width, 315);
    return c;
}

void DlgFieldCrop::createControls()
{
    setWindowTitle(QStringLiteral("Gewassen"));
    setFont(platform::programFont());
    // Laid over the main window's steps, it covers them whole.
    setAutoFillBackground(true);
    // The window starts at its design size of 11490 by 5385 twips.
    setTwipsGeometry(this, 0, 0, designWidth, designHeight);

    LblTitle = addControl<QLabel>(QStringLiteral("LblTitle"));
    LblTitle->setText(QStringLiteral("Gewassen"));
    LblTitle->setFont(platform::programFont(true));
    setTwipsGeometry(LblTitle, 120, 60, 11250, 300);

    FlexRotation = addControl<platform::FlexGrid>(QStringLiteral("FlexRotation"));
    setTwipsGeometry(FlexRotation, 120, 420, 2715, 4215);
    SetupRotationGrid(*FlexRotation);

    // The grid buttons share left 2880 and a size of 315 by 375 twips, stacked 480 twips apart
    // from 420 down.
    const auto gridButton = [this](const char* name, const QString& caption, double top, const char* tip) {
        auto* b = addControl<QPushButton>(QLatin1String(name));
        b->setText(caption);
        b->setAutoDefault(false);
        b->setToolTip(QString::fromUtf8(tip));
        setTwipsGeometry(b, 2880, top, 315, 375);
        return b;
    };
    // The caption character is drawn in the symbol font set on the next line.
    CmdMoveCropUp = gridButton("CmdMoveCropUp", QStringLiteral("\u00e9"), 420,
                               "Geselecteerd gewas een jaar eerder in de vruchtvolgorde plaatsen");
    platform::setSymbolFont(CmdMoveCropUp);
    CmdMoveCropDown = gridButton("CmdMoveCropDown", QStringLiteral("\u00ea"), 900,
                                 "Geselecteerd gewas een jaar later in de vruchtvolgorde plaatsen");
    platform::setSymbolFont(CmdMoveCropDown);
    cmdRemoveCrop = gridButton("cmdRemoveCrop", QStringLiteral("x"), 1380, "Geselecteerd gewas verwijderen");
    CmdAdd = gridButton("CmdAdd", QStringLiteral("+"), 1860, "Nieuw gewas toevoegen");

    // Behind the culture frame: read while no culture is shown.
    lblHint = addControl<QLabel>(QStringLiteral("lblHint"));
    // lblHint lies in the place FrameCropname covers, so it is read only while that frame is
    // hidden.
    lblHint->setText(QStringLiteral("Klik op '+' om een gewas toe te voegen."));
    lblHint->setWordWrap(true);
    setTwipsGeometry(lblHint, 3360, 480, 4500, 495);

    // The culture frame is built before lblParameter is used below, because those labels live in
    // it.
    createCultureFrame();
    // Labels that share a place cover each other: the one in front is read.
    for (int shared : {0, 25, 3, 22, 26})
        lblParameter(shared)->setAutoFillBackground(true);

    // Two rules 15 twips apart, in the shadow colour above the highlight colour, separate the
    // button row.
    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(180, 4740, 11340, 4740);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(180, 4755, 11340, 4755);
    Line2->setBorderColor(platform::sysColorButtonHighlight);

    // The row buttons share top 4860 and a height of 375.
    const auto rowButton = [this](const char* name, const char* caption, double left, double width) {
        auto* b = addControl<QPushButton>(QLatin1String(name));
        b->setText(QString::fromUtf8(caption));
        // Enter presses no button: a typed value is taken when its input is left.
        b->setAutoDefault(false);
        setTwipsGeometry(b, left, 4860, width, 375);
        return b;
    };
    CmdNotePad = rowButton("CmdNotePad", "Kladblok", 4800, 1095);
    CmdNmin = rowButton("CmdNmin", "N-mineraal", 6000, 1035);
    CmdIrr = rowButton("CmdIrr", "Beregeningen", 7140, 1395);
    CmdAdvanced = rowButton("CmdAdvanced", "&Geavanceerd >>", 8640, 1335);
    CmdOk = rowButton("CmdOk", "&OK", 10080, 1215);

    // The window's texts, translated with it, in a frame below the visible area.
    auto* texts = addControl<QGroupBox>(QStringLiteral("Frame1"));
    // The frame sits at 6000 twips, below the 5385-twip window, and is hidden; its labels only
    // carry texts that are translated with the window and read back by index.
    setTwipsGeometry(texts, 120, 6000, 3000, 1000);
    texts->hide();
    const char* messages[] = {
        "Een groenbemester kan alleen aan een teelt toegevoegd worden.#Voeg eerst een teelt toe aan de "
        "lijst.",
        "Weet u zeker dat u de teelt '[CULT]' met alle (eventuele) groenbemesters en bemestingen wilt "
        "verwijderen?",
        "Weet u zeker dat u de groenbemester '[GRMAN]' behorend bij teelt '[CULT]' wilt verwijderen?",
        "Ongeldige data",
        "[SOWYEAR]: de oogstdatum van teelt '[CULT]' ligt voor de zaaidatum!",
        "[SOWYEAR]: de onderwerkdatum van groenbemester '[GRMAN]' in teelt '[CULT]' ligt voor de zaaidatum!",
        "U probeert de vruchtwisseling te laten beginnen met een wintergewas ([CULT]). Dit programma kan dat "
        "niet berekenen omdat het eerste deel van de groei (najaar) buiten het rekentraject valt. Kies een "
        "ander "
        "gewas om de vruchtwisseling mee te laten beginnen.",
        "U probeert de vruchtwisseling te laten eindigen met een groenbemester die in het volgende voorjaar "
        "ingewerkt wordt. Dit programma kan dat niet berekenen omdat dat deel van de groei (voorjaar) buiten "
        "het rekentraject valt. Pas het inwerkmoment aan (inwerken uiterlijk eind december van het jaar van "
        "inzaai) of verplaats het gewas aan het begin van de vruchtwisseling helemaal naar achteren. Voor de "
        "berekeningen maakt dat niet uit.",
    };
    // LblMsg 0 to 7 hold the eight texts in order; message(i) and LblMsg(i) read them by these
    // indexes.
    for (int i = 0; i < 8; ++i)
        label(QStringLiteral("LblMsg"), i, texts, QString::fromUtf8(messages[i]), 0, 0, 1000);
    label(QStringLiteral("LblMsg"), 8, texts, QString::fromUtf8(messages[7]), 0, 0, 1000);
    // The tip of the share of the crop residues worked in, for a crop whose straw may be removed.
    label(
        QStringLiteral("LblMsg"), 9, texts,
        QStringLiteral("Verander deze waarde alleen als slechts een deel van het stro wordt ingewerkt en de "
                       "rest afgevoerd, bij voorbeeld 0,5 = helft stro ingewerkt."),
        0, 0, 1000);
    // A worked-in last cut larger than its grass, and the title of that message.
    label(QStringLiteral("LblMsg"), 10, texts,
          QStringLiteral("[SOWYEAR]: de opbrengst van de laatste snede van teelt '[CULT]' ([LAST] kg/ha) is "
                         "groter dan de opbrengst van het grasland ([YIELD] kg/ha)!"),
          0, 0, 1000);
    // Indexes 10 and 11 are the grass-yield message and its title, used by closingChecks.
    label(QStringLiteral("LblMsg"), 11, texts, QStringLiteral("Ongeldige opbrengst"), 0, 0, 1000);
    const char* uses[] = {"voornamelijk beweiden", "beweiden en maaien", "voornamelijk maaien"};
    // LblUse 0 to 2 hold the three grassland uses.
    for (int i = 0; i < 3; ++i)
        label(QStringLiteral("LblUse"), i, texts, QString::fromUtf8(uses[i]), 0, 0, 1000);
    // The two captions of the advanced button; index 0 is the one the constructor sets.
    label(QStringLiteral("LblAdvanced"), 0, texts, QStringLiteral("&Geavanceerd >>"), 0, 0, 1000);
    label(QStringLiteral("LblAdvanced"), 1, texts, QStringLiteral("&Geavanceerd <<"), 0, 0, 1000);
    // lblDS holds two captions for the yield label.
    label(QStringLiteral("lblDS"), 0, texts, QStringLiteral("Vers opbrengst (bruto)"), 0, 0, 1000);
    label(QStringLiteral("lblDS"), 1, texts, QStringLiteral("DS opbrengst (bruto)"), 0, 0, 1000);

    // The menus are built after the texts and before the tab order.
    createMenus();

    // The tab order: the grid and its buttons, the culture frame from top to bottom, the button row.
    std::vector<QWidget*> order = {FlexRotation,
                                   CmdMoveCropUp,
                                   CmdMoveCropDown,
                                   cmdRemoveCrop,
                                   CmdAdd,
                                   cboSowDate,
                                   CboSowYear,
                                   CboFcovDate,
                                   cboFcovYear,
                                   CboRipeDate,
                                   CboRipeYear,
                                   cboHarvestDate,
                                   CboHarvestYear,
                                   ComboClover,
                                   ComboUse,
                                   ChkGrassAsGrMan,
                                   input(QStringLiteral("inpGrassLastApplDM")),
                                   CboGrManAppreciation,
                                   ChkStraw,
                                   input(QStringLiteral("inpProduce")),
                                   ChkIrrigated};
    // Inputs are found by name, so the culture frame must exist before this list is built.
    for (const char* name : {"inpDMProduct", "inpRootDepth", "inpRefEt", "inpNFixMax", "inpSeedQuant",
                             "inpSeedDM", "inpSeedN", "inpSeedP2O5", "inpSeedK2O"})
        order.push_back(input(QLatin1String(name)));
    // The distribution inputs follow row by row, with each row's members from left to right.
    for (const DistrInput& d : distrInputs())
        for (int i = 0; i < d.members; ++i)
            order.push_back(input(QLatin1String(d.name), i));
    for (QWidget* b : {CmdNotePad, CmdNmin, CmdIrr, CmdAdvanced, CmdOk})
        order.push_back(b);
    // Each widget is chained to the one before it, so the order of the list is the Tab order.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A click shows the clicked row; the key and press row changes below first commit what is
    // typed.
    connect(FlexRotation, &platform::FlexGrid::click, this, [this] { FlexRotation_Click(); });
    connect(FlexRotation, &platform::FlexGrid::keyRowChange, this,
            [this](int fromRow) { FlexRotation_KeyRowChange(fromRow); });
    connect(FlexRotation, &platform::FlexGrid::pressRowChange, this,
            [this](int fromRow) { FlexRotation_PressRowChange(fromRow); });
    // OK only asks to close; closeEvent runs the checks and may keep the window open.
    platform::onClickButton(CmdOk, [this] { close(); });
    platform::onClickButton(CmdAdvanced, [this] { CmdAdvanced_Click(); });
    platform::onClickButton(CmdNmin, [this] { CmdNmin_Click(); });
    platform::onClickButton(CmdIrr, [this] { CmdIrr_Click(); });
    platform::onClickButton(CmdNotePad, [this] { CmdNotePad_Click(); });
    platform::onClickButton(CmdAdd, [this] { CmdAdd_Click(); });
    platform::onClickButton(CmdMoveCropUp, [this] { CmdMoveCropUp_Click(); });
    platform::onClickButton(CmdMoveCropDown, [this] { CmdMoveCropDown_Click(); });
    platform::onClickButton(cmdRemoveCrop, [this] { cmdRemoveCrop_Click(); });
}

// The culture frame: the culture's own inputs on the left, the advanced frame on the right.
void DlgFieldCrop::createCultureFrame()
{
    // The culture frame starts hidden and is shown once a culture is.
    FrameCropname = addControl<QGroupBox>(QStringLiteral("FrameCropname"));
    // It covers the hint while it is shown.
    FrameCropname->setAutoFillBackground(true);
    setTwipsGeometry(FrameCropname, 3240, 360, 8055, 4395);
    FrameCropname->hide();

    // PicCulture holds the culture's own inputs on the left; frmAdvanced with index 0 is the
    // advanced frame at 4440.
    PicCulture = addControl<QWidget>(QStringLiteral("PicCulture"), FrameCropname);
    PicCulture->setAutoFillBackground(true);
    setTwipsGeometry(PicCulture, 120, 200, 4215, 4155);
    auto* advanced = addControl<QGroupBox>(QStringLiteral("frmAdvanced"), FrameCropname, 0);
    advanced->setTitle(QStringLiteral("Geavanceerd"));
    setTwipsGeometry(advanced, 4440, 120, 3615, 4215);

    // Panels span PicCulture's full width of 4215 twips; index places a panel among the others of
    // the same name.
    const auto panel = [this](const char* name, QWidget* parent, double top, double height, int index = -1) {
        auto* p = addControl<QWidget>(QLatin1String(name), parent, index);
        setTwipsGeometry(p, 0, top, 4215, height);
        return p;
    };
    // A date row: its label, its week list and its year list.
    const auto dateRow = [this](QWidget* parent, double top, const char* week, const char* year) {
        // One date row: the week list at 1470, 1695 wide, and the year list at 3225, 900 wide.
        return std::pair{combo(QLatin1String(week), parent, 1470, top, 1695),
                         combo(QLatin1String(year), parent, 3225, top, 900)};
    };

    // Labels 25 and 0 share a place; the one created later lies in front.
    label(QStringLiteral("lblParameter"), 25, PicCulture, QStringLiteral("Teelt van:"), 0, 210, 1440);
    label(QStringLiteral("lblParameter"), 0, PicCulture, QStringLiteral("Zaai/plantdatum"), 0, 210, 1440);
    std::tie(cboSowDate, CboSowYear) = dateRow(PicCulture, 180, "cboSowDate", "CboSowYear");

    // The full-growth and ripening rows sit in the panel named frmAdvanced with index 1, so
    // frmAdvanced(1) returns it.
    QWidget* cover = panel("frmAdvanced", PicCulture, 480, 630, 1);
    label(QStringLiteral("lblParameter"), 1, cover, QStringLiteral("Volle groei"), 0, 30, 1440);
    std::tie(CboFcovDate, cboFcovYear) = dateRow(cover, 0, "CboFcovDate", "cboFcovYear");
    label(QStringLiteral("lblParameter"), 2, cover, QStringLiteral("Begin rijping"), 0, 345, 1440);
    std::tie(CboRipeDate, CboRipeYear) = dateRow(cover, 315, "CboRipeDate", "CboRipeYear");

    // Labels 26, 22 and 3 share one place in the harvest row.
    FrmHarvestdate = panel("FrmHarvestdate", PicCulture, 1140, 315);
    label(QStringLiteral("lblParameter"), 26, FrmHarvestdate, QStringLiteral("Scheurdatum"), 0, 30, 1440);
    label(QStringLiteral("lblParameter"), 22, FrmHarvestdate, QStringLiteral("Teelt tot"), 0, 30, 1440);
    label(QStringLiteral("lblParameter"), 3, FrmHarvestdate, QStringLiteral("Oogstdatum"), 0, 30, 1440);
    std::tie(cboHarvestDate, CboHarvestYear) = dateRow(FrmHarvestdate, 0, "cboHarvestDate", "CboHarvestYear");

    // FrameGrass overlaps the harvest row (1200 to 1875 against 1140 to 1455) and starts hidden.
    FrameGrass = panel("FrameGrass", PicCulture, 1200, 675);
    label(QStringLiteral("lblParameter"), 23, FrameGrass, QStringLiteral("Klaveraandeel in augustus"), 0, 30,
          2010);
    ComboClover = combo(QStringLiteral("ComboClover"), FrameGrass, 2070, 0, 1290);
    // Each clover class carries its number as item data.
    const std::pair<const char*, int> clover[] = {{"0% - 25%", 225}, {"25% - 50%", 375}, {"> 50%", 550}};
    for (const auto& [text, nFix] : clover)
        platform::setItemData(ComboClover, platform::addItem(ComboClover, QLatin1String(text)), nFix);
    label(QStringLiteral("lblParameter"), 24, FrameGrass, QStringLiteral("Gebruik"), 0, 390, 2010);
    ComboUse = combo(QStringLiteral("ComboUse"), FrameGrass, 2070, 360, 2100);
    FrameGrass->hide();

    FrameLastGrassAsGrMan = panel("FrameLastGrassAsGrMan", PicCulture, 1920, 570);
    ChkGrassAsGrMan = addControl<QCheckBox>(QStringLiteral("ChkGrassAsGrMan"), FrameLastGrassAsGrMan);
    ChkGrassAsGrMan->setText(QStringLiteral("Laatste snede ingewerkt"));
    setTwipsGeometry(ChkGrassAsGrMan, 0, 0, 4215, 255);
    FrameLastGrassAsGrMan->hide();

    FrmAppreciation = panel("FrmAppreciation", PicCulture, 2160, 315);
    label(QStringLiteral("lblParameter"), 4, FrmAppreciation, QStringLiteral("Vers opbrengst, waardering"), 0,
          30, frameLabelWidth);
    CboGrManAppreciation =
        combo(QStringLiteral("CboGrManAppreciation"), FrmAppreciation, frameInput, 0, 1455);
    FrmAppreciation->hide();
    ChkStraw = addControl<QCheckBox>(QStringLiteral("ChkStraw"), PicCulture);
    ChkStraw->setText(QStringLiteral("Stro afvoer"));
    // ChkStraw at 2190 lies within the height of the appreciation panel (2160 to 2475).
    setTwipsGeometry(ChkStraw, 0, 2190, frameLabelWidth, 255);
    ChkStraw->hide();

    FrameProduce = panel("FrameProduce", PicCulture, 2520, 300);
    ChkIrrigated = addControl<QCheckBox>(QStringLiteral("ChkIrrigated"), PicCulture);
    ChkIrrigated->setText(QStringLiteral("Beregend"));
    setTwipsGeometry(ChkIrrigated, 0, 2910, frameLabelWidth, 255);
    ChkIrrigated->hide();
    // The second panel named frmAdvanced, with index 2, holds the product dry-matter frame.
    QWidget* parameters = panel("frmAdvanced", PicCulture, 2880, 1200, 2);
    FrameDMProduct = addControl<QWidget>(QStringLiteral("FrameDMProduct"), parameters);
    setTwipsGeometry(FrameDMProduct, 0, 0, 4215, 300);

    // The planting-material frame lies inside the advanced frame.
    FrmSeed = addControl<QGroupBox>(QStringLiteral("FrmSeed"), advanced);
    FrmSeed->setTitle(QStringLiteral("Plant-/zaaigoed"));
    setTwipsGeometry(FrmSeed, 120, 240, 3375, 1740);

    // The numeric inputs with their labels and units; disabled and empty until a culture is shown.
    const auto makeInput = [this](const QString& name, int index, QWidget* parent, double left, double top,
                                  double width, int decimals, double min, double max) {
        // Every culture and distribution input is numeric (type 2), with the decimals and range of
        // its table row, and is disabled until a culture is shown.
        auto* in = addControl<inputVal>(name, parent, index);
        InputValDesign design;
        design.InputValType = 2;
        design.NoDecs = decimals;
        design.Min = min;
        design.Max = max;
        design.enabled = false;
        in->loadDesign(design);
        setTwipsGeometry(in, left, top, width, 285);
        return in;
    };
    for (const CultureInput& d : cultureInputs()) {
        // The parent is found by the row's container name and index, so each container must exist
        // before this loop.
        auto* parent = controls().get<QWidget>(QLatin1String(d.container), d.containerIndex);
        // The label sits 30 twips below the input's top, so its text lines up with the input's
        // text.
        label(QStringLiteral("lblParameter"), d.labelIndex, parent, QString::fromUtf8(d.label), d.labelLeft,
              d.top + 30, d.labelWidth);
        makeInput(QLatin1String(d.name), -1, parent, d.inputLeft, d.top, inputWidth, d.decimals, d.range.min,
                  d.range.max);
        // A unit index of -1, as for inpRefEt, adds no unit label.
        if (d.unitIndex >= 0)
            label(QStringLiteral("LblUnit"), d.unitIndex, parent, QString::fromUtf8(d.unit),
                  d.inputLeft + inputWidth + 60, d.top + 30, 600);
    }
    // The three heads over the table's columns.
    const char* heads[] = {"prod.", "rest", "wortels"};
    for (int i = 0; i < 3; ++i)
        label(QStringLiteral("LblDistrHead"), i, advanced, QString::fromUtf8(heads[i]),
              distrLeft + i * distrStep, distrHeadTop, distrWidth);
    double top = distrTop;
    for (const DistrInput& d : distrInputs()) {
        label(QStringLiteral("lblParameter"), d.labelIndex, advanced, QString::fromUtf8(d.label), 120,
              top + 30, 1440);
        for (int i = 0; i < d.members; ++i)
            makeInput(QLatin1String(d.name), i, advanced, distrLeft + i * distrStep, top, distrWidth,
                      d.decimals, d.range.min, d.range.max);
        top += distrRow;
    }
    // After the loop, top is one row past the last, so top - distrRow is the last row's top: 2250
    // + 5·300 = 3750. The "jr" unit sits right of the third column, at 1560 + 3·600 − 15 = 3345.
    label(QStringLiteral("LblUnit"), 9, advanced, QStringLiteral("jr"), distrLeft + 3 * distrStep - 15,
          top - distrRow + 30, 240);

    // A green manure's yield, once entered, shows the class it comes nearest to.
    connect(input(QStringLiteral("inpProduce")), &inputVal::AfterLeave, this,
            [this](bool&, bool&) { inpProduce_AfterLeave(); });
    // The last-cut panel (1920 to 2490) overlaps the appreciation panel and ChkStraw, which were
    // created after it; raising it keeps it in front.
    FrameLastGrassAsGrMan->raise();

    // The date lists: the year or week the person picks is stored at once.
    const std::pair<QComboBox*, std::pair<int, DatePart>> dates[] = {
        {cboSowDate, {1, DatePart::Week}},     {CboSowYear, {1, DatePart::Year}},
        {CboFcovDate, {2, DatePart::Week}},    {cboFcovYear, {2, DatePart::Year}},
        {CboRipeDate, {3, DatePart::Week}},    {CboRipeYear, {3, DatePart::Year}},
        {cboHarvestDate, {4, DatePart::Week}}, {CboHarvestYear, {4, DatePart::Year}},
    };
    // Each list captures its date kind and part by value, kinds 1 to 4 being the sow, full-growth,
    // ripening and harvest rows.
    for (const auto& [box, date] : dates)
        platform::onClick(box, [this, kind = date.first, part = date.second] { dateClicked(kind, part); });
    platform::onClick(CboGrManAppreciation, [this] { CboGrManAppreciation_Click(); });
    platform::onClick(ChkGrassAsGrMan, [this] { ChkGrassAsGrMan_Click(); });
    platform::onClick(ChkStraw, [this] { ChkStraw_Click(); });
    platform::onClick(ComboClover, [this] { ComboClover_Click(); });
    platform::onClick(ComboUse, [this] { ComboUse_Click(); });
}

void DlgFieldCrop::createMenus()
{
    // The popup is registered under the name Popup, so it can be found by name like the controls.
    Popup = new QMenu(this);
    controls().add(Popup->menuAction(), QStringLiteral("Popup"));
    Popup->setTitle(QStringLiteral("mnuPopup"));
    // Each submenu is registered by name and starts with one item, made by addMenuItem at index 0.
    const auto submenu = [this](const char* name, const char* caption, const char* item, const char* first) {
        QMenu* sub = Popup->addMenu(QString::fromUtf8(caption));
        controls().add(sub->menuAction(), QLatin1String(name));
        addMenuItem(sub, QLatin1String(item), QLatin1String(first), 0);
        return sub;
    };
    const struct {
        const char* name;
        const char* caption;
        const char* item;
        const char* first;
        int kind;
        bool organic;
    } menus[] = {
        {"mnuCrops", "Gewas", "mnuCrop", "Crop", 1, false},
        {"mnuBioCrops", "Biologisch gewas", "mnuBioCrop", "BioCrop", 1, true},
        {nullptr, nullptr, nullptr, nullptr, 0, false},
        {"mnuGrmans", "Groenbemester", "mnuGrman", "GrMan", 2, false},
        {nullptr, nullptr, nullptr, nullptr, 0, false},
        {"mnuGrasses", "Grasland", "mnuGrass", "Grass", 1, false},
        {"mnuClovers", "Grasklaver", "mnuClover", "Clover", 1, false},
        {"mnuLuzernes", "Luzerne", "mnuLuzerne", "Luzerne", 1, false},
    };
    // A row without a name is a separator; the first is registered as mnuDiv, the second as
    // mnuDiv1.
    int separator = 0;
    for (const auto& m : menus) {
        if (!m.name) {
            controls().add(Popup->addSeparator(),
                           separator++ == 0 ? QStringLiteral("mnuDiv") : QStringLiteral("mnuDiv1"));
            continue;
        }
        QMenu* sub = submenu(m.name, m.caption, m.item, m.first);
        // Every item of a submenu adds the crop of its Tag.
        connect(sub, &QMenu::triggered, this, [this, kind = m.kind, organic = m.organic](QAction* item) {
            // The item's tag is read as the crop id; kind and organic come from the submenu's row.
            AddCulture(kind, organic, platform::tag(item).toInt());
        });
    }
}

// ---- The window ----------------------------------------------------------------------------------

QWidget* DlgFieldCrop::frmAdvanced(int index) const
{
    // Three controls are named frmAdvanced: index 0 is the advanced group box, and 1 and 2 are the
    // panels in PicCulture.
    return controls().get<QWidget>(QStringLiteral("frmAdvanced"), index);
}

QLabel* DlgFieldCrop::lblParameter(int index) const
{
    // Lookups go by name and index; the index must be one that createControls made.
    return controls().get<QLabel>(QStringLiteral("lblParameter"), index);
}

QLabel* DlgFieldCrop::LblUnit(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblUnit"), index);
}

QLabel* DlgFieldCrop::LblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblMsg"), index);
}

inputVal* DlgFieldCrop::input(const QString& name, int index) const
{
    return controls().get<inputVal>(name, index);
}

std::string DlgFieldCrop::message(int index) const
{
    // The label's present text is used, so the translated message is formatted.
    return FormatMsgText(LblMsg(index)->text().toStdString());
}

void DlgFieldCrop::SetupResize()
{
    // The window is set back to its design size at its present place before the anchors are
    // recorded.
    setTwipsGeometry(this, platform::twipsLeft(this), platform::twipsTop(this), designWidth, designHeight);
    resizer.setOwner(this);
    const struct {
        QWidget* control;
        double top, left, width, height;
    } anchors[] = {
        {LblTitle, 0, 0, 1, 0},        {FlexRotation, 0, 0, 1, 1},  {CmdMoveCropUp, 0, 1, 0, 0},
        {CmdMoveCropDown, 0, 1, 0, 0}, {cmdRemoveCrop, 0, 1, 0, 0}, {CmdAdd, 0, 1, 0, 0},
        {FrameCropname, 0, 1, 0, 0},   {lblHint, 0, 1, 0, 0},       {Line1, 1, 0, 1, 1},
        {Line2, 1, 0, 1, 1},           {CmdOk, 1, 1, 0, 0},         {CmdAdvanced, 1, 1, 0, 0},
        {CmdIrr, 1, 1, 0, 0},          {CmdNmin, 1, 1, 0, 0},       {CmdNotePad, 1, 1, 0, 0},
    };
    // Each anchor passes its four numbers in the order AddControl takes them: top, left, width,
    // height.
    for (const auto& a : anchors)
        resizer.AddControl(a.control, a.top, a.left, a.width, a.height);
}

void DlgFieldCrop::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    Form_Resize();
}

void DlgFieldCrop::Form_Resize()
{
    // The anchors are applied even while loading; only the saving and showing below wait.
    resizer.OnResize();
    // FlexRotation is null until createControls makes it, and a resize can already arrive before
    // then.
    if (isLoading || !FlexRotation)
        return;
    // What is typed is stored before the culture is shown again: the one of the highlighted row,
    // whichever row of the grid is current.
    SaveThisCult(false);
    // isUpdating is set only while the culture is shown again.
    isUpdating = true;
    // A selectedRow outside the grid, such as -1 or one past the last row, shows nothing.
    if (selectedRow >= 0 && selectedRow < FlexRotation->Rows())
        setSelectedRow(FlexRotation->RowData(selectedRow));
    isUpdating = false;
}

void DlgFieldCrop::FlexRotation_Click()
{
    // The indexes are taken from the grid's current row before that row is shown.
    GetIdxs();
    if (FlexRotation->Row() >= 0)
        setSelectedRow(FlexRotation->RowData(FlexRotation->Row()));
}

void DlgFieldCrop::FlexRotation_KeyRowChange(int fromRow)
{
    // The buttons act on the culture shown: a row moved to by a key is shown, as a click shows it, or
    // the move is undone.
    if (!commitTyping()) {
        FlexRotation->setRow(fromRow);
        return;
    }
    FlexRotation_Click();
}

void DlgFieldCrop::FlexRotation_PressRowChange(int fromRow)
{
    // The keys and buttons that follow start from the culture shown, as after a refused key.
    if (!commitTyping())
        FlexRotation->setRow(selectedRow >= 0 && selectedRow < FlexRotation->Rows() ? selectedRow : fromRow);
}

void DlgFieldCrop::GetIdxs()
{
    cultIdx = 0;
    grManIdx = 0;
    // With no current row, both indexes stay 0.
    const int row = FlexRotation->Row();
    if (row < 0)
        return;
    // The row's data key is decoded into the culture and item it stands for.
    const PlanItem item = decodeRotationGridKey(FlexRotation->RowData(row));
    cultIdx = item.culture;
    // Only a green-manure row sets grManIdx; a culture row leaves it 0.
    grManIdx = item.kind == PlanItemKind::GreenManure ? item.item : 0;
}

double DlgFieldCrop::EditableColwidth() const
{
    // The width left for the editable columns is the grid's editable width less columns 0 and 1.
    const double width =
        EditableGridWidth(FlexRotation) - FlexRotation->ColWidth(0) - FlexRotation->ColWidth(1);
    // A negative width becomes 10.
    return width < 0 ? 10 : width;
}

void DlgFieldCrop::ShowRotationTypeButtons()
{
    // Without a rotation, the buttons are hidden.
    const bool field = CurrentRotation && CurrentRotation->rotationType == 1;
    for (QPushButton* b : {CmdNmin, CmdIrr, CmdAdvanced, CmdNotePad})
        b->setVisible(field);
}

bool DlgFieldCrop::commitTyping()
{
    // Leaves the input in the culture frame that holds typed text; the row-change handlers take
    // false as refused typing and move the row back.
    return leaveTypedInput(FrameCropname);
}

// ---- Closing -------------------------------------------------------------------------------------

void DlgFieldCrop::closeEvent(QCloseEvent* event)
{
    // A failed check keeps the window open; the checks have already shown their own messages.
    if (!closingChecks()) {
        event->ignore();
        return;
    }
    // The shown culture is let go before the main window is refreshed.
    currentCult.reset();
    if (refreshMain_)
        refreshMain_();
    event->accept();
}

bool DlgFieldCrop::closingChecks()
{
    // The checks below tell what they find themselves.
    SaveThisCult(false);
    // Both checks run before either result is used, so each one can show its message.
    const bool winterFirst = WinterCropFirst();
    const bool lastGreenManure = grManLast();
    // Either finding refuses the close; without a rotation nothing more is checked and the close
    // goes ahead.
    if (winterFirst || lastGreenManure || !CurrentRotation)
        return !winterFirst && !lastGreenManure;

    // Absolute weeks from 1985 on.
    const auto week = [](int year, int w) { return (year - 1985) * 52 + w; };
    // A crop's name in the list language, trimmed.
    const auto name = [](const ClCulture& c) {
        return trimmed(GetCrop(c.CropID()).cropName[static_cast<size_t>(ListLanguage())]);
    };
    std::string lines;
    const auto cultures = CurrentRotation->Cultures();
    // Cultures are numbered from 1.
    for (int i = 1; i <= cultures->Count(); ++i) {
        ClCulture& crop = *cultures->Item(i);
        // Weeks count 52 per year from 1985, so week 40 of 1990 is 5·52 + 40 = 300; a harvest week
        // below the sowing week is reported.
        if (week(crop.harvestyear(), crop.harvestWeek()) < week(crop.SowYear(), crop.sowWeek()))
            lines += FormatMsgText(LblMsg(4)->text().toStdString(), "[SOWYEAR]",
                                   std::to_string(crop.SowYear()), "[CULT]", name(crop)) +
                     "\r\n";
        if (!crop.hasGreenManurings())
            continue;
        // Each green manure of the culture is checked the same way; its message names the green
        // manure and its culture.
        for (const auto& green : *crop.GreenManurings())
            if (week(green->harvestyear(), green->harvestWeek()) < week(green->SowYear(), green->sowWeek()))
                lines += FormatMsgText(LblMsg(5)->text().toStdString(), "[SOWYEAR]",
                                       std::to_string(green->SowYear()), "[GRMAN]", name(*green), "[CULT]",
                                       name(crop)) +
                         "\r\n";
    }
    // All date errors are shown together in one box, and they stop the close before the grass
    // check runs.
    if (!lines.empty()) {
        platform::services().messageBox(lines, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                        message(3));
        return false;
    }
    // A ploughed grass's last cut worked in is part of its yield: the cut periods before it share what
    // the last cut leaves.
    for (int i = 1; i <= cultures->Count(); ++i) {
        const ClCulture& grass = *cultures->Item(i);
        // Only a ploughed grass whose last cut is worked in and is larger than its yield is
        // reported.
        if (!grass.isGrassPlow() || !grass.grassLastAsAppl || !(grass.grassLastAsApplProduce > grass.Produce))
            continue;
        // [CULT] is filled in a second pass, on the text that already holds the other fields.
        const std::string line = FormatMsgText(LblMsg(10)->text().toStdString(), "[SOWYEAR]",
                                               std::to_string(grass.SowYear()), "[LAST]",
                                               platform::localeText(grass.grassLastAsApplProduce, 7), "[YIELD]",
                                               platform::localeText(grass.Produce, 7));
        lines += FormatMsgText(line, "[CULT]", name(grass)) + "\r\n";
    }
    if (!lines.empty()) {
        platform::services().messageBox(lines, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                        message(11));
        return false;
    }
    // With every other check passed, the rotation's own bounds check decides.
    return CurrentRotation->WithinCoreBounds();
}

bool DlgFieldCrop::WinterCropFirst()
{
    // Without a rotation, or with no cultures, nothing is found.
    if (!CurrentRotation || CurrentRotation->Cultures()->Count() < 1)
        return false;
    const CropRecord first = GetCrop(CurrentRotation->Cultures()->Item(1)->CropID());
    // Only a first crop with a negative sowing-year offset counts as a winter crop here.
    if (first.sowYearOffset >= 0)
        return false;
    platform::services().messageBox(
        FormatMsgText(LblMsg(6)->text().toStdString(), "[CULT]",
                      trimmed(first.cropName[static_cast<size_t>(ListLanguage())])),
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, message(3));
    // true means the message was shown and the close is refused.
    return true;
}

bool DlgFieldCrop::grManLast()
{
    if (!CurrentRotation || CurrentRotation->Cultures()->Count() < 1)
        return false;
    const auto cultures = CurrentRotation->Cultures();
    // The last culture is found by the count.
    ClCulture& last = *cultures->Item(cultures->Count());
    if (!last.hasGreenManurings() || last.GreenManurings()->Count() < 1)
        return false;
    const auto greens = last.GreenManurings();
    // Only the last green manure of the last culture is compared: a harvest year after the
    // culture's own harvest year is reported.
    if (greens->Item(greens->Count())->harvestyear() <= last.harvestyear())
        return false;
    platform::services().messageBox(message(7), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                    message(3));
    return true;
}

// ---- Buttons -------------------------------------------------------------------------------------

void DlgFieldCrop::CmdAdvanced_Click()
{
    showAdvanced = !showAdvanced;
    // The field layout applies only to a rotation of type 1; with no culture shown, crop id 1 is
    // passed.
    ArrangeCropControls(CurrentRotation && CurrentRotation->rotationType == 1, showAdvanced,
                        currentCult ? currentCult->CropID() : 1);
}

void DlgFieldCrop::CmdNmin_Click()
{
    // A calibration runs on the field as stored: what is typed goes in first.
    SaveThisCult(false);
    bool calibrated = false;
    // The flag is passed by reference to OfferCalibration along with the rotation and this window.
    OfferCalibration(CurrentRotation, calibrated, this);
}

void DlgFieldCrop::CmdIrr_Click()
{
    // With no culture shown, there are no irrigations to edit.
    if (!currentCult)
        return;
    // The irrigations are edited in a grid that starts from the culture's sowing year and week.
    ShowMeasurementGrid(currentCult->Irrigations(), currentCult->SowYear(), currentCult->sowWeek(), -1, this);
}

void DlgFieldCrop::CmdNotePad_Click()
{
    // cultIdx comes from GetIdxs and is checked against the present count before it is used.
    if (!CurrentRotation || cultIdx < 1 || cultIdx > CurrentRotation->Cultures()->Count())
        return;
    ShowNotepad(*CurrentRotation->Cultures()->Item(cultIdx), this);
}
