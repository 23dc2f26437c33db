// VbNumbers.cpp --- the old platform's number rules.
#include "platform/VbNumbers.h"

#include "platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number as decimal digits: value = 0.d1d2d3... x 10^point, so `point` digits stand before the
// decimal point (none or fewer when it is small, more than there are digits when it is large).
struct Decimal {
    // The number part of 0.d1d2d3... x 10^point: 1250 keeps "125" with point 4, and 0.0125 keeps
    // "125" with point -1.
    bool negative = false;
    std::string digits; // no leading zero; empty for zero
    int point = 0;
};

// The value correctly rounded to `significant` digits, trailing zeros removed.
Decimal toDecimal(double value, int significant)
{
    Decimal d;
    // Zero keeps no digits, point 0 and no sign, which plainText writes as "0".
    if (value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[64] = {};
    // Scientific text with `significant` digits in all, rounded by to_chars. For 1250 with 5 it is
    // "1.2500e+03": its digits give "12500", and the exponent 3 gives point 4, before the trailing
    // zeros go.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (isDigit(c))
            d.digits += c;
    int exponent = 0;
    // A plus sign before the exponent is skipped because from_chars reads no leading plus.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// Rounds a decimal to `decimals` places after the point, a half away from zero.
void roundDecimal(Decimal& d, int decimals)
{
    // `keep` counts the digits that stay. 2.675 (digits "2675", point 1) to 2 decimals keeps 3;
    // the fourth digit, 5, rounds up to "268".
    int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies two or more places below the last place kept, so the value rounds to
    // zero: 0.004 to 0 decimals has keep -2. At keep 0 the first digit alone decides, so 0.6
    // becomes 1.
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // The carry runs left through nines: 9.96 to 1 decimal gives "99", then "00", then a
        // leading 1 with point 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
}

// Plain decimal notation with at least `minDecimals` decimals.
std::string plainText(const Decimal& d, const std::string& separator, int minDecimals = 0,
                      const std::string& groupSeparator = {})
{
    std::string intPart;
    std::string fracPart;
    int n = static_cast<int>(d.digits.size());
    // Zeros fill the integer part where the point lies past the digits (digits "1", point 3 gives
    // "100"). A negative point puts zeros before the fraction's digits.
    for (int i = 0; i < d.point; ++i)
        intPart += i < n ? d.digits[i] : '0';
    if (intPart.empty())
        intPart = "0";
    for (int i = d.point; i < n; ++i)
        fracPart += i < 0 ? '0' : d.digits[i];
    // Padding comes after rounding has dropped the trailing zeros, so 2.5 with two decimals writes
    // "2.50".
    while (static_cast<int>(fracPart.size()) < minDecimals)
        fracPart += '0';
    if (!groupSeparator.empty()) {
        std::string grouped;
        int len = static_cast<int>(intPart.size());
        for (int i = 0; i < len; ++i) {
            // A separator goes before each digit that has a multiple of three digits after it:
            // "1234567" gives 1,234,567.
            if (i > 0 && (len - i) % 3 == 0)
                grouped += groupSeparator;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    std::string text = d.negative ? "-" : "";
    text += intPart;
    if (!fracPart.empty())
        text += separator + fracPart;
    return text;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// Ties round to the even integer: 2.5 gives 2, -2.5 gives -2 and 3.5 gives 4. Other values round
// to the nearest integer.
double roundHalfEven(double value)
{
    double r = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(r, 2.0) != 0.0)
        r -= std::copysign(1.0, value);
    return r;
}

} // namespace

// Reads the number at the start of the text and stops at the first character that cannot continue
// it, so "12abc" gives 12 and "1 2 3" gives 123. Text with no digits, or only zeros, gives 0.
double val(std::string_view text)
{
    // Gather the number's characters, dropping blanks wherever they stand.
    std::string s;
    std::size_t i = 0;
    auto next = [&]() -> char {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        return i < text.size() ? text[i] : '\0';
    };
    bool negative = false;
    char c = next();
    if (c == '-' || c == '+') {
        negative = c == '-';
        ++i;
        c = next();
    }
    bool anyDigit = false;
    bool seenNonZero = false;
    // Leading zeros are not counted, so "007.5" has 1 significant digit before the point.
    int intDigits = 0; // significant digits before the point
    while (isDigit(c)) {
        s += c;
        anyDigit = true;
        if (c != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++intDigits;
        ++i;
        c = next();
    }
    // Zeros between the point and the first nonzero digit: "0.001" has 2, so its first significant
    // digit stands at -2.
    int leadingFractionZeros = 0;
    if (c == '.') {
        s += '.';
        ++i;
        c = next();
        while (isDigit(c)) {
            s += c;
            anyDigit = true;
            if (!seenNonZero) {
                if (c == '0')
                    ++leadingFractionZeros;
                else
                    seenNonZero = true;
            }
            ++i;
            c = next();
        }
    }
    if (!anyDigit || !seenNonZero)
        return 0.0;
    // Decimal position of the first significant digit, to tell underflow from overflow.
    const int firstSignificant = intDigits > 0 ? intDigits : -leadingFractionZeros;
    long long exponent = 0;
    // D marks an exponent just as E does.
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        std::size_t save = i;
        ++i;
        std::string e;
        char ec = next();
        if (ec == '-' || ec == '+') {
            e += ec;
            ++i;
            ec = next();
        }
        bool expDigits = false;
        while (isDigit(ec)) {
            // Digits past this size stop adding to the exponent but are still read. That keeps it
            // from overflowing while still leaving it far beyond any double's range.
            if (exponent < 100000)
                exponent = exponent * 10 + (ec - '0');
            expDigits = true;
            ++i;
            ec = next();
        }
        if (expDigits) {
            if (!e.empty() && e[0] == '-')
                exponent = -exponent;
            s += 'e' + std::to_string(exponent);
        } else {
            // A marker with no exponent digits is not part of the number, so "12e" gives 12.
            i = save;
        }
    }
    double value = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // A result out of range is underflow when the first digit lies below the units place after
        // the exponent. "0.001e-400" gives -2 - 400 < 0 and returns 0, while "1e400" gives 401 and
        // throws.
        if (firstSignificant + exponent < 0)
            return 0.0;
        throw OverflowError();
    }
    return negative ? -value : value;
}

std::int16_t cint(double value)
{
    // Ties go to the even integer before the range check, so 32767.5 rounds to 32768 and
    // overflows. NaN fails both comparisons and throws too.
    double r = roundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw OverflowError();
    return static_cast<std::int16_t>(r);
}

std::int32_t clng(double value)
{
    double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw OverflowError();
    return static_cast<std::int32_t>(r);
}

bool fitsFloat(double value)
{
    // Up to half a unit in the last place above the largest float, a value still rounds to it.
    return std::fabs(value) < double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
}

float csng(double value)
{
    // Infinities pass through as float infinities. NaN and finite values beyond the float range
    // throw.
    if (std::isnan(value) || (!fitsFloat(value) && !std::isinf(value)))
        throw OverflowError();
    return static_cast<float>(value);
}

float nearestFloat(double value)
{
    // Unlike csng, too large a finite value gives a signed infinity instead of throwing, and NaN
    // stays NaN.
    if (std::isnan(value) || fitsFloat(value))
        return static_cast<float>(value);
    const float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
}

std::string numberText(double value, int digits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Always plain notation with a point: 1e20 with 15 digits gives "100000000000000000000". 17
    // digits are enough to tell any two doubles apart.
    return plainText(toDecimal(value, std::clamp(digits, 1, 17)), ".");
}

std::string localeText(double value, int digits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    digits = std::clamp(digits, 1, 17);
    Decimal d = toDecimal(value, digits);
    const std::string& sep = locale().decimalSeparator;
    // Plain notation only while the point lies in (-5, digits]. With 15 digits, 0.00001 stays
    // plain, but 0.000001 becomes "1E-06" and 1e15 becomes "1E+15".
    if (d.digits.empty() || (d.point <= digits && d.point > -5))
        return plainText(d, sep);
    // Exponent form: one digit before the separator and at least two exponent digits.
    int exponent = d.point - 1;
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1)
        text += sep + d.digits.substr(1);
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2)
        e = "0" + e;
    text += std::string("E") + (exponent < 0 ? "-" : "+") + e;
    return text;
}

