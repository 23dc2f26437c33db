// FrmMainSteps.cpp --- the main window's five steps: their states, their buttons and the summaries
// of what the current scenario holds for each.
#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/dlgSoil.h"
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "shell/FrmMain.h"
#include "views/CropPlanControl.h"
#include "views/RotationGrid.h"
#include "views/frmGraphResult.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using platform::Shape;
using platform::WinColor;

namespace {

// Help topics of the main window by the step it has reached.
constexpr int helpStart = 1;
constexpr int helpScenario = 2;
constexpr int helpRegion = 3;
constexpr int helpSoil = 4;
constexpr int helpCrops = 5;
constexpr int helpFertilizations = 6;

// The width of the fertilization grid's first column, twips.
constexpr double fertLetterWidth = 900;

// A field can be calibrated from this many N-min measurements on.
constexpr int measurementsToCalibrate = 5;

WinColor colour(std::int32_t setting)
{
    return WinColor(setting);
}

// The fertilization's own name, or its list name when it has none or the same one.
QString fertilizationName(const clFertilization& fert)
{
    const std::string listName = trimmed(GetFertilizer(fert.fertid()).fertName[std::size_t(ListLanguage())]);
    const QString own = QString::fromStdString(trimmed(fert.MyName));
    if (own.isEmpty() || own.compare(QString::fromStdString(listName), Qt::CaseInsensitive) == 0)
        return QString::fromStdString(listName);
    return QString::fromStdString(fert.MyName) + QStringLiteral(" (") + QString::fromStdString(listName) +
           QLatin1Char(')');
}

} // namespace

// ---- Step states ---------------------------------------------------------------------------------

void FrmMain::SetCompleted(Shape* ThisBackground, Shape* nextBackground, QPushButton* nextButton)
{
    ThisBackground->setBorderColor(colour(completedchoice));
    if (nextBackground && nextBackground->BorderColor() != colour(completedchoice)) {
        nextBackground->setBorderColor(colour(nextchoice));
        if (nextButton)
            nextButton->setEnabled(true);
    }
}

void FrmMain::ResetCompleted(Shape* cntr, QPushButton* Button)
{
    cntr->setBorderColor(colour(disabledchoice));
    if (Button)
        Button->setEnabled(false);
}

void FrmMain::resetAllCompleted()
{
    for (int i : controls_.indexes(QStringLiteral("mnuRegion")))
        platform::setMenuChecked(mnuRegion(i), false);
    ShpStart->setBorderColor(colour(nextchoice));
    mnuResults->setEnabled(false);
    mnuSave->setEnabled(false);
    mnuRename->setEnabled(false);
    ResetCompleted(ShpRegion, CmdRegion);
    ResetCompleted(ShpSoil, CmdSoil);
    ResetCompleted(ShpCrop, CmdEditCrops);
    ResetCompleted(ShpFert, CmdEditFert);
    setHelpContext(helpStart);
}

void FrmMain::refreshInfo()
{
    ShowScenarioInfo();
    ShowRegionInfo();
    ShowSoilInfo();
    ShowRotationInfo();
    showFertsInfo();
    showCalibrationInfo();
    if (CurrentRotation)
        CurrentRotation->Redraw(*CropPlan1);
    else
        CropPlan1->setTitle(texts_.lblMsg(5).toStdString());
}

void FrmMain::refreshSteps()
{
    resetAllCompleted();
    refreshInfo();
}

// ---- Summaries -------------------------------------------------------------------------------------

void FrmMain::ShowScenarioInfo()
{
    setStartCaption(texts_.lblMsg(3));
    const QString hint = texts_.lblMsg(4);
    if (!CurrentRotation) {
        LblScenario->setText({});
        tooltips.setToolText(Picscenario, hint);
        return;
    }
    LblScenario->setText(QString::fromStdString(CurrentRotation->RotationName));
    const std::string& description = CurrentRotation->Description;
    QString tip = QString::fromStdString(description);
    if (!trimmed(description).empty())
        tip += QStringLiteral("\r\n");
    tooltips.setToolText(Picscenario, tip + QLatin1Char('(') + hint + QLatin1Char(')'));
    SetCompleted(ShpStart, ShpRegion, CmdRegion);
    mnuSave->setEnabled(true);
    mnuRename->setEnabled(true);
    setHelpContext(helpScenario);
}

