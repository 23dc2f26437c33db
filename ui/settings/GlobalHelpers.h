// GlobalHelpers.h --- small shared procedures of the windows without a window of their own: numbers
// typed in the user's locale, year choices, item ids, text replacement, keys and file dialogs.
#pragma once

#include <cstdint>
#include <string>

// The leading number of `text` after every locale decimal separator in it became "." (the
// caller's text is changed); blanks are skipped, no number gives 0.
double ValLocale(std::string& text);

// Years of the year choices, from the current year (or the year given).
std::int16_t ThisYear();
std::int16_t ThisYearPlus10();
std::int16_t FirstMeasurementYear();
std::int16_t FirstMeasurementYear(int thisYear);
std::int16_t LastMeasurementYear();

// A key for a new item: the date as yymmdd, a blank and the seconds since midnight (at most seven
// significant digits, "." as separator). Every call gives a new key: a second call within the
// clock's resolution gets the next value of the seventh digit.
std::string NewItemId();

// Replaces `find` by `replacement` until `find` no longer occurs. A replacement that holds `find`,
// or an empty `find`, is replaced in one pass only, so the call always ends.
std::string ReplaceAll(std::string text, const std::string& find, const std::string& replacement);

// The remainder of |a| divided by b, the quotient's whole part taken at 32-bit float precision.
double FMod(float a, float b);

// Whether the focus is leaving with Tab alone, or with Shift+Tab.
bool IsTabOnly();
bool IsShiftTab();

// The file dialogs: the chosen path without surrounding blanks, or an empty text when the user
// cancels. The filter is pairs of a description and a pattern, each followed by "|". The open
// dialog offers existing files only; the save dialog asks before replacing a file.
std::string ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialFolder,
                           bool multiSelect = false);
std::string ShowSaveDialog(const std::string& filter, const std::string& title, const std::string& initialFolder,
                           const std::string& fileName);
