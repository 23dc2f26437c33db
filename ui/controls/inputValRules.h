// inputValRules.h --- the rules of the validated input box: value, bounds, key filter, messages and
// the changed-value colour, without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

// A value handed to or read from the input: nothing, a text or a number.
using InputValue = std::variant<std::monostate, std::string, double>;

// The stored design of an input, as a window gives it: the values of a newly placed input unless
// the window's design says otherwise.
struct InputValDesign {
    int InputValType = 1;
    int NoDecs = 0;
    int MaxLen = 10;
    int MinLen = 0;
    double Max = 100;
    double Min = 0;
    std::string defaultString = "(&@!^$##BD";
    double defaultNumeric = -2039842;
    std::string String;
    double Numeric = 0;
    bool enabled = true;
    bool CanBeEmpty = false;
    std::string CustomToolTipText;
};

class InputValRules {
public:
    static constexpr double missingValue = -2039842; // no value, shown as an empty box
    static inline const std::string noDefaultText = "(&@!^$##BD";
    static constexpr std::uint32_t white = 16777215;
    static constexpr std::uint32_t yellow = 65535;

    // Outcome of applying a text: accepted, replaced by min or max, not a number, too short, too long.
    enum Result { Accepted = -1, ReplacedByMin = 0, ReplacedByMax = 1, NotANumber = 2 };
    enum TextResult { TextAccepted = -1, TooShort = 0, TooLong = 1 };

    // The decimal separator is the locale's at the time the input is created.
    InputValRules();

    // ---- State --------------------------------------------------------------------------------
    int inputValType = 1; // 1 text, 2 number, other: neither stored nor checked
    int noDecimals = 0;
    int maxLength = 10;
    int minLength = 0;
    double max = 100;
    double min = 0;
    bool canBeEmpty = false;
    std::string textValue;
    double numericValue = 0;
    std::string defaultText = noDefaultText;
    double defaultNumber = missingValue;
    // What the box shows.
    std::string boxText;
    // The message texts: too long, too short, title, not a number, too small, too large,
    // "Standaard waarde ([DEFAULT])", "Geen standaardwaarde".
    std::array<std::string, 8> messages = {
        "De door u ingevoerde tekst is ongeldig. (de maximale lengte is [MAXLEN] karakters.)",
        "De door u ingevoerde tekst is ongeldig. (de minimale lengte is [MINLEN] karakters.)",
        "Ongeldige invoer",
        "De door u ingevoerde waarde is ongeldig. (alleen getallen tussen [MIN] en [MAX])",
        "De door u ingevoerde waarde is te klein. (alleen getallen tussen [MIN] en [MAX])",
        "De door u ingevoerde waarde is te groot. (alleen getallen tussen [MIN] en [MAX])",
        "Standaard waarde ([DEFAULT])",
        "Geen standaardwaarde"};

    const std::string& decimalChar() const { return decimal_; }
    const std::string& otherSeparator() const { return other_; }

    // ---- Applying values ----------------------------------------------------------------------
    // A text as the numeric value. With showMessages a refusal or replacement fills `message`.
    Result setNumericText(const std::string& text, bool showMessages, std::string* message = nullptr);
    // A text as the text value.
    TextResult setTextValue(const std::string& text, bool showMessages, std::string* message = nullptr);
    // Sets the value silently by the type's rule: cut, padded or replaced by a bound (a step, the
    // default restored).
    void setValue(const InputValue& value);
    // Shows a stored value as it is: a number outside the bounds or with more decimals, a text
    // longer or shorter than allowed, each kept unchanged. Only the missing number (-2039842) and a
    // text that is no number follow setValue's rule.
    void showValue(const InputValue& value);
    InputValue value() const;
    // Sets the default; returns whether one is set now.
    void setDefaultValue(const InputValue& value);
    InputValue defaultValue() const;
    bool hasDefault() const;
    bool isDefault() const;
    void restoreDefault();
    // The caption of the context menu's default entry.
    std::string defaultCaption() const { return defaultCaption_; }

    // Whether the box's text differs from what the program last showed in it (a value set, stepped,
    // restored or accepted on leaving): only then does leaving check it.
    bool edited() const { return boxText != shownText_; }
    // Whether the value differs from the one the window showed (markShown).
    bool changed() const { return value() != shownValue_; }
    // Takes the present value as the one the window showed.
    void markShown() { shownValue_ = value(); }

    // A number in the input's display form: `noDecimals` decimals, the locale separator.
    std::string formatValue(double value) const;
    std::string formatValue(const InputValue& value) const;
    // A stored number as shown: formatValue, or with as many decimals as it has when it has more.
    std::string displayText(double value) const;
    // Background colour: yellow when a default is set and the value differs from it, else white.
    std::uint32_t backColor() const;

    // ---- Keys and leaving ---------------------------------------------------------------------
    struct Typed {
        bool accepted = false;
        std::string newText; // the box's text when accepted
        int caret = 0;       // caret position (characters) after the inserted character
    };
    // One typed character replacing the selection: `before` and `after` are the box's text around
    // the selection.
    Typed typeCharacter(const std::string& before, const std::string& typed, const std::string& after) const;
    // Up (+1) or Down (-1) in a numeric input: steps the last accepted value by one unit of the
    // last decimal, silently within the bounds.
    void step(int direction);

    // Validates the box's text when the focus leaves. `cancelByHost` suppresses the message; the
    // value is applied either way. A text the person did not edit keeps the value as it is, without
    // a message. Returns whether the focus must go back to the box.
    bool leave(bool cancelByHost, std::string* message);
    // The title of the input's message boxes.
    std::string messageTitle() const;

private:
    std::string boundsMessage(int index) const;

    // The box's text as the program last showed it, and the value it showed with it.
    void rememberShown();

    std::string shownText_;
    InputValue shownTextValue_{};
    InputValue shownValue_{}; // the value as the window showed it
    std::string decimal_ = ".";
    std::string other_ = ",";
    std::string defaultCaption_;
};
