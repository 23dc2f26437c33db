// dlgFieldFert.cpp --- the fertilization editor's window: its controls, the crop grid, the lettered
// fertilizations of the listed crop, the crop tips, anchoring and closing.
#include "editors/dlgFieldFert.h"

#include "controls/inputVal.h"
#include "model/ClCulture.h"
#include "model/PlanItems.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/FlexGrid.h"
#include "platform/Shapes.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "views/RotationGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using platform::setTwipsGeometry;

namespace {

// One caption label of an input: its place in the label array, text and place in twips; a subscript
// (the 2 of P2O5) is set lower in smaller text.
struct Piece {
    int index;
    const char* text;
    double left, width;
    bool subscript;
};

enum class Kind { Number, Text, Weeks, Years };

// One line of the details panel: the input, the frame it stands in (-1 the panel itself, else the
// advanced frame of that index), its line there, its caption and its unit label.
struct PanelLine {
    const char* name;
    Kind kind;
    int frame;
    int line;
    std::vector<Piece> caption;
    const char* unitArray; // nullptr for none
    int unitIndex;
    const char* unit;
};

constexpr double captionLeft = 60;
constexpr double captionWidth = 1725;
constexpr double inputLeft = 1800;
constexpr double inputWidth = 855;
constexpr double wideWidth = 1710;
constexpr double unitLeft = 2715;
constexpr double unitWidth = 795;
constexpr double linePitch = 330;

Piece plain(int index, const char* text)
{
    return {index, text, captionLeft, captionWidth, false};
}

// In the order of the panel from top to bottom, which is also the tab order.
const std::vector<PanelLine>& panelLines()
{
    static const std::vector<PanelLine> lines = {
        {"inpAmount", Kind::Number, -1, 0, {plain(0, "Hoeveelheid")}, "LblDim", 0, "kg/ha"},
        {"inpMyName", Kind::Text, -1, 1, {plain(13, "Eigen naam")}, nullptr, 0, ""},
        {"CboApplication", Kind::Weeks, -1, 2, {plain(1, "Moment van toediening")}, nullptr, 0, ""},
        {"CboYear", Kind::Years, -1, 3, {plain(2, "Jaar")}, nullptr, 0, ""},
        {"inpN", Kind::Number, -1, 4, {plain(3, "N")}, "LblDim", 1, "kg/ton"},
        {"inpPhos",
         Kind::Number,
         -1,
         5,
         {{4, "P", 60, 120, false},
          {5, "2", 165, 90, true},
          {6, "O", 240, 135, false},
          {7, "5", 360, 90, true}},
         "LblDim",
         2,
         "kg/ton"},
        {"inpKal",
         Kind::Number,
         -1,
         6,
         {{8, "K", 60, 120, false}, {9, "2", 165, 90, true}, {10, "O", 240, 135, false}},
         "LblDim",
         3,
         "kg/ton"},
        {"inpDry", Kind::Number, -1, 7, {plain(11, "Droge stof")}, "LblDim", 4, "kg/ton"},
        {"inpOrganic", Kind::Number, -1, 8, {plain(12, "Organische stof")}, "LblDim", 5, "kg/ton"},
        {"inpNmin", Kind::Number, 0, 0, {plain(15, "N-mineraal")}, "LblDim", 6, "kg/ton"},
        {"inpIAge", Kind::Number, 1, 0, {plain(14, "Beginleeftijd")}, "LbliageDim", 6, "jr"},
    };
    return lines;
}

// The hidden texts of the window, translated with it.
struct Text {
    const char* name;
    int index;
    const char* text;
};

const Text hiddenTexts[] = {
    {"LblInCode", 0, "Bemesting met "},
    {"LblInCode", 1, "Bemestingen voor"},
    {"LblInCode", 2, "Weet u zeker dat u bemesting {FERT} behorend bij teelt {CULT} wilt verwijderen?"},
    {"LblInCode", 3, "Bemesting verwijderen"},
    {"LblInCode", 4, "Bemesting opslaan"},
    {"LblInCode", 5, "Geen gewassen"},
    {"LblInCode", 6,
     "De toegediende hoeveelheid moet in tonnen ingevoerd worden, en mag niet groter zijn dan 999!"},
    {"LblInCode", 7,
     "De toegediende hoeveelheid moet in tonnen ingevoerd worden, weet u zeker dat u de waarde juist "
     "inegevoerd heeft?"},
    {"LblUserFerts", -1, "(geen zelf gedefinieerde meststoffen)"},
    {"LblSave", -1,
     "Wilt u de huidige bemesting: '{FERTNAME}' onder deze naam opslaan in de lijst met zelf aangemaakte "
     "bemestingen?"},
    {"LblAdvanced", 0, "&Geavanceerd >>"},
    {"LblAdvanced", 1, "&Geavanceerd <<"},
};

} // namespace

