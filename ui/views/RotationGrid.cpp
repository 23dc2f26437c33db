// RotationGrid.cpp --- the rotation of the current scenario listed in a grid.
#include "views/RotationGrid.h"

#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using platform::FlexGrid;

namespace {

// A culture without a crop chosen is named by the request to choose one, and labelled with its
// own sowing year (it has no crop record to take a sowing-year offset from).
std::string cultureName(const ClCulture& c)
{
    if (c.CropID() < 0)
        return DataClassText(82);
    return trimmed(GetCrop(c.CropID()).cropName[std::size_t(ListLanguage())]);
}

QString label(int number, int year)
{
    return QString::number(number) + QLatin1Char('-') + QString::number(year);
}

// Column widths, twips: column 0 a narrow strip, column 1 the labels (a green manure's label stands
// in it alone), column 2 the names, and the three together.
constexpr double markWidth = 200;
constexpr double leastLabelWidth = 700;
constexpr double allWidth = 10900;

// Column 1 as wide as the widest of "99-2099" and the labels given need in the grid's font, with the
// margins a cell keeps on either side of its text and the grid line; column 2 takes the rest.
void fitLabelColumn(FlexGrid& grid, const std::vector<QString>& labels)
{
    // Fractions of a pixel count: a text a fraction wider than its room is cut short.
    const QFontMetricsF metrics(grid.font());
    qreal widest = metrics.horizontalAdvance(label(99, 2099));
    for (const QString& text : labels)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int pixels = int(std::ceil(widest)) + 2 * margin + 1;
    const double width = std::max(leastLabelWidth, platform::twipsFromPixels(pixels));
    grid.setColWidth(1, width);
    grid.setColWidth(2, allWidth - markWidth - width);
}

void colourCell(FlexGrid& grid, int col, const ClCulture& c, const QString& text)
{
    grid.setCol(col);
    grid.setCellBackColor(platform::WinColor(c.BackColor));
    grid.setCellForeColor(platform::WinColor(c.ForeColor));
    grid.setText(text);
}

// Takes away the editor's selection mark; true when the culture had it.
bool takeMark(ClCulture& c)
{
    if (c.Tag != "SEL")
        return false;
    c.Tag.clear();
    return true;
}

} // namespace

void SetupRotationGrid(FlexGrid& grid)
{
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(0);
    grid.setMergeCells(FlexGrid::MergeRestrictRows);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setAutoScroll(false);
}

void FillRotationGrid(FlexGrid& grid, bool withGreenManures)
{
    grid.Clear();
    if (!CurrentRotation)
        return;
    const auto cultures = CurrentRotation->Cultures();
    grid.setRows(cultures->Count());
    grid.setColWidth(0, markWidth);
    fitLabelColumn(grid, {});
    grid.setColAlignment(0, FlexGrid::AlignCenterTop);
    grid.setColAlignment(1, FlexGrid::AlignCenterTop);
    if (grid.Rows() == 0)
        return;

    int row = 0;
    int number = 0;
    int selected = 0;
    std::vector<QString> labels;
    for (int32_t i = 1; i <= cultures->Count(); ++i) {
        ClCulture& crop = *cultures->Item(i);
        const int year = crop.CropID() < 0 ? crop.SowYear() : crop.cultYear();
        grid.setRows(row + 1);
        grid.setRow(row);
        if (takeMark(crop))
            selected = row;
        const QString text = label(++number, year);
        labels.push_back(text);
        colourCell(grid, 0, crop, text);
        colourCell(grid, 1, crop, text);
        grid.setTextMatrix(row, 2, QString::fromStdString(cultureName(crop)));
        grid.setRowData(row, rotationGridKey(i));
        grid.setMergeRow(row, true);
        ++row;
        if (!crop.hasGreenManurings())
            continue;
        int32_t j = 0;
        for (const auto& green : *crop.GreenManurings()) {
            ++j;
            ++number; // counted also when not listed, as the crop plan numbers its bars
            if (!withGreenManures)
                continue;
            grid.setRows(row + 1);
            grid.setRow(row);
            if (takeMark(*green))
                selected = row;
            labels.push_back(label(number, green->SowYear()));
            colourCell(grid, 1, *green, labels.back());
            grid.setTextMatrix(row, 2, QString::fromStdString(cultureName(*green)));
            grid.setRowData(row, rotationGridKey(i, j));
            ++row;
        }
    }
    fitLabelColumn(grid, labels);
    grid.setRow(selected);
    grid.setCol(2);
    grid.setCellBackColor(platform::sysColorActiveCaption);
    grid.setCellForeColor(platform::colorWhite);
}
