// TextBox.cpp --- a text box of several lines.
#include "platform/TextBox.h"

#include <QTextDocument>

namespace platform {

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            emit change();
    });
}

namespace {
// The document's text with "\n" line ends and every other character as typed (no-break spaces
// stay).
QString plainText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
} // namespace

QString MultiLineTextBox::Text() const
{
    QString text = plainText(this);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void MultiLineTextBox::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (plain == plainText(this))
        return;
    // Replacing the document reports several changes; the program's one change is raised once.
    settingText_ = true;
    setPlainText(plain);
    settingText_ = false;
    emit change();
}

} // namespace platform
