// VbNumbers.h --- the old platform's number rules: leading-number parsing, banker's rounding into
// 16- and 32-bit integers, and number texts with 7 or 15 significant digits.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A number that does not fit the type it is converted to (the old platform's "Overflow").
struct OverflowError : std::runtime_error {
    OverflowError() : std::runtime_error("Overflow") {}
};

// The leading number of a text, the way files and settings are read: blanks, tabs, CR and LF are
// skipped wherever they stand; an optional sign, digits with at most one "." (the only decimal
// separator, whatever the locale), and an optional exponent "E" or "D" (either case) with optional
// sign and digits. Any other character ends the number; a text without a number gives 0. Examples:
// "1,15" -> 1, "7abc" -> 7, " 1 2" -> 12, "2.5D3" -> 2500, "" -> 0. A number beyond the range of a
// 64-bit float throws OverflowError; one too small for it reads as 0.
double val(std::string_view text);

// Rounds to the nearest integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), into
// a 16-bit (cint) or 32-bit (clng) integer. Throws OverflowError beyond the range or for NaN.
std::int16_t cint(double value);
std::int32_t clng(double value);

// Whether the value rounds to a finite 32-bit float (false for infinity and NaN).
bool fitsFloat(double value);
// Rounds to the nearest 32-bit float; throws OverflowError beyond the float range.
float csng(double value);
// Rounds to the nearest 32-bit float; beyond the float range the infinity of the value's sign (NaN
// stays NaN). For values a later check refuses, without converting what does not fit.
float nearestFloat(double value);

// The value rounded to `digits` significant digits (1 to 17) in plain decimal notation: "." as the
// separator, "-" when negative, "0" before the point below 1, no trailing zeros and no point for whole
// values, never an exponent (0.85 -> "0.85", 30 -> "30", 1.15f -> "1.15").
std::string numberText(double value, int digits);

// numberText at the precision of the old platform's 32-bit float (7 digits) and 64-bit float (15
// digits): the texts the settings file and the XML files are written with.
inline std::string singleText(float value)
{
    return numberText(value, 7);
}
inline std::string doubleText(double value)
{
    return numberText(value, 15);
}

// The general number-to-text conversion for the person: up to `digits` significant digits, the
// locale's decimal separator, no grouping, trailing zeros dropped, and exponent form ("1E+20",
// "1.5E-07") only for magnitudes of 10^digits and up or below 10^-5 .
std::string localeText(double value, int digits = 15);

// The value with exactly `decimals` decimals and the locale's decimal separator, a half rounded
// away from zero (2.675 with 2 decimals -> "2.68"); with `grouping`, the locale's thousands separator
// between groups of three digits.
std::string localeFixed(double value, int decimals, bool grouping = false);

// Reads a whole text as a number, the way a person types one: blanks around it allowed, an optional
// sign, digits with at most one decimal separator, which may be "," or "." (or the locale's own)
// whatever the locale, and an optional exponent. No separator groups thousands: "1.000" and "1,000"
// are 1 under every locale, and "2,5,1" is no number. Returns false when the text is not a number.
bool parseLocaleNumber(std::string_view text, double& value);

} // namespace platform
