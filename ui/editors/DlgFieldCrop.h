// DlgFieldCrop.h --- the rotation editor "Gewassen": the crops and green manures of the current
// scenario or field in a grid, one of them at a time in the culture frame with its dates, yield and
// crop properties, and the buttons that add, move and remove them.
#pragma once

#include "controls/clResize.h"
#include "platform/FormRuntime.h"

#include <cstdint>
#include <functional>
#include <memory>

class ClCulture;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class inputVal;
class typDistr;
namespace platform {
class FlexGrid;
class Line;
} // namespace platform

// Laid over the main window's work area. Every change goes into CurrentRotation at once; there is no
// Cancel. The window closes only through its closing path (OK, or a close request of the main
// window), which stores the shown culture and refuses while the rotation cannot be calculated.
class DlgFieldCrop : public platform::Form {
    Q_OBJECT
public:
    // `refreshMain` brings the main window's rotation and fertilization grids and its calibrate
    // command up to date; the closing path calls it once the editor may close.
    explicit DlgFieldCrop(QWidget* owner = nullptr, std::function<void()> refreshMain = {});

    // ---- The window (its design is in DlgFieldCrop.cpp) ----
    // Back to the design size, and the anchoring of the controls registered for it.
    void SetupResize();
    // Selects the crop of the grid's current row: culture place, and green-manure place or 0. The
    // buttons act on the culture shown instead (cultIdx, grManIdx as showing it set them).
    void GetIdxs();
    // The grid's width for its name column, twips; 10 when the first two columns take it all.
    double EditableColwidth() const;

    // ---- Showing and storing a culture ----
    // Stores the culture shown, then shows and highlights the one of the row key (rotationGridKey):
    // none for a key of no culture.
    void setSelectedRow(std::int32_t rowdata);
    // Fills the culture frame from the culture shown, with the standards of its crop as defaults;
    // hides the frame when none is shown.
    void setCulture();
    // The week, year and use lists.
    void FillCombos();
    // Writes what the person changed in the culture frame into the culture shown. `warn` runs the
    // check on a rotation that ends with a green manure worked in the next spring.
    void SaveThisCult(bool warn = true);
    // Writes what the person changed in the frame into `crop`: only inputs they edited or whose
    // value a click of theirs set, and check boxes they clicked. Dates are stored when picked.
    void saveCrop(ClCulture& crop);
    // A product/residues/roots value in the input array of that name (inpDMDistr, ...), with the
    // standard as default when one is given; an array of two leaves the roots out.
    void setDistr(const typDistr& distr, const QString& array, const typDistr* def);
    // What the person changed in the input array into `distr`; the roots of an array of two stay.
    void getDistr(typDistr& distr, const QString& array);
    // Enables or disables the numeric inputs of the frame.
    void blockEdit(bool setVal);
    // Selects `year` in a year list, the last year when it is not listed.
    void SetCboYear(QComboBox* cbo, int year);

    // ---- The rotation ----
    // The crop and green-manure menus of the add button, from the crop list.
    void FillCropsMenu();
    void FillGrManuresMenu();
    // The rotation begins with a winter crop: said, and true.
    bool WinterCropFirst();
    // The rotation ends with a green manure worked in after its crop's harvest year: said, and true.
    bool grManLast();
    // The checks of the closing path, after storing the shown culture; true when the editor may close.
    bool closingChecks();

    // ---- State ----
    int cultIdx = 0;     // place of the selected crop in the rotation (from 1); 0 for none
    int grManIdx = 0;    // place of the selected green manure in that crop (from 1); 0 for the crop
    int selectedRow = 0; // the grid row that carries the highlight
    bool showAdvanced = false;
    const std::shared_ptr<ClCulture>& shownCulture() const { return currentCult; }

