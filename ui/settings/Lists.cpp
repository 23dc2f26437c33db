// Lists.cpp --- module Lists: reads the binary reference lists into their tables and looks records up.
#include "settings/Lists.h"

#include "platform/Services.h"
#include "settings/Global.h"
#include "settings/MessageTexts.h"
#include "settings/modLanguageCore.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

// Until LoadLists replaces them, each table is default-built: lower bound 0 and no items, so its
// upper bound is -1 and every lookup finds nothing.
ListTable<CropRecord> CropTable;
ListTable<GrassRecord> GrassTable;
ListTable<SoilRecord> SoilTable;
ListTable<WeekRecord> WeekTable;
ListTable<RegionRecord> RegionTable;
ListTable<ColorRecord> ColorTable;
ListTable<FertilizerRecord> FertilizerTable;
// Only NextColor advances and wraps it. Any value below 1 or above the colour table's upper bound
// starts again at 1 on the next call.
std::int16_t ColorCounter = 0;

namespace {

constexpr int nameWidth = 40; // characters of one name in a list record

// A text as a fixed-width record field holds it: cut to `width` characters and padded with blanks.
std::string fixedText(const std::string& text, int width)
{
    std::string out;
    int chars = 0;
    for (char c : text) {
        // A byte not of the form 10xxxxxx begins a UTF-8 character, so counting these counts
        // characters, not bytes.
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The stop comes only at the next character's first byte, so the continuation bytes of the
        // last kept character stay with it, and width - chars is then never negative.
        if (startsCharacter && chars == width)
            break;
        chars += startsCharacter;
        out += c;
    }
    out.append(static_cast<std::size_t>(width - chars), ' ');
    return out;
}

std::filesystem::path listPath(const RecordLayout& layout)
{
    return std::filesystem::path(DataDir) / std::string(layout.fileName);
}

// Reads the records of one list file into `items`, behind the front elements already there.
template <class R>
bool readRecords(const RecordLayout& layout, R (*decode)(std::string_view), std::vector<R>& items)
{
    const std::filesystem::path path = listPath(layout);
    std::error_code ec;
    // The error_code form does not throw: a missing path and a directory both end here with a
    // message and false.
    if (!std::filesystem::is_regular_file(path, ec)) {
        platform::services().messageBox("Error: list file " + path.string() + " not found!",
                                        platform::MsgButtons::OK, platform::MsgIcon::Critical);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        platform::services().messageBox("Error: list file " + path.string() + " cannot be read!",
                                        platform::MsgButtons::OK, platform::MsgIcon::Critical);
        return false;
    }
    const std::string bytes = content.str();
    const std::size_t length = static_cast<std::size_t>(layout.length);
    // Only whole records count: with a record length of 100 and a 250-byte file, n is 2 and the
    // last 50 bytes are left out.
    const std::size_t n = bytes.size() / length;
    if (bytes.size() % length != 0)
        platform::services().messageBox("Error: list file " + path.string() +
                                            " is damaged: it ends in part of a record. "
                                            "Only its first " +
                                            std::to_string(n) + " records are read.",
                                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    items.reserve(items.size() + n);
    for (std::size_t k = 0; k < n; ++k)
        items.push_back(decode(std::string_view(bytes).substr(k * length, length)));
    return true;
}

// Data-class message k of the main window, through FormatMsgText; empty before the main window is
// there to ask.
std::string messageText(int k)
{
    return FormatMsgText(DataClassMsgForm != nullptr ? DataClassMsgForm->dataClassMsg(k) : std::string());
}

constexpr int msgMineralFertilizer = 83; // "Kunstmest"
constexpr int msgChooseCrop = 152;       // "kies een gewas"

// The sort key of a name: its 40 characters with a never-set tail as NUL characters, so that the
// byte order of the UTF-8 text is the order of the character codes.
std::string sortKey(const std::string& name)
{
    std::string key = name;
    int chars = 0;
    for (char c : name)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // A name of 2 characters gets 38 NULs, which compare below every other byte; a name already 40
    // characters long, such as one built by fixedText, is left as it is.
    if (chars < nameWidth)
        key.append(static_cast<std::size_t>(nameWidth - chars), '\0');
    return key;
}

// The partition sort of the old program over positions first to last: equal names are never swapped
// with each other, but their order is not kept either.
template <class R>
void partitionSort(std::vector<R>& items, std::vector<std::string>& keys, int first, int last)
{
    // The pivot starts at lo while hi walks down, and each swap carries it to the other end and
    // switches which index walks. Example: for keys B A C, C is not below B, so hi goes to 1; A is
    // below B, so they swap to A B C and lo goes to 1, ending the pass with B in place.
    int lo = first;
    int hi = last;
    bool pivotAtHigh = false;
    while (lo != hi) {
        const auto l = static_cast<std::size_t>(lo);
        const auto h = static_cast<std::size_t>(hi);
        if (keys[h] < keys[l]) {
            std::swap(items[l], items[h]);
            std::swap(keys[l], keys[h]);
            pivotAtHigh = !pivotAtHigh;
        }
        if (pivotAtHigh)
            ++lo;
        else
            --hi;
    }
    // A part of fewer than two elements is already in order and gets no call.
    if (lo - first > 1)
        partitionSort(items, keys, first, lo - 1);
    if (last - hi > 1)
        partitionSort(items, keys, hi + 1, last);
}

template <class R, class Names> void sortByName(std::vector<R>& items, Names R::*names)
{
    if (items.size() < 2)
        return;
    const int language = ListLanguage();
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const R& r : items)
        keys.push_back(sortKey((r.*names)[static_cast<std::size_t>(language)]));
    partitionSort(items, keys, 0, static_cast<int>(items.size()) - 1);
}

template <class R, class Id> const R* findById(const ListTable<R>& table, Id R::*idField, std::int32_t id)
{
    // A linear scan that returns the first match in the table's current order, which SortCrops and
    // SortFertilizers change.
    for (const R& r : table)
        if (static_cast<std::int32_t>(r.*idField) == id)
            return &r;
    return nullptr;
}

// The record with `id`; else the element 0 record (found by its identifier 0 wherever a sort put it);
// else, before the lists are read, an all-zero record.
template <class R, class Id> R lookUpOrFront(const ListTable<R>& table, Id R::*idField, std::int16_t id)
{
    if (const R* r = findById(table, idField, id))
        return *r;
    if (const R* r = findById(table, idField, 0))
        return *r;
    return R{};
}

} // namespace

