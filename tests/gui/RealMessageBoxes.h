// RealMessageBoxes.h --- the program's own Qt message boxes in a window test, answered with Enter,
// and the window they deactivate given its activation back as a window manager gives it.
#pragma once

#include "platform/QtServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace realboxes {

// While it lives, the program's message boxes are real ones. Each is answered with Enter once it is the
// active window, so that the window beneath it has lost its activation. Offscreen nothing gives that
// window its activation back: the test does, with activateAgain, as a window manager does once it has
// seen the box close. Some hand it back at once: with `atOnce` set, the box's answer activates that
// window before the program has gone on from the box.
class RealMessageBoxes {
public:
    RealMessageBoxes() : previous_(&platform::services())
    {
        platform::setServices(&qt_);
        QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
        poll_.start(5);
    }
    ~RealMessageBoxes() { platform::setServices(previous_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // The text of each box answered, in order.
    std::vector<std::string> texts;
    QPointer<QWidget> atOnce;

private:
    // How long a box may stand without the activation before the test fails and answers it: a box
    // nobody answers would hold the test until CTest's limit.
    static constexpr int patienceMs = 3000;

    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box != waiting_) {
            waiting_ = box;
            since_.start();
        }
        if (!box->isActiveWindow()) {
            if (since_.elapsed() < patienceMs)
                return;
            ADD_FAILURE() << "a message box stood " << patienceMs
                          << " ms without the activation: " << box->text().toStdString();
        }
        waiting_ = nullptr;
        texts.push_back(box->text().toStdString());
        QTest::keyClick(box, Qt::Key_Return);
        if (atOnce) {
            atOnce->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(atOnce));
        }
    }

    platform::Services* previous_;
    platform::QtServices qt_;
    QTimer poll_;
    QPointer<QMessageBox> waiting_;
    QElapsedTimer since_;
};

// Lets what the program queued as the box closed run, then activates `window` again.
inline void activateAgain(QWidget* window)
{
    QApplication::processEvents();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace realboxes
