// inputVal.cpp --- the validated input box of the editors.
#include "controls/inputVal.h"

#include "settings/GlobalHelpers.h"
#include "settings/modLanguage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {
constexpr double lowestHeight = 285; // twips
} // namespace

inputVal::inputVal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inputVal"));
    // The box fills the whole widget (resizeEvent), takes the focus for it (setFocusProxy), shows
    // its own menu and sends its key, focus and mouse events through eventFilter first.
    TxtInput = new QLineEdit(this);
    controls_.add(TxtInput, QStringLiteral("TxtInput"));
    TxtInput->setContextMenuPolicy(Qt::CustomContextMenu);
    TxtInput->installEventFilter(this);
    setMinimumHeight(platform::pixelsFromTwips(lowestHeight));
    setFocusProxy(TxtInput);

    // The message texts are hidden labels so that they are translated with the input.
    auto* frame = new QGroupBox(QStringLiteral("Inputval teksten"), this);
    frame->hide();
    controls_.add(frame, QStringLiteral("Frame2"));
    // The eight labels share one name and are told apart by their index 0 to 7; syncedRules reads
    // them back by that name and index after translation.
    for (int i = 0; i < 8; ++i) {
        // Built in: the rules' own texts.
        auto* label = new QLabel(QString::fromStdString(rules_.messages[static_cast<size_t>(i)]), frame);
        controls_.add(label, QStringLiteral("lblInputValMsg"), i);
    }

    // Every menu entry is registered in controls_ by name, so TranslateForm translates it and
    // showContextMenu and the default's caption find it by that name.
    mnuPopup = new QMenu(this);
    mnuPopup->setTitle(QStringLiteral("Popup"));
    controls_.add(mnuPopup->menuAction(), QStringLiteral("mnuPopup"));
    auto* mnuDefault = platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuDefault"),
                                             QStringLiteral("Geen standaard waarde"));
    controls_.add(mnuPopup->addSeparator(), QStringLiteral("mnuDiv1"));
    auto* mnuCut = platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuCut"), QStringLiteral("Knippen"));
    auto* mnuCopy = platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuCopy"), QStringLiteral("Kopieren"));
    auto* mnuPaste =
        platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuPaste"), QStringLiteral("Plakken"));
    auto* mnuDel = platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuDel"), QStringLiteral("Verwijderen"));
    auto* mnuSelectAll = platform::addMenuItem(controls_, mnuPopup, QStringLiteral("mnuSelectAll"),
                                               QStringLiteral("Alles selecteren"));
    mnuSelectAll->setVisible(false);

    platform::onClick(mnuDefault, [this] { restoreDefault(); });
    platform::onClick(mnuCut, [this] {
        QApplication::clipboard()->clear();
        TxtInput->cut();
    });
    platform::onClick(mnuCopy, [this] {
        QApplication::clipboard()->clear();
        TxtInput->copy();
    });
    // Paste goes through insert, not through keyPress, so the pasted text is not filtered
    // character by character; it is checked when the focus leaves.
    platform::onClick(mnuPaste, [this] { TxtInput->insert(QApplication::clipboard()->text()); });
    platform::onClick(mnuDel, [this] { TxtInput->del(); });
    platform::onClick(mnuSelectAll, [this] { TxtInput->selectAll(); });
    connect(TxtInput, &QLineEdit::customContextMenuRequested, this, &inputVal::showContextMenu);

    // Also when the focus comes back after a refusal: what is typed then replaces the value.
    platform::onGotFocus(TxtInput, [this] {
        TxtInput->selectAll();
        tabPressed_ = false;
        shiftTabPressed_ = false;
    });
    // Every loss of focus goes through leaving, where the text is checked.
    platform::onLostFocus(TxtInput, [this](platform::LeaveKey) { leaving(); });

    // At run time the input's own texts come in the active language.
    // The default entry keeps its translated caption until a default is set.
    TranslateForm(controls_, QStringLiteral("inputVal"));
    // Aligns the box for the type the rules start with.
    setInputValType(rules_.inputValType);
}

