// OleDateTest.cpp --- OLE dates: serials, parts, overflow and texts.
#include "platform/OleDate.h"

#include "platform/Locale.h"
#include "platform/VbNumbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(OleDate, SerialsFollowTheCalendar)
{
    struct Case {
        int y, m, d;
        double serial;
        const char* iso;
    };
    const Case cases[] = {
        {1899, 12, 30, 0, "1899-12-30"},       {1900, 1, 1, 2, "1900-01-01"},
        {1970, 1, 1, 25569, "1970-01-01"},     {2005, 6, 14, 38517, "2005-06-14"},
        {2004, 2, 30, 38047, "2004-03-01"},    {2005, 2, 30, 38413, "2005-03-02"},
        {2004, 13, 1, 38353, "2005-01-01"},    {2004, 0, 1, 37956, "2003-12-01"},
        {2004, 3, 0, 38046, "2004-02-29"},     {2004, -11, 1, 37622, "2003-01-01"},
        {2000, 1, 1, 36526, "2000-01-01"},     {5, 1, 1, 38353, "2005-01-01"},
        {99, 1, 1, 36161, "1999-01-01"},       {100, 1, 1, -657434, "0100-01-01"},
        {9999, 12, 31, 2958465, "9999-12-31"}, {1800, 1, 1, -36522, "1800-01-01"},
    };
    for (const auto& c : cases) {
        const OleDate date = dateSerial(c.y, c.m, c.d);
        EXPECT_EQ(date, c.serial) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(isoDateText(date), c.iso);
    }
}

TEST(OleDate, SerialsOutsideTheYears100To9999Overflow)
{
    EXPECT_THROW(dateSerial(10000, 1, 1), OverflowError);
    EXPECT_THROW(dateSerial(9999, 12, 32), OverflowError);
    EXPECT_THROW(dateSerial(100, 1, 0), OverflowError);
    EXPECT_THROW(dateSerial(-5, 1, 1), OverflowError);
    EXPECT_THROW(dateSerial(2000, 2000000000, 1), OverflowError);
}

// Whether a date lies in the years 100 to 9999, any time of the day; a date outside shows as the
// first or last of those days, NaN as day 0, whatever double it is.
TEST(OleDate, DatesOutsideTheCalendarShowAsItsEdges)
{
    struct Case {
        double date;
        bool inside;
        const char* shown;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2958465.75, true, "31-12-9999 18:00"},    {-657434.5, true, "1-1-0100 12:00"},
        {2958466, false, "31-12-9999 00:00"},      {-657435, false, "1-1-0100 00:00"},
        {1e39, false, "31-12-9999 00:00"},         {-1e39, false, "1-1-0100 00:00"},
        {inf, false, "31-12-9999 00:00"},          {-inf, false, "1-1-0100 00:00"},
        {std::nan(""), false, "30-12-1899 00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCalendarDate(c.date), c.inside) << c.date;
        EXPECT_EQ(shortDateTimeText(c.date), c.shown) << c.date;
        EXPECT_GE(weekday(c.date), 1) << c.date;
        EXPECT_LE(weekday(c.date), 7) << c.date;
    }
}

TEST(OleDate, PartsAndTexts)
{
    const OleDate d = dateSerial(2005, 6, 14) + 0.75; // 18:00
    EXPECT_EQ(year(d), 2005);
    EXPECT_EQ(month(d), 6);
    EXPECT_EQ(day(d), 14);
    EXPECT_EQ(weekday(d), 3); // a Tuesday
    EXPECT_EQ(weekday(0), 7); // 30 December 1899, a Saturday
    EXPECT_EQ(weekday(-1.5), 6);
    EXPECT_EQ(day(-1.25), 29); // before day 0 the fraction is still a time of the same day
    EXPECT_EQ(dmyText(d), "14-06-2005");
    EXPECT_EQ(shortDateText(d), "14-6-2005");
    EXPECT_EQ(shortDateTimeText(d), "14-6-2005 18:00");
    // The time is taken to the second and shown without them: the last minute of a day stays on
    // that day, and only a time that rounds to midnight moves to the next.
    const OleDate day14 = dateSerial(2005, 6, 14);
    EXPECT_EQ(shortDateTimeText(day14 + (23 * 3600 + 59 * 60 + 30) / 86400.0), "14-6-2005 23:59");
    EXPECT_EQ(shortDateTimeText(day14 + (10 * 60 + 59) / 86400.0), "14-6-2005 00:10");
    EXPECT_EQ(shortDateTimeText(day14 + 86399.6 / 86400.0), "15-6-2005 00:00");

    LocaleInfo info;
    info.shortDatePattern = "dd MMM yy / MMMM";
    setLocale(info);
    EXPECT_EQ(shortDateText(d), "14 jun 05 / juni");
    setLocale(LocaleInfo{});
}

TEST(OleDate, LongDateAndShortTimeInTheLocalesPatterns)
{
    const OleDate day14 = dateSerial(2005, 6, 14);
    struct Case {
        const char* longDate;
        const char* shortTime;
        double time; // seconds into the day
        const char* text;
    };
    const Case cases[] = {
        {"dddd d MMMM yyyy", "HH:mm", 18 * 3600 + 5 * 60, "dinsdag 14 juni 2005 18:05"},
        {"ddd dd-MM-yy", "H:mm", 9 * 3600 + 59 * 60 + 29.4, "di 14-06-05 9:59"},
        // Whole minutes: a time that rounds to midnight belongs to the next day, its date too.
        {"dddd d MMMM yyyy", "HH:mm", 86399.6, "woensdag 15 juni 2005 00:00"},
        {"d 'de' MMMM 'de' yyyy", "h:mm AP", 13 * 3600 + 7 * 60, "14 de juni de 2005 1:07 PM"},
        {"'''d''' d", "hh.mm ap", 30, "'d' 14 12.00 am"},
        // A pattern with seconds, as some locales' short time has, shows none of them.
        {"dddd d MMMM yyyy", "HH:mm:ss", 18 * 3600 + 5 * 60 + 29.4, "dinsdag 14 juni 2005 18:05:00"},
    };
    for (const Case& c : cases) {
        LocaleInfo info;
        info.longDatePattern = c.longDate;
        info.shortTimePattern = c.shortTime;
        setLocale(info);
        EXPECT_EQ(longDateTimeText(day14 + c.time / 86400.0), c.text) << c.longDate;
    }
    setLocale(LocaleInfo{});
    EXPECT_EQ(longDateText(day14 + 0.99), "dinsdag 14 juni 2005");
}

TEST(OleDate, NowIsTodayPlusTheTime)
{
    const OleDate n = now();
    EXPECT_GE(n, today());
    EXPECT_LT(n, today() + 1);
    EXPECT_GT(year(n), 2020);
}
