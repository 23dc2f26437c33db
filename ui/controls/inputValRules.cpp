// inputValRules.cpp --- the rules of the validated input box: value, bounds, key filter, messages and
// the changed-value colour, without a window.
#include "controls/inputValRules.h"

#include "platform/Locale.h"
#include "platform/VbNumbers.h"
#include "settings/modLanguageCore.h"

#include <cmath>

namespace {

// Characters, not bytes, of a UTF-8 text.
int charCount(const std::string& s)
{
    // Each byte whose top two bits are not 10 starts a UTF-8 character, so "é5", three bytes,
    // counts 2; an empty text counts 0.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Returns the bytes before the start of character number count (counted from 0), so a multi-byte
// character is never split; count 0 gives an empty text, and a text of count characters or fewer
// comes back whole.
std::string firstChars(const std::string& s, int count)
{
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == count)
                return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

std::string trim(const std::string& s)
{
    // Only spaces are stripped, not tabs; a text of spaces only, or an empty one, gives an empty
    // text.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string replaced(std::string s, const std::string& find, const std::string& repl)
{
    // An empty find would match everywhere, and find equal to repl changes nothing, so both return
    // the text unchanged.
    if (find.empty() || find == repl)
        return s;
    // The search goes on after the inserted replacement, so a repl that contains find is not
    // replaced again: replacing "," by "." in "1,2,3" gives "1.2.3".
    for (size_t at = s.find(find); at != std::string::npos; at = s.find(find, at + repl.size()))
        s.replace(at, find.size(), repl);
    return s;
}

int occurrences(const std::string& s, const std::string& find)
{
    int n = 0;
    // Counts matches that do not overlap; an empty find counts 0.
    for (size_t at = s.find(find); !find.empty() && at != std::string::npos; at = s.find(find, at + find.size()))
        ++n;
    return n;
}

// Rounds to `decimals` decimals, a half to the even neighbour.
double roundEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // When the scaled value is infinite or NaN, the value comes back unrounded.
    if (!std::isfinite(scaled))
        return value;
    // nearbyint follows the current rounding mode, which is to-nearest-even by default: 2.5 with 0
    // decimals gives 2, and 3.5 gives 4.
    return std::nearbyint(scaled) / scale;
}

// The leading number of a text read with "." as decimal point; 0 when there is none.
double leadingNumber(const std::string& text)
{
    try {
        // Only OverflowError is caught; any other exception from platform::val passes to the
        // caller.
        return platform::val(text);
    } catch (const platform::OverflowError&) {
        return 0;
    }
}

} // namespace

// other_ is the separator the locale does not use: "," when the locale uses ".", else ".". The
// caption holds the no-default text until setDefaultValue replaces it.
InputValRules::InputValRules()
    : decimal_(platform::locale().decimalSeparator), other_(decimal_ != "." ? "." : ","),
      defaultCaption_("Geen standaard waarde")
{
}

std::string InputValRules::boundsMessage(int index) const
{
    // index picks one of messages 3 to 5; [MIN] and [MAX] get the bounds in the locale's number
    // text.
    return FormatMsgText(messages[static_cast<size_t>(index)], "[MIN]", platform::localeText(min), "[MAX]",
                         platform::localeText(max));
}

InputValRules::Result InputValRules::setNumericText(const std::string& text, bool showMessages, std::string* message)
{
    // The text is trimmed only for the empty test; the parse below reads it as given.
    const std::string t = trim(text);
    // An empty box is taken as the missing value when the input may be empty or already holds the
    // missing value; the missing value's own text counts as empty only when canBeEmpty.
    if ((t.empty() && (canBeEmpty || numericValue == missingValue)) || (t == "-2039842" && canBeEmpty)) {
        boxText.clear();
        numericValue = missingValue;
        return Accepted;
    }
    double v = 0;
    // A text that is no number keeps its raw text in the box. With both bounds set it is refused
    // and the value falls back to min; with either bound missing, the value becomes its leading
    // number read with "." and the text is accepted.
    if (!platform::parseLocaleNumber(text, v)) {
        boxText = text;
        if (min != missingValue && max != missingValue) {
            if (showMessages && message)
                *message = boundsMessage(3);
            numericValue = min;
            return NotANumber;
        }
        numericValue = leadingNumber(text);
        return Accepted;
    }
    // The value is rounded before the bounds are checked: with max 100 and 0 decimals, 100.4
    // becomes 100 and is accepted, while 100.6 becomes 101 and is replaced by max.
    v = roundEven(v, noDecimals);
    Result result = Accepted;
    if (v > max) {
        if (showMessages && message)
            *message = boundsMessage(5);
        v = max;
        result = ReplacedByMax;
    } else if (v < min) {
        if (showMessages && message)
            *message = boundsMessage(4);
        v = min;
        result = ReplacedByMin;
    }
    numericValue = v;
    // The box shows the stored value in display form, so in a comma locale "7,456" with 2 decimals
    // is stored as 7.46 and shown as "7,46".
    boxText = formatValue(v);
    return result;
}

InputValRules::TextResult InputValRules::setTextValue(const std::string& text, bool showMessages,
                                                      std::string* message)
{
    // Lengths are in characters, so a multi-byte character counts once.
    const int length = charCount(text);
    TextResult result = TextAccepted;
    if (length > maxLength) {
        // With messages, the refused text stays in the box so it can be corrected; without them it
        // is cut or padded and is still reported as too long or too short.
        if (showMessages) {
            if (message)
                *message = FormatMsgText(messages[0], "[MAXLEN]", std::to_string(maxLength));
            boxText = text;
        } else {
            boxText = firstChars(text, maxLength);
        }
        result = TooLong;
    } else if (length < minLength) {
        if (showMessages) {
            if (message)
                *message = FormatMsgText(messages[1], "[MINLEN]", std::to_string(minLength));
            boxText = text;
        } else {
            // Padding uses '?': minLength 3 and "ab" give "ab?".
            boxText = text + std::string(static_cast<size_t>(minLength - length), '?');
        }
        result = TooShort;
    } else {
        boxText = text;
    }
    // textValue follows the box in every branch, also when the text was refused.
    textValue = boxText;
    return result;
}

namespace {
std::string asText(const InputValue& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* d = std::get_if<double>(&value))
        return platform::localeText(*d);
    return {};
}
} // namespace

