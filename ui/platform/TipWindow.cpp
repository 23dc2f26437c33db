// TipWindow.cpp --- the tooltip window of a window.
#include "platform/TipWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace platform {

namespace {
// Below the mouse pointer, clear of its arrow.
constexpr int belowPointer = 20;
constexpr int maxUnwrapped = 1 << 20;
} // namespace

// The mouse goes through the tip to the window beneath it. Under X11 the window system keeps every tip
// window on top: asking for that here as well keeps it from making the window anew when it first
// shows, which would lose its transparency for the mouse.
TipWindow::TipWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("TipWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Where the mouse reaches the tip all the same, the tip makes way (event()).
    setMouseTracking(true);
    showTimer_.setSingleShot(true);
    popTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        if (pending_)
            showTip(pending_, QCursor::pos());
    });
    connect(&popTimer_, &QTimer::timeout, this, [this] { hideTip(); });
}

TipWindow::Tool* TipWindow::find(const QWidget* tool)
{
    for (Tool& t : tools_)
        if (tool && t.control == tool)
            return &t;
    return nullptr;
}

const TipWindow::Tool* TipWindow::find(const QWidget* tool) const
{
    for (const Tool& t : tools_)
        if (tool && t.control == tool)
            return &t;
    return nullptr;
}

bool TipWindow::addTool(QWidget* tool, const QString& text)
{
    if (!tool || find(tool))
        return false;
    tools_.push_back({tool, text});
    tool->installEventFilter(this);
    // A grid's cells lie on a widget of their own.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(tool))
        area->viewport()->installEventFilter(this);
    return true;
}

bool TipWindow::removeTool(QWidget* tool)
{
    const auto it =
        std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return tool && t.control == tool; });
    if (it == tools_.end())
        return false;
    tools_.erase(it);
    tool->removeEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(tool))
        area->viewport()->removeEventFilter(this);
    if (current_ == tool)
        hideTip();
    if (pending_ == tool)
        showTimer_.stop();
    return true;
}

bool TipWindow::hasTool(const QWidget* tool) const
{
    return find(tool) != nullptr;
}

QString TipWindow::toolText(const QWidget* tool) const
{
    const Tool* t = find(tool);
    return t ? t->text : QString();
}

void TipWindow::setToolText(const QWidget* tool, const QString& text)
{
    Tool* t = find(tool);
    if (!t)
        return;
    t->text = text;
    if (current_ && current_ == tool) {
        if (text.isEmpty()) {
            hideTip();
        } else {
            shown_ = text;
            // A new text for another place in the tool stands by the mouse.
            if (inside_ == tool)
                anchor_ = QCursor::pos();
            layoutTip();
            update();
        }
    } else if (!text.isEmpty() && inside_ == tool) {
        // A tool whose text follows the mouse within it (the items of a chart): the new text
        // shows once the mouse rests, as on entering the tool.
        const bool recent = lastHidden_.isValid() && lastHidden_.elapsed() < initialDelay_;
        pending_ = t->control;
        showTimer_.start(recent ? reshowDelay_ : initialDelay_);
    }
}

void TipWindow::setMaxTipWidth(int pixels)
{
    maxTipWidth_ = pixels < 1 ? -1 : pixels;
    if (isVisible())
        layoutTip();
}

void TipWindow::setTipBackColor(WinColor value)
{
    backColor_ = value;
    update();
}

void TipWindow::setTipForeColor(WinColor value)
{
    foreColor_ = value;
    update();
}

int TipWindow::delayTime(int kind) const
{
    switch (((kind % 4) + 4) % 4) {
    case DelayReshow:
        return reshowDelay_;
    case DelayAutoPop:
        return autoPopDelay_;
    default:
        return initialDelay_;
    }
}

void TipWindow::setDelayTime(int kind, int milliseconds)
{
    milliseconds = std::max(0, milliseconds);
    switch (((kind % 4) + 4) % 4) {
    case DelayAutomatic:
        initialDelay_ = milliseconds;
        reshowDelay_ = milliseconds / 5;
        autoPopDelay_ = milliseconds * 10;
        break;
    case DelayReshow:
        reshowDelay_ = milliseconds;
        break;
    case DelayAutoPop:
        autoPopDelay_ = milliseconds;
        break;
    default:
        initialDelay_ = milliseconds;
        break;
    }
}

int TipWindow::margin(int side) const
{
    return side >= 0 && side < 4 ? margins_[static_cast<std::size_t>(side)] : 0;
}

void TipWindow::setMargin(int side, int pixels)
{
    if (side < 0 || side >= 4)
        return;
    margins_[static_cast<std::size_t>(side)] = std::max(0, pixels);
    if (isVisible())
        layoutTip();
}

QWidget* TipWindow::shownTool() const
{
    return isVisible() ? current_.data() : nullptr;
}

