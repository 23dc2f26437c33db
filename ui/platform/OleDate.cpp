// OleDate.cpp --- dates as days since 30 December 1899.
#include "platform/OleDate.h"

#include "platform/Locale.h"
#include "platform/VbNumbers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// 1 January 1970 as an OLE date.
constexpr long long unixEpoch = 25569;

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's civil calendar arithmetic).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    int y = 0;
    int m = 0;
    int d = 0;
};

Civil civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The whole day of a date; before day 0 the fraction is a time of the same day, so truncate. A date
// outside the calendar's days counts as its first or last day, NaN as day 0, so that the conversion
// and the arithmetic on the day stay defined; a date inside is not changed by that.
long long dayNumber(OleDate date)
{
    if (std::isnan(date))
        return 0;
    return static_cast<long long>(std::trunc(std::clamp(date, minOleDate, maxOleDate)));
}

Civil civil(OleDate date)
{
    return civilFromDays(dayNumber(date) - unixEpoch);
}

std::string twoDigits(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string fourDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

// Writes a pattern: `field` gets the text so far, the pattern, the position and the length of the
// run of one letter there; it appends a field's text and returns the characters it used, or 0 for
// characters that stand as they are. Text between single quotes stands as it is; '' is a quote.
template <class Field> std::string formatPattern(const std::string& pattern, Field field)
{
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        if (ch == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            const std::size_t close = pattern.find('\'', i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch)
            ++run;
        const std::size_t used = field(out, pattern, i, run);
        if (used == 0) {
            out.append(run, ch);
            i += run;
        } else {
            i += used;
        }
    }
    return out;
}

std::string formatDate(OleDate date, const std::string& pattern)
{
    const Civil c = civil(date);
    const auto& loc = locale();
    const auto dayOfWeek = static_cast<std::size_t>(weekday(date) - 1);
    return formatPattern(pattern,
                         [&](std::string& out, const std::string& p, std::size_t i, std::size_t run) {
                             const char ch = p[i];
                             if (ch == 'd' && run <= 4) {
                                 if (run == 1)
                                     out += std::to_string(c.d);
                                 else if (run == 2)
                                     out += twoDigits(c.d);
                                 else
                                     out += run == 4 ? loc.dayNames[dayOfWeek] : loc.shortDayNames[dayOfWeek];
                             } else if (ch == 'M' && run <= 4) {
                                 if (run == 1)
                                     out += std::to_string(c.m);
                                 else if (run == 2)
                                     out += twoDigits(c.m);
                                 else if (run == 3)
                                     out += loc.shortMonthNames[static_cast<std::size_t>(c.m - 1)];
                                 else
                                     out += loc.monthNames[static_cast<std::size_t>(c.m - 1)];
                             } else if (ch == 'y' && (run == 2 || run == 4)) {
                                 out += run == 2 ? twoDigits(c.y % 100) : fourDigits(c.y);
                             } else {
                                 return std::size_t{0};
                             }
                             return run;
                         });
}

std::string lower(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

std::string formatTime(int hour, int minute, const std::string& pattern)
{
    const auto& loc = locale();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return formatPattern(pattern,
                         [&](std::string& out, const std::string& p, std::size_t i, std::size_t run) {
                             const char ch = p[i];
                             if ((ch == 'H' || ch == 'h') && run <= 2) {
                                 const int h = ch == 'H' ? hour : twelve;
                                 out += run == 1 ? std::to_string(h) : twoDigits(h);
                                 return run;
                             }
                             if (ch == 'm' && run <= 2) {
                                 out += run == 1 ? std::to_string(minute) : twoDigits(minute);
                                 return run;
                             }
                             // The time is shown in whole minutes: a pattern with seconds shows none.
                             if (ch == 's' && run <= 2) {
                                 out += run == 1 ? "0" : "00";
                                 return run;
                             }
                             if (ch == 'A' || ch == 'a') {
                                 const std::string& half = hour < 12 ? loc.amText : loc.pmText;
                                 out += ch == 'A' ? half : lower(half);
                                 const bool withP = i + 1 < p.size() && (p[i + 1] == 'P' || p[i + 1] == 'p');
                                 return std::size_t{withP ? 2u : 1u};
                             }
                             return std::size_t{0};
                         });
}

} // namespace

bool isCalendarDate(OleDate date)
{
    return date > minOleDate - 1 && date < maxOleDate + 1;
}

OleDate dateSerial(int year, int month, int day)
{
    long long y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    // Months out of range move the year; days out of range are counted from the first of the month.
    long long m0 = static_cast<long long>(month) - 1;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 -= 12 * (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    if (y < -1000000 || y > 1000000)
        throw OverflowError();
    const long long days =
        daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) + unixEpoch + static_cast<long long>(day) - 1;
    if (days < minOleDate || days > maxOleDate)
        throw OverflowError();
    return static_cast<OleDate>(days);
}

int year(OleDate date)
{
    return civil(date).y;
}
int month(OleDate date)
{
    return civil(date).m;
}
int day(OleDate date)
{
    return civil(date).d;
}

int weekday(OleDate date)
{
    // Day 0 (30 December 1899) was a Saturday.
    long long w = (dayNumber(date) + 6) % 7;
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

OleDate now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double days =
        static_cast<double>(daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                          static_cast<unsigned>(local.tm_mday)) +
                            unixEpoch);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return days + seconds / 86400.0;
}

OleDate today()
{
    return std::floor(now());
}

std::string isoDateText(OleDate date)
{
    const Civil c = civil(date);
    return fourDigits(c.y) + "-" + twoDigits(c.m) + "-" + twoDigits(c.d);
}

std::string dmyText(OleDate date)
{
    const Civil c = civil(date);
    return twoDigits(c.d) + "-" + twoDigits(c.m) + "-" + fourDigits(c.y);
}

std::string shortDateText(OleDate date)
{
    return formatDate(date, locale().shortDatePattern);
}

std::string longDateText(OleDate date)
{
    return formatDate(date, locale().longDatePattern);
}

ShownTime shownTime(OleDate date)
{
    // No day and time of NaN or an infinity: they show as the day dayNumber gives them.
    if (!std::isfinite(date))
        date = static_cast<OleDate>(dayNumber(date));
    ShownTime t;
    t.day = std::trunc(date);
    const long long seconds = std::llround(std::fabs(date - t.day) * 86400.0);
    if (seconds >= 86400) {
        t.day += 1;
        return t;
    }
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    return t;
}

std::string shortDateTimeText(OleDate date)
{
    const ShownTime t = shownTime(date);
    return shortDateText(t.day) + " " + twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

std::string longDateTimeText(OleDate date)
{
    const ShownTime t = shownTime(date);
    return longDateText(t.day) + " " + formatTime(t.hour, t.minute, locale().shortTimePattern);
}

} // namespace platform
