// frmGraphResult.h --- the results window: the views of the current scenario's last run one at a time,
// chosen in a list or stepped through, a second scenario of the same kind beside it, and the report
// with its pictures and its preview.
#pragma once

#include "controls/cTooltip.h"
#include "controls/clResize.h"
#include "platform/FormRuntime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CropPlanControl;
class DblBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clCropRotation;
class mineralBal;
class minas;
struct ReportChoices;
namespace platform {
class Line;
}

// The MINAS disclaimer, shown modally over `owner` the first time a MINAS view is shown in the
// program's run. Set by the main window; while it is empty nothing is shown.
extern std::function<void(QWidget* owner)> MinasDisclaimerHook;

// Its views are numbered 0 to 8 by the hidden labels LblGraphs, whose captions are their titles and
// whose tags their key texts: a view is offered when its key text holds the window's key, "RV" for a
// field and "SCEN" for a scenario. The MINAS views 5 and 6 have none, so they are filled but never
// shown. Loading draws nothing; the first size change (its placement and first showing) draws every
// view, and so does each later one.
class frmGraphResult : public platform::Form {
    Q_OBJECT
public:
    static constexpr std::int16_t lastView = 8;

    // Loads the window for CurrentRotation, unshown.
    explicit frmGraphResult(QWidget* owner = nullptr);
    ~frmGraphResult() override;

    // With target 0 or more that view, else the view `step` away from the current one; the list
    // follows.
    void Reposition(std::int16_t step, std::int16_t target);
    // Shows the first offered view from `view` on (backwards: downwards) and returns it.
    std::int16_t ShowView(std::int16_t view, bool backwards);
    // Fills every view from the current scenario's result and, when there is one, the comparison.
    void Redraw();
    void SetupToolTips();
    // The current scenario's allowed losses into a MINAS view, and back from it.
    void setLosses(minas& m);
    void getLosses(minas& m);
    // Draws the report's seven pictures into the hidden print charts and writes them as GIF files into
    // the temporary folder. False, drawing nothing, when the current scenario holds no result with its
    // MINAS balances; false too when a file could not be written.
    bool MakeGifs();
    // Writes the report of the current scenario with the parts chosen: the pictures first, then
    // print.html beside them in the temporary folder. False, after one message, when the scenario holds
    // no result or the report could not be written.
    bool MakeHtml(const ReportChoices& choices);
    // The print button's work for a report viewer of that version: the choice of the parts, then the
    // report and its preview. A viewer older than 4 cannot print: a message says so.
    void Print(float viewerVersion);

    std::int16_t CurrentView() const { return currentView_; }
    const QString& ViewKey() const { return viewKey_; }
    const std::shared_ptr<clCropRotation>& CompareRotation() const { return compareRotation_; }
    // Per scenario column (1, 2) of the MINAS views.
    bool LeachSensFlags(int scenario) const { return leachSensFlags_.at(std::size_t(scenario)); }
    bool NatureFlags(int scenario) const { return natureFlags_.at(std::size_t(scenario)); }
    cTooltip& Tips() { return Tips_; }

    // The control that shows a view; nullptr for a number outside 0 to 8.
    QWidget* viewControl(int view) const;
    QLabel* LblGraphs(int index) const;
    QLabel* LblMsg(int index) const;

    QWidget* Picscenario = nullptr;
    QLabel* LblScenario = nullptr;
    QComboBox* CboView = nullptr;
    QLabel* lblscen2 = nullptr;
    QLineEdit* TxtScenario2 = nullptr;
    QPushButton* CmdOpenScenario2 = nullptr;
    QPushButton* CmdClearScenario2 = nullptr;
    CropPlanControl* CPNAv = nullptr;
    CropPlanControl* CPNmin = nullptr;
    CropPlanControl* CPNLeach = nullptr;
    DblBar* DblBarMineral = nullptr;
    mineralBal* mineralBalFine = nullptr;
    minas* MinasReal = nullptr;
    minas* MinasForf = nullptr;
    CropPlanControl* CPOrganic = nullptr;
    DblBar* DblBarOrganic = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;
    QPushButton* CmdPrev = nullptr;
    QPushButton* CmdNext = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* CmdOk = nullptr;
    // Hidden: the report's pictures are drawn in them.
    CropPlanControl* CPPrint = nullptr;
    DblBar* DblBarPrint = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // LblMsg: the message on an incomplete comparison, and "Scenario".
    static constexpr int msgIncomplete = 0;
    static constexpr int msgScenario = 2;
    // LblMsg of the report: the message on a viewer too old to print, the titles of its parts, the
    // messages on a report that cannot be made, and the words and lines of its header.
    static constexpr int msgViewerVersion = 1;
    static constexpr int msgGeneral = 6;
    static constexpr int msgResults = 7;
    static constexpr int msgNitrogen = 8;
    static constexpr int msgMinBal = 9;
    static constexpr int msgOrganic = 10;
    static constexpr int msgNoResult = 11;
    static constexpr int msgNotWritten = 12;
    static constexpr int msgVersion = 13;
    static constexpr int msgTestVersion = 14;
    static constexpr int msgIssuer = 15;

    void createControls();
    void FillViewList();
    int ViewListIndex(std::int16_t view) const;
    void SetupLayout();
    // The key text of a view holds the window's key.
    bool offered(std::int16_t view) const;
    // The comparison's column of the views that have one.
    void redrawComparison(const clCropRotation& current);
    minas& otherMinas(const minas* m);

    void CboView_Click();
    void CmdOpenScenario2_Click();
    void CmdClearScenario2_Click();
    void cmdPrint_Click();
    void DblBarMineral_ScaleExceeded(double NewMax);
    void DblBarOrganic_ScaleExceeded(double NewMax);
    void Minas_LeachSensChanged(const minas* from, std::int16_t Index, bool Value);
    void Minas_ReserveChanged(const minas* from, std::int16_t Index, bool Value);
    void Minas_PricesChanged(const minas* from);

    std::int16_t currentView_ = 0;
    QString viewKey_;
    std::int16_t lastShownView_ = 0;
    std::shared_ptr<clCropRotation> compareRotation_;
    std::array<bool, 3> leachSensFlags_{}; // [1] and [2]
    std::array<bool, 3> natureFlags_{};
    bool settingUp_ = false;
    // While Redraw fills the MINAS views, the boxes they set change the window's flags only, never
    // the scenario: looking changes nothing.
    bool redrawing_ = false;
    clResize Resizer;
    cTooltip Tips_;
};
