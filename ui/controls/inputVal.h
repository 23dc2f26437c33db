// inputVal.h --- the validated input box of the editors: one text or number in a single-line box,
// filtered while typed, checked when the focus leaves, marked yellow when it differs from its default.
#pragma once

#include "controls/inputValRules.h"
#include "platform/FormRuntime.h"
#include "platform/Services.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QKeyEvent;

class inputVal : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CustomToolTipText READ CustomToolTipText WRITE setCustomToolTipText)
public:
    // Creates the box and its texts and has the texts translated from the file of "inputVal".
    explicit inputVal(QWidget* parent = nullptr);

    // Applies a stored design: type, decimals, lengths, bounds, values, defaults, tooltip, and
    // last the enabled state; the value is shown checked silently.
    void loadDesign(const InputValDesign& design);
    InputValDesign design() const;

    int inputValType() const { return rules_.inputValType; }
    // Aligns the box: left for text, right for numbers; the value is not converted.
    void setInputValType(int type);
    int noDecimals() const { return rules_.noDecimals; }
    void setNoDecimals(int decimals) { rules_.noDecimals = decimals; }
    int maxLength() const { return rules_.maxLength; }
    void setMaxLength(int length) { rules_.maxLength = length; }
    int minLength() const { return rules_.minLength; }
    void setMinLength(int length) { rules_.minLength = length; }
    double max() const { return rules_.max; }
    void setMax(double value) { rules_.max = value; }
    double min() const { return rules_.min; }
    void setMin(double value) { rules_.min = value; }
    bool CanBeEmpty() const { return rules_.canBeEmpty; }
    void setCanBeEmpty(bool canBeEmpty) { rules_.canBeEmpty = canBeEmpty; }

    // The value: a text for a text input, a number for a numeric one. Setting it shows the value as
    // it is, never rounded, clamped or cut (a number outside the bounds, with more decimals), and
    // never with a message; leaving the input without editing it keeps it so.
    InputValue value() const { return rules_.value(); }
    double numericValue() const { return rules_.numericValue; }
    QString textValue() const { return QString::fromStdString(rules_.textValue); }
    void setValue(const InputValue& value);
    void setValue(double value) { setValue(InputValue(value)); }
    void setValue(const QString& value) { setValue(InputValue(value.toStdString())); }

    // The box's text as shown; setting it checks and stores nothing.
    QString LiteralText() const;
    void setLiteralText(const QString& text);

    InputValue defaultValue() const { return rules_.defaultValue(); }
    void setDefaultValue(const InputValue& value);
    void setDefaultValue(double value) { setDefaultValue(InputValue(value)); }

    // Enabled shows the stored value again; disabled empties the box and makes it white.
    bool enabled() const;
    void setEnabled(bool enabled);

    QString CustomToolTipText() const;
    void setCustomToolTipText(const QString& text);

    void restoreDefault();

    // Whether the value differs from the one its window showed: typed, stepped, restored to the
    // default, or set by the window's code once the window is on the screen. Values set before
    // the window shows, or before markShown, do not count.
    bool changed() const { return rules_.changed(); }
    // Takes the present value as shown, for a window that fills its inputs again while it is on the
    // screen.
    void markShown() { rules_.markShown(); }
    // Whether the box's text differs from what the program last showed in it: typed or pasted, not
    // yet checked.
    bool edited() const { return syncedRules().edited(); }
    // From the refusal of a text as the focus left until the box has taken the focus back.
    bool takingFocusBack() const;
    bool isDefault() const { return syncedRules().isDefault(); }
    // A message box with OK and the exclamation icon, titled with the input's title text.
    platform::MsgResult showMsgBoxInvalid(const QString& message, bool sound);

    // A field of the hosts; the input itself never reads it.
    bool changeByUser = false;

    QLineEdit* TxtInput = nullptr;
    QMenu* mnuPopup = nullptr;
    platform::Controls& controls() { return controls_; }
    // The box's current background, a Windows colour value.
    platform::WinColor boxColor() const;

signals:
    // First thing when the focus leaves; setting cancel keeps the focus and suppresses messages.
    void BeforeLeave(bool& cancel);
    // Once the entry was checked as the focus left, whether it was accepted or not: the box shows
    // what the input holds now (a number beyond a bound as that bound).
    void Checked();
    // After an entry was accepted and the focus stays away.
    void AfterLeave(bool& tabPressed, bool& shftTabPressed);
    // Left at the start, Right at the end, Up and Down in a text input. A handler may set the
    // code to 0 to keep the key from the box.
    void NavigateKey(int& KeyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool keyPress(QKeyEvent* event);
    void leaving();
    void showContextMenu(const QPoint& pos);
    void updateBackColor();
    // Copies the message captions and the box's text into the rules.
    InputValRules& syncedRules() const;
    void showBox();

    platform::Controls controls_;
    mutable InputValRules rules_;
    bool tabPressed_ = false;
    bool shiftTabPressed_ = false;
    // The focus came with a mouse press, whose release selects the whole text.
    bool selectOnRelease_ = false;
};

// The value that stands for an argument not given to ConfigureInput.
constexpr double notGiven = -99999.9989;

// Enables the input, then sets its default, maximum and minimum (each when given) and its value.
void ConfigureInput(inputVal* input, double value, double defaultValue = notGiven, double max = notGiven,
                    double min = notGiven);

// When the focus is in the box of an input inside `area`, takes it out, so that the text typed is
// checked and becomes the input's value. False when the input refused the text and keeps the focus,
// or has just refused it and is taking the focus back from what took it (a press elsewhere).
bool leaveTypedInput(const QWidget* area);