dlgFieldFert::dlgFieldFert(QWidget* owner, std::function<void()> showMainInfo)
    : platform::Form(QStringLiteral("dlgFieldFert"), owner), showMainInfo_(std::move(showMainInfo))
{
    createControls();

    // Loading.
    TranslateForm(this, controls());
    SetupResize();
    setRotationType();
    FillWeekCombo(CboApplication);
    FillYearCombo(CboYear, CurrentRotation && CurrentRotation->rotationType == 1);
    FillFertsMenu();
    // The menu's own fertilizers follow the presets while the window is open: it adds by position.
    AddUserFertilizersListener(this, [this] { FillFertsMenu(); });
    FillRotationGrid(*FlexCrops, false);
    // The row the grid filling highlighted is the one to unmark when a crop is listed.
    mCropRowMarked = std::max(0, FlexCrops->Row());
    flexFert->setColAlignment(0, platform::FlexGrid::AlignCenterCenter);
    mTooltip.Create(this);
    mTooltip.setMaxTipWidth(400);
    mTooltip.AddTool(FlexCrops, QString::fromStdString(FormatMsgText(LblInCode(5)->text().toStdString())));
}

dlgFieldFert::~dlgFieldFert()
{
    RemoveUserFertilizersListener(this);
}

// The controls at their design places, in twips.
void dlgFieldFert::createControls()
{
    setWindowTitle(QStringLiteral("Bemestingen"));
    setFont(platform::programFont());
    // Laid over the main window it hides what lies under it.
    setAutoFillBackground(true);
    setTwipsGeometry(this, 0, 0, 11190, 5280);

    LblTitle =
        addLabel(this, QStringLiteral("LblTitle"), -1, QStringLiteral("Bemestingen"), 120, 60, 10950, 375);
    QFont title = platform::programFont(true);
    title.setPixelSize(16);
    LblTitle->setFont(title);
    LblCrops = addLabel(this, QStringLiteral("LblCrops"), -1, QStringLiteral("Teelten"), 120, 480, 3480);
    LblFerts = addLabel(this, QStringLiteral("LblFerts"), -1, {}, 3720, 480, 3360);
    LblFert = addLabel(this, QStringLiteral("LblFert"), -1, QStringLiteral("naam"), 7500, 480, 3570);

    FlexCrops = addControl<platform::FlexGrid>(QStringLiteral("FlexCrops"));
    setTwipsGeometry(FlexCrops, 120, 720, 3480, 3735);
    SetupRotationGrid(*FlexCrops);

    flexFert = addControl<platform::FlexGrid>(QStringLiteral("flexFert"));
    setTwipsGeometry(flexFert, 3720, 720, 3360, 3735);
    flexFert->setFixedRows(0);
    flexFert->setFixedCols(0);
    flexFert->setCols(2);
    flexFert->setRows(0);
    flexFert->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    cmdRemoveFert = addButton(QStringLiteral("cmdRemoveFert"), QStringLiteral("X"), 7140, 720, 285, 375);
    cmdRemoveFert->setToolTip(QStringLiteral("Geselecteerde bemesting verwijderen"));
    CmdAdd = addButton(QStringLiteral("CmdAdd"), QStringLiteral("+"), 7140, 1200, 285, 375);
    CmdAdd->setToolTip(QStringLiteral("Nieuwe bemesting toevoegen"));

    PicManure = addControl<QWidget>(QStringLiteral("PicManure"));
    setTwipsGeometry(PicManure, 7500, 720, 3570, 3735);
    createInputs();
    PicManure->setEnabled(false);

    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(120, 4560, 11070, 4560);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(120, 4575, 11070, 4575);
    Line2->setBorderColor(platform::sysColorButtonHighlight);

    CmdSaveFert = addButton(QStringLiteral("CmdSaveFert"), QStringLiteral("Opslaan"), 7560, 4680, 975, 375);
    CmdSaveFert->setEnabled(false);
    CmdAdvanced =
        addButton(QStringLiteral("CmdAdvanced"), QStringLiteral("&Geavanceerd >>"), 8640, 4680, 1455, 375);
    CmdAdvanced->setEnabled(false);
    CmdOk = addButton(QStringLiteral("CmdOk"), QStringLiteral("&OK"), 10215, 4680, 855, 375);

    auto* texts = addControl<QWidget>(QStringLiteral("FrameTranls"));
    texts->hide();
    for (const Text& t : hiddenTexts)
        addLabel(texts, QLatin1String(t.name), t.index, QString::fromUtf8(t.text), 0, 0, 1000);

    createMenu();

    // The tab order: the grids and their buttons, the details from top to bottom, the bottom row.
    std::vector<QWidget*> order = {FlexCrops, flexFert, cmdRemoveFert, CmdAdd};
    for (const PanelLine& l : panelLines())
        order.push_back(qobject_cast<QWidget*>(controls().find(QLatin1String(l.name))));
    for (QWidget* b : {CmdSaveFert, CmdAdvanced, CmdOk})
        order.push_back(b);
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(FlexCrops, &platform::FlexGrid::click, this, [this] { FlexCrops_Click(); });
    connect(FlexCrops, &platform::FlexGrid::mouseMove, this,
            [this](int, int, double, double) { FlexCrops_MouseMove(); });
    connect(flexFert, &platform::FlexGrid::click, this, [this] { FlexFert_Click(); });
    platform::onClickButton(CmdAdd, [this] { CmdAdd_Click(); });
    platform::onClickButton(cmdRemoveFert, [this] { cmdRemoveFert_Click(); });
    platform::onClickButton(CmdSaveFert, [this] { CmdSaveFert_Click(); });
    platform::onClickButton(CmdAdvanced, [this] { CmdAdvanced_Click(); });
    platform::onClickButton(CmdOk, [this] { CmdOk_Click(); });
    platform::onClick(CboApplication, [this] { UpdateFertDate(mSelCult, mSelFert, DatePart::Week); });
    platform::onClick(CboYear, [this] { UpdateFertDate(mSelCult, mSelFert, DatePart::Year); });
    connect(inpAmount, &inputVal::BeforeLeave, this, [this](bool& cancel) { inpAmount_BeforeLeave(cancel); });
    for (platform::FlexGrid* grid : {FlexCrops, flexFert}) {
        connect(grid, &platform::FlexGrid::keyRowChange, this,
                [this, grid](int fromRow) { grid_KeyRowChange(grid, fromRow); });
        connect(grid, &platform::FlexGrid::pressRowChange, this,
                [this, grid](int fromRow) { grid_PressRowChange(grid, fromRow); });
    }
}

