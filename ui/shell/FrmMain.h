// FrmMain.h --- the main window of Kavrel.
#pragma once

#include "platform/FormRuntime.h"
#include "shell/FrmMainTexts.h"
#include "shell/cTooltip.h"

#include <QMainWindow>
#include <memory>

class CropPlanControl;
class clCropRotation;
namespace platform {
class FlexGrid;
}

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `commandLine`: the whole command line, the path of a scenario or field file to open, or empty.
    explicit FrmMain(const QString& commandLine = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // False when a reference list could not be read: the person has been told, and the program ends
    // without showing the window or saving anything.
    bool listsLoaded() const { return listsLoaded_; }

    platform::Controls& controls() { return controls_; }
    // The hidden message texts lblMsg, LblDataClassMsg and LblCommDlg.
    const FrmMainTexts& texts() const { return texts_; }

    // The crops grid and the crop plan of the current scenario.
    platform::FlexGrid* FlexCrops = nullptr;
    CropPlanControl* CropPlan1 = nullptr;
    // The window's tooltips.
    cTooltip tooltips;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void OpenCommandLineFile(const QString& commandLine);
    // Makes the scenario current (none keeps the current one) and shows the current one.
    void SetRotation(std::shared_ptr<clCropRotation> rotation);
    // Shows the current scenario: its crops in the grid and its plan, or the plan's title alone.
    void refreshInfo();
    void SetupToolTips();
    // The item under the mouse in the crop plan changed: its text becomes the plan's tip.
    void CropPlan1_ItemHover(qint64 ItemId);

    bool listsLoaded_ = false;
    platform::Controls controls_;
    FrmMainTexts texts_{this, controls_};
};