InputValRules& inputVal::syncedRules() const
{
    // The method is const but writes the mutable rules_, so getters such as isDefault and edited
    // also see the translated messages and the box's present text; a label that is not found keeps
    // its message.
    for (int i = 0; i < 8; ++i)
        if (const auto* label = controls_.get<QLabel>(QStringLiteral("lblInputValMsg"), i))
            rules_.messages[static_cast<size_t>(i)] = label->text().toStdString();
    rules_.boxText = TxtInput->text().toStdString();
    return rules_;
}

void inputVal::showBox()
{
    const QString shown = QString::fromStdString(rules_.boxText);
    // Writing the same text again would reset the caret and the selection, so the box is written
    // only when the rules' text differs.
    if (TxtInput->text() != shown)
        TxtInput->setText(shown);
}

void inputVal::updateBackColor()
{
    // A disabled box keeps the white that setEnabled gave it.
    if (!TxtInput->isEnabled())
        return;
    // A palette change keeps the caret and the selection.
    platform::setBackColor(TxtInput, syncedRules().backColor());
}

platform::WinColor inputVal::boxColor() const
{
    return platform::backColor(TxtInput);
}

void inputVal::loadDesign(const InputValDesign& d)
{
    // The type comes first: it aligns the box and decides below whether the default and the value
    // are read as text or as number.
    setInputValType(d.InputValType);
    rules_.noDecimals = d.NoDecs;
    rules_.maxLength = d.MaxLen;
    rules_.minLength = d.MinLen;
    rules_.max = d.Max;
    rules_.min = d.Min;
    rules_.textValue = d.String;
    rules_.numericValue = d.Numeric;
    rules_.defaultText = d.defaultString;
    rules_.defaultNumber = d.defaultNumeric;
    rules_.canBeEmpty = d.CanBeEmpty;
    TxtInput->setToolTip(QString::fromStdString(d.CustomToolTipText));
    // The box's present text and the translated messages reach the rules before the default is set
    // from them.
    syncedRules();
    // Type 1 is a text input; every other type takes the numeric default.
    rules_.setDefaultValue(rules_.inputValType == 1 ? InputValue(d.defaultString) : InputValue(d.defaultNumeric));
    platform::setCaption(controls_.find(QStringLiteral("mnuDefault")), QString::fromStdString(rules_.defaultCaption()));
    // Only types 1 and 2 get a value shown; any other type keeps what the box holds.
    if (rules_.inputValType == 1)
        setValue(InputValue(d.String));
    else if (rules_.inputValType == 2)
        setValue(InputValue(d.Numeric));
    // Enabling shows the stored value again through setValue, so it comes after the value.
    setEnabled(d.enabled);
    // Called last, so neither the loaded value nor the value shown by setEnabled counts as a
    // change.
    rules_.markShown();
}

InputValDesign inputVal::design() const
{
    InputValDesign d;
    d.InputValType = rules_.inputValType;
    d.NoDecs = rules_.noDecimals;
    d.MaxLen = rules_.maxLength;
    d.MinLen = rules_.minLength;
    d.Max = rules_.max;
    d.Min = rules_.min;
    d.defaultString = rules_.defaultText;
    d.defaultNumeric = rules_.defaultNumber;
    d.String = rules_.textValue;
    d.Numeric = rules_.numericValue;
    d.enabled = enabled();
    d.CanBeEmpty = rules_.canBeEmpty;
    d.CustomToolTipText = CustomToolTipText().toStdString();
    return d;
}

