// FlexGrid.cpp --- the program's grid control: a table with the members the windows call.
#include "platform/FlexGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace platform {

namespace {
// Item data roles. RowData lives on the row's vertical header item. The program's own back and
// fore colours are stored on each cell item, so styleFixed and Clear can tell them from heading
// colouring.
constexpr int rowDataRole = Qt::UserRole + 1;
constexpr int backRole = Qt::UserRole + 2;
constexpr int foreRole = Qt::UserRole + 3;
// Default sizes in twips; they are turned into pixels by pixelsFromTwips when rows and columns are
// made.
constexpr double defaultRowHeight = 240; // twips
constexpr double defaultColWidth = 960;  // twips

// Maps an Alignment value to Qt flags: a / 3 picks left, centre or right, and a % 3 picks top,
// centre or bottom. For example, 7 gives 7/3 = 2 (right) and 7%3 = 1 (centre). Values outside
// 0..8, such as AlignGeneral (9), give left and vertically centred.
Qt::Alignment qtAlignment(int a)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (a >= 0 && a <= 8) {
        h = a / 3 == 0 ? Qt::AlignLeft : a / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
        v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    return h | v;
}
} // namespace

// A new grid ends with 2 rows, 2 columns and its current cell at (1, 1). setCols(2) runs while
// there are no rows, so it places no current cell. setRows(2) then picks min(fixedRows_ 1, 1) and
// min(fixedCols_ 1, 1).
FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // These low minimums let twip sizes that convert to very few pixels show as given instead of
    // being raised by the header's own minimum.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(pixelsFromTwips(defaultRowHeight));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The windows colour the current cell themselves; no selection colouring of our own.
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // Tracking sends MouseMove without a button held, which feeds mouseMove() and
    // MouseRow/MouseCol.
    viewport()->setMouseTracking(true);
    setCols(2);
    setRows(2);
    // A press whose row change was put back by a pressRowChange handler sets pressRefused_, and
    // the click that follows it is swallowed here.
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) {
        if (!pressRefused_)
            emit click();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit dblClick(); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { emit rowColChange(); });
    // The scroll bar can change without a new top row. lastTopRow_ makes scroll() fire only when
    // TopRow really differs.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        if (TopRow() == lastTopRow_)
            return;
        lastTopRow_ = TopRow();
        emit scroll();
    });
}

// New rows get 240 twips, or RowHeightMin when that is larger.
double FlexGrid::newRowHeight() const
{
    return std::max(defaultRowHeight, rowHeightMin_);
}

// A negative value counts as 0, and the header minimum stays at least 1 pixel. Rows shorter than
// the new minimum grow to it; taller rows keep their height.
void FlexGrid::setRowHeightMin(double twips)
{
    rowHeightMin_ = std::max(0.0, twips);
    const int px = pixelsFromTwips(rowHeightMin_);
    verticalHeader()->setMinimumSectionSize(std::max(1, px));
    for (int r = 0; r < rowCount(); ++r)
        if (verticalHeader()->sectionSize(r) < px)
            verticalHeader()->resizeSection(r, px);
}

