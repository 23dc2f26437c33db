// OleDate.h --- dates as the old platform kept them: days since 30 December 1899 as a 64-bit float,
// the fraction being the time of day.
#pragma once

#include <string>

namespace platform {

// Day 0 is 30 December 1899 00:00; 1.5 is 31 December 1899 12:00; -1.25 is 29 December 1899 06:00
// (before day 0 the time still counts forward from the start of the day).
using OleDate = double;

// First and last days the old platform accepted: 1 January 100 and 31 December 9999.
inline constexpr OleDate minOleDate = -657434.0;
inline constexpr OleDate maxOleDate = 2958465.0;

// Whether a date lies on one of those days, any time of it; false for NaN. The calendar's functions
// below take any double, but show a date outside as the first or last of those days (NaN as day 0).
bool isCalendarDate(OleDate date);

// The date of year, month and day, with the calendar's rules for parts out of range: month 13 is
// January of the next year, month 0 December of the year before, day 30 of February 1 or 2 March,
// day 0 the last day of the month before. Years 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930 to 1999.
// Throws OverflowError (VbNumbers.h) when the result lies outside the years 100 to 9999.
OleDate dateSerial(int year, int month, int day);

// The parts of a date; the time of day is left out.
int year(OleDate date);
int month(OleDate date); // 1 to 12
int day(OleDate date);   // 1 to 31
// 1 for Sunday up to 7 for Saturday, as the old platform counted.
int weekday(OleDate date);

// The local date and time now, and today at midnight.
OleDate now();
OleDate today();

// Date texts: "2005-06-14", "14-06-2005", and the locale's short date pattern (Locale.h).
std::string isoDateText(OleDate date);
std::string dmyText(OleDate date);
std::string shortDateText(OleDate date);
// The locale's short date pattern, then a blank and hours and minutes "hh:mm".
std::string shortDateTimeText(OleDate date);

// The locale's long date (Locale.h) of the date's day.
std::string longDateText(OleDate date);
// The locale's long date and short time in whole minutes (shownTime), separated by a blank.
std::string longDateTimeText(OleDate date);

// A date and time as shown in whole minutes: the time is taken to the nearest second and its
// seconds dropped; a time that rounds to midnight belongs to the next day.
struct ShownTime {
    OleDate day = 0; // the whole day the time is shown on
    int hour = 0;
    int minute = 0;
};
ShownTime shownTime(OleDate date);

} // namespace platform
