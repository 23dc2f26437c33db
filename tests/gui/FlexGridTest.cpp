// FlexGridTest.cpp --- the grid control: cells, row data, current cell, widths, merging.
#include "platform/FlexGrid.h"
#include "settings/GlobalControls.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include "QtPrint.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// With no rows the grid has no current row and Row() reads -1; as soon as setRows gives it rows,
// the current row becomes 0.
TEST(FlexGrid, RowsCellsAndTheCurrentCell)
{
    FlexGrid grid;
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(0);
    grid.setCols(3);
    EXPECT_EQ(grid.Row(), -1);
    grid.setRows(2);
    EXPECT_EQ(grid.Row(), 0);
    grid.setTextMatrix(1, 2, QStringLiteral("Wintertarwe"));
    // RowData keeps a value per row, apart from the cell texts.
    grid.setRowData(1, 33001); // keys wider than 16 bits stay whole
    grid.setRow(1);
    grid.setCol(2);
    EXPECT_EQ(grid.Text(), QStringLiteral("Wintertarwe"));
    // Cell colours apply only to the current cell, here row 1, column 2, which setRow and setCol
    // chose just above.
    grid.setCellBackColor(sysColorActiveCaption);
    grid.setCellForeColor(colorWhite);
    EXPECT_EQ(grid.CellBackColor(), sysColorActiveCaption);
    grid.setRow(0);
    // Moving to row 0 in the same column reaches a cell that was never coloured, and its back
    // colour reads 0.
    EXPECT_EQ(grid.CellBackColor(), 0u);
    EXPECT_EQ(grid.RowData(1), 33001);

    grid.Clear(); // texts and colours go, rows stay
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    // AddItem splits its text at each tab, one piece per column, and appends it as a new row 2, so
    // the grid has 3 rows and column 1 of row 2 holds "b".
    grid.AddItem(QStringLiteral("a\tb\tc"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("b"));
    // Removing row 0 takes the grid from 3 rows back to 2.
    grid.RemoveItem(0);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(FlexGrid, WidthsInTwipsAndMergedRows)
{
    FlexGrid grid;
    grid.setCols(3);
    // Widths are in twips and read back exactly, the very wide 10000 included.
    const double widths[] = {200, 700, 10000};
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, widths[c]);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[c]);
    grid.setColAlignment(0, FlexGrid::AlignCenterTop);
    EXPECT_EQ(grid.ColAlignment(0), FlexGrid::AlignCenterTop);

    // With MergeRestrictRows, equal neighbouring cells join only in rows that setMergeRow has
    // marked.
    grid.setMergeCells(FlexGrid::MergeRestrictRows);
    grid.setTextMatrix(0, 0, QStringLiteral("1-2006"));
    grid.setTextMatrix(0, 1, QStringLiteral("1-2006"));
    grid.setMergeRow(0, true);
    grid.setTextMatrix(1, 0, QStringLiteral("x"));
    grid.setTextMatrix(1, 1, QStringLiteral("x"));
    // Row 0 is marked and its cells 0 and 1 both read "1-2006", so the cell at column 0 spans 2
    // columns.
    EXPECT_EQ(grid.columnSpan(0, 0), 2);
    EXPECT_EQ(grid.columnSpan(1, 0), 1); // its row is not marked for merging
    // Once the texts differ the span falls back to 1, so the span follows the current texts.
    grid.setTextMatrix(0, 1, QStringLiteral("2-2006"));
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
}

TEST(FlexGrid, MouseMovesReportTheRowAndTwips)
{
    FlexGrid grid;
    grid.setFixedRows(0);
    grid.setRows(3);
    setTwipsGeometry(&grid, 0, 0, 3000, 3000);
    grid.show();
    double seenY = -1;
    QObject::connect(&grid, &FlexGrid::mouseMove, &grid, [&](int, int, double, double y) { seenY = y; });
    // rowViewportPosition gives the top of row 1 in viewport pixels, and the mouse moves 2 pixels
    // below it.
    const int rowTop = grid.rowViewportPosition(1);
    QTest::mouseMove(grid.viewport(), QPoint(5, rowTop + 2));
    EXPECT_EQ(grid.MouseRow(), 1);
    // The event reports y in twips at 15 twips a pixel, on the same scale as RowPos: the top of
    // row 1 plus 2 pixels, or 30 twips.
    EXPECT_EQ(seenY, grid.RowPos(1) + 2 * 15);
    // Below the last row the mouse is over no row.
    const double lastEdge = grid.RowPos(2) + grid.RowHeight(2);
    // This point lies 5 pixels below the bottom edge of the last row, converted from twips to
    // pixels.
    QTest::mouseMove(grid.viewport(), QPoint(5, static_cast<int>(lastEdge / 15) + 5));
    EXPECT_EQ(grid.MouseRow(), -1);
    EXPECT_GT(seenY, lastEdge);
}

// A press on another row tells the row it left; a window that puts the row back refuses the press,
// whose release is then no click.
TEST(FlexGrid, APressPutBackIsNoClick)
{
    FlexGrid grid;
    grid.setFixedRows(0);
    grid.setRows(4);
    setTwipsGeometry(&grid, 0, 0, 3000, 3000);
    grid.show();
    grid.setRow(1);
    bool refuse = false;
    std::vector<int> left;
    int clicks = 0;
    // The handler receives the row the press leaves; when refuse is set, it makes that row current
    // again.
    QObject::connect(&grid, &FlexGrid::pressRowChange, &grid, [&](int fromRow) {
        left.push_back(fromRow);
        if (refuse)
            grid.setRow(fromRow);
    });
    QObject::connect(&grid, &FlexGrid::click, &grid, [&] { ++clicks; });
    const auto clickRow = [&](int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, grid.rowViewportPosition(row) + 2));
    };

    clickRow(1); // the current row: no move
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(clicks, 1);
    refuse = true;
    // The press on row 3 reports row 1 as left, the handler puts row 1 back, and the release of
    // that press raises no click.
    clickRow(3);
    EXPECT_EQ(left, std::vector<int>{1});
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(clicks, 1);
    refuse = false;
    // Row 1 is still current, so this press reports leaving row 1 again; nothing puts it back, so
    // row 2 becomes current and the click counts.
    clickRow(2);
    EXPECT_EQ(left, (std::vector<int>{1, 1}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(clicks, 2);
}

TEST(FlexGrid, EditableWidthLeavesOutTheScrollBar)
{
    FlexGrid grid;
    setTwipsGeometry(&grid, 0, 0, 3000, 1500);
    grid.show();
    // Without a scroll bar, the editable width is the grid width less 6 pixels, or 90 twips.
    EXPECT_EQ(EditableGridWidth(&grid), 3000 - 6 * 15);
    grid.setRows(200);
    // processEvents lets the grid lay out its 200 rows and show the vertical scroll bar before the
    // width is measured.
    QApplication::processEvents();
    const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width in pixels is also taken off: with a 17-pixel bar this gives 3000 -
    // 255 - 90 = 2655 twips.
    EXPECT_EQ(EditableGridWidth(&grid), 3000 - bar * 15 - 6 * 15);
}

} // namespace
