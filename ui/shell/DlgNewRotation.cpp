// DlgNewRotation.cpp --- the dialog that asks the name and description of a new scenario or field, or
// changes those of the current one.
#include "shell/DlgNewRotation.h"

#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/modLanguage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::setTwipsGeometry;

namespace {

// The characters a scenario's name cannot hold (it becomes a file name), in the order the person is
// told them.
const QString forbiddenCharacters = QStringLiteral("\\/:*?\"<>|");
constexpr int longestName = 126;

} // namespace

DlgNewRotation::DlgNewRotation(bool edit, std::int32_t type, QWidget* owner)
    : platform::Form(QStringLiteral("DlgNewRotation"), owner), Edit(edit), rotType(type)
{
    setWindowTitle(QStringLiteral("Nieuw scenario"));
    setTwipsGeometry(this, 0, 0, 6015, 3135);

    Lbl1 = addControl<QLabel>(QStringLiteral("Lbl1"));
    Lbl1->setText(QStringLiteral("Naam:"));
    setTwipsGeometry(Lbl1, 120, 240, 600, 285);
    TxtName = addControl<QLineEdit>(QStringLiteral("TxtName"));
    setTwipsGeometry(TxtName, 720, 240, 5175, 285);
    Lbl2 = addControl<QLabel>(QStringLiteral("Lbl2"));
    Lbl2->setText(QStringLiteral("Beschrijving:"));
    setTwipsGeometry(Lbl2, 120, 720, 1455, 255);
    TxtDescription = addControl<platform::MultiLineTextBox>(QStringLiteral("TxtDescription"));
    setTwipsGeometry(TxtDescription, 120, 960, 5775, 1455);
    // Two lines, shadow and light, part the fields from the buttons.
    auto* shadow = addControl<platform::Line>(QStringLiteral("Line1"));
    shadow->setEnds(120, 2520, 5895, 2520);
    shadow->setBorderColor(0x80000010u);
    auto* light = addControl<platform::Line>(QStringLiteral("Line2"));
    light->setEnds(120, 2535, 5895, 2535);
    light->setBorderColor(platform::colorWhite);
    cmdOk = addControl<QPushButton>(QStringLiteral("cmdOk"));
    cmdOk->setText(QStringLiteral("&OK"));
    cmdOk->setDefault(true);
    setTwipsGeometry(cmdOk, 4680, 2640, 1215, 375);
    cmdCancel = addControl<QPushButton>(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("&Annuleren"));
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, 3360, 2640, 1215, 375);
    // The caption of a rename, hidden.
    auto* editCaption = addControl<QLabel>(QStringLiteral("LblMsg"), nullptr, 0);
    editCaption->setText(QStringLiteral("Naam of beschrijving wijzigen"));
    editCaption->hide();
    setTabOrder(TxtName, TxtDescription);
    setTabOrder(TxtDescription, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    TranslateForm(this, controls());
    if (Edit && CurrentRotation) {
        TxtName->setText(QString::fromStdString(CurrentRotation->RotationName));
        TxtDescription->setText(QString::fromStdString(CurrentRotation->Description));
    }
    // The captions of a new scenario and a new field are the dialog's own, in Dutch.
    if (Edit)
        setWindowTitle(editCaption->text());
    else if (rotType == 0)
        setWindowTitle(QString::fromUtf8(fixedtexts::newScenarioCaption));
    else if (rotType == 1)
        setWindowTitle(QString::fromUtf8(fixedtexts::newFieldCaption));

    platform::onGotFocus(TxtName, [this] { SelectAllText(TxtName); });
    platform::onGotFocus(TxtDescription, [this] { TxtDescription->selectAll(); });
    platform::onLostFocus(TxtName, [this](platform::LeaveKey) { TxtName_LostFocus(); });
    platform::onClickButton(cmdOk, [this] { cmdOk_Click(); });
    platform::onClickButton(cmdCancel, [this] { reject(); });
    TxtName->setFocus();
}

bool DlgNewRotation::isValidName(const QString& name)
{
    if (name.size() > longestName)
        return false;
    return std::none_of(forbiddenCharacters.begin(), forbiddenCharacters.end(),
                        [&](QChar c) { return name.contains(c); });
}

void DlgNewRotation::refuseName()
{
    platform::services().messageBox(
        std::string(fixedtexts::invalidNameMessage) + forbiddenCharacters.toStdString(),
        platform::MsgButtons::OK, platform::MsgIcon::Information, std::string(fixedtexts::invalidNameTitle));
    platform::keepFocus(TxtName);
}

// The name is checked when the focus moves on to another field of the dialog or to OK; Cancel,
// Escape and the close box leave without the check.
void DlgNewRotation::TxtName_LostFocus()
{
    const QWidget* next = QApplication::focusWidget();
    if (!next || next == cmdCancel || !isAncestorOf(next))
        return;
    if (!isValidName(TxtName->text()))
        refuseName();
}

// Enter presses OK without leaving the name: the name is checked here too.
void DlgNewRotation::cmdOk_Click()
{
    const QString name = TxtName->text();
    if (!isValidName(name)) {
        refuseName();
        return;
    }
    if (name.trimmed().isEmpty()) {
        platform::services().messageBox(std::string(fixedtexts::noNameMessage), platform::MsgButtons::OK,
                                        platform::MsgIcon::Information, std::string(fixedtexts::noNameTitle));
        return;
    }
    if (!Edit) {
        auto rotation = std::make_shared<clCropRotation>();
        rotation->RotationName = name.toStdString();
        rotation->Description = TxtDescription->Text().toStdString();
        rotation->rotationType = rotType;
        CurrentRotation = std::move(rotation);
    } else if (CurrentRotation) {
        CurrentRotation->RotationName = name.toStdString();
        CurrentRotation->Description = TxtDescription->Text().toStdString();
    }
    accept();
}
