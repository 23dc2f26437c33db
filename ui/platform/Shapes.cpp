// Shapes.cpp --- the drawn controls of a window: rectangle and line.
#include "platform/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Only the two drawn kinds count; both declare Q_OBJECT, which qobject_cast needs.
bool isDrawnControl(const QObject* o)
{
    return qobject_cast<const Shape*>(o) || qobject_cast<const Line*>(o);
}

// Drawn controls lie under the container's other controls, in the order they were made.
void placeUnderControls(QWidget* drawn)
{
    // Set before the parent check, so a control made without a container still takes no mouse
    // input.
    drawn->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* parent = drawn->parentWidget();
    if (!parent)
        return;
    // children() is in creation order, so the drawn control goes directly under the first ordinary
    // sibling; windows and other drawn controls are skipped, which puts each new drawn control
    // above the earlier ones. With no ordinary sibling it stays where Qt placed it.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != drawn && !w->isWindow() && !isDrawnControl(w)) {
            drawn->stackUnder(w);
            return;
        }
    }
}

} // namespace

// ---- Shape -------------------------------------------------------------------------------------

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    placeUnderControls(this);
}

void Shape::setBorderColor(WinColor value)
{
    borderColor_ = value;
    update();
}

void Shape::setBorderWidth(int pixels)
{
    borderWidth_ = std::max(0, pixels);
    update();
}

void Shape::setBackColor(WinColor value)
{
    backColor_ = value;
    update();
}

void Shape::setBackStyle(int style)
{
    // Any value other than Opaque becomes Transparent, so BackStyle reads back only 0 or 1.
    backStyle_ = style == Opaque ? Opaque : Transparent;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (backStyle_ == Opaque)
        painter.fillRect(rect(), qColorFromWin(backColor_));
    if (borderWidth_ > 0) {
        // The border lies inside the rectangle.
        const QColor c = qColorFromWin(borderColor_);
        // The border is clamped to the size: a 3-pixel border on a shape 2 pixels high is cut to
        // 2, so the top and bottom strips cover the whole height.
        const int b = std::min({borderWidth_, width(), height()});
        painter.fillRect(0, 0, width(), b, c);
        painter.fillRect(0, height() - b, width(), b, c);
        painter.fillRect(0, 0, b, height(), c);
        painter.fillRect(width() - b, 0, b, height(), c);
    }
}

// ---- Line --------------------------------------------------------------------------------------

Line::Line(QWidget* parent) : QWidget(parent)
{
    placeUnderControls(this);
    place();
}

void Line::setX1(double twips)
{
    x1_ = twips;
    place();
}

void Line::setY1(double twips)
{
    y1_ = twips;
    place();
}

void Line::setX2(double twips)
{
    x2_ = twips;
    place();
}

void Line::setY2(double twips)
{
    y2_ = twips;
    place();
}

void Line::setEnds(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::setBorderColor(WinColor value)
{
    borderColor_ = value;
    update();
}

void Line::setBorderWidth(int pixels)
{
    // A line is at least 1 pixel wide; the width goes through place() because the widget's size
    // depends on it.
    borderWidth_ = std::max(1, pixels);
    place();
}

void Line::place()
{
    // The widget covers the line's pixels and the pen's width around them.
    const int px1 = pixelsFromTwips(x1_);
    const int py1 = pixelsFromTwips(y1_);
    const int px2 = pixelsFromTwips(x2_);
    const int py2 = pixelsFromTwips(y2_);
    // Example: ends at (10,10) and (50,10) pixels with width 3 give half 1 and a widget at (9,9)
    // sized 43 by 3, leaving room for the pen's width at each end.
    const int half = borderWidth_ / 2;
    setGeometry(std::min(px1, px2) - half, std::min(py1, py2) - half, std::abs(px2 - px1) + borderWidth_,
                std::abs(py2 - py1) + borderWidth_);
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(qColorFromWin(borderColor_));
    pen.setWidth(borderWidth_);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // The ends are kept in the container's twips; subtracting the widget's own position turns them
    // into the widget's coordinates.
    const QPoint origin = pos();
    painter.drawLine(QPoint(pixelsFromTwips(x1_), pixelsFromTwips(y1_)) - origin,
                     QPoint(pixelsFromTwips(x2_), pixelsFromTwips(y2_)) - origin);
}

} // namespace platform