void TipWindow::popup(QWidget* tool)
{
    if (find(tool))
        showTip(tool, tool->mapToGlobal(QPoint(0, 0)));
}

int TipWindow::textFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop | (maxTipWidth_ > 0 ? Qt::TextWordWrap : 0);
}

void TipWindow::showTip(QWidget* tool, const QPoint& at)
{
    const Tool* t = find(tool);
    pending_ = nullptr;
    if (!t || t->text.isEmpty()) {
        hideTip();
        return;
    }
    current_ = tool;
    shown_ = t->text;
    anchor_ = at;
    layoutTip();
    show();
    raise();
    if (autoPopDelay_ > 0)
        popTimer_.start(autoPopDelay_);
}

void TipWindow::hideTip()
{
    showTimer_.stop();
    popTimer_.stop();
    if (isVisible())
        lastHidden_.start();
    current_ = nullptr;
    shown_.clear();
    hide();
}

void TipWindow::layoutTip()
{
    // Plain text, never markup: what the person typed shows as typed.
    QString text = shown_;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int limit = maxTipWidth_ > 0 ? maxTipWidth_ : maxUnwrapped;
    const QRect textRect = fontMetrics().boundingRect(QRect(0, 0, limit, maxUnwrapped), textFlags(), text);
    const QSize size(textRect.width() + margins_[0] + margins_[2] + 2,
                     textRect.height() + margins_[1] + margins_[3] + 2);
    QPoint at = anchor_ + QPoint(0, belowPointer);
    // Kept on the screen.
    if (const QScreen* screen = QGuiApplication::screenAt(anchor_)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1)));
        if (at.y() + size.height() > area.bottom() + 1)
            at.setY(anchor_.y() - size.height() - 2);
    }
    setGeometry(QRect(at, size));
}

void TipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qColorFromWin(backColor_));
    painter.setPen(qColorFromWin(foreColor_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QString text = shown_;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QRect inside =
        rect().adjusted(1 + margins_[0], 1 + margins_[1], -1 - margins_[2], -1 - margins_[3]);
    painter.drawText(inside, textFlags(), text);
}

QWidget* TipWindow::toolAt(QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        if (find(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void TipWindow::passMove(QWidget* target, const QPointF& global)
{
    if (!target || target == this)
        return;
    // Delivered as the window system's moves are: to a control that follows the mouse, or on to
    // the one around it.
    QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(target, &move);
}

void TipWindow::makeWay(const QPointF& global)
{
    // The control beneath the pointer hears the mouse where it is now, and a tip shows as when the
    // mouse rests in a control: with the text of the place under the pointer, not of the place the
    // tip was shown for.
    pending_ = nullptr;
    hideTip();
    QWidget* beneath = QApplication::widgetAt(global.toPoint());
    if (!beneath || beneath == this)
        return;
    if (QWidget* tool = toolAt(beneath)) {
        inside_ = tool;
        pending_ = tool;
        showTimer_.start(reshowDelay_);
    }
    passMove(beneath, global);
}

bool TipWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // A quick move can put the pointer onto the tip below it where the window system does not
        // let the mouse through; the window beneath would not hear it.
        makeWay(static_cast<QSinglePointEvent*>(event)->globalPosition());
        return true;
    default:
        return QWidget::event(event);
    }
}

bool TipWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The tool itself, or a grid's cell area standing for its grid.
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* tool = w && find(w) ? w : (w && find(w->parentWidget()) ? w->parentWidget() : nullptr);
    if (!tool)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        inside_ = tool;
        if (watched == tool && current_ != tool) {
            // A text that follows the mouse within the tool was set where the mouse last moved over it;
            // the pointer can come in without a move (a window or a tip gone from above it), so the
            // tool hears the mouse where it came in, before its tip is due.
            const QPointF global = static_cast<QEnterEvent*>(event)->globalPosition();
            QWidget* target = tool->childAt(tool->mapFromGlobal(global).toPoint());
            passMove(target ? target : tool, global);
        }
        if (current_ != tool) {
            // From one tip straight to the next one is quicker.
            const bool recent =
                isVisible() || (lastHidden_.isValid() && lastHidden_.elapsed() < initialDelay_);
            if (isVisible())
                hideTip();
            pending_ = tool;
            showTimer_.start(recent ? reshowDelay_ : initialDelay_);
        }
        break;
    case QEvent::Leave:
        // Leaving the cell area for the grid's border is not leaving the grid.
        if (watched == tool) {
            inside_ = nullptr;
            pending_ = nullptr;
            if (current_ == tool)
                hideTip();
            else
                showTimer_.stop();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Hide:
        pending_ = nullptr;
        hideTip();
        break;
    case QEvent::ToolTip:
        return true; // the tool's tip is ours
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
