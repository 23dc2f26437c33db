// cTooltip.h --- the tooltips of one window: its controls registered in order, each with a tip
// text that the window changes as the mouse moves over grid rows and chart items.
#pragma once

#include "platform/FormRuntime.h"
#include "platform/TipWindow.h"

#include <QPointer>
#include <QString>

class cTooltip {
public:
    cTooltip() = default;
    // Destroys the tooltip window: no tip appears any more.
    ~cTooltip();
    cTooltip(const cTooltip&) = delete;
    cTooltip& operator=(const cTooltip&) = delete;

    // Makes the tooltip window of `Frm` unless there is one; true when there is one. Every other
    // member does nothing (and answers false, 0 or an empty text) before.
    bool Create(QWidget* Frm);
    // Registers a control unless it is registered already (then false, its text kept). An empty
    // text becomes "Tool" followed by ToolCount + 1.
    bool AddTool(QWidget* ctrl, const QString& sText = {});
    bool RemoveTool(QWidget* ctrl);

    platform::WinColor BackColor() const;
    void setBackColor(platform::WinColor clr);
    // dwType is taken modulo 4: 0 all three from one value, 1 reshow, 2 until a tip hides, 3 before
    // a tip shows.
    int DelayTime(int dwType) const;
    void setDelayTime(int dwType, int dwMilliSecs);
    platform::WinColor ForeColor() const;
    void setForeColor(platform::WinColor clr);
    // The tooltip window; nullptr before Create.
    platform::TipWindow* hWnd() const { return tips_; }
    // One side of the tips' margin: 0 left, 1 top, 2 right, 3 bottom; pixels.
    int Margin(int side) const;
    void setMargin(int side, int cPixels);
    // The largest tip width in pixels; a value below 1 removes the limit (read back as -1).
    int MaxTipWidth() const;
    void setMaxTipWidth(int cx);
    int ToolCount() const;
    // A registered control's text; empty for any other. Setting it ignores unregistered controls.
    QString ToolText(QWidget* ctrl) const;
    void setToolText(QWidget* ctrl, const QString& sText);

private:
    QPointer<platform::TipWindow> tips_;
};
