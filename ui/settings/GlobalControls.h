// GlobalControls.h --- shared helpers of the windows over their controls: choice lists, grid
// width, year and week choices, and changed-value marks.
#pragma once

#include "platform/FlexGrid.h"
#include "platform/FormRuntime.h"

#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QAbstractScrollArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The list entry at a point of the list's client area (pixels): the entry's index in the low 16
// bits, and 1 in the high 16 bits when the point lies outside the entries (the index is then the
// nearest entry's).
std::int32_t ListItemFromPoint(QListWidget* list, int x, int y);
// Makes the combo as wide as its widest entry, measured in the self-sizing label, + 25 pixels, or
// wider where the style's arrow and frame need more.
void FitComboWidth(QComboBox* combo, QLabel* label);
// The height of the combo's selection field, in pixels.
void SetComboItemHeight(QComboBox* combo, int height);
bool HasVScroll(const QAbstractScrollArea* window);
// The width the grid has for its columns, twips: without a shown vertical scroll bar, less 6 pixels.
double EditableGridWidth(const platform::FlexGrid* grid);
// Selects the first entry whose text equals `text`, both without surrounding blanks; none when
// nothing matches.
void SelectComboByText(QComboBox* combo, const QString& text);
// Selects the first entry with this item data; false, with no selection, when none has it.
bool SelectComboByItemData(QComboBox* combo, std::int32_t id);
// White background when a equals b, yellow when they differ.
template <class T> void MarkChanged(QWidget* control, const T& a, const T& b)
{
    platform::setBackColor(control, a == b ? platform::colorWhite : platform::colorYellow);
}
void SelectAllText(QLineEdit* textBox);

// Fills the combo with the names of the listed weeks in the active language, each with its week
// number as item data, at the week's place in the list less one.
void FillWeekCombo(QComboBox* combo);
void FillWeekCombo(QComboBox* combo, const std::vector<std::pair<std::string, int>>& weeks);
// Fills the combo with years: for measurements from FirstMeasurementYear to LastMeasurementYear
// with this year as Tag, otherwise next year to this year + 10 with next year as Tag.
void FillYearCombo(QComboBox* combo, bool measurementYears);
void FillYearCombo(QComboBox* combo, bool measurementYears, int thisYear);