void inputVal::setInputValType(int type)
{
    rules_.inputValType = type;
    TxtInput->setAlignment(type == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void inputVal::setValue(const InputValue& value)
{
    // The rules store the value and produce the box text; the box then shows that text and is
    // coloured against the default.
    syncedRules().showValue(value);
    showBox();
    updateBackColor();
    // What a window fills in before it shows is what it shows, not a change.
    const QWidget* window = platform::ownWindow(this);
    // A window that is hidden, or no window at all, makes the value the shown one.
    if (!window || !window->isVisible())
        rules_.markShown();
}

QString inputVal::LiteralText() const
{
    return TxtInput->text();
}

void inputVal::setLiteralText(const QString& text)
{
    // The text reaches the rules only at the next syncedRules call, as the box's text.
    TxtInput->setText(text);
}

void inputVal::setDefaultValue(const InputValue& value)
{
    syncedRules().setDefaultValue(value);
    // The menu's default entry is captioned from the new default.
    platform::setCaption(controls_.find(QStringLiteral("mnuDefault")), QString::fromStdString(rules_.defaultCaption()));
    updateBackColor();
}

bool inputVal::enabled() const
{
    return TxtInput->isEnabled();
}

void inputVal::setEnabled(bool on)
{
    TxtInput->setEnabled(on);
    if (on) {
        // The rules keep the value while the box is disabled, so enabling shows it again.
        setValue(rules_.value());
    } else {
        platform::setBackColor(TxtInput, platform::colorWhite);
        TxtInput->clear();
    }
}

QString inputVal::CustomToolTipText() const
{
    return TxtInput->toolTip();
}

void inputVal::setCustomToolTipText(const QString& text)
{
    TxtInput->setToolTip(text);
}

void inputVal::restoreDefault()
{
    syncedRules().restoreDefault();
    showBox();
    updateBackColor();
}

platform::MsgResult inputVal::showMsgBoxInvalid(const QString& message, bool sound)
{
    if (sound)
        QApplication::beep();
    return platform::services().messageBox(message.toStdString(), platform::MsgButtons::OK,
                                           platform::MsgIcon::Exclamation, syncedRules().messageTitle());
}

void inputVal::leaving()
{
    // The key flags are read as the focus leaves; AfterLeave gets copies of them, so a handler
    // that changes its arguments leaves the fields as they are.
    tabPressed_ = IsTabOnly();
    shiftTabPressed_ = IsShiftTab();
    bool cancel = false;
    // A handler may set cancel; leave receives it and tells whether the focus must come back,
    // filling message when there is something to report.
    emit BeforeLeave(cancel);
    std::string message;
    const bool back = syncedRules().leave(cancel, &message);
    // The box shows the checked result and its colour before Checked is emitted; the message box
    // comes only after the handlers have run.
    showBox();
    updateBackColor();
    emit Checked();
    if (!message.empty())
        showMsgBoxInvalid(QString::fromStdString(message), true);
    if (back) {
        // Whatever took the focus meanwhile (the press that made it leave) is refused as well, until
        // the focus is back (takingFocusBack).
        platform::keepFocus(TxtInput);
    } else {
        bool tab = tabPressed_;
        bool shiftTab = shiftTabPressed_;
        emit AfterLeave(tab, shiftTab);
    }
}

bool inputVal::takingFocusBack() const
{
    return platform::keepingFocus(TxtInput);
}

bool inputVal::keyPress(QKeyEvent* event)
{
    const int selLength = static_cast<int>(TxtInput->selectedText().size());
    // The selection's bounds, or the caret twice when nothing is selected: for "12345" with "34"
    // selected, selStart is 2 and end 4, and a typed character goes between "12" and "5".
    const int selStart = TxtInput->hasSelectedText() ? TxtInput->selectionStart() : TxtInput->cursorPosition();
    const int end = selStart + selLength;
    int code = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        // Left is passed on only with the caret at the very start and nothing selected; Right only
        // when the selection or caret reaches the end.
        if (end == 0)
            code = 37;
        break;
    case Qt::Key_Right:
        if (end == TxtInput->text().size())
            code = 39;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (rules_.inputValType == 1) {
            code = event->key() == Qt::Key_Up ? 38 : 40;
        } else if (rules_.inputValType == 2) {
            // A numeric input steps its value by one up or down in the rules, shows it and puts
            // the caret at the end without selecting.
            syncedRules().step(event->key() == Qt::Key_Up ? 1 : -1);
            showBox();
            updateBackColor();
            TxtInput->end(false);
        }
        break;
    default: break;
    }
    if (code != 0) {
        // The code goes by reference, so a handler that sets it to 0 makes this press consumed;
        // otherwise the arrow key, which gives no text, goes on to the box.
        emit NavigateKey(code);
        if (code == 0)
            return true;
    }

    const QString typed = event->text();
    // Delete gives the character 127 but is an edit key, not a typed character.
    const bool character = !typed.isEmpty() && typed.at(0) >= QLatin1Char(' ') && typed.at(0) != QChar(0x7F) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Backspace, the edit keys and shortcuts such as copy and paste are the box's own; a pasted
    // text is checked when the focus leaves.
    if (!character)
        return false;
    const QString text = TxtInput->text();
    // The rules get the text before the selection, the character and the text after it, and answer
    // whether it is accepted, the new text and the caret position.
    const auto result = syncedRules().typeCharacter(text.left(selStart).toStdString(), typed.toStdString(),
                                                    text.mid(end).toStdString());
    if (result.accepted) {
        TxtInput->setText(QString::fromStdString(result.newText));
        TxtInput->setCursorPosition(result.caret);
    } else {
        // A refused character changes nothing in the box.
        QApplication::beep();
    }
    updateBackColor();
    // The press is consumed either way, so the box never inserts the character itself.
    return true;
}

bool inputVal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtInput) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // Keys the box handled itself (Backspace, Delete, pasting) change its text without
            // keyPress, so the colour is updated on their release.
            updateBackColor();
            break;
        case QEvent::FocusIn:
            // The press that gives the focus puts the caret where it was pressed, after the text
            // was selected: the click ends by selecting it again, so that what is typed replaces it.
            selectOnRelease_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::FocusOut:
            selectOnRelease_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            // A number is one word: a double click selects it whole, not the digits on one side of
            // its decimal separator.
            if (rules_.inputValType == 2 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                TxtInput->selectAll();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // A part the person selected by dragging stays selected.
            if (selectOnRelease_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                selectOnRelease_ = false;
                if (!TxtInput->hasSelectedText())
                    TxtInput->selectAll();
            }
            break;
        default:
            break;
        }
    }
    // Every event, including those handled above that did not return, also goes to the base
    // filter.
    return QWidget::eventFilter(watched, event);
}