// The details panel: a line per input with its caption and unit, the last two in the advanced frames.
void dlgFieldFert::createInputs()
{
    for (int i = 0; i < 2; ++i) {
        auto* frame = addControl<QWidget>(QStringLiteral("FrmAdvanced"), PicManure, i);
        setTwipsGeometry(frame, 0, 30 + (9 + i) * linePitch, 3570, 315);
        frame->hide();
    }
    QFont small = platform::programFont();
    small.setPixelSize(8);
    for (const PanelLine& l : panelLines()) {
        QWidget* container = l.frame < 0 ? PicManure : FrmAdvanced(l.frame);
        const double top = l.frame < 0 ? 30 + l.line * linePitch : 0;
        for (const Piece& p : l.caption) {
            QLabel* caption =
                addLabel(container, QStringLiteral("lblProp"), p.index, QString::fromUtf8(p.text), p.left,
                         top + (p.subscript ? 90 : 30), p.width, p.subscript ? 195 : 255);
            if (p.subscript)
                caption->setFont(small);
        }
        const QString name = QLatin1String(l.name);
        if (l.kind == Kind::Weeks || l.kind == Kind::Years) {
            auto* combo = addControl<QComboBox>(name, container);
            setTwipsGeometry(combo, inputLeft, top, l.kind == Kind::Weeks ? wideWidth : inputWidth, 315);
            combo->setEnabled(false);
            continue;
        }
        auto* in = addControl<inputVal>(name, container);
        InputValDesign design;
        design.enabled = false;
        if (l.kind == Kind::Text) {
            design.InputValType = 1;
            design.MaxLen = 25;
        } else {
            design.InputValType = 2;
            design.NoDecs = 1;
        }
        in->loadDesign(design);
        setTwipsGeometry(in, inputLeft, top, l.kind == Kind::Text ? wideWidth : inputWidth, 285);
        if (l.unitArray)
            addLabel(container, QLatin1String(l.unitArray), l.unitIndex, QString::fromUtf8(l.unit), unitLeft,
                     top + 30, unitWidth);
    }
    const auto input = [this](const char* name) { return controls().get<inputVal>(QLatin1String(name)); };
    inpAmount = input("inpAmount");
    inpMyName = input("inpMyName");
    inpN = input("inpN");
    inpPhos = input("inpPhos");
    inpKal = input("inpKal");
    inpDry = input("inpDry");
    inpOrganic = input("inpOrganic");
    inpNmin = input("inpNmin");
    inpIAge = input("inpIAge");
    CboApplication = controls().get<QComboBox>(QStringLiteral("CboApplication"));
    CboYear = controls().get<QComboBox>(QStringLiteral("CboYear"));
}

