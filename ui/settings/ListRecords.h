// ListRecords.h --- the record layouts of the binary reference lists, shared by their reader and writer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Number of languages every name field holds, one fixed-width text per language.
inline constexpr int listLanguageCount = 5;
using ListNames = std::array<std::string, listLanguageCount>;

// Texts are kept as stored, converted to UTF-8: padded with blanks to the field width, so trim them
// before showing them. A text of only NUL bytes (a zeroed element) is empty.
// Booleans are kept as their stored 16-bit value: -1 true, 0 false.

// A crop or green manure ("crops.dat").
struct CropRecord {
    std::int16_t cropKind = 0;  // 1 a crop, any other value a green manure
    std::int16_t grassKind = 0; // 0 not grassland, 1 or more a kind of grassland
    std::int32_t cropId = 0;
    ListNames cropName;
    std::int16_t stdSowWeek = 0;
    std::int16_t stdHarvestWeek = 0;
    double stdYield = 0;                   // kg/ha
    std::array<double, 5> classYield = {}; // kg/ha of yield classes 0 to 4
    std::int16_t hasStraw = 0;             // boolean
    std::int16_t weeksSowToCover = 0;
    std::int16_t weeksRipeToHarvest = 0;
    float dmPerc = 0;
    float nFixMax = 0;
    std::array<float, 3> dmDistr = {};      // product, residues, roots
    std::array<float, 3> nPercDm = {};      // product, residues, roots
    std::array<float, 2> appliedShare = {}; // product, residues
    std::array<float, 3> initialAge = {};   // product, residues, roots
    float etMax = 0;
    float plantQuant = 0;
    float plantDmPerc = 0;
    float plantNPerc = 0;
    std::array<float, 2> p2o5Perc = {}; // product, residues
    std::array<float, 2> k2oPerc = {};  // product, residues
    float plantP2O5 = 0;
    float plantK2O = 0;
    float rootDepth = 0; // cm
    float minasNFix = 0;
    std::int16_t stdIrrSeason = 0;
    std::int16_t stdIrrSowing = 0;
    std::int16_t sowYearOffset = 0;
    std::int16_t harvestYearOffset = 0;
    double organicYield = 0;
    std::int16_t grassPhase = 0; // 1 sown in the year, 2 the whole year, 3 ploughed in the year
};

// One growth period of grassland within a year ("grass.dat"). Each pair is (week, flag): a nonzero
// flag makes the week absolute, 0 adds it to the reference week.
struct GrassRecord {
    std::string scheduleName;
    std::int16_t phaseCode = 0;
    std::int16_t weekAfter = 0;  // the reference week must be greater than this
    std::int16_t weekBefore = 0; // the reference week must be smaller than this
    std::array<std::int16_t, 2> sowAt = {};
    std::array<std::int16_t, 2> coverAt = {};
    std::array<std::int16_t, 2> ripeAt = {};
    std::array<std::int16_t, 2> harvestAt = {};
};

// A soil type of the top soil or the subsoil ("soils.dat").
struct SoilRecord {
    std::int32_t soilId = 0;
    ListNames soilName;
    float SMO = 0;
    float GAM = 0;
    float CRc = 0;
    float CRx = 0;
    float textureFactor = 0;
};

// One listed week of the week calendar ("weeks.dat").
struct WeekRecord {
    std::int16_t weekNo = 0; // 1 to 52
    ListNames weekName;
    std::int16_t rowNo = 0; // position in the list, counted from 1
};

// A region with its weather station ("regions.dat").
struct RegionRecord {
    std::int16_t regionId = 0;
    std::string regionName;
    std::string country;
    std::int16_t nDeposition = 0; // kg N/ha/year
    std::int16_t stationNo = 0;
    std::string stationName;
};

// The bar colours of one crop and its green manures ("colors.dat"): colour values
// red + 256 * green + 65536 * blue; a nonzero flag asks for white text on that colour.
struct ColorRecord {
    std::int32_t cropColor = 0;
    std::int16_t cropTextWhite = 0;
    std::int32_t shade2 = 0;
    std::int16_t shade2TextWhite = 0;
    std::int32_t shade3 = 0;
    std::int16_t shade3TextWhite = 0;
};

// A fertilizer ("ferts.dat"). Contents per 1000 units of the amount.
struct FertilizerRecord {
    std::int32_t fertId = 0;
    ListNames fertName;
    std::string minasCode;
    float minasN = 0;
    float minasP2O5 = 0;
    float stdAmount = 0;
    float dryMatter = 0;
    float organicMatter = 0;
    float nTotal = 0;
    float p2o5 = 0;
    float k2o = 0;
    float orgAge = 0; // years
    float nMineral = 0;
    std::string amountUnit;      // "KG" (without blanks, any case) means kilograms
    std::int16_t hideInMenu = 0; // boolean
};

// How a value is stored: little-endian integers and IEEE floats, a boolean as a 16-bit integer,
// a text as fixed-width Windows-1252 bytes padded with blanks.
enum class FieldType { Int16, Int32, Float32, Float64, Bool16, Text };

// One field of a record: `count` values of `width` bytes each, starting at byte `offset`.
struct FieldLayout {
    std::string_view name;
    FieldType type = FieldType::Int16;
    int offset = 0;
    int count = 1;
    int width = 2;
};

// The layout of one list file: fixed-length records without header or separator. Bytes that no
// field covers are reserved.
struct RecordLayout {
    std::string_view fileName; // in the lists folder, e.g. "crops.dat"
    int length = 0;            // bytes per record
    std::span<const FieldLayout> fields;
};

const RecordLayout& cropLayout();
const RecordLayout& grassLayout();
const RecordLayout& soilLayout();
const RecordLayout& weekLayout();
const RecordLayout& regionLayout();
const RecordLayout& colorLayout();
const RecordLayout& fertilizerLayout();

// Every layout, in the order the lists are read at start.
std::span<const RecordLayout* const> allListLayouts();
// The layout of a list file name ("crops.dat"), or nullptr.
const RecordLayout* listLayoutByFileName(std::string_view fileName);

// The name of one value of a field in a readable table: the field name, and for a field of
// several values the index from 0 appended ("cropName0", "dmDistr2").
std::string fieldColumnName(const FieldLayout& field, int index);

// Turns one record's bytes (exactly layout length) into its record.
CropRecord decodeCrop(std::string_view bytes);
GrassRecord decodeGrass(std::string_view bytes);
SoilRecord decodeSoil(std::string_view bytes);
WeekRecord decodeWeek(std::string_view bytes);
RegionRecord decodeRegion(std::string_view bytes);
ColorRecord decodeColor(std::string_view bytes);
FertilizerRecord decodeFertilizer(std::string_view bytes);

// Writes one value given as text (as a readable table holds it) into its place in `record`, which
// has the layout's length. An empty text writes 0 or an all-blank text. Returns an empty text on
// success, else what is wrong with the value.
std::string encodeFieldValue(const FieldLayout& field, int index, std::string_view text, std::string& record);