// Example: "<Name|>Qty;A|B" gives two columns. Row 0 holds "Name" (left-centre) and "Qty"
// (right-centre). "A" and "B" go into column 0 of rows 1 and 2, so the grid grows to 3 rows.
// Without ';', indexOf is -1 and left(-1) takes the whole text as column headings.
void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = format.left(semicolon);
    const QString rowPart = semicolon >= 0 ? format.mid(semicolon + 1) : QString();
    // A heading's alignment mark and its text.
    const auto split = [](const QString& heading) {
        // -1 means the heading has no alignment mark, and the column's alignment is left alone.
        int alignment = -1;
        QString text = heading;
        if (!text.isEmpty()) {
            const QChar mark = text.at(0);
            alignment = mark == QLatin1Char('<')   ? AlignLeftCenter
                        : mark == QLatin1Char('^') ? AlignCenterCenter
                        : mark == QLatin1Char('>') ? AlignRightCenter
                                                   : -1;
            if (alignment >= 0)
                text.remove(0, 1);
        }
        return std::pair{alignment, text};
    };
    if (!columnPart.isEmpty()) {
        const QStringList headings = columnPart.split(QLatin1Char('|'));
        // The column count becomes the number of headings, even if that is fewer than before.
        setCols(static_cast<int>(headings.size()));
        if (rowCount() < 1)
            setRows(1);
        const QFontMetrics metrics(font());
        for (int c = 0; c < headings.size(); ++c) {
            const auto [alignment, text] = split(headings[c]);
            setTextMatrix(0, c, text);
            if (alignment >= 0)
                setColAlignment(c, alignment);
            // The width of the heading and a margin of a few pixels on either side.
            setColWidth(c, twipsFromPixels(metrics.horizontalAdvance(text) + 8));
        }
    }
    if (!rowPart.isEmpty()) {
        const QStringList headings = rowPart.split(QLatin1Char('|'));
        // Row headings start below the column-heading row when column headings were given in the
        // same text.
        const int first = columnPart.isEmpty() ? 0 : 1;
        if (rowCount() < first + headings.size())
            setRows(first + static_cast<int>(headings.size()));
        // Row headings lose their alignment mark; only the text is kept.
        for (int r = 0; r < headings.size(); ++r)
            setTextMatrix(first + r, 0, split(headings[r]).second);
    }
}

// Each added row gets newRowHeight(). A grid with no current cell gets the first cell past the
// fixed ones, clamped into the grid. styleFixed then colours the new fixed cells as headings.
void FlexGrid::setRows(int rows)
{
    rows = std::max(0, rows);
    const int old = rowCount();
    setRowCount(rows);
    for (int r = old; r < rows; ++r)
        verticalHeader()->resizeSection(r, pixelsFromTwips(newRowHeight()));
    if (rows > 0 && columnCount() > 0 && currentRow() < 0)
        setCurrentCell(std::min(fixedRows_, rows - 1), std::min(fixedCols_, columnCount() - 1));
    styleFixed();
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    setColumnCount(cols);
    // New columns start with width -1 (never set), general alignment and data 0. Shrinking the
    // grid drops the entries of the removed columns.
    colWidths_.resize(static_cast<size_t>(cols), -1);
    colAlign_.resize(static_cast<size_t>(cols), AlignGeneral);
    colData_.resize(static_cast<size_t>(cols), 0);
    // Only columns whose width was never set through setColWidth are reset to the default width.
    for (int c = 0; c < cols; ++c)
        if (colWidths_[static_cast<size_t>(c)] < 0)
            horizontalHeader()->resizeSection(c, pixelsFromTwips(defaultColWidth));
    if (rowCount() > 0 && cols > 0 && currentRow() < 0)
        setCurrentCell(std::min(fixedRows_, rowCount() - 1), std::min(fixedCols_, cols - 1));
    styleFixed();
}

void FlexGrid::setFixedRows(int n)
{
    fixedRows_ = std::max(0, n);
    styleFixed();
}

void FlexGrid::setFixedCols(int n)
{
    fixedCols_ = std::max(0, n);
    styleFixed();
}

// Only fixed cells and cells that already have items are visited, so plain empty cells get no
// item. A cell coloured by the program (backRole set) keeps its colour. A cell no longer fixed
// loses the heading brush.
void FlexGrid::styleFixed()
{
    // Fixed cells look like headings unless the program coloured them itself.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            QTableWidgetItem* it = item(r, c);
            if (!fixed && !it)
                continue;
            it = cell(r, c);
            if (!it->data(backRole).isValid())
                it->setBackground(fixed ? qColorFromWin(sysColorButtonFace) : QBrush());
        }
}

