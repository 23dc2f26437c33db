// ChartCanvas.cpp --- the charts' drawing surface: retained picture, texts, shapes and GIF export.
#include "platform/ChartCanvas.h"

#include "platform/FormRuntime.h"
#include "platform/GifWriter.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

// ---- ChartText ---------------------------------------------------------------------------------

ChartText::ChartText(QWidget* parent) : QLabel(parent)
{
    // Mouse events pass through the label to the canvas below, which tracks the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChartText::paintOn(QPainter& painter, QPoint at) const
{
    // Draws the label onto any painter at `at`; paintEvent uses it at the origin and picture() at
    // the label's position, so screen and exported image draw text the same way.
    const QRect r(at, size());
    painter.save();
    painter.setClipRect(r);
    if (opaque)
        painter.fillRect(r, qColorFromWin(backColor(this)));
    painter.setFont(font());
    painter.setPen(qColorFromWin(foreColor(this)));
    // Keeps the horizontal alignment but always sets the text at the top: vertical centre and
    // bottom flags are cleared.
    int flags = int(alignment() | Qt::AlignTop) & ~int(Qt::AlignVCenter | Qt::AlignBottom);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.drawText(r, flags, text());
    painter.restore();
}

void ChartText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintOn(p, QPoint(0, 0));
}

// ---- ChartCanvas -------------------------------------------------------------------------------

QFont ChartCanvas::chartFont()
{
    return programFont(true);
}

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent)
{
    setFont(chartFont());
    setMouseTracking(true);
    // The canvas paints every pixel itself; paintEvent fills white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartText* ChartCanvas::addText(const QString& name, int index, const TextStyle& style, const QString& text,
                                bool visible)
{
    auto* t = new ChartText(this);
    t->setObjectName(name);
    t->setAlignment(style.alignment | Qt::AlignTop);
    t->autoSize = style.autoSize;
    t->opaque = style.opaque;
    setForeColor(t, colorBlack);
    if (style.opaque)
        setBackColor(t, colorWhite);
    // Height comes from the style, or from one line of the font when the style gives none.
    t->resize(t->width(), style.height > 0 ? style.height : QFontMetrics(t->font()).height());
    // The style is kept by name so the factory below can give later copies the same autoSize and
    // opacity.
    styles_[name] = style;
    controls_.add(t, name, index);
    // Only indexed texts get a factory, which ensureText uses to load further indexes of that
    // name.
    if (index >= 0) {
        controls_.setFactory(name, [this, name](QObject*) -> QObject* {
            const TextStyle& s = styles_[name];
            auto* e = new ChartText(this);
            e->autoSize = s.autoSize;
            e->opaque = s.opaque;
            return e;
        });
    }
    setText(t, text);
    t->setVisible(visible);
    return t;
}

ChartText* ChartCanvas::text(const QString& name, int index) const
{
    return controls_.get<ChartText>(name, index);
}

ChartText* ChartCanvas::ensureText(const QString& name, int index)
{
    if (auto* t = text(name, index))
        return t;
    return controls_.load<ChartText>(name, index);
}

void ChartCanvas::unloadTexts(const QString& name)
{
    // Index 0 stays; every higher index of that name is unloaded.
    for (int i : controls_.indexes(name))
        if (i > 0)
            controls_.unload(name, i);
}

void ChartCanvas::setText(ChartText* item, const QString& text)
{
    if (!item)
        return;
    item->setText(text);
    // An autoSize text is resized to its advance width and one line of height.
    if (item->autoSize) {
        const QFontMetrics fm(item->font());
        item->resize(fm.horizontalAdvance(text), fm.height());
    }
}

void ChartCanvas::fitTexts()
{
    // Calls setText again on each autoSize text so it is measured with its current font.
    for (QObject* o : controls_.all())
        if (auto* t = qobject_cast<ChartText*>(o); t && t->autoSize)
            setText(t, t->text());
}

ChartCanvas::Shape& ChartCanvas::shape(const QString& name, int index)
{
    // A name and index not seen before gets a new default shape, kept from then on.
    for (NamedShape& s : shapes_)
        if (s.name == name && s.index == index)
            return s.shape;
    shapes_.push_back({name, index, Shape{}});
    return shapes_.back().shape;
}

void ChartCanvas::setPen(WinColor color, int width, int style)
{
    // Only stored; later line, box and circle calls draw with it.
    penColor_ = color;
    penWidth_ = width;
    penStyle_ = style;
}