int ListLanguage()
{
    return ActiveLanguage >= 0 && ActiveLanguage < listLanguageCount ? ActiveLanguage : 0;
}

bool LoadLists()
{
    // The && chain stops at the first failing read. That list's table and the tables of all later
    // lists keep what they held before, because each table is replaced only after its own read
    // succeeds.
    const bool read = ReadCropList() && ReadSoilList() && ReadWeekList() && ReadRegionList() &&
                      ReadColorList() && ReadFertilizerList() && ReadGrassList();
    return read;
}

bool ReadCropList()
{
    // Element 0 is built first so that the file's records follow it. Only its name in the current
    // list language is set; the other languages keep their default names.
    std::vector<CropRecord> items(1);
    CropRecord& choose = items[0];
    choose.cropName[static_cast<std::size_t>(ListLanguage())] =
        fixedText(messageText(msgChooseCrop), nameWidth);
    choose.stdSowWeek = 1;
    choose.stdHarvestWeek = 1;
    if (!readRecords(cropLayout(), decodeCrop, items))
        return false;
    CropTable = ListTable<CropRecord>(0, std::move(items));
    return true;
}

bool ReadSoilList()
{
    std::vector<SoilRecord> items(1);
    if (!readRecords(soilLayout(), decodeSoil, items))
        return false;
    SoilTable = ListTable<SoilRecord>(0, std::move(items));
    return true;
}

bool ReadWeekList()
{
    std::vector<WeekRecord> items(1);
    if (!readRecords(weekLayout(), decodeWeek, items))
        return false;
    WeekTable = ListTable<WeekRecord>(0, std::move(items));
    return true;
}

bool ReadRegionList()
{
    std::vector<RegionRecord> items(1);
    if (!readRecords(regionLayout(), decodeRegion, items))
        return false;
    RegionTable = ListTable<RegionRecord>(0, std::move(items));
    return true;
}

bool ReadColorList()
{
    std::vector<ColorRecord> items(1);
    if (!readRecords(colorLayout(), decodeColor, items))
        return false;
    ColorTable = ListTable<ColorRecord>(0, std::move(items));
    return true;
}

bool ReadFertilizerList()
{
    const auto language = static_cast<std::size_t>(ListLanguage());
    // With lower bound -1, the two front elements become elements -1 and 0, so file record 1 is
    // element 1, as in the other tables.
    std::vector<FertilizerRecord> items(2);
    FertilizerRecord& none = items[0];
    // Identifier -1 lets GetFertilizer find this entry, and the mineral entry below takes 0.
    none.fertId = -1;
    none.fertName[language] = fixedText("", nameWidth);
    FertilizerRecord& mineral = items[1];
    mineral.fertId = 0;
    mineral.fertName[language] = fixedText(messageText(msgMineralFertilizer), nameWidth);
    mineral.dryMatter = 1000;
    mineral.organicMatter = 0;
    mineral.orgAge = 0.1f;
    mineral.amountUnit = fixedText("", 3);
    if (!readRecords(fertilizerLayout(), decodeFertilizer, items))
        return false;
    FertilizerTable = ListTable<FertilizerRecord>(-1, std::move(items));
    return true;
}

bool ReadGrassList()
{
    std::vector<GrassRecord> items;
    if (!readRecords(grassLayout(), decodeGrass, items))
        return false;
    GrassTable = ListTable<GrassRecord>(0, std::move(items));
    return true;
}

CropRecord GetCrop(std::int16_t id)
{
    return lookUpOrFront(CropTable, &CropRecord::cropId, id);
}
SoilRecord GetSoil(std::int16_t id)
{
    return lookUpOrFront(SoilTable, &SoilRecord::soilId, id);
}
RegionRecord GetRegion(std::int16_t id)
{
    return lookUpOrFront(RegionTable, &RegionRecord::regionId, id);
}

FertilizerRecord GetFertilizer(std::int16_t id)
{
    // Unlike GetCrop, GetSoil and GetRegion, an unknown identifier does not fall back to a front
    // element.
    if (const FertilizerRecord* r = findById(FertilizerTable, &FertilizerRecord::fertId, id))
        return *r;
    return FertilizerRecord{};
}

std::int16_t NextColor()
{
    // An upper bound below 1 means the table holds only element 0 or, before loading, nothing.
    if (ColorTable.upperBound() < 1)
        return 0;
    ++ColorCounter;
    // Example with upper bound 3: after 3 comes 4, which is above 3, so the counter goes back to
    // 1. A counter of 0, as set at start, steps straight to 1.
    if (ColorCounter > ColorTable.upperBound() || ColorCounter < 1)
        ColorCounter = 1;
    return ColorCounter;
}

void SortCrops()
{
    // After sorting, element 0 holds whichever name sorts first rather than the choose entry;
    // lookups still find records by identifier.
    sortByName(CropTable.items(), &CropRecord::cropName);
}
void SortFertilizers()
{
    sortByName(FertilizerTable.items(), &FertilizerRecord::fertName);
}
