// frmDataGrid.h --- the grid in which the person edits one dated series (the N-min or organic-matter
// measurements of a field, the irrigations of a crop) through a year combo, a week combo and one or
// two validated inputs laid over the cells of the active row.
#pragma once

#include "model/clListItem.h"
#include "platform/FormRuntime.h"
#include "controls/clResize.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class clList;
class inputVal;
namespace platform {
class FlexGrid;
class Line;
} // namespace platform

// The series changes only on Apply and OK, which rebuild it from the grid rows: a row the person did
// not edit keeps its item's values exactly, whatever the grid shows of them.
class frmDataGrid : public platform::Form {
    Q_OBJECT
public:
    explicit frmDataGrid(QWidget* owner = nullptr);

    // Shows `lst` with its last row active, the focus left where it is. A new row of an empty grid is
    // proposed at `startyear` and the listed week at or after `startweek`; a `helpcontextid` above -1
    // becomes the window's help topic.
    void setupForm(const std::shared_ptr<clList>& lst, std::int16_t startyear, std::int16_t startweek,
                   std::int32_t helpcontextid = -1);
    // Makes `row` the active row with the focus in the editor of column `col` (a negative `col` leaves
    // the focus); `save` first copies the editors into the present active row. A row outside the
    // grid's data rows leaves none active and hides the editors.
    void setActiveRow(int row, int col, bool save);
    // Lays the editors over the cells of `row`.
    void Scroll(int row);
    // Rebuilds the series from the grid rows, sorted by date, shows it again and redraws the plan.
    void saveRows();
    // The year and week columns as wide as their combos' widest entries.
    void setupColWidths();
    // The window's size and the anchoring of its controls.
    void SetupResize();

    // The grid row under the editors; 0 for none.
    int activeRow() const { return activeRow_; }
    // The data rows the grid shows at once, less one.
    int visibleRows() const { return visibleRows_; }
    // The number of columns: 3 for a series of one value, 4 for one of two.
    int colCount() const { return colCount_; }

    platform::FlexGrid* FlexData = nullptr;
    QComboBox* CboYear = nullptr;
    QComboBox* cboDate = nullptr;
    QPushButton* CmdNew = nullptr;
    QPushButton* CMDDel = nullptr;
    QPushButton* CmdApply = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdOk = nullptr;
    QLabel* LabelWidthControl = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;
    inputVal* numInput(int index) const;
    QLabel* Lbl(int index) const;
    // The hidden texts: the question before a row is deleted and its title.
    QLabel* LblMsg(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a row showed of its series item when the grid was filled; a new row has no item.
    struct RowOrigin {
        std::optional<clListItem> item;
        std::array<QString, 4> cells;
    };

    void createControls();
    int AddGridRow();
    void appendRow(const QString& year, const QString& week, const QString& value);
    void copyYear();
    void copyWeek();
    void copyInput(int index);
    void copyEditors();
    bool rowChanged(int row) const;
    // A value cell as stored: missing, the input's minimum for a new row's unfilled cell of a series
    // that cannot be empty, or the number shown within the input's bounds.
    double cellValue(const QString& text, const inputVal* input) const;
    int lastInput() const { return colCount_ - 3; }
    void computeVisibleRows();

    void CmdNew_Click();
    void CMDDel_Click();
    void CmdApply_Click();
    void CmdOk_Click();
    void FlexData_Click(int row, int col);
    void FlexData_Scroll();
    void CboYear_KeyDown(int& keyCode);
    void CboYear_LostFocus(platform::LeaveKey key);
    void cboDate_KeyDown(int& keyCode);
    void numInput_AfterLeave(int index, bool tabPressed);
    void numInput_NavigateKey(int index, int& keyCode);

    std::shared_ptr<clList> dataList;
    int activeRow_ = 0;
    int colCount_ = 3;
    std::int16_t startYear = 0;
    std::int16_t startWeek = 1;
    int visibleRows_ = 0;
    clResize resizer;
    std::vector<RowOrigin> origins_; // by grid row; element 0 stands for the header row
    bool inScroll_ = false;
    bool settingRow_ = false;
};

// Shows the grid on `list` modally over `owner`; the series is changed in place when the person
// applies or confirms.
void ShowMeasurementGrid(const std::shared_ptr<clList>& list, std::int16_t startYear, std::int16_t startWeek,
                         std::int32_t helpContextId, QWidget* owner);