void InputValRules::setValue(const InputValue& value)
{
    // A number reaches the rules as its locale text and is parsed again.
    const std::string text = asText(value);
    if (inputValType == 1)
        setTextValue(text, false);
    else if (inputValType == 2)
        setNumericText(text, false);
    // The silently applied box text becomes the baseline, so edited() is false until the person
    // types.
    rememberShown();
}

void InputValRules::showValue(const InputValue& value)
{
    if (inputValType == 1) {
        // A text is stored as given, without the length checks of setTextValue.
        textValue = asText(value);
        boxText = textValue;
    } else if (inputValType == 2) {
        double number = 0;
        bool isNumber = false;
        if (const auto* d = std::get_if<double>(&value)) {
            number = *d;
            // NaN or infinity counts as no number.
            isNumber = std::isfinite(number);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            isNumber = platform::parseLocaleNumber(*s, number);
        }
        // The missing value, and a text that is no number, go through setValue, which empties the
        // box, refuses the text or reads its leading number.
        if (!isNumber || number == missingValue) {
            setValue(value);
            return;
        }
        numericValue = number;
        // A number outside the bounds or with extra decimals is stored and shown unchanged;
        // displayText keeps its decimals.
        boxText = displayText(number);
    }
    rememberShown();
}

InputValue InputValRules::value() const
{
    if (inputValType == 1)
        return textValue;
    if (inputValType == 2)
        return numericValue;
    // Types other than 1 and 2 give an empty value.
    return {};
}

void InputValRules::setDefaultValue(const InputValue& value)
{
    bool set = false;
    if (inputValType == 1) {
        defaultText = asText(value);
        set = defaultText != noDefaultText;
    } else if (inputValType == 2) {
        if (const auto* d = std::get_if<double>(&value))
            defaultNumber = *d;
        else
            defaultNumber = leadingNumber(replaced(asText(value), decimal_, "."));
        set = defaultNumber != missingValue;
    }
    // For a text default the caption shows the text as given, and for a number its display form;
    // types other than 1 and 2 always get message 7.
    defaultCaption_ = set ? FormatMsgText(messages[6], "[DEFAULT]", formatValue(value)) : FormatMsgText(messages[7]);
}

InputValue InputValRules::defaultValue() const
{
    if (inputValType == 1)
        return defaultText;
    if (inputValType == 2)
        return defaultNumber;
    return {};
}

bool InputValRules::hasDefault() const
{
    if (inputValType == 1)
        return defaultText != noDefaultText;
    if (inputValType == 2)
        return defaultNumber != missingValue;
    return false;
}

bool InputValRules::isDefault() const
{
    // Spaces at either end are ignored on both sides.
    if (inputValType == 1)
        return trim(textValue) == trim(defaultText);
    if (inputValType == 2) {
        // What the box shows now counts, read the way ValLocale reads it.
        const double shown = leadingNumber(replaced(boxText, decimal_, "."));
        // Both sides are rounded to noDecimals, so unsaved typing that rounds to the default
        // counts as the default.
        return roundEven(shown, noDecimals) == roundEven(defaultNumber, noDecimals);
    }
    return false;
}

void InputValRules::restoreDefault()
{
    // hasDefault is false for types other than 1 and 2, so the else branch below is reached only
    // for numbers.
    if (!hasDefault())
        return;
    // The default goes through the normal rules silently, so a default outside the bounds or the
    // length limits is clamped, cut or padded.
    if (inputValType == 1)
        setTextValue(defaultText, false);
    else
        setNumericText(platform::localeText(defaultNumber), false);
    rememberShown();
}

void InputValRules::rememberShown()
{
    // edited() compares the box with shownText_, and leave() restores shownTextValue_ when the box
    // was not edited.
    shownText_ = boxText;
    shownTextValue_ = value();
}

