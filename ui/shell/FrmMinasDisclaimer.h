// FrmMinasDisclaimer.h --- the disclaimer on the MINAS balances, shown once per program run.
#pragma once

#include "platform/FormRuntime.h"

class QLabel;
class QPushButton;

// "Disclaimer Minas mineralenbalansen": a fixed text and a button that closes the window.
class FrmMinasDisclaimer : public platform::Form {
    Q_OBJECT
public:
    explicit FrmMinasDisclaimer(QWidget* owner = nullptr);

    QLabel* LblMsg = nullptr;
    QPushButton* CmdClose = nullptr;
};

// Shows the disclaimer modally over `owner` the first time in this program run that a MINAS balance is
// shown (MinasDisclaimerShown); later calls show nothing.
void ShowMinasDisclaimer(QWidget* owner);
