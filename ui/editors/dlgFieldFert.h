// dlgFieldFert.h --- the fertilization editor "Bemestingen": the crops of the current scenario or field,
// the lettered fertilizations of the listed crop and the details of the selected one, laid over the
// main window's steps. Every change goes into the scenario at once or when the selection moves on.
#pragma once

#include "controls/cTooltip.h"
#include "controls/clResize.h"
#include "platform/FormRuntime.h"
#include "settings/ListRecords.h"

#include <cstdint>
#include <functional>

class ClCulture;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class clFertilization;
class inputVal;
namespace platform {
class FlexGrid;
class Line;
} // namespace platform

// There is no Cancel: the window closes only by OK's steps (its close event runs them), which store
// the shown fertilization and refresh the main window's summaries.
class dlgFieldFert : public platform::Form {
    Q_OBJECT
public:
    // `showMainInfo` refreshes the main window's fertilization summary and calibration state.
    explicit dlgFieldFert(QWidget* owner = nullptr, std::function<void()> showMainInfo = {});
    ~dlgFieldFert() override;

    // Lists the fertilizations of the crop whose crop-grid row carries `rowdata` and shows row
    // `selectedfert` (from 0), or the last one when it is negative or past the last. A key no row
    // carries changes nothing.
    void setSelectedCult(std::int32_t rowdata, int selectedfert = -1);
    // Stores the shown fertilization and shows the one of the fertilization grid's current row.
    void FlexFert_Click();
    // The advanced inputs are offered for a field only.
    void setRotationType();
    // The menu of the "+" button: the own fertilizers, a separator and the fertilizer list.
    void FillFertsMenu();

    // The crop (from 1) whose fertilizations are listed: 0 before any, -1 after closing.
    int selectedCulture() const { return mSelCult; }
    // The shown fertilization (from 1) of that crop; -1 or 0 for none.
    int selectedFertilization() const { return mSelFert; }

    // ---- Controls (their design is in dlgFieldFert.cpp) ----
    QLabel* LblTitle = nullptr;
    QLabel* LblCrops = nullptr;
    QLabel* LblFerts = nullptr;
    QLabel* LblFert = nullptr;
    platform::FlexGrid* FlexCrops = nullptr;
    platform::FlexGrid* flexFert = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* cmdRemoveFert = nullptr;
    QPushButton* CmdSaveFert = nullptr;
    QPushButton* CmdAdvanced = nullptr;
    QPushButton* CmdOk = nullptr;
    QWidget* PicManure = nullptr;
    inputVal* inpAmount = nullptr;
    inputVal* inpMyName = nullptr;
    inputVal* inpN = nullptr;
    inputVal* inpPhos = nullptr;
    inputVal* inpKal = nullptr;
    inputVal* inpDry = nullptr;
    inputVal* inpOrganic = nullptr;
    inputVal* inpNmin = nullptr;
    inputVal* inpIAge = nullptr;
    QComboBox* CboApplication = nullptr;
    QComboBox* CboYear = nullptr;
    QMenu* popup = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;

    QLabel* lblProp(int index) const;
    QLabel* LblDim(int index) const;
    QWidget* FrmAdvanced(int index) const;
    QLabel* LblInCode(int index) const;
    QAction* mnuUserFert(int index) const;
    QAction* mnuFert(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createInputs();
    void createMenu();
    void SetupResize();
    void AddFertRow(int letter, platform::WinColor backColor, platform::WinColor foreColor,
                    std::int16_t fertid);
    // The listed crop and its shown fertilization; nullptr when either is not there.
    ClCulture* listedCulture() const;
    clFertilization* shownFertilization() const;

    void FlexCrops_Click();
    // The person's keys moved the current row of `grid` (FlexCrops or flexFert) away from
    // `fromRow`: its crop or fertilization is shown as a click shows it, or the row goes back when
    // what is typed in the details is refused.
    void grid_KeyRowChange(platform::FlexGrid* grid, int fromRow);
    // A press moved the current row of `grid` away from `fromRow`: when what is typed in the details
    // is refused, the row of the crop listed or the fertilization shown becomes the current row again
    // and the press is no click.
    void grid_PressRowChange(platform::FlexGrid* grid, int fromRow);
    void FlexCrops_MouseMove();
    void CmdOk_Click();

    // Adding, saving and removing (dlgFieldFertMenu.cpp).
    void CmdAdd_Click();
    void mnuFert_Click(int index);
    void mnuUserFert_Click(int index);
    void AddNewFertRow(std::int16_t fertid);
    void CmdSaveFert_Click();
    void cmdRemoveFert_Click();

    // The details of one fertilization (dlgFieldFertInputs.cpp).
    void SetFert();
    void SaveThisFert();
    void SetInputType(bool organic);
    void setUnits(const std::string& unitType);
    void SetCboYear(const ClCulture& cult, std::int16_t year);
    void setFertEnabledState(bool enabled);
    // A week or year the person picked goes into the fertilization at once, the other part of its
    // date kept; the list is sorted again with the moved one still shown. Returns its new place, -1
    // when nothing changed, 0 while the inputs are being filled.
    enum class DatePart { Week, Year };
    int UpdateFertDate(int cult, int fert, DatePart picked);
    void CmdAdvanced_Click();
    void inpAmount_BeforeLeave(bool& cancel);

    std::function<void()> showMainInfo_;
    int mSelCult = 0;
    int mSelFert = -1;
    bool mLoading = false;
    FertilizerRecord mFertRecord;
    platform::WinColor mCultBackColor = platform::colorWhite;
    platform::WinColor mCultForeColor = platform::colorBlack;
    // The number in the rotation's lettering (from 1) of the first letter the listed rows do not use.
    int mNextLetter = 1;
    int mCropRowMarked = 0;
    // The crop row whose tip is shown; -1 before the mouse was on one.
    int mCropRowHovered = -1;
    clResize mResize;
    cTooltip mTooltip;
    // The fertilization grid's letter column, twips.
    static constexpr double letterWidth = 500;
};