void FrmMain::ShowRegionInfo()
{
    const bool done = CurrentRotation && CurrentRotation->IsRegionCompleted();
    LblRegion->setText({});
    if (!done) {
        LblRegion->hide();
        ShpRegion->setBackStyle(Shape::Transparent);
        return;
    }
    const std::int16_t region = CurrentRotation->region;
    LblRegion->setText(QString::fromStdString(GetRegion(region).regionName));
    for (int i : controls_.indexes(QStringLiteral("mnuRegion"))) {
        const QString tag = platform::tag(mnuRegion(i));
        platform::setMenuChecked(mnuRegion(i), !tag.isEmpty() && tag.toInt() == region);
    }
    SetCompleted(ShpRegion, ShpSoil, CmdSoil);
    LblRegion->show();
    ShpRegion->setBackStyle(Shape::Opaque);
    setHelpContext(helpRegion);
}

void FrmMain::ShowSoilInfo()
{
    if (!CurrentRotation) {
        ShpSoil->setBackStyle(Shape::Opaque);
        txtSoil->show();
        return;
    }
    if (!CurrentRotation->IsSoilComplete()) {
        ShpSoil->setBackStyle(Shape::Transparent);
        txtSoil->hide();
        return;
    }
    ShpSoil->setBackStyle(Shape::Opaque);
    txtSoil->show();
    const auto soilName = [](std::int16_t id) {
        return QString::fromStdString(trimmed(GetSoil(id).soilName[std::size_t(ListLanguage())]));
    };
    txtSoil->setText(QString::fromUtf8(fixedtexts::upperLayerHeading) + QStringLiteral("\r\n  ") +
                     soilName(CurrentRotation->SoilUpperType) + QStringLiteral("\r\n") +
                     QString::fromUtf8(fixedtexts::lowerLayerHeading) + QStringLiteral("\r\n  ") +
                     soilName(CurrentRotation->SoilLowerType));
    SetCompleted(ShpSoil, ShpCrop, CmdEditCrops);
    tooltips.setToolText(txtSoil, QString::fromStdString(CurrentRotation->SoilTooltip()));
    txtSoil->raise();
    setHelpContext(helpSoil);
}

void FrmMain::ShowRotationInfo()
{
    FillRotationGrid(*FlexCrops, true);
    forgetRowTip(FlexCrops, lastCropRow);
    const bool done = CurrentRotation && CurrentRotation->IsCulturesComplete();
    if (done) {
        FlexCrops->show();
        flexFert->show();
        ShpFert->setBackStyle(Shape::Opaque);
        ShpCrop->setBackStyle(Shape::Opaque);
        ImgCrop->hide();
        SetCompleted(ShpCrop, ShpFert, CmdEditFert);
        setHelpContext(helpCrops);
        return;
    }
    flexFert->hide();
    FlexCrops->hide();
    ShpCrop->setBackStyle(Shape::Transparent);
    ShpFert->setBackStyle(Shape::Transparent);
    // A rotation whose last culture was removed has its crops step to take again.
    if (CurrentRotation && ShpCrop->BorderColor() == colour(completedchoice)) {
        ShpCrop->setBorderColor(colour(nextchoice));
        setHelpContext(helpSoil);
    }
}

void FrmMain::showFertsInfo()
{
    flexFert->setColWidth(0, fertLetterWidth);
    flexFert->setColAlignment(0, platform::FlexGrid::AlignCenterTop);
    flexFert->setColWidth(1, platform::twipsWidth(flexFert) - fertLetterWidth - platform::twipsFromPixels(4));
    flexFert->setRows(0);
    forgetRowTip(flexFert, lastFertRow);
    if (!CurrentRotation)
        return;

    const auto cultures = CurrentRotation->Cultures();
    int letter = 0;
    for (std::int32_t i = 1; i <= cultures->Count(); ++i) {
        const ClCulture& culture = *cultures->Item(i);
        if (!culture.hasFertilizations())
            continue;
        const auto ferts = cultures->Item(i)->Fertilizations();
        for (std::int32_t j = 1; j <= ferts->Count(); ++j) {
            const clFertilization& fert = *ferts->Item(j);
            const int row = flexFert->Rows();
            flexFert->setRows(row + 1);
            flexFert->setRow(row);
            flexFert->setRowData(row, fertilizationGridKey(i, j));
            flexFert->setCol(0);
            flexFert->setCellBackColor(WinColor(culture.BackColor));
            flexFert->setCellForeColor(WinColor(culture.ForeColor));
            flexFert->setText(QString::fromStdString(fertilizationLetter(++letter)) + QLatin1Char('-') +
                              QString::number(fert.ApplYear));
            flexFert->setTextMatrix(row, 1, fertilizationName(fert));
        }
    }

    if (flexFert->Rows() > 0) {
        ShpFert->setBackStyle(Shape::Opaque);
        SetCompleted(ShpFert);
        flexFert->show();
        mnuResults->setEnabled(true);
        setStartCaption(texts_.lblMsg(2));
        ShpStart->setBorderColor(colour(nextchoice));
        setHelpContext(helpFertilizations);
        return;
    }
    // Without fertilizations the results cannot be asked for; the start step is done again.
    mnuResults->setEnabled(false);
    setStartCaption(texts_.lblMsg(3));
    ShpStart->setBorderColor(colour(completedchoice));
    if (cultures->Count() == 0) {
        ResetCompleted(ShpFert, CmdEditFert);
        return;
    }
    // Crops without fertilizations: fertilizing is the next step.
    ShpFert->setBackStyle(Shape::Transparent);
    flexFert->hide();
    ShpFert->setBorderColor(colour(nextchoice));
    CmdEditFert->setEnabled(true);
    setHelpContext(helpCrops);
}