std::string localeFixed(double value, int decimals, bool grouping)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::max(decimals, 0);
    // From the 15-digit text, so 2.675 rounds as the person reads it, not as its binary neighbour.
    Decimal d = toDecimal(value, 15);
    roundDecimal(d, decimals);
    return plainText(d, locale().decimalSeparator, decimals, grouping ? locale().thousandSeparator : "");
}

// Accepts only text that is one whole number after its blanks are trimmed. On false, `value` is
// left as it was.
bool parseLocaleNumber(std::string_view text, double& value)
{
    // A comma typed on a system with a point, or the other way round, is meant as the decimal
    // separator all the same: both are, and no separator groups thousands.
    const std::string& sep = locale().decimalSeparator;
    // Gives the number of characters the separator takes at `at`, or 0 when none stands there.
    const auto separatorAt = [&](std::size_t at) -> std::size_t {
        if (text[at] == ',' || text[at] == '.')
            return 1;
        if (!sep.empty() && text.substr(at, sep.size()) == sep)
            return sep.size();
        return 0;
    };
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    text = text.substr(b, e - b);
    std::string s;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    // A second separator ends the loop, so the check that the whole text was read then fails:
    // "1,234.5" is rejected.
    while (i < text.size()) {
        if (isDigit(text[i])) {
            s += text[i++];
            anyDigit = true;
        } else if (const std::size_t n = separatorAt(i); n > 0 && !point) {
            i += n;
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            s += text[i++];
        bool expDigits = false;
        while (i < text.size() && isDigit(text[i])) {
            s += text[i++];
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    // Anything left over, including blanks inside the number, rejects the text.
    if (i != text.size())
        return false;
    if (s.front() == '.')
        s.insert(s.begin(), '0');
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // An out-of-range exponent such as "1e400" sets an error here, so it is rejected instead of
    // raising OverflowError as val does.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    value = negative ? -v : v;
    return true;
}

} // namespace platform
