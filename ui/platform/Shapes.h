// Shapes.h --- the drawn controls of a window: a rectangle (Shape) and a line (Line). They lie
// under the window's other controls, take no mouse input and let the window's own painting show
// wherever they draw nothing.
#pragma once

#include "platform/FormRuntime.h"

#include <QWidget>

namespace platform {

// A rectangle drawn on its container: a border in its own colour and width and a fill in its back
// colour that is opaque (it hides what the container paints under it) or transparent (it shows it).
class Shape : public QWidget {
    Q_OBJECT
public:
    enum BackStyleValue { Transparent = 0, Opaque = 1 };

    explicit Shape(QWidget* parent = nullptr);

    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor value);
    // Border width in pixels; 0 draws no border.
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    WinColor BackColor() const { return backColor_; }
    void setBackColor(WinColor value);
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WinColor borderColor_ = sysColorWindowText;
    int borderWidth_ = 1;
    WinColor backColor_ = sysColorWindow;
    int backStyle_ = Transparent;
};

// A straight line from (X1, Y1) to (X2, Y2), in twips of its container; each end reads back as set.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double twips);
    void setY1(double twips);
    void setX2(double twips);
    void setY2(double twips);
    void setEnds(double x1, double y1, double x2, double y2);

    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor value);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    double x1_ = 0;
    double y1_ = 0;
    double x2_ = 0;
    double y2_ = 0;
    WinColor borderColor_ = sysColorWindowText;
    int borderWidth_ = 1;
};

} // namespace platform
