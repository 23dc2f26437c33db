// RotationGrid.h --- the rotation of the current scenario listed in a grid, as the main window and
// the editors show it.
#pragma once

namespace platform {
class FlexGrid;
}

// Gives an empty grid the shape FillRotationGrid fills: three columns without fixed rows or columns,
// a crop's number and year in one cell over the first two, no horizontal scroll bar, and no
// scrolling to a chosen cell (the highlighted name cell is far wider than the grid, and choosing it
// must not scroll the numbers out of sight).
void SetupRotationGrid(platform::FlexGrid& grid);

// Lists the cultures of the current scenario in the grid's columns 0 to 2: per crop a row labelled
// with its running number and crop year (for example 3-2006) in its colours over columns 0 and 1
// and its name in column 2, keyed with rotationGridKey (PlanItems.h); with withGreenManures each
// crop's green manures below it, labelled in column 1. Running numbers count the green manures also
// when they are not listed. Column 0 is 200 twips wide, column 1 as wide as the widest label needs in
// the grid's font ("99-2099" at least, 700 twips at least) and column 2 the rest of 10900. The row of
// the culture marked "SEL" (the mark is removed), else row 0, becomes the current row, its name cell
// highlighted. Without a current scenario the grid is only emptied.
void FillRotationGrid(platform::FlexGrid& grid, bool withGreenManures);