void inputVal::showContextMenu(const QPoint& pos)
{
    const bool selected = TxtInput->hasSelectedText();
    // Cut, Copy and Delete are offered only over a selection.
    for (const char* name : {"mnuCut", "mnuCopy", "mnuDel"})
        platform::setEnabled(controls_.find(QLatin1String(name)), selected);
    platform::setEnabled(controls_.find(QStringLiteral("mnuDefault")),
                         !isDefault() && rules_.defaultNumber != InputValRules::missingValue);
    platform::popupMenu(mnuPopup, TxtInput->mapToGlobal(pos));
}

void inputVal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    TxtInput->setGeometry(0, 0, width(), height());
}

void ConfigureInput(inputVal* input, double value, double defaultValue, double max, double min)
{
    // The bounds come before the value; the value is shown as it is, also outside them.
    input->setEnabled(true);
    // Each bound and the default are compared exactly with notGiven, so any other value, 0
    // included, is applied.
    if (defaultValue != notGiven)
        input->setDefaultValue(defaultValue);
    if (max != notGiven)
        input->setMax(max);
    if (min != notGiven)
        input->setMin(min);
    // The value comes last and is shown as it is, also outside the bounds just set.
    input->setValue(value);
}

bool leaveTypedInput(const QWidget* area)
{
    // While any input in the area is still taking the focus back, the focus is left alone.
    for (const inputVal* input : area->findChildren<inputVal*>())
        if (input->takingFocusBack())
            return false;
    QWidget* focus = QApplication::focusWidget();
    auto* typedIn = focus ? qobject_cast<inputVal*>(focus->parentWidget()) : nullptr;
    // Only the box of an inputVal inside the area counts; with the focus anywhere else there is no
    // typed text to check, which counts as left.
    if (!typedIn || focus != typedIn->TxtInput || !area->isAncestorOf(focus))
        return true;
    // Only an accepted text is followed by AfterLeave.
    bool accepted = false;
    // accepted is captured by reference and can only be set by an AfterLeave emitted before the
    // disconnect, that is, while clearFocus runs.
    const auto watch =
        QObject::connect(typedIn, &inputVal::AfterLeave, [&accepted](bool&, bool&) { accepted = true; });
    focus->clearFocus();
    QObject::disconnect(watch);
    return accepted;
}
