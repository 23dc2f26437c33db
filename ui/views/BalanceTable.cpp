// BalanceTable.cpp --- the label grid of the balance table and the MINAS view.
#include "views/BalanceTable.h"

#include "platform/Shapes.h"
#include "views/TimeAxis.h"

#include <QLabel>

namespace balancetable {

std::int32_t whole(double value)
{
    return chartRound(value);
}

QString wholeText(double value)
{
    return QString::number(whole(value));
}

QLabel* Sheet::label(QWidget* parent, const QString& name, int index, const QString& text, double left,
                     double top, double width, Qt::Alignment alignment)
{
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
    return label(parent, QStringLiteral("Label1"), index, sign, left + columnWidth + 45, top, 150);
}

void Sheet::rule(QWidget* parent, const QString& name, int index, double left, double right, double y)
{
    auto* line = new platform::Line(parent);
    controls_.add(line, name, index);
    line->setEnds(left, y, right, y);
    line->setBorderColor(platform::colorBlack);
}

} // namespace balancetable