// The menu of the "+" button as designed: one entry for the own fertilizers, a separator, one entry
// for the listed ones. FillFertsMenu fills it.
void dlgFieldFert::createMenu()
{
    popup = new QMenu(this);
    controls().add(popup, QStringLiteral("popup"));
    addMenuItem(popup, QStringLiteral("mnuUserFert"), QStringLiteral("(geen zelf gedefinieerde meststoffen)"),
                0)
        ->setEnabled(false);
    controls().add(popup->addSeparator(), QStringLiteral("menudiv"));
    addMenuItem(popup, QStringLiteral("mnuFert"), QStringLiteral("Meststof"), 0);
    platform::onClick(mnuUserFert(0), [this] { mnuUserFert_Click(0); });
    platform::onClick(mnuFert(0), [this] { mnuFert_Click(0); });
}

QLabel* dlgFieldFert::lblProp(int index) const
{
    return controls().get<QLabel>(QStringLiteral("lblProp"), index);
}

QLabel* dlgFieldFert::LblDim(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblDim"), index);
}

QWidget* dlgFieldFert::FrmAdvanced(int index) const
{
    return controls().get<QWidget>(QStringLiteral("FrmAdvanced"), index);
}

QLabel* dlgFieldFert::LblInCode(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblInCode"), index);
}

QAction* dlgFieldFert::mnuUserFert(int index) const
{
    return controls().get<QAction>(QStringLiteral("mnuUserFert"), index);
}

QAction* dlgFieldFert::mnuFert(int index) const
{
    return controls().get<QAction>(QStringLiteral("mnuFert"), index);
}

