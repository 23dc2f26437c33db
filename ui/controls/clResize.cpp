// clResize.cpp --- anchoring of a window's controls.
#include "controls/clResize.h"

#include "platform/FormRuntime.h"
#include "platform/Shapes.h"

#include <QComboBox>

#include <algorithm>

void clResize::setOwner(QWidget* owner)
{
    owner_ = owner;
    // The inner size, measured alike now and at every resize (a window's frame is known only once
    // it is shown).
    baseWidth_ = owner ? platform::twipsWidth(owner) : 0;
    baseHeight_ = owner ? platform::twipsHeight(owner) : 0;
}

bool clResize::AddControl(QWidget* ctrl, double TopMove, double LeftMove, double XMove, double Ymove)
{
    if (!ctrl)
        return false;
    const std::string key = ctrl->objectName().toStdString();
    if (registrations_.find(key) != 0)
        return false;
    auto info = std::make_shared<clResizeInfo>();
    info->ctrl = ctrl;
    info->TopMove = std::clamp(TopMove, 0.0, 1.0);
    info->LeftMove = std::clamp(LeftMove, 0.0, 1.0);
    info->XMove = std::clamp(XMove, 0.0, 1.0);
    info->Ymove = std::clamp(Ymove, 0.0, 1.0);
    if (const auto* line = qobject_cast<const platform::Line*>(ctrl)) {
        info->Top = std::max(line->Y1(), line->Y2());
        info->Height = std::min(line->Y1(), line->Y2());
        info->Left = std::min(line->X1(), line->X2());
        info->Width = std::max(line->X1(), line->X2());
    } else {
        info->Top = platform::twipsTop(ctrl);
        info->Left = platform::twipsLeft(ctrl);
        info->Width = platform::twipsWidth(ctrl);
        info->Height = platform::twipsHeight(ctrl);
    }
    registrations_.add(info, key);
    return true;
}

void clResize::OnResize()
{
    if (!owner_)
        return;
    // Every place is computed from the registered one, also at the base size or below: a window
    // back at its base size shows its controls at their registered places.
    const double dW = std::max(0.0, platform::twipsWidth(owner_) - baseWidth_);
    const double dH = std::max(0.0, platform::twipsHeight(owner_) - baseHeight_);
    for (int i = 1; i <= registrations_.count(); ++i) {
        const clResizeInfo& r = *registrations_.item(i);
        QWidget* c = r.ctrl;
        if (!c)
            continue;
        const double left = r.Left + dW * r.LeftMove;
        const double top = r.Top + dH * r.TopMove;
        const double width = r.Width + dW * r.XMove;
        const double height = r.Height + dH * r.Ymove;
        if (auto* line = qobject_cast<platform::Line*>(c))
            line->setEnds(left, top, width, height);
        else if (qobject_cast<QComboBox*>(c))
            platform::setTwipsGeometry(c, left, top, width,
                                       platform::twipsHeight(c)); // a combo keeps its height
        else
            platform::setTwipsGeometry(c, left, top, width, height);
    }
}

clResizeInfo* clResize::Item(const QString& key) const
{
    const int at = registrations_.find(key.toStdString());
    return at == 0 ? nullptr : registrations_.item(at).get();
}

clResizeInfo* clResize::Item(int position) const
{
    return position >= 1 && position <= registrations_.count() ? registrations_.item(position).get()
                                                               : nullptr;
}
