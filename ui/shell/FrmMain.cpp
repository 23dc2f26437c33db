// FrmMain.cpp --- the main window of Kavrel: loads the settings when it opens, saves them when it closes.
#include "shell/FrmMain.h"

#include "settings/FormPosition.h"
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/modLanguage.h"

#include <QCloseEvent>

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kavrel"));
    resize(800, 600);
    LanguageDialogHook = ShowLanguageDialog;
    LoadSettings();
    DataClassMsgForm = &texts_;
    TranslateForm(this, controls_);
    RestoreFormPosition(this, IniPath, false);
}

FrmMain::~FrmMain()
{
    if (DataClassMsgForm == &texts_)
        DataClassMsgForm = nullptr;
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this, IniPath);
    SaveSettings();
    event->accept();
}
