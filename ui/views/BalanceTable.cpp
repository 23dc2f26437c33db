// BalanceTable.cpp --- the label grid of the balance table and the MINAS view.
#include "views/BalanceTable.h"

#include "platform/Shapes.h"
#include "views/TimeAxis.h"

#include <QLabel>

namespace balancetable {

// Delegates to chartRound, the rounding the bar charts and the crop plan also use, so a number
// reads the same in a table and on a chart.
std::int32_t whole(double value)
{
    return chartRound(value);
}

QString wholeText(double value)
{
    return QString::number(whole(value));
}

// Both titles are set on every call, so filling scenario 1 after a comparison hides them again.
// The panel is only ever shown here, never hidden. LblTitle(1) and LblTitle(2) must already be in
// the collection.
void showTitlesFor(const platform::Controls& controls, QWidget* panel, int scenario)
{
    for (int s = 1; s <= 2; ++s)
        controls.get<QLabel>(QStringLiteral("LblTitle"), s)->setVisible(scenario == 2);
    if (scenario == 2)
        panel->show();
}

QLabel* Sheet::label(QWidget* parent, const QString& name, int index, const QString& text, double left,
                     double top, double width, Qt::Alignment alignment)
{
    // Each label is registered under its name and index, so a form finds it by that pair. Whatever
    // its width, it is rowHeight (255 twips) high and centred vertically.
    auto* l = new QLabel(parent);
    controls_.add(l, name, index);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(alignment | Qt::AlignVCenter);
    platform::setTwipsGeometry(l, left, top, width, rowHeight);
    return l;
}

QLabel* Sheet::head(QWidget* parent, const QString& name, int index, const QString& markup, double left,
                    double top)
{
    // Made as an empty plain label first, then switched to rich text so that markup such as <sub>
    // is rendered. The bold font starts from the label's own font, so the font it inherits from
    // its parent carries over.
    QLabel* l = label(parent, name, index, {}, left, top, columnWidth, Qt::AlignRight);
    l->setTextFormat(Qt::RichText);
    l->setText(markup);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QLabel* Sheet::value(QWidget* parent, const QString& name, int index, double left, double top)
{
    return label(parent, name, index, {}, left, top, columnWidth, Qt::AlignRight);
}

QLabel* Sheet::mark(QWidget* parent, int index, const QString& sign, double left, double top)
{
    // The sign starts 45 twips right of the value cell. For a column at 240, the cell spans 240 to
    // 870 and the sign runs from 915 to 1065, inside the stride, since the next column starts at
    // 1080. Every sign shares the name Label1, so each index must differ.
    return label(parent, QStringLiteral("Label1"), index, sign, left + columnWidth + 45, top, 150);
}

void Sheet::note(QWidget* parent, double left, double width)
{
    label(parent, QStringLiteral("LblNote"), -1, QStringLiteral("[Alles in kg/ha]"), left, headTop, width);
}

QWidget* Sheet::panel(QWidget* parent, double left, double width, double height)
{
    auto* p = new QWidget(parent);
    // The panel has no index, so a sheet holds a single PicBal2.
    controls_.add(p, QStringLiteral("PicBal2"));
    platform::setTwipsGeometry(p, left, 0, width, height);
    p->hide();
    return p;
}

void Sheet::rule(QWidget* parent, const QString& name, int index, double left, double right, double y)
{
    auto* line = new platform::Line(parent);
    controls_.add(line, name, index);
    // Both ends share y, so the rule is always horizontal.
    line->setEnds(left, y, right, y);
    line->setBorderColor(platform::colorBlack);
}

} // namespace balancetable
