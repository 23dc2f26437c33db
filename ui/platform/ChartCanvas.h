// ChartCanvas.h --- the drawing surface every chart draws on: a retained white picture in pixels,
// a pen and a fill, text items and shapes laid over the picture, and the picture as a GIF file.
#pragma once

#include "platform/FormRuntime.h"

#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <deque>
#include <map>

namespace platform {

// A text of a chart: a label that paints the same on the screen and in the chart's picture, and
// lets the mouse through to the chart beneath it.
class ChartText : public QLabel {
    Q_OBJECT
public:
    explicit ChartText(QWidget* parent);

    // Sizes itself to its text (set through ChartCanvas::setText).
    bool autoSize = false;
    // Filled with its background colour; otherwise the picture shows through.
    bool opaque = false;

    // Paints the text with its top left corner at `at`, broken into lines at its width when it
    // wraps its words (QLabel::setWordWrap).
    void paintOn(QPainter& painter, QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Drawing calls size the picture to the widget's size at that moment, so a chart drawn while
// hidden (which gets no resize or paint events) has the size it was given. Coordinates are pixels
// from the top left corner, y downwards; nothing is smoothed, a line at whole pixels hits exactly
// those pixels.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    // The charts' font: MS Sans Serif 8.25 point bold, or the system's stand-in for it.
    static QFont chartFont();

    // ---- Texts, kept by name and (for arrays) index in the canvas' control collection ----

    struct TextStyle {
        Qt::Alignment alignment = Qt::AlignLeft;
        bool autoSize = false; // sizes itself to its text
        int height = 0;        // a fixed height in pixels, whatever the font; 0 for none
        bool opaque = false;   // white behind the text
    };
    // A text of the design: a single text (index -1) or element `index` of an array; hidden
    // unless `visible`. Later elements of an array are made like its lowest element.
    ChartText* addText(const QString& name, int index, const TextStyle& style, const QString& text = {},
                       bool visible = false);
    // The text, or nullptr.
    ChartText* text(const QString& name, int index = -1) const;
    // Element `index` of an array, made (hidden) like the array's lowest element when missing.
    ChartText* ensureText(const QString& name, int index);
    // Removes every element of the array above 0.
    void unloadTexts(const QString& name);
    // Sets a text; one that sizes itself takes the size of its text.
    void setText(ChartText* item, const QString& text);
    // Sizes the self-sizing texts to their texts again (after a translation).
    void fitTexts();

    Controls& controls() { return controls_; }
    const Controls& controls() const { return controls_; }

    // ---- Shapes over the picture, under the texts ----

    // A filled box with its border (line false), or a line from (x1, y1) to (x2, y2).
    struct Shape {
        bool visible = false;
        bool line = false;
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        WinColor color = colorBlack; // border or line colour
        WinColor fill = colorWhite;
        int width = 1;
    };
    // The shape, made hidden on first use. Call update() after changing it.
    Shape& shape(const QString& name, int index = -1);

    // ---- Drawing on the picture ----

    // Pen styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot; a pen wider than 1
    // draws solid in any style.
    void setPen(WinColor color, int width = 1, int style = 0);
    void setPenColor(WinColor color) { setPen(color, penWidth_, penStyle_); }
    void setPenWidth(int width) { setPen(penColor_, width, penStyle_); }
    void setPenStyle(int style) { setPen(penColor_, penWidth_, style); }
    WinColor penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    int penStyle() const { return penStyle_; }
    void setFillColor(WinColor color) { fillColor_ = color; }
    WinColor fillColor() const { return fillColor_; }

    // A line with the pen, in its colour or in `color`; lineTo continues from the end of the last.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, WinColor color);
    void lineTo(double x, double y, WinColor color);
    // A rectangle from corner to corner, outlined with the pen and filled with the fill colour.
    void box(double x1, double y1, double x2, double y2);
    // A circle outlined with the pen and filled with the fill colour.
    void circle(double x, double y, double radius);
    // Erases the picture to white.
    void clearPicture();

    // The size drawing calls use: the widget's size now.
    int drawingWidth() const { return width(); }
    int drawingHeight() const { return height(); }

    // What the chart shows, also while hidden: the picture with the shapes and shown texts over it.
    QImage picture() const;
    // The picture as a GIF file; false, leaving no file, when it cannot be written.
    bool saveGif(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Sizes the picture to the widget; false when there is nothing to draw on.
    bool prepare();
    QPen pen(WinColor color) const;
    void paintShapes(QPainter& painter) const;

    Controls controls_;
    std::map<QString, TextStyle> styles_;
    struct NamedShape {
        QString name;
        int index = -1;
        Shape shape;
    };
    std::deque<NamedShape> shapes_; // in the order they were made, the order they are painted in
    QImage raster_;
    WinColor penColor_ = colorBlack;
    int penWidth_ = 1;
    int penStyle_ = 0;
    WinColor fillColor_ = colorBlack;
    QPointF current_;
};

} // namespace platform
