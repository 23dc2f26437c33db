// RealMessageBoxes.h --- the program's own Qt message boxes in a window test, answered with Enter,
// and the window they deactivate given its activation back as a window manager gives it.
#pragma once

#include "platform/QtServices.h"

#include <QApplication>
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
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->isActiveWindow())
            return;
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
};

// Lets what the program queued as the box closed run, then activates `window` again.
inline void activateAgain(QWidget* window)
{
    QApplication::processEvents();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace realboxes
