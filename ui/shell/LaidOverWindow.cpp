// LaidOverWindow.cpp --- the one window laid over the main window's work area.
#include "shell/LaidOverWindow.h"

#include "settings/Global.h"

#include <QEvent>

LaidOverWindow::~LaidOverWindow()
{
    if (window_)
        window_->removeEventFilter(this);
    blockSignals(true);
    release(window_);
}

QWidget* LaidOverWindow::current() const
{
    return window_ && !window_->isHidden() ? window_.data() : nullptr;
}

void LaidOverWindow::take(QWidget* window, QWidget* area)
{
    if (!window)
        return;
    // A child of the area without a frame of its own lies exactly where it is placed, on every
    // platform, and goes with the main window.
    window->setParent(area, Qt::Widget);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { release(gone); });
    window_ = window;
    IncapsulatedDialog = window;
}

bool LaidOverWindow::close()
{
    QWidget* window = current();
    return !window || window->close();
}

bool LaidOverWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Hidden by its own closing (not only out of sight with the main window): it is gone.
    if (event->type() == QEvent::Hide && watched == window_ && window_->isHidden())
        release(watched);
    return QObject::eventFilter(watched, event);
}

void LaidOverWindow::release(const QObject* window)
{
    if (!window)
        return;
    if (IncapsulatedDialog == window)
        IncapsulatedDialog = nullptr;
    if (window_ == window) {
        window_ = nullptr;
        emit released();
    }
}
