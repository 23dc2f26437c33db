// TipWindow.h --- the tooltip window of a window: controls registered as tools, in order, each with
// a tip text shown as plain text while the mouse rests on the control, also over an inactive window.
#pragma once

#include "platform/FormRuntime.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

namespace platform {

class TipWindow : public QWidget {
    Q_OBJECT
public:
    // Delay kinds, as the old platform numbered them.
    enum Delay { DelayAutomatic = 0, DelayReshow = 1, DelayAutoPop = 2, DelayInitial = 3 };

    // A tooltip window for the window `owner`; it is deleted with it.
    explicit TipWindow(QWidget* owner);

    // Registers a control with its tip text; false when it is registered already.
    bool addTool(QWidget* tool, const QString& text);
    // False when the control is not registered.
    bool removeTool(QWidget* tool);
    bool hasTool(const QWidget* tool) const;
    int toolCount() const { return static_cast<int>(tools_.size()); }
    // A tool's tip text; empty for a control that is not registered.
    QString toolText(const QWidget* tool) const;
    // Changes a tool's text; a tip on show follows at once, and an empty text hides it. A new text
    // while the mouse is in the tool and no tip shows appears as on entering the tool. A control
    // that is not registered is ignored.
    void setToolText(const QWidget* tool, const QString& text);

    // The tips' largest width in pixels, their text wrapping at word ends; 0 or less for none.
    int maxTipWidth() const { return maxTipWidth_; }
    void setMaxTipWidth(int pixels);
    WinColor tipBackColor() const { return backColor_; }
    void setTipBackColor(WinColor value);
    WinColor tipForeColor() const { return foreColor_; }
    void setTipForeColor(WinColor value);
    // Milliseconds: before a tip shows, before the next one shows when moving from tool to tool,
    // and until a tip hides by itself. Setting DelayAutomatic sets the three from one value.
    int delayTime(int kind) const;
    void setDelayTime(int kind, int milliseconds);
    // Pixels between the tip's border and its text: 0 left, 1 top, 2 right, 3 bottom.
    int margin(int side) const;
    void setMargin(int side, int pixels);

    // The tool whose tip shows now (nullptr when none) and the text it shows.
    QWidget* shownTool() const;
    QString shownText() const { return shown_; }
    // Shows the tool's tip at once, as resting the mouse on it would.
    void popup(QWidget* tool);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tool {
        QPointer<QWidget> control;
        QString text;
    };
    Tool* find(const QWidget* tool);
    const Tool* find(const QWidget* tool) const;
    void showTip(QWidget* tool, const QPoint& at);
    // The registered tool that `w` is or lies in, within its window; nullptr when none.
    QWidget* toolAt(QWidget* w) const;
    // A move of the mouse, with no button changed, at the screen point `global` to `target`.
    void passMove(QWidget* target, const QPointF& global);
    // The mouse reached the tip at `global`: the tip hides and the control beneath hears the mouse.
    void makeWay(const QPointF& global);
    void hideTip();
    void layoutTip();
    int textFlags() const;

    std::vector<Tool> tools_;
    int maxTipWidth_ = -1;
    WinColor backColor_ = 0x80000018u; // the system's tip background
    WinColor foreColor_ = 0x80000017u; // the system's tip text
    int initialDelay_ = 500;
    int reshowDelay_ = 100;
    int autoPopDelay_ = 5000;
    std::array<int, 4> margins_ = {3, 2, 3, 2};

    QPointer<QWidget> pending_; // the tool the mouse rests on, waiting for its tip
    QPointer<QWidget> current_; // the tool whose tip shows
    QPointer<QWidget> inside_;  // the tool the mouse is in
    QString shown_;
    QPoint anchor_;
    QTimer showTimer_;
    QTimer popTimer_;
    QElapsedTimer lastHidden_;
};

} // namespace platform