int FlexGrid::Row() const
{
    // Returns -1 when there are no rows; currentRow() alone can also be -1 before any cell is
    // current.
    return rowCount() == 0 ? -1 : currentRow();
}

// Rows out of range are ignored. The column is kept, or 0 when none is current. This raises
// rowColChange through currentCellChanged but no click(), which comes only from cellClicked.
void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setCurrentCell(row, std::max(0, currentColumn()), QItemSelectionModel::NoUpdate);
}

int FlexGrid::Col() const
{
    return columnCount() == 0 ? -1 : currentColumn();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount() || rowCount() == 0)
        return;
    setCurrentCell(std::max(0, currentRow()), col, QItemSelectionModel::NoUpdate);
}

// Makes the cell's item on first use: enabled and selectable but not editable, aligned like its
// column. col must be in range, because colAlign_ is indexed with it.
QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem();
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(qtAlignment(colAlign_[static_cast<size_t>(col)]));
        setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // item() has no item for a cell never written, and then the text reads as empty.
    const QTableWidgetItem* it = (row >= 0 && col >= 0) ? item(row, col) : nullptr;
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    cell(row, col)->setText(text);
    // Merging depends on the texts, so every change re-runs the row's merge.
    updateMerge(row);
}

std::int32_t FlexGrid::RowData(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // Returns 0 for a row out of range or one never given data.
    return verticalHeaderItem(row) ? verticalHeaderItem(row)->data(rowDataRole).toInt() : 0;
}

void FlexGrid::setRowData(int row, std::int32_t value)
{
    if (row < 0 || row >= rowCount())
        return;
    if (!verticalHeaderItem(row))
        setVerticalHeaderItem(row, new QTableWidgetItem());
    verticalHeaderItem(row)->setData(rowDataRole, value);
}

std::int32_t FlexGrid::ColData(int col) const
{
    return col >= 0 && col < columnCount() ? colData_[static_cast<size_t>(col)] : 0;
}

void FlexGrid::setColData(int col, std::int32_t value)
{
    if (col >= 0 && col < columnCount())
        colData_[static_cast<size_t>(col)] = value;
}

WinColor FlexGrid::CellBackColor() const
{
    const QTableWidgetItem* it = Row() >= 0 ? item(Row(), Col()) : nullptr;
    if (it && it->data(backRole).isValid())
        return static_cast<WinColor>(it->data(backRole).toULongLong());
    // Returns 0 when there is no current cell or the cell has no stored colour.
    return 0; // no colour of its own: the grid's
}

void FlexGrid::setCellBackColor(WinColor value)
{
    if (Row() < 0 || Col() < 0)
        return;
    QTableWidgetItem* it = cell(Row(), Col());
    // Storing the value as well as the brush marks the colour as the program's, so styleFixed
    // leaves it alone and CellBackColor can read it back.
    it->setData(backRole, static_cast<qulonglong>(value));
    it->setBackground(qColorFromWin(value));
}

WinColor FlexGrid::CellForeColor() const
{
    const QTableWidgetItem* it = Row() >= 0 ? item(Row(), Col()) : nullptr;
    if (it && it->data(foreRole).isValid())
        return static_cast<WinColor>(it->data(foreRole).toULongLong());
    return 0;
}

void FlexGrid::setCellForeColor(WinColor value)
{
    if (Row() < 0 || Col() < 0)
        return;
    QTableWidgetItem* it = cell(Row(), Col());
    it->setData(foreRole, static_cast<qulonglong>(value));
    it->setForeground(qColorFromWin(value));
}

