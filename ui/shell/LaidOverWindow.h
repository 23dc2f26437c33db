// LaidOverWindow.h --- the one window laid over the main window's work area: a frameless child of
// that area, held in IncapsulatedDialog from the moment it is laid there until it closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class LaidOverWindow : public QObject {
    Q_OBJECT
public:
    LaidOverWindow() = default;
    ~LaidOverWindow() override;
    LaidOverWindow(const LaidOverWindow&) = delete;
    LaidOverWindow& operator=(const LaidOverWindow&) = delete;

    // The window laid over the area now; nullptr when none is open.
    QWidget* current() const;
    // Makes `window` a frameless child of `area` that is deleted once it has closed, and the
    // laid-over window until then. The caller places and shows it.
    void take(QWidget* window, QWidget* area);
    // Asks the laid-over window to close as its own close box would: it runs its closing path and
    // may refuse. True when no window is left open.
    bool close();

signals:
    // The laid-over window has closed or is gone: the area is free again.
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release(const QObject* window);

    QPointer<QWidget> window_;
};
