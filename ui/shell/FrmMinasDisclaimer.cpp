// FrmMinasDisclaimer.cpp --- the disclaimer on the MINAS balances, shown once per program run.
#include "shell/FrmMinasDisclaimer.h"

#include "settings/Global.h"
#include "settings/modLanguage.h"

#include <QLabel>
#include <QPushButton>

using platform::setTwipsGeometry;

FrmMinasDisclaimer::FrmMinasDisclaimer(QWidget* owner)
    : platform::Form(QStringLiteral("FrmMinasDisclaimer"), owner)
{
    setWindowTitle(QStringLiteral("Disclaimer Minas mineralenbalansen"));
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 5760, 2760);
    // Fixed at the size set in twips just above, so the wrapped text and the button keep their
    // design places.
    setFixedSize(size());

    LblMsg = addControl<QLabel>(QStringLiteral("LblMsg"));
    LblMsg->setTextFormat(Qt::PlainText);
    LblMsg->setWordWrap(true);
    LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblMsg->setText(QStringLiteral(
        "De gepresenteerde Minas mineralenbalans (verfijnd en forfaitair) is slechts een benadering op grote "
        "lijnen. U kunt hem lezen alsof al uw percelen even groot zijn, de vruchtwisseling zonder afwijking "
        "doorgevoerd is en alle bemestingen volgens opgave doorgevoerd zijn. De balans van uw bedrijf zal "
        "er in werkelijkheid anders uitzien. Aan de gepresenteerde resultaten kunnen geen rechten worden "
        "ontleend."));
    setTwipsGeometry(LblMsg, 240, 240, 5280, 1800);

    CmdClose = addControl<QPushButton>(QStringLiteral("CmdClose"));
    CmdClose->setText(QStringLiteral("Venster sluiten"));
    CmdClose->setDefault(true);
    setTwipsGeometry(CmdClose, 3960, 2160, 1560, 375);
    platform::onClickButton(CmdClose, [this] { accept(); });

    // Runs after both controls are added, so each is in the collection it is handed.
    TranslateForm(this, controls());
}

void ShowMinasDisclaimer(QWidget* owner)
{
    // The flag lives for the program run, so once it is set every later call returns here without
    // showing anything.
    if (MinasDisclaimerShown)
        return;
    FrmMinasDisclaimer disclaimer(owner);
    platform::centreWindow(&disclaimer, owner);
    disclaimer.showModal(owner);
    // Set only after showModal returns, so the flag stays false until the window has been shown
    // and closed.
    MinasDisclaimerShown = true;
}
