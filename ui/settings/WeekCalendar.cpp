// WeekCalendar.cpp --- the listed weeks of the 52-week year and the grass cut schedule.
#include "settings/WeekCalendar.h"

#include "platform/Win1252.h"
#include "settings/Lists.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int weeksPerYear = 52;

// Upper case as the ANSI code page has it, so that "début" and "DÉBUT" are one name.
std::string trimmedUpper(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string ansi = platform::toWin1252(text);
    for (char& c : ansi) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 0x20);
        else if (u == 0x9A || u == 0x9C || u == 0x9E) // š œ ž
            c = static_cast<char>(u - 0x10);
        else if (u == 0xFF) // ÿ
            c = static_cast<char>(0x9F);
    }
    return ansi;
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

const std::string& activeName(const WeekRecord& w)
{
    return w.weekName[static_cast<std::size_t>(ListLanguage())];
}

// The first listed week (element 1 up) at or after `week`, or 0 when there is none.
int firstListedAtOrAfter(int week)
{
    for (int i = 1; i <= WeekTable.upperBound(); ++i)
        if (week <= WeekTable[i].weekNo)
            return i;
    return 0;
}

// Floor division and its remainder, for counts that run back before week 1.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::int16_t WeekByName(std::string_view name)
{
    const std::string wanted = trimmedUpper(name);
    for (int i = 1; i <= WeekTable.upperBound(); ++i)
        if (trimmedUpper(activeName(WeekTable[i])) == wanted)
            return WeekTable[i].weekNo;
    return -1;
}

std::string WeekName(std::int16_t week)
{
    const int i = firstListedAtOrAfter(week);
    return i == 0 ? std::string() : trimmed(activeName(WeekTable[i]));
}

std::int16_t WeekSlot(std::int16_t week)
{
    const int i = firstListedAtOrAfter(week);
    return i == 0 ? std::int16_t{-1} : WeekTable[i].rowNo;
}

std::int16_t NearestListedWeek(platform::OleDate date)
{
    const int y = platform::year(date);
    const platform::OleDate january1 = platform::dateSerial(y, 1, 1);
    const int dayOfYear =
        static_cast<int>(platform::dateSerial(y, platform::month(date), platform::day(date)) - january1);
    const int w = (dayOfYear + platform::weekday(january1) - 1) / 7 + 1;

    int best = 100;
    int i = 1;
    for (; i <= WeekTable.upperBound(); ++i) {
        const int d = std::abs(w - WeekTable[i].weekNo);
        if (best <= d)
            break;
        best = d;
    }
    // The entry before the one where the walk stopped; the last one when it ran through.
    return WeekTable.contains(i - 1) ? WeekTable[i - 1].weekNo : std::int16_t{0};
}

void AddWeeks(std::int16_t year, std::int16_t week, std::int16_t count, std::int16_t& outYear,
              std::int16_t& outWeek)
{
    const int s = week + count;
    const int yearsOn = floorDiv(s - 1, weeksPerYear);
    const int w = s - 1 - yearsOn * weeksPerYear + 1; // 1 to 52
    outYear = static_cast<std::int16_t>(year + yearsOn);
    const int i = firstListedAtOrAfter(w);
    outWeek = static_cast<std::int16_t>(i == 0 ? w : WeekTable[i].weekNo);
}

platform::OleDate DateOfWeek(std::int16_t week, std::int16_t year)
{
    const int fullYear = year < 100 ? 1900 + year : year;
    // A year beyond the calendar, which only a damaged or hand-edited file holds, gives a day just
    // outside it: no chart draws it, and it sorts before or after every date of the calendar.
    if (fullYear < 100)
        return platform::minOleDate - 1;
    if (fullYear > 9999)
        return platform::maxOleDate + 1;
    return platform::dateSerial(fullYear, 1, 1) + 7.0 * (week - 1) + 3.0;
}

GrassCutSchedule GrassSchedule(std::int16_t phase, std::int16_t sowingWeek, std::int16_t harvestingWeek)
{
    GrassCutSchedule schedule;
    if (phase < 1 || phase > 3)
        return schedule;
    const int reference = phase == 1 ? sowingWeek : harvestingWeek;
    for (const GrassRecord& row : GrassTable) {
        if (row.phaseCode != phase)
            continue;
        if (phase != 2 && !(row.weekAfter < reference && reference < row.weekBefore))
            continue;
        const std::array<std::int16_t, 2> pairs[4] = {row.sowAt, row.coverAt, row.ripeAt, row.harvestAt};
        std::array<std::int16_t, 4> period = {};
        for (std::size_t c = 0; c < 4; ++c) {
            const bool absolute = phase == 2 || pairs[c][1] != 0;
            period[c] = static_cast<std::int16_t>(absolute ? pairs[c][0] : reference + pairs[c][0]);
        }
        schedule.push_back(period);
    }
    return schedule;
}
