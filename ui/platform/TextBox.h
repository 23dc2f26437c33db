// TextBox.h --- a text box of several lines: its text with CR LF line ends, Change raised alike by
// the person and by code, and Tab moving the focus on instead of typing a tab.
#pragma once

#include <QPlainTextEdit>

namespace platform {

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // The text with every line ending in CR LF but the last.
    QString Text() const;
    // Takes CR LF, LF or CR as line ends. Raises change() once when the text differs.
    void setText(const QString& text);

signals:
    // The text changed, by typing or by setText.
    void change();

private:
    bool settingText_ = false;
};

} // namespace platform
