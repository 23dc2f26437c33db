// FrmMainMenus.cpp --- the main window's Start menu (new, open, rename, save, calibrate, results, end),
// the name bar's menu and the region menu.
#include "editors/dlgSoil.h"
#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "results/Core.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"
#include "shell/DlgNewRotation.h"
#include "shell/FrmMain.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

// A number as the region's deposition offer shows it: a blank in front of one without a sign,
// "." as the decimal separator.
std::string signedNumberText(float value)
{
    const std::string text = platform::singleText(value);
    return value < 0 ? text : " " + text;
}

} // namespace

// ---- Start menu ----------------------------------------------------------------------------------

void FrmMain::newRotation(std::int32_t kind)
{
    if (!mayLeaveScenario() || !AskSaveChanges(CurrentRotation))
        return;
    DlgNewRotation dialog(false, kind, this);
    platform::centreWindow(&dialog, this);
    dialog.showModal(this);
    // Also after Cancel: the window shows the scenario that is current now.
    refreshSteps();
}

void FrmMain::openRotation(std::int32_t kind)
{
    if (!mayLeaveScenario() || !AskSaveChanges(CurrentRotation))
        return;
    SetRotation(OpenScenario({}, kind));
}

void FrmMain::SetRotation(std::shared_ptr<clCropRotation> rotation)
{
    const bool opened = rotation != nullptr;
    if (rotation)
        CurrentRotation = std::move(rotation);
    refreshSteps();
    // A region the active country does not have counts as none: the person is told once, as the
    // file opens, and the region step is the next one.
    if (opened && CurrentRotation->region >= 1 && !CurrentRotation->IsRegionCompleted())
        platform::services().messageBox(FormatMsgText(texts_.lblMsg(8).toStdString()),
                                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

void FrmMain::mnuRename_Click()
{
    if (!CurrentRotation)
        return;
    DlgNewRotation dialog(true, 0, this);
    platform::centreWindow(&dialog, this);
    dialog.showModal(this);
    // The whole window, so that the steps after the name keep the state the scenario has reached.
    refreshInfo();
}

void FrmMain::mnuSave_Click()
{
    if (!CurrentRotation)
        return;
    SaveScenarioAs(*CurrentRotation);
    refreshInfo();
}

void FrmMain::mnuCalibrate_Click()
{
    // A window laid over the steps closes first, by its own path, and may refuse.
    if (!CurrentRotation || RunInProgress() || !CloseIncapsulatedDialog() || !mayRun())
        return;
    Calibrate(CurrentRotation);
}

void FrmMain::mnuResults_Click()
{
    if (!CurrentRotation || RunInProgress())
        return;
    // The results come in the window laid over the steps: when they are there already they come to
    // the front; an editor there closes first, by its own path, and may refuse.
    if (openResultsWindow()) {
        OpenIncapsulatedDialog(nullptr);
        return;
    }
    if (!CloseIncapsulatedDialog() || !mayRun())
        return;
    if (!CurrentRotation->WithinCoreBounds())
        return;
    // The run goes on whatever the answer to the save question; a save under a new name shows in
    // the name bar before the run, and the steps keep their state, as after Opslaan.
    AskSaveChanges(CurrentRotation);
    refreshInfo();
    if (!RunModel(CurrentRotation))
        return;
    const auto result = CurrentRotation->result();
    if (result && result->OMbegin + result->OMeind != 0)
        resultsWindow_ = OpenIncapsulatedDialog([this] { return loadResultsWindow(); });
}

// A scenario runs only when every step is complete; otherwise nothing runs, the steps show where
// the scenario stands and one message names everything that is missing.
bool FrmMain::mayRun()
{
    clCropRotation& rotation = *CurrentRotation;
    if (rotation.IsAllComplete())
        return true;
    refreshSteps();
    std::string missing;
    const auto add = [&missing](const std::string& line) { missing += "- " + line + "\r\n"; };
    if (!rotation.IsRegionCompleted())
        add(FormatMsgText(texts_.lblMsg(8).toStdString()));
    // The soil's values outside what its dialog takes are named with their ranges, so that a value
    // that keeps the soil from being complete is named itself.
    if (!rotation.IsSoilComplete()) {
        add(IncompleteSoilText(rotation));
        missing += rotation.SoilValuesOutsideInputBounds();
    }
    if (!rotation.IsCulturesComplete())
        add(FormatMsgText(texts_.lblMsg(9).toStdString()));
    if (!rotation.IsFertsComplete())
        add(FormatMsgText(texts_.lblMsg(10).toStdString()));
    platform::services().messageBox(DataClassText(0) + "\r\n\r\n" + missing + "\r\n" + DataClassText(4),
                                    platform::MsgButtons::OK, platform::MsgIcon::Critical, DataClassText(5));
    return false;
}

// ---- Name bar ------------------------------------------------------------------------------------

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picscenario && event->type() == QEvent::MouseButtonPress)
        nameBarMouseDown(static_cast<QMouseEvent*>(event)->button());
    return QMainWindow::eventFilter(watched, event);
}