// Makes the current cell's item if it has none, and changes only its bold flag.
void FlexGrid::setCellFontBold(bool bold)
{
    if (Row() < 0 || Col() < 0)
        return;
    QTableWidgetItem* it = cell(Row(), Col());
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

// Pixel rounding can make a twip width read back differently. The stored twips are returned when
// the section still has the pixel size they convert to. Otherwise, for a width never set, negative
// or changed since, the pixels are converted.
double FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    const double stored = colWidths_[static_cast<size_t>(col)];
    const int px = horizontalHeader()->sectionSize(col);
    if (stored >= 0 && pixelsFromTwips(stored) == px)
        return stored;
    return twipsFromPixels(px);
}

void FlexGrid::setColWidth(int col, double twips)
{
    if (col < 0 || col >= columnCount())
        return;
    colWidths_[static_cast<size_t>(col)] = twips;
    // A negative width is stored as given but shown as 0 pixels, so ColWidth then reports from the
    // pixels.
    horizontalHeader()->resizeSection(col, pixelsFromTwips(std::max(0.0, twips)));
}

// Works like ColWidth, using the twips stored on the header item under Qt::UserRole + 4.
double FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    const QTableWidgetItem* h = verticalHeaderItem(row);
    const int px = verticalHeader()->sectionSize(row);
    if (h && h->data(Qt::UserRole + 4).isValid() &&
        pixelsFromTwips(h->data(Qt::UserRole + 4).toDouble()) == px)
        return h->data(Qt::UserRole + 4).toDouble();
    return twipsFromPixels(px);
}

void FlexGrid::setRowHeight(int row, double twips)
{
    if (row < 0 || row >= rowCount())
        return;
    if (!verticalHeaderItem(row))
        setVerticalHeaderItem(row, new QTableWidgetItem());
    verticalHeaderItem(row)->setData(Qt::UserRole + 4, twips);
    // The row shows at least RowHeightMin, but the requested twips are what is stored. When the
    // minimum raised the row, RowHeight reports from its pixels.
    verticalHeader()->resizeSection(row, pixelsFromTwips(std::max(rowHeightMin_, twips)));
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < columnCount() ? colAlign_[static_cast<size_t>(col)] : AlignGeneral;
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    // Existing items are realigned here; items made later take the alignment in cell().
    colAlign_[static_cast<size_t>(col)] = alignment;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col))
            it->setTextAlignment(qtAlignment(alignment));
}

void FlexGrid::setMergeCells(int merge)
{
    mergeCells_ = merge;
    for (int r = 0; r < rowCount(); ++r)
        updateMerge(r);
}

// The per-row merge flag is kept on the header item and is false for rows never set.
bool FlexGrid::MergeRow(int row) const
{
    const QTableWidgetItem* h = row >= 0 && row < rowCount() ? verticalHeaderItem(row) : nullptr;
    return h && h->data(Qt::UserRole + 5).toBool();
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= rowCount())
        return;
    if (!verticalHeaderItem(row))
        setVerticalHeaderItem(row, new QTableWidgetItem());
    verticalHeaderItem(row)->setData(Qt::UserRole + 5, merge);
    updateMerge(row);
}

// spans_ holds (row, first column) of each span, so one row's spans can be undone alone. Example:
// "A","A","","","B","B" gives spans at column 0 and column 4, each 2 wide. Empty cells never join.
// Any MergeCells value other than MergeNever merges the same way.
void FlexGrid::updateMerge(int row)
{
    // Undo the row's spans, then join runs of equal, non-empty neighbouring cells.
    for (auto it = spans_.begin(); it != spans_.end();) {
        if (it->first == row) {
            // A 1 by 1 span undoes the join.
            setSpan(row, it->second, 1, 1);
            it = spans_.erase(it);
        } else {
            ++it;
        }
    }
    if (mergeCells_ == MergeNever || !MergeRow(row))
        return;
    int c = 0;
    while (c < columnCount()) {
        const QString t = TextMatrix(row, c);
        int end = c + 1;
        while (!t.isEmpty() && end < columnCount() && TextMatrix(row, end) == t)
            ++end;
        if (end - c > 1) {
            setSpan(row, c, 1, end - c);
            spans_.insert({row, c});
        }
        c = end;
    }
}

