// FlexGrid.h --- the program's grid control: a table with the members the windows call
// (Rows, Cols, Row, Col, TextMatrix, RowData, CellBackColor, ColWidth in twips, merging, ...).
#pragma once

#include "platform/FormRuntime.h"

#include <QTableWidget>

#include <cstdint>
#include <set>
#include <vector>

namespace platform {

// Rows and columns count from 0; fixed rows and columns are the first ones, drawn as headings
// but addressed like all others. Sizes and positions are in twips. Setting Row or Col in code
// moves the current cell without raising click(); rowColChange() follows every move, keyRowChange()
// a move of the row by the person's keys and pressRowChange() one by a press of the mouse.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Alignment values of a column or cell.
    enum Alignment {
        AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
        AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
        AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8, AlignGeneral = 9
    };
    // MergeCells values: never, free, restricted by rows, by columns, both.
    enum Merge { MergeNever = 0, MergeFree = 1, MergeRestrictRows = 2, MergeRestrictColumns = 3,
                 MergeRestrictAll = 4 };

    // A new grid has 2 rows and 2 columns, one fixed row and one fixed column.
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // The current cell; Row is -1 while the grid has no rows.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Text of the current cell.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }

    std::int32_t RowData(int row) const;
    void setRowData(int row, std::int32_t value);
    std::int32_t ColData(int col) const;
    void setColData(int col, std::int32_t value);

    // Colours of the current cell, Windows colour values.
    WinColor CellBackColor() const;
    void setCellBackColor(WinColor value);
    WinColor CellForeColor() const;
    void setCellForeColor(WinColor value);
    void setCellFontBold(bool bold);

    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    // The least height of every row, twips; 0 for none. Lower rows grow to it.
    double RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(double twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Headings in one text: the columns' headings separated by "|", each optionally led by "<"
    // (left), "^" (centred) or ">" (right) for its column's alignment; after a ";" the rows'
    // headings in the same form. Sets the number of columns (and rows, for row headings), the
    // headings and the columns' widths to fit their headings.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int merge);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool merge);

    // Empties every cell's text and colours; rows and columns stay.
    void Clear();
    // Adds a row (cells separated by tabs) at the end or before `index`.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int row);

    int TopRow() const;
    void setTopRow(int row);
    bool RowIsVisible(int row) const;
    // Position of a row or column from the grid's top left corner.
    double RowPos(int row) const;
    double ColPos(int col) const;
    // Place and size of the current cell.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const { return ColWidth(Col()); }
    double CellHeight() const { return RowHeight(Row()); }
    // The row and column under the mouse at its last move over the grid; -1 over no cell.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    bool Redraw() const { return updatesEnabled(); }
    void setRedraw(bool redraw) { setUpdatesEnabled(redraw); }

signals:
    void click();
    void dblClick();
    void rowColChange();
    // A key of the person (an arrow, Page Up or Down, a first letter sought, ...) moved the current
    // cell to another row; `fromRow` is the row it left.
    void keyRowChange(int fromRow);
    // A press of the mouse moved the current cell to another row; `fromRow` is the row it left. A
    // window that puts the row back refuses the press: its release is no click().
    void pressRowChange(int fromRow);
    // The top row changed, by the person scrolling or by the program.
    void scroll();
    // Mouse move over the grid: buttons, shift state, x and y in twips from the grid's corner.
    void mouseMove(int button, int shift, double x, double y);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int col);
    double newRowHeight() const;
    void styleFixed();
    void updateMerge(int row);

    double rowHeightMin_ = 0;
    QString formatString_;
    int lastTopRow_ = 0;
    bool pressRefused_ = false;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int mergeCells_ = MergeNever;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    std::vector<double> colWidths_;
    std::vector<int> colAlign_;
    std::vector<std::int32_t> colData_;
    std::set<std::pair<int, int>> spans_;
};

} // namespace platform
