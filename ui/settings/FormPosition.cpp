// FormPosition.cpp --- a window's placement in the settings file, in twips.
#include "settings/FormPosition.h"

#include "platform/VbNumbers.h"
#include "settings/cliniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A window whose minimum and maximum sizes are equal, as a fixed size sets them, cannot be sized
// by the person, so its size is neither saved nor read back.
bool isSizable(const QWidget* window)
{
    return window->minimumSize() != window->maximumSize();
}

QRect screenRect(const QWidget* window)
{
    // A window not yet on a screen takes the primary screen; with no screen at all a 1024 by 768
    // pixel area is assumed, so that centring still has numbers to work with.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A saved value read back as a number in the locale's form; false when it is none.
bool readNumber(cliniFile& ini, const std::string& file, const std::string& section, const char* key,
                const char* fallback, double& value)
{
    // The fallback is handed to GetSetting as the default; a text that parseLocaleNumber does not
    // take as a number makes the caller give up.
    return platform::parseLocaleNumber(ini.GetSetting(file, section, key, fallback), value);
}

} // namespace

void SaveFormPosition(QWidget* window, const std::string& file)
{
    const std::string section = window->objectName().toStdString();
    cliniFile ini;
    // Minimised is tested first, so a window that reports both minimised and maximised is saved as
    // 1.
    const int state = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
    ini.SaveSetting(file, section, "State", state);
    if (state != 0)
        return; // the normal placement saved last time stays
    // Pixels times 15: a window at x 100 is saved as Left 1500.
    ini.SaveSetting(file, section, "Left", window->x() * twipsPerPixel);
    ini.SaveSetting(file, section, "Top", window->y() * twipsPerPixel);
    if (isSizable(window)) {
        // The inner size, so a window keeps its size from one start to the next whatever its frame.
        ini.SaveSetting(file, section, "Height", window->height() * twipsPerPixel);
        ini.SaveSetting(file, section, "Width", window->width() * twipsPerPixel);
    }
}

bool RestoreFormPosition(QWidget* window, const std::string& file, bool allowMinimised)
{
    const std::string section = window->objectName().toStdString();
    cliniFile ini;
    try {
        double v = 0;
        if (!readNumber(ini, file, section, "State", "0", v))
            return false;
        // A saved value too large for cint throws OverflowError, which the catch at the end turns
        // into false.
        int state = platform::cint(v);
        if (!allowMinimised && state == 1)
            state = 0;
        double left = 0, top = 0;
        // The default -9999 marks a missing Left or Top, but any negative Left, saved or not,
        // takes the centring branch below.
        if (!readNumber(ini, file, section, "Left", "-9999", left) ||
            !readNumber(ini, file, section, "Top", "-9999", top))
            return false;
        double height = 0, width = 0;
        const bool sizeRead = isSizable(window);
        if (sizeRead && (!readNumber(ini, file, section, "Height", "-9999", height) ||
                         !readNumber(ini, file, section, "Width", "-9999", width)))
            return false;

        // Centring example: a 1920 by 1080 pixel screen is 28800 by 16200 twips, and an 800 by 600
        // window is 12000 by 9000. So left is 8400 twips (560 px) and top is 3600 - 450 = 3150
        // twips (210 px). This branch does not apply the saved size; the window keeps its current
        // one.
        if (left < 0) {
            const QRect screen = screenRect(window);
            const double screenW = screen.width() * twipsPerPixel, screenH = screen.height() * twipsPerPixel;
            left = (screenW - window->width() * twipsPerPixel) / 2;
            top = std::max(0.0, (screenH - window->height() * twipsPerPixel) / 2 - 450);
            window->move(platform::clng(left / twipsPerPixel), platform::clng(top / twipsPerPixel));
        } else {
            window->move(platform::clng(left / twipsPerPixel), platform::clng(top / twipsPerPixel));
            if (sizeRead) {
                // Checked only after the move, so a negative saved size leaves the window moved
                // but not resized.
                if (width < 0 || height < 0)
                    return false;
                window->resize(platform::clng(width / twipsPerPixel), platform::clng(height / twipsPerPixel));
            }
        }

        // The state is set after the move and resize, so the normal geometry is in place before
        // the window is minimised or maximised.
        switch (state) {
        case 0:
            // Only the minimised and maximised flags change; every other state flag stays as it
            // was.
            window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            break;
        case 1:
            window->setWindowState((window->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
            break;
        case 2:
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            break;
        // A saved state other than 0, 1 or 2 returns false after the move and resize are already
        // done.
        default:
            return false;
        }
        return true;
    } catch (const platform::OverflowError&) {
        return false;
    }
}
