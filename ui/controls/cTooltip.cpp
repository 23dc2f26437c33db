// cTooltip.cpp --- the tooltips of one window.
#include "controls/cTooltip.h"

cTooltip::~cTooltip()
{
    // tips_ is a QPointer, so a tip window already destroyed with its parent reads as null here,
    // and deleting null does nothing.
    delete tips_.data();
}

bool cTooltip::Create(QWidget* Frm)
{
    // A second Create keeps the first window, even for another Frm; a null Frm with no window yet
    // leaves it absent and answers false.
    if (!tips_ && Frm)
        tips_ = new platform::TipWindow(Frm);
    return tips_ != nullptr;
}

bool cTooltip::AddTool(QWidget* ctrl, const QString& sText)
{
    // A null control is refused like a duplicate.
    if (!tips_ || !ctrl || tips_->hasTool(ctrl))
        return false;
    // The count is read before the control is added, so with two tools registered an empty text
    // becomes "Tool3".
    const QString text = sText.isEmpty() ? QStringLiteral("Tool") + QString::number(ToolCount() + 1) : sText;
    return tips_->addTool(ctrl, text);
}

bool cTooltip::RemoveTool(QWidget* ctrl)
{
    // Without a tip window the call stops here and answers false, before the window is asked.
    return tips_ && tips_->removeTool(ctrl);
}

platform::WinColor cTooltip::BackColor() const
{
    return tips_ ? tips_->tipBackColor() : 0;
}

void cTooltip::setBackColor(platform::WinColor clr)
{
    if (tips_)
        tips_->setTipBackColor(clr);
}

int cTooltip::DelayTime(int dwType) const
{
    return tips_ ? tips_->delayTime(dwType) : 0;
}

void cTooltip::setDelayTime(int dwType, int dwMilliSecs)
{
    if (tips_)
        tips_->setDelayTime(dwType, dwMilliSecs);
}

platform::WinColor cTooltip::ForeColor() const
{
    return tips_ ? tips_->tipForeColor() : 0;
}

void cTooltip::setForeColor(platform::WinColor clr)
{
    if (tips_)
        tips_->setTipForeColor(clr);
}

int cTooltip::Margin(int side) const
{
    return tips_ ? tips_->margin(side) : 0;
}

void cTooltip::setMargin(int side, int cPixels)
{
    if (tips_)
        tips_->setMargin(side, cPixels);
}

int cTooltip::MaxTipWidth() const
{
    return tips_ ? tips_->maxTipWidth() : 0;
}

void cTooltip::setMaxTipWidth(int cx)
{
    if (tips_)
        tips_->setMaxTipWidth(cx);
}

int cTooltip::ToolCount() const
{
    // AddTool relies on this count for its default names, so removing a tool can lead to a
    // repeated name.
    return tips_ ? tips_->toolCount() : 0;
}

QString cTooltip::ToolText(QWidget* ctrl) const
{
    return tips_ ? tips_->toolText(ctrl) : QString();
}

void cTooltip::setToolText(QWidget* ctrl, const QString& sText)
{
    if (tips_)
        tips_->setToolText(ctrl, sText);
}
