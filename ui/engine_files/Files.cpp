// Files.cpp --- the fixed-width text helpers of the engine exchange files.
#include "engine_files/Files.h"

#include "platform/VbNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Byte length of the first `count` UTF-8 characters of `text` (all of it when shorter).
std::size_t bytesOfChars(const std::string& text, std::size_t count)
{
    std::size_t pos = 0;
    // Each step passes one lead byte and then its continuation bytes (10xxxxxx): "éa" holds three
    // bytes, so a count of 1 gives 2.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return pos;
}

std::size_t charCount(const std::string& text)
{
    std::size_t n = 0;
    // Only bytes that are not UTF-8 continuation bytes start a character, so each character is
    // counted once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The value with exactly `decimals` decimals and "." as the point, never in the user's locale.
std::string fixedDecimals(double value, int decimals)
{
    // Only NaN is unequal to itself; the infinities are told apart by their sign.
    if (!std::isfinite(value))
        return value != value ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    // A value that rounds to zero is written without its sign ("0.00", not "-0.00").
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

std::string FixedNumber(double value, std::int16_t width, std::int16_t decimals)
{
    // A negative decimals value takes the general form of platform::numberText instead of a fixed
    // count of decimals.
    std::string text = decimals < 0 ? platform::numberText(value, 15) : fixedDecimals(value, decimals);
    // The field is padded on the left only: "3.5" in width 6 becomes "   3.5", and a longer text
    // is left whole.
    if (text.size() < static_cast<std::size_t>(std::max<int>(width, 0)))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string FixedString(const std::string& text, std::int16_t width, bool alignLeft)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The replacements come before the width is measured, so each "%&@" counts as three
        // characters; a CR or LF on its own is kept.
        if (text[i] == '\0')
            out += ' ';
        else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "%&@";
            ++i;
        } else
            out += text[i];
    }
    if (width <= 0)
        return out;
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = charCount(out);
    // The cut is made at a character boundary, so a multibyte character is never split.
    if (n > w)
        return out.substr(0, bytesOfChars(out, w));
    if (alignLeft)
        return out + std::string(w - n, ' ');
    return std::string(w - n, ' ') + out;
}

bool FindSection(const std::string& title, std::istream& file)
{
    // Only ASCII letters are uppercased; other characters are compared as they are.
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    const std::string wanted = upper(title);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto b = line.find_first_not_of(' ');
        // Only blanks are trimmed, so a line that starts with a tab does not match.
        const std::string trimmed = b == std::string::npos ? std::string() : line.substr(b, line.find_last_not_of(' ') - b + 1);
        // This is a prefix match: with the title "[weather]", the line "  [WEATHER] data" counts
        // as found.
        if (upper(trimmed).starts_with(wanted))
            return true;
    }
    return false;
}

std::vector<std::string> SplitLine(const std::string& line, std::int16_t skip)
{
    // The skip counts characters, not bytes, as FixedString's widths do.
    std::string text = skip > 0 ? line.substr(bytesOfChars(line, static_cast<std::size_t>(skip))) : line;
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        // A tab does not end a field; it stays inside it.
        auto end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        fields.push_back(text.substr(start, end - start));
        pos = end;
    }
    return fields;
}
