// WeekCalendar.h --- the listed weeks of the 52-week year and the grass cut schedule.
#pragma once

#include "platform/OleDate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The growth periods of one grass year, one row per period: [0] sowing week, [1] full-cover week,
// [2] ripening week, [3] harvest week. No rows when no period of the grass list applies.
using GrassCutSchedule = std::vector<std::array<std::int16_t, 4>>;

// The week number of the listed week with this name (blanks around it and letter case ignored), or -1.
std::int16_t WeekByName(std::string_view name);

// The name (without surrounding blanks) of the first listed week at or after `week`; empty after the
// last listed week. A week of 0 or less gives the first listed week.
std::string WeekName(std::int16_t week);

// The list position (from 1) of the first listed week at or after `week`; -1 after the last one.
std::int16_t WeekSlot(std::int16_t week);

// The listed week nearest to the week of `date` (weeks starting on Sunday, the week holding
// 1 January being week 1); of two equally near listed weeks, the earlier.
std::int16_t NearestListedWeek(platform::OleDate date);

// (year, week) moved by `count` weeks of the 52-week year, snapped to the first listed week at or
// after the week reached. A move back past week 1 goes into the years before.
void AddWeeks(std::int16_t year, std::int16_t week, std::int16_t count, std::int16_t& outYear,
              std::int16_t& outWeek);

// The calendar date of a (week, year): 1 January plus 7 days per week after the first, plus 3 days
// (week 1 is 4 January). Years below 100 are years of the 1900s.
platform::OleDate DateOfWeek(std::int16_t week, std::int16_t year);

// The growth periods of a grass year of phase `phase` (1 sown, 2 whole year, 3 ploughed in the year)
// from the grass list, for a culture sown in `sowingWeek` and harvested in `harvestingWeek`.
GrassCutSchedule GrassSchedule(std::int16_t phase, std::int16_t sowingWeek, std::int16_t harvestingWeek);