// The window grows from its design size by thirds: each column takes a third of the extra width.
void dlgFieldFert::SetupResize()
{
    setTwipsGeometry(this, platform::twipsLeft(this), platform::twipsTop(this), 11190, 5280);
    mResize.setOwner(this);
    constexpr double third = 1.0f / 3;
    constexpr double twoThirds = 2.0f / 3;
    struct Anchor {
        QWidget* control;
        double top, left, width, height;
    };
    const Anchor anchors[] = {
        {LblTitle, 0, 0, 1, 0},
        {FlexCrops, 0, 0, third, 1},
        {flexFert, 0, third, third, 1},
        {LblFerts, 0, third, third, -1},
        {LblFert, 0, twoThirds, third, -1},
        {cmdRemoveFert, 0, twoThirds, 0, 0},
        {CmdAdd, 0, twoThirds, 0, 0},
        {PicManure, 0, twoThirds, third, 1},
        {Line1, 1, 0, 1, 1},
        {Line2, 1, 0, 1, 1},
        {CmdOk, 1, 1, 0, 0},
        {CmdAdvanced, 1, 1, 0, 0},
        {CmdSaveFert, 1, 1, 0, 0},
    };
    for (const Anchor& a : anchors)
        mResize.AddControl(a.control, a.top, a.left, a.width, a.height);
}

void dlgFieldFert::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    if (!mResize.Owner())
        return;
    mResize.OnResize();
    flexFert->setColWidth(0, letterWidth);
    flexFert->setColWidth(1, platform::twipsWidth(flexFert) - letterWidth - 4 * platform::twipsPerPixel());
}

void dlgFieldFert::setRotationType()
{
    CmdAdvanced->setVisible(CurrentRotation && CurrentRotation->rotationType == 1);
}

ClCulture* dlgFieldFert::listedCulture() const
{
    if (!CurrentRotation || mSelCult < 1 || mSelCult > CurrentRotation->Cultures()->Count())
        return nullptr;
    return CurrentRotation->Cultures()->Item(mSelCult).get();
}

clFertilization* dlgFieldFert::shownFertilization() const
{
    ClCulture* cult = listedCulture();
    if (!cult || !cult->hasFertilizations() || mSelFert < 1 || mSelFert > cult->Fertilizations()->Count())
        return nullptr;
    return cult->Fertilizations()->Item(mSelFert).get();
}

void dlgFieldFert::setSelectedCult(std::int32_t rowdata, int selectedfert)
{
    SaveThisFert();
    // The crop is listed only when the grid holds it: another key leaves the window as it was.
    int found = -1;
    for (int row = 0; row < FlexCrops->Rows(); ++row)
        if (FlexCrops->RowData(row) == rowdata) {
            found = row;
            break;
        }
    const PlanItem key = decodeRotationGridKey(rowdata);
    if (found < 0 || key.kind != PlanItemKind::Culture || !CurrentRotation ||
        key.culture > CurrentRotation->Cultures()->Count())
        return;

    FlexCrops->setCol(2);
    if (mCropRowMarked < FlexCrops->Rows()) {
        FlexCrops->setRow(mCropRowMarked);
        FlexCrops->setCellBackColor(platform::colorWhite);
        FlexCrops->setCellForeColor(platform::colorBlack);
    }
    FlexCrops->setRow(found);
    FlexCrops->setCellBackColor(platform::sysColorActiveCaption);
    FlexCrops->setCellForeColor(platform::colorWhite);
    mCropRowMarked = found;
    mSelCult = key.culture;

    LblFerts->setText(QString::fromStdString(FormatMsgText(LblInCode(1)->text().toStdString())) +
                      QLatin1Char(' ') + FlexCrops->TextMatrix(found, 2));
    flexFert->setRows(0);
    // The fertilizations of the rotation are lettered through, crop after crop.
    const auto cultures = CurrentRotation->Cultures();
    int letter = 1;
    for (int i = 1; i < mSelCult; ++i)
        if (cultures->Item(i)->hasFertilizations())
            letter += cultures->Item(i)->Fertilizations()->Count();
    ClCulture& cult = *cultures->Item(mSelCult);
    mCultBackColor = platform::WinColor(cult.BackColor);
    mCultForeColor = platform::WinColor(cult.ForeColor);
    const int count = cult.hasFertilizations() ? cult.Fertilizations()->Count() : 0;
    for (int k = 1; k <= count; ++k)
        AddFertRow(letter++, mCultBackColor, mCultForeColor, cult.Fertilizations()->Item(k)->fertid());
    CmdAdvanced->setEnabled(count > 0);
    CmdSaveFert->setEnabled(count > 0);
    mNextLetter = letter;
    mSelFert = -1;

    flexFert->setCol(1);
    if (flexFert->Rows() > 0)
        flexFert->setRow(selectedfert < 0 || selectedfert >= flexFert->Rows() ? flexFert->Rows() - 1
                                                                              : selectedfert);
    FlexFert_Click();
}