bool FrmMain::showCalibrationInfo()
{
    if (!CurrentRotation || CurrentRotation->rotationType != 1) {
        mnuCalibrate->setVisible(false);
        return false;
    }
    mnuCalibrate->setVisible(true);
    mnuCalibrate->setEnabled(CurrentRotation->IsAllComplete() &&
                             CurrentRotation->NminMeasurements()->Count() >= measurementsToCalibrate);
    return mnuCalibrate->isEnabled();
}

// ---- Step buttons ----------------------------------------------------------------------------------

void FrmMain::CmdStart_Click()
{
    platform::popupMenu(PopStart, work, platform::twipsLeft(CmdStart) + platform::twipsWidth(CmdStart),
                        platform::twipsTop(CmdStart));
}

void FrmMain::CmdRegion_Click()
{
    platform::popupMenu(popRegion, work, platform::twipsLeft(CmdRegion) + platform::twipsWidth(CmdRegion),
                        platform::twipsTop(CmdRegion));
}

void FrmMain::CmdSoil_Click()
{
    showSoilDialog();
    // However the dialog closed, the steps show the soil it left: an incomplete one is the next
    // step again, and the crops wait for it.
    refreshSteps();
}

void FrmMain::CmdEditCrops_Click()
{
    const int row = FlexCrops->Row();
    const bool hasRow = row > -1;
    OpenIncapsulatedDialog([&] { return loadRotationEditor(hasRow, hasRow ? FlexCrops->RowData(row) : 0); });
    ShowRotationInfo();
}

void FrmMain::CmdEditFert_Click()
{
    std::int32_t culture = 1;
    std::int32_t row = 0;
    if (const int current = flexFert->Row(); current >= 0) {
        const PlanItem item = decodeFertilizationGridKey(flexFert->RowData(current));
        culture = item.culture;
        row = item.item - 1;
    }
    OpenIncapsulatedDialog([&] { return loadFertilizationEditor(culture, row); });
}

// ---- The windows of the steps ----------------------------------------------------------------------

// Each of these makes the window of its step and is provided with that window; until then the step's
// request opens nothing.

// The soil dialog, modal over the main window; it writes the soil of the current scenario on OK.
void FrmMain::showSoilDialog()
{
    dlgSoil dialog(this, [this] { ShowSoilInfo(); });
    dialog.showModal(this);
}

// The rotation editor on the culture or green manure of the crops grid's row key when there is a
// current row.
QWidget* FrmMain::loadRotationEditor(bool hasRow, std::int32_t rowKey)
{
    auto* editor = new DlgFieldCrop(this, [this] {
        ShowRotationInfo();
        showFertsInfo();
        showCalibrationInfo();
    });
    if (hasRow)
        editor->setSelectedRow(rowKey);
    return editor;
}

// The fertilization editor on the culture (from 1) and its fertilization row (from 0); its closing
// refreshes the fertilization step and the calibration state.
QWidget* FrmMain::loadFertilizationEditor(std::int32_t culture, std::int32_t row)
{
    auto* editor = new dlgFieldFert(this, [this] {
        showFertsInfo();
        showCalibrationInfo();
    });
    editor->setSelectedCult(rotationGridKey(culture), row);
    return editor;
}

// The results window of the current scenario's result, loaded and not yet shown: its first showing,
// over the work area, draws its views.
QWidget* FrmMain::loadResultsWindow()
{
    return new frmGraphResult;
}
