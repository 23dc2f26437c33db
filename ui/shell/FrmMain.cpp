// FrmMain.cpp --- the main window of Kavrel: loads the settings when it opens, saves them when it closes.
#include "shell/FrmMain.h"

#include "settings/FormPosition.h"
#include "settings/Global.h"

#include <QCloseEvent>

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kavrel"));
    resize(800, 600);
    LoadSettings();
    RestoreFormPosition(this, IniPath, false);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this, IniPath);
    SaveSettings();
    event->accept();
}
