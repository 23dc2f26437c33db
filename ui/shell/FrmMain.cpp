// FrmMain.cpp --- the main window of Kavrel: loads the settings when it opens, saves them when it closes.
#include "shell/FrmMain.h"

#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "results/Core.h"
#include "settings/FormPosition.h"
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"

#include <QCloseEvent>
#include <QFileInfo>

FrmMain::FrmMain(const QString& commandLine, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kavrel"));
    resize(800, 600);
    LanguageDialogHook = ShowLanguageDialog;
    LoadSettings();
    DataClassMsgForm = &texts_;
    TranslateForm(this, controls_);
    RestoreFormPosition(this, IniPath, false);
    listsLoaded_ = LoadLists();
    if (listsLoaded_)
        OpenCommandLineFile(commandLine);
}

FrmMain::~FrmMain()
{
    if (DataClassMsgForm == &texts_)
        DataClassMsgForm = nullptr;
}

// The whole command line is one path; its kind follows from the extension it contains.
void FrmMain::OpenCommandLineFile(const QString& commandLine)
{
    if (commandLine.isEmpty())
        return;
    QString message;
    if (!QFileInfo::exists(commandLine)) {
        message = texts_.lblMsg(7);
    } else {
        const QString upper = commandLine.toUpper();
        int kind = -1;
        if (upper.contains(QStringLiteral(".XSC")))
            kind = 0;
        if (upper.contains(QStringLiteral(".XPP")))
            kind = 1;
        if (kind >= 0) {
            CurrentRotation = OpenScenario(commandLine.toStdString(), kind);
            return;
        }
        message = texts_.lblMsg(6);
    }
    const QString text = message + QStringLiteral(" (") + commandLine + QStringLiteral(")");
    platform::services().messageBox(FormatMsgText(text.toStdString()), platform::MsgButtons::OK,
                                    platform::MsgIcon::Critical);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // The scenario of a run going on stays until the run has ended.
    if (RunInProgress()) {
        event->ignore();
        return;
    }
    // A scenario that was never saved or differs from its file: Cancel, or a save that did not
    // complete, keeps the window open.
    if (listsLoaded_ && !AskSaveChanges(CurrentRotation)) {
        event->ignore();
        return;
    }
    if (listsLoaded_) {
        SaveFormPosition(this, IniPath);
        SaveSettings();
    }
    CurrentRotation.reset();
    event->accept();
}
