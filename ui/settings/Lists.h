// Lists.h --- module Lists: the binary reference lists read into program-wide tables, and their lookups.
#pragma once

#include "settings/ListRecords.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A table with a fixed lower bound: element `lowerBound()` is items()[0]. An empty table has an upper
// bound one below its lower bound.
template <class R> class ListTable {
public:
    ListTable() = default;
    ListTable(int lowerBound, std::vector<R> items) : lower_(lowerBound), items_(std::move(items)) {}

    int lowerBound() const { return lower_; }
    int upperBound() const { return lower_ + static_cast<int>(items_.size()) - 1; }
    std::size_t size() const { return items_.size(); }
    bool contains(int i) const { return i >= lower_ && i <= upperBound(); }

    // Throws std::out_of_range outside the bounds.
    R& operator[](int i) { return items_.at(slot(i)); }
    const R& operator[](int i) const { return items_.at(slot(i)); }

    std::vector<R>& items() { return items_; }
    const std::vector<R>& items() const { return items_; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t slot(int i) const
    {
        if (i < lower_)
            throw std::out_of_range("list element below its table");
        return static_cast<std::size_t>(i - lower_);
    }

    int lower_ = 0;
    std::vector<R> items_;
};

// The tables, rebuilt whole by LoadLists. Record k of a file is element k; element 0 (and -1 of the
// fertilizers) stands in front of the records; the grass table starts at 0 with record 1.
extern ListTable<CropRecord> CropTable;             // 0: the empty crop choice ("kies een gewas")
extern ListTable<GrassRecord> GrassTable;           // 0 to n-1
extern ListTable<SoilRecord> SoilTable;             // 0: all zero
extern ListTable<WeekRecord> WeekTable;             // 0: empty, never matched
extern ListTable<RegionRecord> RegionTable;         // 0: all zero
extern ListTable<ColorRecord> ColorTable;           // 0: all zero
extern ListTable<FertilizerRecord> FertilizerTable; // -1: no fertilizer; 0: mineral fertilizer

// The last colour entry handed out by NextColor; the settings set it to 0 at start.
extern std::int16_t ColorCounter;

// The language whose names the lists use: ActiveLanguage, or language 0 when that lies outside 0 to 4.
int ListLanguage();

// Reads every reference list, in the order crops, soils, weeks, regions, colours, fertilizers, grass;
// the user's own fertilizers are read apart (model/UserFertilizers.h). A missing list is reported to the person and stops the reading: false then
// means the program must end at once, saving nothing.
bool LoadLists();

// Each reads its file from DataDir into its table. False: the file is missing or unreadable (the person
// has been told). A file that ends in part of a record is read up to its last whole record, and the
// person is told that it is damaged.
bool ReadCropList();
bool ReadSoilList();
bool ReadWeekList();
bool ReadRegionList();
bool ReadColorList();
bool ReadFertilizerList();
bool ReadGrassList();

// Copies of the first record with that identifier. An identifier not in the list gives the element 0
// record (the empty crop choice, an all-zero soil or region), so a scenario made with other lists
// still opens; an unknown fertilizer gives an all-zero record with empty texts.
CropRecord GetCrop(std::int16_t id);
SoilRecord GetSoil(std::int16_t id);
RegionRecord GetRegion(std::int16_t id);
FertilizerRecord GetFertilizer(std::int16_t id);

// The colour entry for the next crop: 1, 2, ... up to the last entry, then 1 again. 0 when the colour
// list has no entries.
std::int16_t NextColor();

// Sort the whole crop or fertilizer table, front elements included, by name in the list language.
void SortCrops();
void SortFertilizers();
