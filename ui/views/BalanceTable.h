// BalanceTable.h --- what the balance table and the MINAS view share: a grid of labels in twips, with
// column heads, value cells, the "+" and "-" of an addition and its rules, and whole-number texts.
#pragma once

#include "platform/FormRuntime.h"

#include <QString>
#include <cstdint>

class QLabel;
class QWidget;

namespace balancetable {

// Design, in twips: the heads, the rule under them, then one row of 255 twips after another; a
// column's value cell, then the place of its "+" or "-".
constexpr double headTop = 300;
constexpr double ruleUnderHeads = 570;
constexpr double rowHeight = 255;
constexpr double columnWidth = 630; // the value cell
constexpr double columnStride = 840;

constexpr double rowTop(int row)
{
    return 630 + row * rowHeight;
}
// The rule under a row that the next row sums up.
constexpr double ruleUnder(int row)
{
    return rowTop(row) + rowHeight - 15;
}
// The left edge of column c of a scenario whose columns start at `left`.
constexpr double columnLeft(double left, int c)
{
    return left + c * columnStride;
}

// The value rounded to a whole number, an exact half to the even one (2.5 -> 2, 3.5 -> 4, -0.4 -> 0).
std::int32_t whole(double value);
QString wholeText(double value);

// Before a scenario's column is filled: both titles LblTitle(1, 2) show exactly when it is scenario
// 2's, which shows its panel too.
void showTitlesFor(const platform::Controls& controls, QWidget* panel, int scenario);

// Makes the labels and rules of a table into a control collection.
class Sheet {
public:
    explicit Sheet(platform::Controls& controls) : controls_(controls) {}

    // A caption or title: plain text, 255 twips high.
    QLabel* label(QWidget* parent, const QString& name, int index, const QString& text, double left,
                  double top, double width, Qt::Alignment alignment = Qt::AlignLeft);
    // A column head over a value cell, its digits set lower as in P<sub>2</sub>O<sub>5</sub>.
    QLabel* head(QWidget* parent, const QString& name, int index, const QString& markup, double left,
                 double top = headTop);
    // An empty value cell, right-aligned.
    QLabel* value(QWidget* parent, const QString& name, int index, double left, double top);
    // Label1(index): the "+" or "-" beside the value cell of the column at `left`.
    QLabel* mark(QWidget* parent, int index, const QString& sign, double left, double top);
    // The note "[Alles in kg/ha]" on the heads' line.
    void note(QWidget* parent, double left, double width);
    // PicBal2: the panel of scenario 2's columns, hidden until a comparison fills them.
    QWidget* panel(QWidget* parent, double left, double width, double height);
    // A black rule at y from `left` to `right`.
    void rule(QWidget* parent, const QString& name, int index, double left, double right, double y);

private:
    platform::Controls& controls_;
};

} // namespace balancetable