std::string InputValRules::formatValue(double value) const
{
    // Uses the input's own noDecimals, whatever decimals the value has.
    return platform::localeFixed(value, noDecimals);
}

std::string InputValRules::displayText(double value) const
{
    // A value that already has no more than noDecimals decimals gets the plain display form.
    if (roundEven(value, noDecimals) == value)
        return formatValue(value);
    // All its decimals: a number that came from a single-precision value with the 7 digits it was
    // given in, any other with 15.
    const bool single = static_cast<double>(static_cast<float>(value)) == value;
    std::string text = platform::numberText(value, single ? 7 : 15);
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // The digit limit can leave fewer decimals than noDecimals; zeros, plus a point if there was
    // none, fill the text up to noDecimals.
    if (decimals < noDecimals)
        text += (point == std::string::npos ? "." : "") +
                std::string(static_cast<size_t>(noDecimals - decimals), '0');
    // The "." from numberText becomes the locale separator last, after the decimals were counted.
    return replaced(text, ".", decimal_);
}

std::string InputValRules::formatValue(const InputValue& value) const
{
    if (const auto* d = std::get_if<double>(&value))
        return formatValue(*d);
    // A text passes unchanged; an empty value gives an empty text.
    return asText(value);
}

std::uint32_t InputValRules::backColor() const
{
    // Without a default the box is always white.
    if (!hasDefault())
        return white;
    return isDefault() ? white : yellow;
}

InputValRules::Typed InputValRules::typeCharacter(const std::string& before, const std::string& typed,
                                                  const std::string& after) const
{
    Typed r;
    if (inputValType == 1) {
        r.newText = before + typed + after;
        // The whole resulting text must fit maxLength; the typed character replaces the selection,
        // so typing over a selection can shorten the text.
        r.accepted = charCount(r.newText) <= maxLength;
        r.caret = charCount(before) + charCount(typed);
        return r;
    }
    // Types other than 1 and 2 accept any key.
    if (inputValType != 2) {
        r.newText = before + typed + after;
        r.accepted = true;
        r.caret = charCount(before) + charCount(typed);
        return r;
    }
    // Either separator types the locale's decimal character, also where one was pasted earlier.
    const std::string ch = typed == other_ ? decimal_ : typed;
    // Separators of the other kind already in the box are turned into the locale's on every key,
    // so the new text holds only the locale's separator.
    const std::string head = replaced(before, other_, decimal_);
    r.newText = head + ch + replaced(after, other_, decimal_);
    // Only single ASCII digits count as digits. A minus is taken only when min is below 0, at any
    // place in the text; its position is left to the parse on leaving.
    const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
    // The separator is taken in a whole-number input too: "2,5" is read as 2.5 and rounded, never
    // as 25 after a dropped comma.
    r.accepted = digit || ch == decimal_ || (ch == "-" && min < 0);
    // A second separator is refused: in a comma locale, typing "," into "1,2" would give two, so
    // the key is refused.
    if (r.accepted && occurrences(r.newText, decimal_) >= 2)
        r.accepted = false;
    // The caret is counted in the normalised text, right after the inserted character.
    r.caret = charCount(head) + charCount(ch);
    return r;
}

void InputValRules::step(int direction)
{
    // Text inputs, and inputs of other types, have no step.
    if (inputValType != 2)
        return;
    // The step starts from the stored value, not from typed text: with 2 decimals one unit is
    // 0.01, and setValue rounds and clamps the result to the bounds.
    setValue(numericValue + direction * std::pow(10.0, -noDecimals));
}

bool InputValRules::leave(bool cancelByHost, std::string* message)
{
    // What the program showed stays as it is, also a stored value outside the bounds, and so does
    // its text typed back after a refused entry left another value behind.
    if (!edited()) {
        // Restores the value that was shown, including one outside the bounds, only when its kind
        // matches the input's type.
        if (const auto* text = std::get_if<std::string>(&shownTextValue_); text && inputValType == 1)
            textValue = *text;
        else if (const auto* number = std::get_if<double>(&shownTextValue_); number && inputValType == 2)
            numericValue = *number;
        // An unedited box gives no message; the result is the host's own cancel.
        return cancelByHost;
    }
    // The host's cancel only hides the message; the text is still applied.
    const bool show = !cancelByHost;
    bool cancel = cancelByHost;
    bool shown = true; // the box shows an accepted value (or its bound) afterwards
    if (inputValType == 1) {
        // A refused text is not remembered, so the next leave checks it again.
        if (setTextValue(boxText, show, message) != TextAccepted) {
            cancel = true;
            shown = false;
        }
    } else if (inputValType == 2) {
        // Both separators are read as the locale's before parsing.
        const Result result = setNumericText(replaced(boxText, other_, decimal_), show, message);
        if (result != Accepted)
            cancel = true;
        // A value replaced by a bound still sends the focus back, but the box then shows the
        // bound, and that is remembered; only a text that is no number is not remembered.
        shown = result != NotANumber;
    }
    if (shown)
        rememberShown();
    return cancel;
}

std::string InputValRules::messageTitle() const
{
    return FormatMsgText(messages[2]);
}
