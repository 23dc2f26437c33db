// WeekCalendarTest.cpp --- the week calendar over a list of every odd week and week 52, and the grass
// schedule.
#include "settings/WeekCalendar.h"

#include "ListTableWriter.h"
#include "platform/OleDate.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using platform::dateSerial;

namespace {

// Loads the fixture's week and grass tables straight into their tables.
class WeekCalendarTest : public ::testing::Test {
protected:
    static std::string table(const char* name)
    {
        std::ifstream in(fs::path(KAVREL_TEST_DATA_DIR) / "lists" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    template <class R>
    static ListTable<R> load(const RecordLayout& layout, const char* name, R (*decode)(std::string_view),
                             int lowerBound, int front)
    {
        std::string bytes;
        EXPECT_EQ(writeListTable(layout, table(name), bytes), "");
        std::vector<R> items(static_cast<std::size_t>(front));
        for (std::size_t k = 0; k < bytes.size(); k += static_cast<std::size_t>(layout.length))
            items.push_back(
                decode(std::string_view(bytes).substr(k, static_cast<std::size_t>(layout.length))));
        return ListTable<R>(lowerBound, std::move(items));
    }
    void SetUp() override
    {
        savedLanguage = ActiveLanguage;
        ActiveLanguage = 0;
        WeekTable = load(weekLayout(), "weeks.tsv", decodeWeek, 0, 1); // weeks 1, 3, ..., 51, 52
        GrassTable = load(grassLayout(), "grass.tsv", decodeGrass, 0, 0);
    }
    void TearDown() override
    {
        ActiveLanguage = savedLanguage;
        WeekTable = {};
        GrassTable = {};
    }
    std::int16_t savedLanguage = 0;
};

TEST_F(WeekCalendarTest, NamesAndSlotsOfListedWeeks)
{
    const struct {
        std::int16_t week;
        const char* name;
        std::int16_t slot;
    } cases[] = {
        {-3, "week 1", 1},   {0, "week 1", 1},    {1, "week 1", 1}, {4, "week 5", 3},
        {51, "week 51", 26}, {52, "week 52", 27}, {53, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.week);
        EXPECT_EQ(WeekName(c.week), c.name);
        EXPECT_EQ(WeekSlot(c.week), c.slot);
    }

    EXPECT_EQ(WeekByName("  WEEK 5 "), 5);
    EXPECT_EQ(WeekByName("week 52"), 52);
    EXPECT_EQ(WeekByName("week 4"), -1);
    EXPECT_EQ(WeekByName(""), -1); // element 0 has an empty name but is never matched
    ActiveLanguage = 1;
    EXPECT_EQ(WeekByName("week 7"), 7);
    EXPECT_EQ(WeekName(6), "Week 7");
    ActiveLanguage = 2;
    WeekTable[1].weekName[2] = "début janvier";
    EXPECT_EQ(WeekByName("DÉBUT JANVIER "), 1);
}

TEST_F(WeekCalendarTest, NearestListedWeekCountsSundayWeeksFromFirstJanuary)
{
    // 1 January 2005 is a Saturday: 2 January starts week 2.
    const struct {
        platform::OleDate date;
        std::int16_t nearest;
    } cases[] = {
        {dateSerial(2005, 1, 1), 1},        // week 1
        {dateSerial(2005, 1, 5), 1},        // week 2: 1 and 3 equally near, the earlier wins
        {dateSerial(2005, 1, 20), 3},       // week 4: 3 and 5
        {dateSerial(2005, 2, 1) + 0.75, 5}, // week 6, in the evening
        {dateSerial(2005, 12, 31), 52},     // week 53: past the last listed week
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::isoDateText(c.date));
        EXPECT_EQ(NearestListedWeek(c.date), c.nearest);
    }
}

TEST_F(WeekCalendarTest, AddingWeeksCrossesYearsAndLandsOnListedWeeks)
{
    const struct {
        std::int16_t year, week, count, outYear, outWeek;
    } cases[] = {
        {2004, 50, 3, 2005, 1},                             // week 53 is week 1 of the next year
        {2004, 50, 4, 2005, 3},                             // week 2 is not listed: the next listed week
        {2004, 52, 0, 2004, 52},  {2004, 52, 52, 2005, 52}, // s = 104
        {2004, 1, 155, 2006, 52},                           // two years on
        {2004, 4, 0, 2004, 5},    {2004, 10, -3, 2004, 7},
        {2005, 2, -3, 2004, 51}, // back before week 1 goes into the year before
        {2005, 1, -52, 2004, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " week " + std::to_string(c.week) + " + " +
                     std::to_string(c.count));
        std::int16_t year = 0;
        std::int16_t week = 0;
        AddWeeks(c.year, c.week, c.count, year, week);
        EXPECT_EQ(year, c.outYear);
        EXPECT_EQ(week, c.outWeek);
    }
}

TEST_F(WeekCalendarTest, DateOfWeekIsTheFourthDayOfTheWeek)
{
    EXPECT_EQ(DateOfWeek(1, 2005), dateSerial(2005, 1, 4));
    EXPECT_EQ(DateOfWeek(52, 2005), dateSerial(2005, 12, 27));
    EXPECT_EQ(DateOfWeek(52, 2004), dateSerial(2004, 12, 26)); // leap year
    EXPECT_EQ(DateOfWeek(1, 5), dateSerial(1905, 1, 4));
    EXPECT_EQ(DateOfWeek(10, 60), dateSerial(1960, 3, 7));
    // Dates order (year, week) pairs as the absolute week does.
    EXPECT_LT(DateOfWeek(52, 2004), DateOfWeek(1, 2005));
    EXPECT_LT(DateOfWeek(51, 2004), DateOfWeek(52, 2004));
    // A year beyond the calendar, as a hand-edited file may hold, gives a day outside it, in order.
    for (const std::int16_t year : {std::int16_t(-32768), std::int16_t(-1801)})
        EXPECT_LT(DateOfWeek(10, year), dateSerial(100, 1, 1)) << year;
    for (const std::int16_t year : {std::int16_t(10000), std::int16_t(32767)})
        EXPECT_GT(DateOfWeek(10, year), dateSerial(9999, 12, 31)) << year;
    EXPECT_EQ(DateOfWeek(1, -1800), dateSerial(100, 1, 4));
}

TEST_F(WeekCalendarTest, GrassScheduleTakesTheRowsOfItsPhaseAndWindow)
{
    using Rows = GrassCutSchedule;
    const struct {
        std::int16_t phase, sowing, harvest;
        Rows expected;
    } cases[] = {
        // Sown in the year: weeks relative to the sowing week unless flagged absolute.
        {1, 10, 45, {{10, 18, 22, 24}, {24, 25, 50, 52}}},
        {1, 19, 45, {{19, 27, 31, 33}, {33, 34, 50, 52}}},
        {1, 20, 45, {{20, 26, 50, 52}}}, // 20 is the upper bound of the spring rows: only the autumn row
        {1, 0, 45, {}},                  // a bound itself selects no row
        // The whole year: every row of the phase as it stands, whatever its window and flags.
        {2, 30, 30, {{1, 14, 18, 21}, {21, 22, 50, 52}}},
        // Ploughed in the year: relative to the harvest week.
        {3, 30, 20, {{1, 14, 18, 20}}},
        {3, 1, 24, {{1, 14, 22, 24}}},
        {3, 1, 30, {{1, 14, 18, 21}, {21, 22, 28, 30}}},
        // No grassland, or an unknown phase.
        {0, 10, 40, {}},
        {4, 10, 40, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " sowing " + std::to_string(c.sowing) +
                     " harvest " + std::to_string(c.harvest));
        EXPECT_EQ(GrassSchedule(c.phase, c.sowing, c.harvest), c.expected);
    }
}

} // namespace
