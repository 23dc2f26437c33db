// FrmMain.cpp --- the main window of Kavrel.
#include "shell/FrmMain.h"

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kavrel"));
    resize(800, 600);
}
