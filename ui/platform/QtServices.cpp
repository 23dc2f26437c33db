// QtServices.cpp --- the services over Qt: message boxes, file dialogs, printing, the busy pointer, the
// help and the system's web browser.
#include "platform/QtServices.h"

#include "platform/HelpViewer.h"
#include "platform/HtmlPrint.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace platform {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The modal window on top, else the active one; this can be null when no window of the program is
// active, and the dialogs and boxes below then show without an owner.
QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The filter index counts from 1, so filterIndex 2 with two filters selects the second; 0 or an
// index past the end leaves Qt's own choice of filter.
QFileDialog* makeDialog(const FileDialogRequest& request)
{
    auto* dialog = new QFileDialog(ownerWindow(), qs(request.title), qs(request.folder));
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog->selectNameFilter(filters[index]);
    }
    return dialog;
}

// Runs the dialog modally and deletes it, so the caller must not touch it afterwards; returns the
// first chosen path, or an empty string when the person cancels or nothing was chosen.
std::string chosen(QFileDialog* dialog)
{
    std::string result;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        result = dialog->selectedFiles().first().toStdString();
    delete dialog;
    return result;
}

} // namespace

// Trailing '|' would leave an empty last part, which is dropped here so it is not taken as a
// description. A description without a pattern part after it is left out.
QStringList qtNameFilters(const std::string& filter)
{
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList result;
    // For "Scenario (*.xsc)|*.xsc|Alle|*.*" the parts are taken in pairs: "Scenario (*.xsc)"
    // already ends in its patterns and stays as it is, while "Alle" becomes "Alle (*.*)". Patterns
    // "*.a;*.b" are joined as "*.a *.b".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')) ||
            description.endsWith(QLatin1Char('(') + parts[i + 1] + QLatin1Char(')')))
            result << description;
        else
            result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

// help_ is a QPointer, so it is null when the help window was already deleted elsewhere, and
// deleting null does nothing.
QtServices::~QtServices()
{
    delete help_;
}

MsgResult QtServices::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title, std::optional<MsgResult> defaultButton)
{
    QMessageBox box(ownerWindow());
    // An empty title shows the program's name.
    box.setWindowTitle(title.empty() ? QStringLiteral("Kavrel") : qs(title));
    // A message may hold names the person typed: they show as they stand, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Without an explicit default, the button that firstButton gives for this set of buttons
    // becomes the default.
    switch (defaultButton.value_or(firstButton(buttons))) {
    case MsgResult::OK: box.setDefaultButton(QMessageBox::Ok); break;
    case MsgResult::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
    case MsgResult::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case MsgResult::No: box.setDefaultButton(QMessageBox::No); break;
    }
    // The pointer is not busy while the person answers.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    // Closing the box without a button (close box or Escape) gives Cancel for OKCancel and
    // YesNoCancel, No for YesNo, and OK for OK.
    default:
        // Closed without a button: Cancel where there is one, else the last button.
        if (buttons == MsgButtons::OKCancel || buttons == MsgButtons::YesNoCancel)
            return MsgResult::Cancel;
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::OK;
    }
}

std::string QtServices::openFileName(const FileDialogRequest& request)
{
    QFileDialog* dialog = makeDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

std::string QtServices::saveFileName(const FileDialogRequest& request)
{
    QFileDialog* dialog = makeDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!request.fileName.empty())
        dialog->selectFile(qs(request.fileName));
    return chosen(dialog);
}

PrintResult QtServices::printHtml(const std::string& htmlFile)
{
    QTextDocument document;
    // The file is loaded before the print dialog, so nobody is asked to choose a printer for a
    // document that cannot be printed.
    if (!loadHtmlDocument(qs(htmlFile), document))
        return {PrintOutcome::NotPossible, {}};
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, ownerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {PrintOutcome::Cancelled, {}};
    return printDocument(document, printer);
}

// Calls nest. true, true, false keeps the wait cursor, and only the second false restores it. A
// false at depth 0 is ignored, so the override stack is never popped more often than it was
// pushed.
void QtServices::setBusy(bool busy)
{
    if (busy) {
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0)
            QApplication::restoreOverrideCursor();
    }
}

void QtServices::showHelp(HelpCommand command, const std::string& helpFile, int contextId)
{
    // CloseAll only closes a help window that exists and never creates one.
    if (command == HelpCommand::CloseAll) {
        if (help_)
            help_->close();
        return;
    }
    // The window is created on first use with the texts stored so far. If it has been deleted
    // since, the QPointer is null and a new one is made.
    if (!help_) {
        help_ = new HelpViewer();
        help_->setTexts(helpTexts_);
    }
    help_->setHelpFile(QString::fromStdString(helpFile));
    switch (command) {
    case HelpCommand::Contents: help_->showContents(); break;
    case HelpCommand::Search: help_->showSearch(); break;
    case HelpCommand::Topic: help_->showTopic(contextId); break;
    case HelpCommand::CloseAll: break;
    }
}

HelpViewer* QtServices::helpViewer() const
{
    return help_.data();
}

// The texts are kept for a help window created later and also passed to the one that exists now.
void QtServices::setHelpTexts(const HelpTexts& texts)
{
    helpTexts_ = texts;
    if (help_)
        help_->setTexts(texts);
}

bool QtServices::openUrl(const std::string& url)
{
    // Anything isWebAddress rejects is refused without starting the browser. Otherwise the result
    // is whether the desktop opened the strictly parsed URL.
    if (!isWebAddress(url))
        return false;
    return QDesktopServices::openUrl(QUrl(qs(url), QUrl::StrictMode));
}

} // namespace platform
