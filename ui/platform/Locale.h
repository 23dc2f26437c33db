// Locale.h --- the user's regional settings the program shows numbers and dates with, set once at start.
#pragma once

#include <array>
#include <string>

namespace platform {

// The gui fills these from the system locale at start; the core only reads them. Until then (and in
// tests) they hold "." as decimal separator and the Dutch month names.
struct LocaleInfo {
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    // January first.
    std::array<std::string, 12> monthNames = {"januari",   "februari", "maart",    "april",
                                              "mei",       "juni",     "juli",     "augustus",
                                              "september", "oktober",  "november", "december"};
    std::array<std::string, 12> shortMonthNames = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                                   "jul", "aug", "sep", "okt", "nov", "dec"};
    // Sunday first.
    std::array<std::string, 7> dayNames = {"zondag",    "maandag", "dinsdag", "woensdag",
                                           "donderdag", "vrijdag", "zaterdag"};
    std::array<std::string, 7> shortDayNames = {"zo", "ma", "di", "wo", "do", "vr", "za"};
    std::string amText = "AM";
    std::string pmText = "PM";
    // Date patterns: d, dd, ddd (short day name), dddd (day name), M, MM, MMM, MMMM, yy, yyyy; text
    // between single quotes stands as it is ('' is a quote), as does any other character.
    std::string shortDatePattern = "d-M-yyyy";
    std::string longDatePattern = "dddd d MMMM yyyy";
    // The short time pattern: h, hh (1-12), H, HH (0-23), m, mm, AP or A (amText or pmText), ap or
    // a (the same in small letters), with quotes as in the date patterns.
    std::string shortTimePattern = "HH:mm";
};

const LocaleInfo& locale();
void setLocale(const LocaleInfo& info);

} // namespace platform
