// GlobalControls.cpp --- shared helpers of the windows over their controls.
#include "settings/GlobalControls.h"

#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

// Hit-tests in viewport pixels. A point on row 3 gives 3. A point below the last of 5 entries
// gives (1 << 16) | 4, that is 65540, so callers must test the high word before using the row.
std::int32_t ListItemFromPoint(QListWidget* list, int x, int y)
{
    const QPoint p(x, y);
    const QModelIndex at = list->indexAt(p);
    // Finding an entry is not enough: the point must also lie inside the viewport's rectangle to
    // count as a hit.
    if (at.isValid() && list->viewport()->rect().contains(p))
        return at.row() & 0xFFFF;
    // Outside the entries: the nearest entry, flagged in the high word.
    int nearest = 0;
    // An empty list leaves nearest at 0, so the result is 65536: flagged, row 0.
    if (list->count() > 0) {
        const QModelIndex last = list->model()->index(list->count() - 1, 0);
        // At or below the top of the last entry, the last row is taken. Otherwise it is the row
        // under x = 0 at that height. A point above the first entry, where indexAt gives row -1,
        // is clamped to row 0.
        nearest = y >= list->visualRect(last).top() ? list->count() - 1
                                                    : std::max(0, list->indexAt(QPoint(0, y)).row());
    }
    return static_cast<std::int32_t>((1u << 16) | (static_cast<unsigned>(nearest) & 0xFFFFu));
}

// Measures each entry by writing it into the label and reading the label's self-sized width, so
// the label is left holding the last entry's text. Example at 15 twips per pixel: a widest entry
// of 1500 twips gives 1875, but a size hint of 140 pixels (2100 twips) wins.
void FitComboWidth(QComboBox* combo, QLabel* label)
{
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        label->setText(combo->itemText(i));
        label->adjustSize();
        const int w = static_cast<int>(std::nearbyint(static_cast<float>(platform::twipsWidth(label))));
        if (w > widest)
            widest = w;
    }
    // Where the style's arrow and frame take more than 25 pixels, as much as they need.
    const int tpp = platform::twipsPerPixel();
    platform::setTwipsWidth(combo, std::max(widest + 25 * tpp, combo->sizeHint().width() * tpp));
}

// setFixedHeight pins both the minimum and the maximum height of the whole combo widget, so
// layouts no longer stretch it vertically.
void SetComboItemHeight(QComboBox* combo, int height)
{
    combo->setFixedHeight(height);
}

bool HasVScroll(const QAbstractScrollArea* window)
{
    // A scroll area without a vertical scroll bar counts as having none.
    return window->verticalScrollBar() && window->verticalScrollBar()->isVisible();
}

// Example at 15 twips per pixel: a 6000-twip grid with a shown 16-pixel scroll bar gives 6000 -
// 240 - 90 = 5670.
double EditableGridWidth(const platform::FlexGrid* grid)
{
    const int tpp = platform::twipsPerPixel();
    double width = static_cast<std::int32_t>(platform::twipsWidth(grid));
    if (HasVScroll(grid))
        width -= static_cast<std::int32_t>(grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * tpp);
    return width - 6.0 * tpp;
}

void SelectComboByText(QComboBox* combo, const QString& text)
{
    // Clearing first means that a text with no match leaves no selection, rather than the old one.
    combo->setCurrentIndex(-1);
    const QString wanted = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
}

bool SelectComboByItemData(QComboBox* combo, std::int32_t id)
{
    // As in SelectComboByText, the old selection is cleared first, so a false result also means
    // that nothing is selected.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (platform::itemData(combo, i) == id) {
            combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

void SelectAllText(QLineEdit* textBox)
{
    textBox->setSelection(0, static_cast<int>(textBox->text().size()));
}

void FillWeekCombo(QComboBox* combo, const std::vector<std::pair<std::string, int>>& weeks)
{
    // Entries follow the vector's order. The week numbers are stored as item data without any
    // check.
    combo->clear();
    for (const auto& [name, weekNo] : weeks) {
        const QString trimmed = QString::fromStdString(name).trimmed();
        const int at = platform::addItem(combo, trimmed);
        platform::setItemData(combo, at, weekNo);
    }
}

void FillWeekCombo(QComboBox* combo)
{
    std::vector<std::pair<std::string, int>> weeks;
    // ListLanguage picks which name of each week is shown. k runs from 1 through
    // WeekTable.upperBound() inclusive.
    const auto language = static_cast<size_t>(ListLanguage());
    for (int k = 1; k <= WeekTable.upperBound(); ++k)
        weeks.emplace_back(WeekTable[k].weekName[language], WeekTable[k].weekNo);
    FillWeekCombo(combo, weeks);
}

void FillYearCombo(QComboBox* combo, bool measurementYears, int thisYear)
{
    combo->clear();
    int from = thisYear + 1;
    int to = thisYear + 10;
    // FirstMeasurementYear gives 1995 once thisYear - 10 exceeds 1995, else thisYear - 9, so the
    // measurement list always spans at least 19 years.
    if (measurementYears) {
        from = FirstMeasurementYear(thisYear);
        to = thisYear + 9;
    }
    // The Tag is set before any item is added and holds the default year as text.
    platform::setTag(combo, QString::number(measurementYears ? thisYear : thisYear + 1));
    for (int year = from; year <= to; ++year)
        platform::addItem(combo, QString::number(year));
}

void FillYearCombo(QComboBox* combo, bool measurementYears)
{
    FillYearCombo(combo, measurementYears, ThisYear());
}