// A right click on the name bar offers to change the scenario's name and description.
void FrmMain::nameBarMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && CurrentRotation)
        platform::popupMenu(popeditName);
}

// ---- Region menu ---------------------------------------------------------------------------------

void FrmMain::InitRegions()
{
    for (int i : controls_.indexes(QStringLiteral("mnuRegion")))
        if (i > 0)
            controls_.unload(QStringLiteral("mnuRegion"), i);

    // The regions of the active country in list order; none of another country.
    QAction* first = mnuRegion(0);
    int index = 0;
    for (int k = 1; k <= RegionTable.upperBound(); ++k) {
        const RegionRecord& r = RegionTable[k];
        if (!IsOfActiveCountry(r))
            continue;
        QAction* item = index == 0 ? first : controls_.load<QAction>(QStringLiteral("mnuRegion"), index);
        if (!item)
            break;
        // The first one as the list holds it, the others trimmed.
        item->setText(QString::fromStdString(index == 0 ? r.regionName : trimmed(r.regionName)));
        platform::setTag(item, QString::number(r.regionId));
        item->setEnabled(true);
        item->setVisible(true);
        if (index > 0)
            platform::onClick(item, [this, index] { mnuRegion_Click(index); });
        ++index;
    }
    if (index == 0) {
        // A country without regions: the design item alone, without a region to choose.
        first->setText(regionMenuCaption_);
        platform::setTag(first, {});
        first->setEnabled(false);
    }
}

void FrmMain::mnuRegion_Click(int index)
{
    const QString tag = platform::tag(mnuRegion(index));
    if (!CurrentRotation || tag.isEmpty())
        return;
    const auto region = static_cast<std::int16_t>(tag.toInt());
    // The region that is set already changes nothing but the check marks: a deposition the person
    // gave in the soil dialog stays.
    const bool sameRegion = CurrentRotation->region == region;
    CurrentRotation->region = region;
    for (int i : controls_.indexes(QStringLiteral("mnuRegion"))) {
        const QString itemTag = platform::tag(mnuRegion(i));
        platform::setMenuChecked(mnuRegion(i), !itemTag.isEmpty() && itemTag.toInt() == region);
    }
    const float deposition = GetRegion(region).nDeposition;
    if (!sameRegion && deposition != CurrentRotation->Ndep) {
        if (CurrentRotation->rotationType == 1 && CurrentRotation->Ndep != 0) {
            // A field's own deposition may have been measured: the person decides. One that has
            // none yet takes the region's, as a scenario does.
            const std::string text =
                FormatMsgText(texts_.lblMsg(0).toStdString(), "[PREV]",
                              signedNumberText(CurrentRotation->Ndep), "[NEW]", signedNumberText(deposition));
            if (platform::services().messageBox(text, platform::MsgButtons::YesNo,
                                                platform::MsgIcon::Information) == platform::MsgResult::Yes)
                CurrentRotation->Ndep = deposition;
        } else {
            CurrentRotation->Ndep = deposition;
        }
    }
    ShowRegionInfo();
}
