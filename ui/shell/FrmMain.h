// FrmMain.h --- the main window of Kavrel: the five steps with their summaries, the crop plan, the
// Start, region, settings and help menus, and the one window laid over its work area.
#pragma once

#include "platform/FormRuntime.h"
#include "shell/FrmMainTexts.h"
#include "shell/FrmPresets.h"
#include "shell/LaidOverWindow.h"
#include "shell/frmStartup.h"
#include "controls/cTooltip.h"
#include "controls/clResize.h"

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

class CropPlanControl;
class QLabel;
class QMenu;
class QPushButton;
class clCropRotation;
namespace platform {
class FlexGrid;
class MultiLineTextBox;
class Shape;
} // namespace platform

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // The window's outer size at its base, twips; it never lays its controls out smaller.
    static constexpr double baseWidth = 11955;
    static constexpr double baseHeight = 8490;

    // `commandLine`: the whole command line, the path of a scenario or field file to open, or empty.
    explicit FrmMain(const QString& commandLine = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // False when a reference list could not be read: the person has been told, and the program ends
    // without showing the window or saving anything.
    bool listsLoaded() const { return listsLoaded_; }

    platform::Controls& controls() { return controls_; }
    // The hidden message texts lblMsg, LblDataClassMsg and LblCommDlg.
    const FrmMainTexts& texts() const { return texts_; }

    // ---- Controls (their design is in FrmMain.cpp) ----
    QWidget* work = nullptr; // the work area below the menu bar: the window's inner size
    QWidget* Picscenario = nullptr;
    QLabel* LblScenario = nullptr;
    platform::Shape* ShpStart = nullptr;
    platform::Shape* ShpRegion = nullptr;
    platform::Shape* ShpSoil = nullptr;
    platform::Shape* ShpCrop = nullptr;
    platform::Shape* ShpFert = nullptr;
    QPushButton* CmdStart = nullptr;
    QPushButton* CmdRegion = nullptr;
    QPushButton* CmdSoil = nullptr;
    QPushButton* CmdEditCrops = nullptr;
    QPushButton* CmdEditFert = nullptr;
    QLabel* LblRegion = nullptr;
    platform::MultiLineTextBox* txtSoil = nullptr;
    platform::FlexGrid* FlexCrops = nullptr;
    platform::FlexGrid* flexFert = nullptr;
    CropPlanControl* CropPlan1 = nullptr;
    // Invisible images holding the picture library's pictures.
    QLabel* ImgBground = nullptr;
    QLabel* ImgRegion = nullptr;
    QLabel* ImgFert = nullptr;
    QLabel* ImgSoil = nullptr;
    QLabel* ImgCrop = nullptr;

    // ---- Menus ----
    QMenu* PopStart = nullptr;
    QMenu* mnuNew = nullptr;
    QAction* mnuNewScenario = nullptr;
    QAction* mnuNewField = nullptr;
    QMenu* mnuOpen = nullptr;
    QAction* mnuOpenScenario = nullptr;
    QAction* mnuOpenField = nullptr;
    QAction* mnuRename = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuCalibrate = nullptr;
    QAction* mnuResults = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* popRegion = nullptr;
    QMenu* popeditName = nullptr;
    QAction* mnuEditName = nullptr;
    QMenu* mnuSetup = nullptr;
    QAction* mnuLanguage = nullptr;
    QAction* mnuPreselect = nullptr;
    QMenu* mnuComm = nullptr;
    QAction* mnuCommAuto = nullptr;
    QAction* mnuCommNow = nullptr;
    QAction* mnuCommMan = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuHelpSeek = nullptr;
    QAction* MnuHelpOver = nullptr;
    // Item `index` of the region menu; nullptr when there is none.
    QAction* mnuRegion(int index) const;

    // The window's tooltips.
    cTooltip tooltips;

    // ---- Layout ----
    // Places the window at its base size in the middle of the screen and registers the anchored
    // controls.
    void SetupResize();
    // Lays `Frm` over the work area: from the start step's left edge to the fertilization step's
    // right edge, from the top down to the crop plan, which stays in sight. Nothing for none.
    void PositionIncapsulatedDialog(QWidget* Frm);

    // ---- The window laid over the work area ----
    // Lays the window that `load` makes over the work area, frameless, and shows it; it closes by
    // its own closing path and is deleted then. While one lies there, no second is made: the open
    // one comes to the front. Returns the window shown, or nullptr.
    QWidget* OpenIncapsulatedDialog(const std::function<QWidget*()>& load);
    // Closes the laid-over window through its own closing path; false when it refuses and stays.
    bool CloseIncapsulatedDialog();
    // The results window when it is the one laid over the work area; nullptr otherwise.
    QWidget* openResultsWindow() const;

    // ---- Step states ----
    // Marks a step completed; the next step, unless completed already, becomes the next one with
    // its button enabled.
    void SetCompleted(platform::Shape* ThisBackground, platform::Shape* nextBackground = nullptr,
                      QPushButton* nextButton = nullptr);
    void ResetCompleted(platform::Shape* cntr, QPushButton* Button = nullptr);
    // Every step back to its state after start.
    void resetAllCompleted();
    // Every summary and the crop plan after the current scenario changed.
    void refreshInfo();
    // Every step as the current scenario earns it, also one that went back: resetAllCompleted,
    // then refreshInfo.
    void refreshSteps();

    // ---- Summaries of the steps ----
    void ShowScenarioInfo();
    void ShowRegionInfo();
    void ShowSoilInfo();
    void ShowRotationInfo();
    void showFertsInfo();
    // Shows the calibrate command for a field, enabled for a complete one with five or more N-min
    // measurements; returns whether it can be chosen.
    bool showCalibrationInfo();

    // Translates the window into the active language and rebuilds the region menu, whose first
    // item translating gives its design caption.
    void translate();
    // Rebuilds the region menu for the active country.
    void InitRegions();
    void SetupToolTips();

    // The splash and about window while it is loaded, shown or hidden; nullptr otherwise.
    frmStartup* startupWindow() const { return startup_; }
    // The list preselection while it is open; nullptr otherwise.
    FrmPresets* presetsWindow() const { return presets_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createMenus();
    void loadPictures();
    void OpenCommandLineFile(const QString& commandLine);
    // Makes the scenario current (none keeps the current one) and shows the current one.
    void SetRotation(std::shared_ptr<clCropRotation> rotation);
    void setHelpContext(int id);
    // The access keys of the step buttons: those a laid-over window covers take none, save the
    // Start button's while no control of that window has the same key.
    void applyCoveredKeys();
    // "&Start" or "Ga &verder", its key as a laid-over window allows.
    void setStartCaption(const QString& caption);
    // The pictures of the background and of the steps whose frames are transparent.
    void paintWork(QPainter& painter);

    // Step buttons and grids.
    void CmdStart_Click();
    void CmdRegion_Click();
    void CmdSoil_Click();
    void CmdEditCrops_Click();
    void CmdEditFert_Click();
    void gridRowTip(platform::FlexGrid* grid, int& lastRow, double y);
    void forgetRowTip(platform::FlexGrid* grid, int& lastRow);
    void CropPlan1_ItemHover(qint64 ItemId);
    // Hands the help window its texts in the active language.
    void handHelpTexts();

    // Start menu, name bar and region menu.
    void newRotation(std::int32_t kind);
    void openRotation(std::int32_t kind);
    void mnuRename_Click();
    void mnuSave_Click();
    void mnuCalibrate_Click();
    void mnuResults_Click();
    void mnuRegion_Click(int index);
    void nameBarMouseDown(Qt::MouseButton button);
    // Whether the current scenario may be replaced or the window closed now: no run goes on and the
    // laid-over window has closed through its own closing path.
    bool mayLeaveScenario();
    // Whether the current scenario is complete enough to run or calibrate; when not, the steps
    // are shown afresh and one message names what is missing.
    bool mayRun();

    // Settings and help menus.
    void connectSettingsMenus();
    void mnuLanguage_Click();
    void mnuPreselect_Click();
    void mnuCommAuto_Click();
    void mnuCommNow_Click();
    void mnuCommMan_Click();
    void MnuHelpOver_Click();

    // The windows the steps and the results request open: each is provided with its window. Until
    // then the request makes none.
    void showSoilDialog();
    QWidget* loadRotationEditor(bool hasRow, std::int32_t rowKey);
    QWidget* loadFertilizationEditor(std::int32_t culture, std::int32_t row);
    QWidget* loadResultsWindow();

    bool listsLoaded_ = false;
    // From the start of loading to its end and during each resize: no pictures are painted.
    bool isBusy = false;
    platform::Controls controls_;
    FrmMainTexts texts_{this, controls_};
    clResize resizer;
    LaidOverWindow laidOver_;
    // The results window while it is open.
    QPointer<QWidget> resultsWindow_;
    // The region menu's first item as designed, kept for a country without regions.
    QString regionMenuCaption_;
    QPointer<frmStartup> startup_;
    // Whether the splash window waits for the window to be shown first.
    bool splashPending_ = false;
    QPointer<FrmPresets> presets_;
    // The grid rows whose tips were set last; -1 for none.
    int lastCropRow = -1;
    int lastFertRow = -1;
};
