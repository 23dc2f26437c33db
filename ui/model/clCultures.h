// clCultures.h --- the ordered cultures of a rotation, or the green manures of a crop.
#pragma once

#include "model/ClCulture.h"
#include "platform/Collection.h"

#include <cstdint>
#include <memory>
#include <string_view>

class clCultures {
public:
    int32_t rotationType = 0; // given to every culture added

    // Appends `newCult` (or a new culture) under sKey; with 1 <= Position <= Count it stands
    // at that position instead, and every other entry is replaced by a deep copy (no keys).
    std::shared_ptr<ClCulture> Add(std::string_view sKey = {}, int16_t Position = 0,
                                   std::shared_ptr<ClCulture> newCult = nullptr);
    const std::shared_ptr<ClCulture>& Item(int position) const { return items_.item(position); }
    const std::shared_ptr<ClCulture>& Item(std::string_view key) const { return items_.item(key); }
    int32_t Count() const { return items_.count(); }
    void Remove(int position) { items_.remove(position); }
    void Remove(std::string_view key) { items_.remove(key); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // By sowing year; one year keeps its order; keys are dropped.
    void Sort();
    // By sowing date, the sowing year and then its week; one date keeps its order; keys are dropped.
    void SortBySowingDate();
    // A copy of new objects. With splitUpGrass every grass culture becomes its cut periods,
    // with grazing and ploughing as fertilizations (the copy the engine receives).
    std::shared_ptr<clCultures> Clone(bool splitUpGrass = false) const;
    bool IsCropHarvestedInWeek(int32_t week) const;
    // Fertilizations of the entries (not of their green manures), and their green manures.
    int16_t noOfFerts() const;
    int16_t noOfGrMans() const;

private:
    static void AddFertilization(ClCulture& culture, int16_t fertid, int16_t week, int16_t year,
                                 double factor);

    platform::Collection<ClCulture> items_;
};
