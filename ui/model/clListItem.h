// clListItem.h --- one dated item of a measurement or irrigation series: year, week and two values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Marks a value left empty (a missing measurement).
inline constexpr double MissingValue = -2039842;

class clListItem {
public:
    std::string valueXtraPrintCol; // extra report column (the culture number of a merged irrigation)
    int16_t week = 0;              // 1 to 52
    int16_t year = 0;              // calendar year
    double val1 = 0;
    double val2 = 0;

    int32_t absWeek() const { return int32_t(year) * 52 + week; }
    std::shared_ptr<clListItem> Clone() const { return std::make_shared<clListItem>(*this); }
};