    // ---- Controls ----
    QLabel* LblTitle = nullptr;
    platform::FlexGrid* FlexRotation = nullptr;
    QPushButton* CmdMoveCropUp = nullptr;
    QPushButton* CmdMoveCropDown = nullptr;
    QPushButton* cmdRemoveCrop = nullptr;
    QPushButton* CmdAdd = nullptr;
    QLabel* lblHint = nullptr;
    QGroupBox* FrameCropname = nullptr;
    QWidget* PicCulture = nullptr;
    QComboBox* cboSowDate = nullptr;
    QComboBox* CboSowYear = nullptr;
    QComboBox* CboFcovDate = nullptr;
    QComboBox* cboFcovYear = nullptr;
    QComboBox* CboRipeDate = nullptr;
    QComboBox* CboRipeYear = nullptr;
    QWidget* FrmHarvestdate = nullptr;
    QComboBox* cboHarvestDate = nullptr;
    QComboBox* CboHarvestYear = nullptr;
    QWidget* FrameGrass = nullptr;
    QComboBox* ComboClover = nullptr;
    QComboBox* ComboUse = nullptr;
    QWidget* FrameLastGrassAsGrMan = nullptr;
    QCheckBox* ChkGrassAsGrMan = nullptr;
    QWidget* FrmAppreciation = nullptr;
    QComboBox* CboGrManAppreciation = nullptr;
    QCheckBox* ChkStraw = nullptr;
    QWidget* FrameProduce = nullptr;
    QCheckBox* ChkIrrigated = nullptr;
    QWidget* FrameDMProduct = nullptr;
    QGroupBox* FrmSeed = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;
    QPushButton* CmdNotePad = nullptr;
    QPushButton* CmdNmin = nullptr;
    QPushButton* CmdIrr = nullptr;
    QPushButton* CmdAdvanced = nullptr;
    QPushButton* CmdOk = nullptr;
    QMenu* Popup = nullptr;

    // Elements of the control arrays; nullptr for an index the array does not have.
    QWidget* frmAdvanced(int index) const;
    QLabel* lblParameter(int index) const;
    QLabel* LblUnit(int index) const;
    QLabel* LblMsg(int index) const;
    // The numeric input of that name (and index, for an array).
    inputVal* input(const QString& name, int index = -1) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Escape does not close the editor: it closes only through its closing path.
    void reject() override {}

private:
    enum class DatePart { Year, Week };

    void createControls();
    void createCultureFrame();
    void createMenus();
    QLabel* label(const QString& name, int index, QWidget* parent, const QString& text, double left,
                  double top, double width);
    QComboBox* combo(const QString& name, QWidget* parent, double left, double top, double width);
    // The caption of a hidden text label, through FormatMsgText.
    std::string message(int index) const;

    // Window.
    void Form_Resize();
    void FlexRotation_Click();
    // The person's keys moved the grid's current row away from `fromRow`: the culture of the new
    // row is shown as a click shows it, or the row goes back when what is typed is refused.
    void FlexRotation_KeyRowChange(int fromRow);
    // A press moved the grid's current row away from `fromRow`: when what is typed is refused, the
    // row of the culture shown becomes the current row again and the press is no click.
    void FlexRotation_PressRowChange(int fromRow);
    void ShowRotationTypeButtons();
    void FillAppreciationCombo();
    // Puts the focus out of an input being typed in, so that its text becomes its value; false when
    // the input refused the text and keeps the focus.
    bool commitTyping();
    void markAllShown();

    // Layout by culture kind.
    void ArrangeCropControls(bool isField, bool advanced, int cropId);

    // Dates.
    void DateChanged(int kind, DatePart part);
    void MarkNonStandardDates();
    void ResetDateColors();
    void dateClicked(int kind, DatePart part);

    // Field events.
    void CboGrManAppreciation_Click();
    void inpProduce_AfterLeave();
    void ChkGrassAsGrMan_Click();
    void ChkStraw_Click();
    void ComboClover_Click();
    void ComboUse_Click();

    // Buttons.
    void CmdAdvanced_Click();
    void CmdNmin_Click();
    void CmdIrr_Click();
    void CmdNotePad_Click();

    // The rotation.
    void CmdAdd_Click();
    void AddCulture(int kind, bool organic, std::int32_t cropId);
    void CmdMoveCropUp_Click();
    void CmdMoveCropDown_Click();
    // Moves the selected culture one place and shows it again there.
    void moveSelected(bool up);
    // Each moves the culture shown one place; false when it cannot move.
    bool moveUp();
    bool moveDown();
    void cmdRemoveCrop_Click();
    // Refills the grid and selects the row of `key` afresh.
    void reselect(std::int32_t key);

    std::function<void()> refreshMain_;
    clResize resizer;
    std::shared_ptr<ClCulture> currentCult;
    bool isUpdating = false;
    bool isSelecting = false;
    bool isSyncing = false;
    bool isLoading = false;
    bool advancedShown = false;
    bool grassLayout = false;
    bool cultureShown = false;
    // What setCulture put in the check boxes: only a click changes what they store.
    int shownStraw_ = 0;
    int shownIrrigated_ = 0;
};