void dlgFieldFert::AddFertRow(int letter, platform::WinColor backColor, platform::WinColor foreColor,
                              std::int16_t fertid)
{
    const int row = flexFert->Rows();
    flexFert->setRows(row + 1);
    flexFert->setRow(row);
    flexFert->setCol(0);
    flexFert->setCellBackColor(backColor);
    flexFert->setCellForeColor(foreColor);
    flexFert->setText(QString::fromStdString(fertilizationLetter(letter)));
    // Always the list name, also for a fertilization with a name of its own.
    flexFert->setTextMatrix(
        row, 1,
        QString::fromStdString(GetFertilizer(fertid).fertName[std::size_t(ListLanguage())]).trimmed());
}

void dlgFieldFert::FlexFert_Click()
{
    SaveThisFert();
    setFertEnabledState(false);
    if (flexFert->Rows() == 0 || flexFert->Row() < 0)
        return;
    flexFert->setCol(1);
    mSelFert = flexFert->Row() + 1;
    SetFert();
}

void dlgFieldFert::grid_KeyRowChange(platform::FlexGrid* grid, int fromRow)
{
    // The buttons act on the crop listed and the fertilization shown: a row moved to by a key is
    // shown, as a click shows it, or the move is undone.
    if (!leaveTypedInput(PicManure)) {
        grid->setRow(fromRow);
        return;
    }
    if (grid == FlexCrops)
        FlexCrops_Click();
    else
        FlexFert_Click();
}

void dlgFieldFert::grid_PressRowChange(platform::FlexGrid* grid, int fromRow)
{
    if (leaveTypedInput(PicManure))
        return;
    // The keys and buttons that follow start from the crop listed and the fertilization shown, as
    // after a refused key.
    const int shown = grid == FlexCrops ? mCropRowMarked : mSelFert - 1;
    grid->setRow(shown >= 0 && shown < grid->Rows() ? shown : fromRow);
}

void dlgFieldFert::FlexCrops_Click()
{
    // Without a crop the grid offers nothing to list.
    if (FlexCrops->Rows() == 0 || FlexCrops->Row() < 0)
        return;
    setSelectedCult(FlexCrops->RowData(FlexCrops->Row()), -1);
    FlexCrops->setCol(1);
}

void dlgFieldFert::FlexCrops_MouseMove()
{
    if (FlexCrops->Rows() == 0) {
        mTooltip.setToolText(FlexCrops, {});
        return;
    }
    const int row = FlexCrops->MouseRow();
    if (row == mCropRowHovered)
        return;
    // Below the last crop there is no tip; the crop hovered next, also the one hovered before, gets
    // its tip anew.
    if (row < 0) {
        mTooltip.setToolText(FlexCrops, {});
        mCropRowHovered = -1;
        return;
    }
    const PlanItem key = decodeRotationGridKey(FlexCrops->RowData(row));
    const std::string text = CurrentRotation ? planItemTooltip(*CurrentRotation, key) : std::string();
    mTooltip.setToolText(FlexCrops, QString::fromStdString(text));
    mCropRowHovered = row;
}

void dlgFieldFert::CmdOk_Click()
{
    close();
}

// Every way of closing takes OK's steps: the shown fertilization is stored and the main window's
// summaries follow. Nothing is stored again afterwards.
void dlgFieldFert::closeEvent(QCloseEvent* event)
{
    // A value typed and not yet left (the request came by a key) is taken as leaving its input takes it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    SaveThisFert();
    mSelFert = -1;
    mSelCult = -1;
    RemoveUserFertilizersListener(this);
    if (showMainInfo_)
        showMainInfo_();
    event->accept();
}

void dlgFieldFert::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the window without its closing steps; it has no Cancel to press.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    platform::Form::keyPressEvent(event);
}