QPen ChartCanvas::pen(WinColor color) const
{
    QPen p(qColorFromWin(color));
    // A width below 1 draws as 1.
    const int w = std::max(penWidth_, 1);
    p.setWidth(w);
    // Only a pen of one pixel keeps its style; wider pens draw solid.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // A style from 0 to 4 applies only at width 1; width 2 with style 1 draws solid, as does any
    // style out of range.
    p.setStyle(w == 1 && penStyle_ >= 0 && penStyle_ <= 4 ? styles[penStyle_] : Qt::SolidLine);
    p.setCapStyle(w == 1 ? Qt::FlatCap : Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

bool ChartCanvas::prepare()
{
    const QSize s = size();
    // With an empty widget the raster is dropped and the drawing calls draw nothing.
    if (s.isEmpty()) {
        raster_ = QImage();
        return false;
    }
    // On a size change the old picture is copied to the top left of a white image; shrinking crops
    // it.
    if (raster_.size() != s) {
        QImage next(s, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!raster_.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, raster_);
        }
        raster_ = next;
    }
    return true;
}

void ChartCanvas::line(double x1, double y1, double x2, double y2)
{
    line(x1, y1, x2, y2, penColor_);
}

void ChartCanvas::line(double x1, double y1, double x2, double y2, WinColor color)
{
    // Sets the current point first, so a following lineTo continues from (x2, y2).
    current_ = QPointF(x1, y1);
    lineTo(x2, y2, color);
}

void ChartCanvas::lineTo(double x, double y, WinColor color)
{
    const QPointF from = current_;
    // The current point moves even when nothing can be drawn, so the next lineTo still starts
    // here.
    current_ = QPointF(x, y);
    if (!prepare())
        return;
    QPainter p(&raster_);
    p.setPen(pen(color));
    p.drawLine(from, current_);
    // Drawing goes into the raster; update only schedules a repaint of the widget.
    update();
}

void ChartCanvas::box(double x1, double y1, double x2, double y2)
{
    if (!prepare())
        return;
    QPainter p(&raster_);
    p.setPen(pen(penColor_));
    p.setBrush(qColorFromWin(fillColor_));
    // Normalized, so the corners may be given in either order.
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    update();
}

void ChartCanvas::circle(double x, double y, double radius)
{
    if (!prepare())
        return;
    QPainter p(&raster_);
    p.setPen(pen(penColor_));
    p.setBrush(qColorFromWin(fillColor_));
    p.drawEllipse(QPointF(x, y), radius, radius);
    update();
}

void ChartCanvas::clearPicture()
{
    // Only the raster is whitened; shapes and texts are kept apart from it and stay.
    if (prepare())
        raster_.fill(Qt::white);
    update();
}

void ChartCanvas::paintShapes(QPainter& painter) const
{
    // Shapes are painted over the raster each time rather than into it, so changing one needs no
    // redraw of the raster.
    for (const NamedShape& n : shapes_) {
        const Shape& s = n.shape;
        if (!s.visible)
            continue;
        QPen p(qColorFromWin(s.color));
        p.setWidth(std::max(s.width, 1));
        p.setCapStyle(Qt::FlatCap);
        painter.setPen(p);
        if (s.line) {
            painter.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        } else {
            painter.setBrush(qColorFromWin(s.fill));
            painter.drawRect(QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)).normalized());
        }
    }
}

QImage ChartCanvas::picture() const
{
    // At least 1 by 1 pixel, built in the screen's order: raster, shapes, then the texts that on
    // screen are child widgets.
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (!raster_.isNull())
        p.drawImage(0, 0, raster_);
    paintShapes(p);
    // isHidden, not isVisible, so a text shown on a canvas that is not itself on screen still
    // counts.
    for (QObject* o : controls_.all())
        if (auto* t = qobject_cast<ChartText*>(o); t && !t->isHidden())
            t->paintOn(p, t->pos());
    return img;
}

bool ChartCanvas::saveGif(const QString& path) const
{
    // Returns writeGif's result for the composed picture.
    return writeGif(picture(), path);
}

void ChartCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Only the region asked for is filled white; the texts, being child widgets, paint themselves.
    p.fillRect(event->rect(), Qt::white);
    if (!raster_.isNull())
        p.drawImage(0, 0, raster_);
    paintShapes(p);
}

} // namespace platform
