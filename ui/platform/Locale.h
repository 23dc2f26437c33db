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
    // The short date pattern: d, dd, M, MM, MMM, MMMM, yy, yyyy; any other character stands as it is.
    std::string shortDatePattern = "d-M-yyyy";
};

const LocaleInfo& locale();
void setLocale(const LocaleInfo& info);

} // namespace platform