// Items are kept, not deleted. With backRole cleared, styleFixed gives fixed cells their heading
// colour again.
void FlexGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                it->setText(QString());
                it->setData(backRole, QVariant());
                it->setData(foreRole, QVariant());
                it->setBackground(QBrush());
                it->setForeground(QBrush());
            }
    clearSpans();
    spans_.clear();
    styleFixed();
}

// An index out of range appends. Parts beyond the last column are dropped; for example, "a\tb\tc"
// in 2 columns fills "a" and "b".
void FlexGrid::AddItem(const QString& itemText, int index)
{
    if (index < 0 || index > rowCount())
        index = rowCount();
    insertRow(index);
    verticalHeader()->resizeSection(index, pixelsFromTwips(newRowHeight()));
    const QStringList parts = itemText.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount() && c < parts.size(); ++c)
        cell(index, c)->setText(parts[c]);
    // A row added to a grid that had no current cell gets one, placed as setRows does.
    if (currentRow() < 0 && columnCount() > 0)
        setCurrentCell(std::min(fixedRows_, rowCount() - 1), std::min(fixedCols_, columnCount() - 1));
    styleFixed();
}

void FlexGrid::RemoveItem(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

int FlexGrid::TopRow() const
{
    // rowAt(0) is the row at the top of the viewport. It is -1 for an empty grid, which is
    // reported as 0.
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void FlexGrid::setTopRow(int row)
{
    // Scrolls by setting the vertical scroll bar to the row number; its valueChanged handler then
    // raises scroll().
    if (row >= 0 && row < rowCount())
        verticalScrollBar()->setValue(row);
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    // A row counts as visible when its top edge lies inside the viewport, even if its bottom is
    // cut off.
    const int y = rowViewportPosition(row);
    return y >= 0 && y < viewport()->height();
}

double FlexGrid::RowPos(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // Adding the viewport's offset measures from the grid's own corner rather than from the
    // viewport.
    return twipsFromPixels(rowViewportPosition(row) + viewport()->y());
}

double FlexGrid::ColPos(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    return twipsFromPixels(columnViewportPosition(col) + viewport()->x());
}

double FlexGrid::CellLeft() const
{
    return ColPos(Col());
}

double FlexGrid::CellTop() const
{
    return RowPos(Row());
}

// Buttons are bits, 1 for left and 2 for right. Shift state is bits, 1 for Shift, 2 for Ctrl and 4
// for Alt. A left drag with Ctrl gives button 1, shift 2. The event still goes on to the table.
bool FlexGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        mouseRow_ = rowAt(p.y());
        mouseCol_ = columnAt(p.x());
        int button = 0;
        if (me->buttons() & Qt::LeftButton)
            button |= 1;
        if (me->buttons() & Qt::RightButton)
            button |= 2;
        int shift = 0;
        if (me->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (me->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (me->modifiers() & Qt::AltModifier)
            shift |= 4;
        emit mouseMove(button, shift, twipsFromPixels(p.x() + viewport()->x()),
                       twipsFromPixels(p.y() + viewport()->y()));
    }
    return QTableWidget::viewportEvent(event);
}

// The base class moves the current cell first; then pressRowChange is raised with the row left. If
// a handler moves the row elsewhere, pressRefused_ makes the coming cellClicked emit no click().
// Each press resets it.
void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const int before = currentRow();
    QTableWidget::mousePressEvent(event);
    const int pressed = currentRow();
    pressRefused_ = false;
    if (pressed != before && pressed >= 0) {
        emit pressRowChange(before);
        pressRefused_ = currentRow() != pressed;
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QTableWidget::keyPressEvent(event);
    // Only a change of row raises keyRowChange; moves within the row raise just rowColChange.
    if (currentRow() != before && currentRow() >= 0)
        emit keyRowChange(before);
}

} // namespace platform
