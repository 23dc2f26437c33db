// MainWindowFixture.h --- what the main window's tests share: a scratch program folder whose settings
// file names the shipped lists, scripted services, and a way to answer the modal dialog it opens.
#pragma once

#include "../core/ScratchDir.h"
#include "platform/FormRuntime.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace mainwindowtest {

inline const std::string ShippedLists = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
inline const std::string Examples = std::string(KAVREL_PROGRAM_DIR) + "/scenarios/";

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPath = dir.string();
        CurrentRotation.reset();
        settings(ShippedLists);
    }
    void TearDown() override
    {
        platform::setPopupMenuHook(nullptr);
        CurrentRotation.reset();
    }
    // A settings file on these lists, in Dutch for the Netherlands, without the splash window;
    // `extra` lines are added to its [Dirs] section.
    void settings(const std::string& dataDir, const std::string& extra = {})
    {
        std::ofstream((dir / "kavrel.ini").string(), std::ios::binary)
            << "[Dirs]\nDataDir=" << dataDir << "\n"
            << extra << "[languages]\nactive=0\n[countries]\nactive=NL\n"
            << "[Colors]\nshowStartupfrm=false\n";
    }

    ScratchDir scratch{"kavrel_frmmain"};
    std::filesystem::path dir = scratch.path();
    platform::ScriptedServices services;
};

// Runs `act` on the modal dialog of type T once it shows; the dialog must be closed by it. A window
// that lets pending events run while it fills itself is waited for until it shows, up to a second.
template <class T> void whenModal(std::function<void(T&)> act, int tries = 100)
{
    QTimer::singleShot(tries == 100 ? 0 : 10, [act, tries] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && tries > 0) {
            whenModal<T>(act, tries - 1);
            return;
        }
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// While it lives, a modal dialog that should not open is closed as soon as it shows, and noted.
class UnwantedDialogs {
public:
    UnwantedDialogs()
    {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        watch_.start(20);
    }
    bool opened = false;

private:
    QTimer watch_;
};

// A window laid over the main window as the editors and the results window are: it closes by its
// own closing path, which may refuse.
class Sheet : public QWidget {
public:
    bool refuse = false;
    int closings = 0; // times its closing path ran

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closings;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace mainwindowtest
