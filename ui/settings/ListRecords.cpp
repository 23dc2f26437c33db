// ListRecords.cpp --- the record layouts of the binary reference lists and the conversion of one record.
#include "settings/ListRecords.h"

#include "platform/Win1252.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace {

using T = FieldType;

// name, type, offset, count, width of one value (bytes)
constexpr FieldLayout cropFields[] = {
    {"cropKind", T::Int16, 0, 1, 2},
    {"grassKind", T::Int16, 2, 1, 2},
    {"cropId", T::Int32, 4, 1, 4},
    {"cropName", T::Text, 8, 5, 40},
    {"stdSowWeek", T::Int16, 208, 1, 2},
    {"stdHarvestWeek", T::Int16, 210, 1, 2},
    {"stdYield", T::Float64, 212, 1, 8},
    {"classYield", T::Float64, 220, 5, 8},
    {"hasStraw", T::Bool16, 260, 1, 2},
    {"weeksSowToCover", T::Int16, 262, 1, 2},
    {"weeksRipeToHarvest", T::Int16, 264, 1, 2},
    {"dmPerc", T::Float32, 266, 1, 4},
    {"nFixMax", T::Float32, 270, 1, 4},
    {"dmDistr", T::Float32, 274, 3, 4},
    {"nPercDm", T::Float32, 286, 3, 4},
    {"appliedShare", T::Float32, 298, 2, 4},
    {"initialAge", T::Float32, 306, 3, 4},
    {"etMax", T::Float32, 318, 1, 4},
    // 322: 4 reserved bytes
    {"plantQuant", T::Float32, 326, 1, 4},
    {"plantDmPerc", T::Float32, 330, 1, 4},
    {"plantNPerc", T::Float32, 334, 1, 4},
    {"p2o5Perc", T::Float32, 338, 2, 4},
    {"k2oPerc", T::Float32, 346, 2, 4},
    {"plantP2O5", T::Float32, 354, 1, 4},
    {"plantK2O", T::Float32, 358, 1, 4},
    {"rootDepth", T::Float32, 362, 1, 4},
    // 366: 2 reserved bytes
    {"minasNFix", T::Float32, 368, 1, 4},
    {"stdIrrSeason", T::Int16, 372, 1, 2},
    {"stdIrrSowing", T::Int16, 374, 1, 2},
    {"sowYearOffset", T::Int16, 376, 1, 2},
    {"harvestYearOffset", T::Int16, 378, 1, 2},
    {"organicYield", T::Float64, 380, 1, 8},
    // 388: 2 reserved bytes
    {"grassPhase", T::Int16, 390, 1, 2},
};

// As in every layout here, the fields and reserved gaps must cover bytes 0 to length - 1 exactly.
// Here the harvestAt pair fills bytes 60 to 63, and 64 is the length given below.
constexpr FieldLayout grassFields[] = {
    {"scheduleName", T::Text, 0, 1, 40},
    {"phaseCode", T::Int16, 40, 1, 2},
    // 42: 2 reserved bytes
    {"weekAfter", T::Int16, 44, 1, 2},
    {"weekBefore", T::Int16, 46, 1, 2},
    {"sowAt", T::Int16, 48, 2, 2},
    {"coverAt", T::Int16, 52, 2, 2},
    {"ripeAt", T::Int16, 56, 2, 2},
    {"harvestAt", T::Int16, 60, 2, 2},
};

// textureFactor ends at byte 224, and two reserved bytes bring the record to 226.
constexpr FieldLayout soilFields[] = {
    {"soilId", T::Int32, 0, 1, 4},
    {"soilName", T::Text, 4, 5, 40},
    {"SMO", T::Float32, 204, 1, 4},
    {"GAM", T::Float32, 208, 1, 4},
    {"CRc", T::Float32, 212, 1, 4},
    {"CRx", T::Float32, 216, 1, 4},
    {"textureFactor", T::Float32, 220, 1, 4},
    // 224: 2 reserved bytes
};

constexpr FieldLayout weekFields[] = {
    {"weekNo", T::Int16, 0, 1, 2},
    {"weekName", T::Text, 2, 5, 40},
    {"rowNo", T::Int16, 202, 1, 2},
};

constexpr FieldLayout regionFields[] = {
    {"regionId", T::Int16, 0, 1, 2},
    {"regionName", T::Text, 2, 1, 40},
    {"country", T::Text, 42, 1, 4},
    {"nDeposition", T::Int16, 46, 1, 2},
    // 48: 2 reserved bytes
    {"stationNo", T::Int16, 50, 1, 2},
    {"stationName", T::Text, 52, 1, 20},
};

// The colour values and flags sit at even offsets, but not all of them on four-byte boundaries,
// which loadLittle handles because it reads byte by byte.
constexpr FieldLayout colorFields[] = {
    // 0: 4 reserved bytes
    {"cropColor", T::Int32, 4, 1, 4}, {"cropTextWhite", T::Bool16, 8, 1, 2},
    {"shade2", T::Int32, 10, 1, 4},   {"shade2TextWhite", T::Bool16, 14, 1, 2},
    {"shade3", T::Int32, 16, 1, 4},   {"shade3TextWhite", T::Bool16, 20, 1, 2},
    // 22: 2 reserved bytes
};

// hideInMenu starts at the odd offset 255, right after the three bytes of amountUnit, and ends the
// 257-byte record.
constexpr FieldLayout fertilizerFields[] = {
    {"fertId", T::Int32, 0, 1, 4},
    {"fertName", T::Text, 4, 5, 40},
    {"minasCode", T::Text, 204, 1, 6},
    {"minasN", T::Float32, 210, 1, 4},
    {"minasP2O5", T::Float32, 214, 1, 4},
    {"stdAmount", T::Float32, 218, 1, 4},
    {"dryMatter", T::Float32, 222, 1, 4},
    {"organicMatter", T::Float32, 226, 1, 4},
    {"nTotal", T::Float32, 230, 1, 4},
    {"p2o5", T::Float32, 234, 1, 4},
    {"k2o", T::Float32, 238, 1, 4},
    {"orgAge", T::Float32, 242, 1, 4},
    {"nMineral", T::Float32, 246, 1, 4},
    // 250: 2 reserved bytes
    {"amountUnit", T::Text, 252, 1, 3},
    {"hideInMenu", T::Bool16, 255, 1, 2},
};

const RecordLayout cropLayoutValue{"crops.dat", 392, cropFields};
const RecordLayout grassLayoutValue{"grass.dat", 64, grassFields};
const RecordLayout soilLayoutValue{"soils.dat", 226, soilFields};
const RecordLayout weekLayoutValue{"weeks.dat", 204, weekFields};
const RecordLayout regionLayoutValue{"regions.dat", 72, regionFields};
const RecordLayout colorLayoutValue{"colors.dat", 24, colorFields};
const RecordLayout fertilizerLayoutValue{"ferts.dat", 257, fertilizerFields};

// This order, crops first and grass last, is what allListLayouts hands out and what
// listLayoutByFileName searches.
const RecordLayout* const layouts[] = {&cropLayoutValue,   &soilLayoutValue,  &weekLayoutValue,
                                       &regionLayoutValue, &colorLayoutValue, &fertilizerLayoutValue,
                                       &grassLayoutValue};

// Builds the value lowest byte first, whatever the host's byte order, then reinterprets the bits.
// Example: bytes 0x34 0x12 as an int16 give 0x1234 = 4660. Because it reads byte by byte, any
// offset works, odd ones too.
template <class V> V loadLittle(const char* p)
{
    using U = std::conditional_t<sizeof(V) == 2, std::uint16_t,
                                 std::conditional_t<sizeof(V) == 4, std::uint32_t, std::uint64_t>>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(V); ++i)
        u |= static_cast<U>(static_cast<unsigned char>(p[i])) << (8 * i);
    return std::bit_cast<V>(u);
}

// The exact reverse of loadLittle: the value's bits are written out lowest byte first.
template <class V> void storeLittle(V value, char* p)
{
    using U = std::conditional_t<sizeof(V) == 2, std::uint16_t,
                                 std::conditional_t<sizeof(V) == 4, std::uint32_t, std::uint64_t>>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(V); ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Only trailing NUL bytes are dropped. Trailing blanks stay, so "Oats" padded with 36 blanks comes
// back as 40 characters, while 40 NUL bytes come back empty.
std::string decodeText(const char* p, int width)
{
    std::string_view raw(p, static_cast<std::size_t>(width));
    while (!raw.empty() && raw.back() == '\0')
        raw.remove_suffix(1);
    return platform::fromWin1252(raw);
}

// Reads the fields of one record in layout order; a field asked for by a name or type that does not
// match the layout is a fault of this file, caught by the tests of every record kind.
class RecordReader {
public:
    // The reader keeps only a view of the bytes and a reference to the layout, so both must
    // outlive it. A record of any other length throws before any field is read.
    RecordReader(const RecordLayout& layout, std::string_view bytes) : layout_(layout), bytes_(bytes)
    {
        if (bytes.size() != static_cast<std::size_t>(layout.length))
            throw std::logic_error("record of wrong length");
    }

    // A single value needs a layout field whose count is 1. A std::int16_t target also accepts a
    // Bool16 field.
    template <class V> void read(std::string_view name, V& out)
    {
        const FieldLayout& f = take<V>(name, 1);
        out = value<V>(bytes_.data() + f.offset, f.width);
    }
    // The array's size must equal the field's count. The values lie one width apart: dmDistr at
    // 274 is read from 274, 278 and 282.
    template <class V, std::size_t N> void read(std::string_view name, std::array<V, N>& out)
    {
        const FieldLayout& f = take<V>(name, static_cast<int>(N));
        for (std::size_t i = 0; i < N; ++i)
            out[i] = value<V>(bytes_.data() + f.offset + i * static_cast<std::size_t>(f.width), f.width);
    }

    // Every field of the layout must have been read, in order.
    void finish() const
    {
        // Catches a decode function that stops early, such as after a field is added to a layout
        // but not read.
        if (next_ != layout_.fields.size())
            throw std::logic_error("record fields left unread");
    }

private:
    // next_ names the field that must come next. Asking for any other name, or for any name after
    // the last field, throws.
    const FieldLayout& field(std::string_view name) const
    {
        if (next_ >= layout_.fields.size() || layout_.fields[next_].name != name)
            throw std::logic_error("record field out of layout order");
        return layout_.fields[next_];
    }
    // Any target type other than the four numeric ones, such as std::string, is taken as text.
    template <class V> static bool holds(FieldType type)
    {
        if constexpr (std::is_same_v<V, std::int16_t>)
            return type == T::Int16 || type == T::Bool16;
        else if constexpr (std::is_same_v<V, std::int32_t>)
            return type == T::Int32;
        else if constexpr (std::is_same_v<V, float>)
            return type == T::Float32;
        else if constexpr (std::is_same_v<V, double>)
            return type == T::Float64;
        else
            return type == T::Text;
    }
    template <class V> static V value(const char* p, int width)
    {
        if constexpr (std::is_same_v<V, std::string>)
            return decodeText(p, width);
        else
            return loadLittle<V>(p);
    }
    // next_ advances only after the name, count and type checks have passed.
    template <class V> const FieldLayout& take(std::string_view name, int count)
    {
        const FieldLayout& f = field(name);
        if (f.count != count || !holds<V>(f.type))
            throw std::logic_error("record field of another type than its layout");
        ++next_;
        return f;
    }

    const RecordLayout& layout_;
    std::string_view bytes_;
    std::size_t next_ = 0;
};

// Parses the whole text into a long long, then checks it against V's range. For an Int16, "40000"
// gives "out of range". "12a", " 5" and "+5" give "not a whole number", because from_chars takes
// no blanks or plus sign and the whole text must be used.
template <class V> std::string parseWhole(std::string_view text, char* p)
{
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == text.data() + text.size() &&
         (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max())))
        return "out of range";
    if (ec != std::errc() || end != text.data() + text.size())
        return "not a whole number";
    // Writes only after every check has passed, so a rejected text leaves the record's bytes as
    // they were.
    storeLittle(static_cast<V>(v), p);
    return {};
}

// from_chars accepts "inf" and "nan", so the finiteness test turns them into "not a number". For a
// float field, "1e39" fits a double but gives "out of range".
template <class V> std::string parseFraction(std::string_view text, char* p)
{
    // from_chars has no leading '+'; the tables do not need one either.
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range)
        return "out of range";
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return "not a number";
    if constexpr (std::is_same_v<V, float>) {
        if (std::fabs(v) > std::numeric_limits<float>::max())
            return "out of range";
    }
    // Narrowing to float rounds to the nearest representable value.
    storeLittle(static_cast<V>(v), p);
    return {};
}

} // namespace

// Each getter returns a reference to a namespace-level object, which stays valid for the whole
// run.
const RecordLayout& cropLayout()
{
    return cropLayoutValue;
}
const RecordLayout& grassLayout()
{
    return grassLayoutValue;
}
const RecordLayout& soilLayout()
{
    return soilLayoutValue;
}
const RecordLayout& weekLayout()
{
    return weekLayoutValue;
}
const RecordLayout& regionLayout()
{
    return regionLayoutValue;
}
const RecordLayout& colorLayout()
{
    return colorLayoutValue;
}
const RecordLayout& fertilizerLayout()
{
    return fertilizerLayoutValue;
}

std::span<const RecordLayout* const> allListLayouts()
{
    return layouts;
}

// The comparison is exact and case-sensitive, so "Crops.dat" finds nothing and gives nullptr.
const RecordLayout* listLayoutByFileName(std::string_view fileName)
{
    for (const RecordLayout* layout : layouts)
        if (layout->fileName == fileName)
            return layout;
    return nullptr;
}

// index is appended only for fields of several values: cropName with index 0 gives "cropName0",
// while stdYield gives "stdYield" whatever the index.
std::string fieldColumnName(const FieldLayout& field, int index)
{
    std::string name(field.name);
    if (field.count > 1)
        name += std::to_string(index);
    return name;
}

// The reads must name every field of cropFields in its exact order. A field added to the layout
// needs a matching read here, or finish throws std::logic_error. A wrong record length throws in
// the reader's constructor.
CropRecord decodeCrop(std::string_view bytes)
{
    CropRecord r;
    RecordReader in(cropLayoutValue, bytes);
    in.read("cropKind", r.cropKind);
    in.read("grassKind", r.grassKind);
    in.read("cropId", r.cropId);
    in.read("cropName", r.cropName);
    in.read("stdSowWeek", r.stdSowWeek);
    in.read("stdHarvestWeek", r.stdHarvestWeek);
    in.read("stdYield", r.stdYield);
    in.read("classYield", r.classYield);
    in.read("hasStraw", r.hasStraw);
    in.read("weeksSowToCover", r.weeksSowToCover);
    in.read("weeksRipeToHarvest", r.weeksRipeToHarvest);
    in.read("dmPerc", r.dmPerc);
    in.read("nFixMax", r.nFixMax);
    in.read("dmDistr", r.dmDistr);
    in.read("nPercDm", r.nPercDm);
    in.read("appliedShare", r.appliedShare);
    in.read("initialAge", r.initialAge);
    in.read("etMax", r.etMax);
    in.read("plantQuant", r.plantQuant);
    in.read("plantDmPerc", r.plantDmPerc);
    in.read("plantNPerc", r.plantNPerc);
    in.read("p2o5Perc", r.p2o5Perc);
    in.read("k2oPerc", r.k2oPerc);
    in.read("plantP2O5", r.plantP2O5);
    in.read("plantK2O", r.plantK2O);
    in.read("rootDepth", r.rootDepth);
    in.read("minasNFix", r.minasNFix);
    in.read("stdIrrSeason", r.stdIrrSeason);
    in.read("stdIrrSowing", r.stdIrrSowing);
    in.read("sowYearOffset", r.sowYearOffset);
    in.read("harvestYearOffset", r.harvestYearOffset);
    in.read("organicYield", r.organicYield);
    in.read("grassPhase", r.grassPhase);
    in.finish();
    return r;
}

GrassRecord decodeGrass(std::string_view bytes)
{
    GrassRecord r;
    RecordReader in(grassLayoutValue, bytes);
    in.read("scheduleName", r.scheduleName);
    in.read("phaseCode", r.phaseCode);
    in.read("weekAfter", r.weekAfter);
    in.read("weekBefore", r.weekBefore);
    in.read("sowAt", r.sowAt);
    in.read("coverAt", r.coverAt);
    in.read("ripeAt", r.ripeAt);
    in.read("harvestAt", r.harvestAt);
    in.finish();
    return r;
}

SoilRecord decodeSoil(std::string_view bytes)
{
    SoilRecord r;
    RecordReader in(soilLayoutValue, bytes);
    in.read("soilId", r.soilId);
    in.read("soilName", r.soilName);
    in.read("SMO", r.SMO);
    in.read("GAM", r.GAM);
    in.read("CRc", r.CRc);
    in.read("CRx", r.CRx);
    in.read("textureFactor", r.textureFactor);
    in.finish();
    return r;
}

WeekRecord decodeWeek(std::string_view bytes)
{
    WeekRecord r;
    RecordReader in(weekLayoutValue, bytes);
    in.read("weekNo", r.weekNo);
    in.read("weekName", r.weekName);
    in.read("rowNo", r.rowNo);
    in.finish();
    return r;
}

RegionRecord decodeRegion(std::string_view bytes)
{
    RegionRecord r;
    RecordReader in(regionLayoutValue, bytes);
    in.read("regionId", r.regionId);
    in.read("regionName", r.regionName);
    in.read("country", r.country);
    in.read("nDeposition", r.nDeposition);
    in.read("stationNo", r.stationNo);
    in.read("stationName", r.stationName);
    in.finish();
    return r;
}

ColorRecord decodeColor(std::string_view bytes)
{
    ColorRecord r;
    RecordReader in(colorLayoutValue, bytes);
    in.read("cropColor", r.cropColor);
    in.read("cropTextWhite", r.cropTextWhite);
    in.read("shade2", r.shade2);
    in.read("shade2TextWhite", r.shade2TextWhite);
    in.read("shade3", r.shade3);
    in.read("shade3TextWhite", r.shade3TextWhite);
    in.finish();
    return r;
}

FertilizerRecord decodeFertilizer(std::string_view bytes)
{
    FertilizerRecord r;
    RecordReader in(fertilizerLayoutValue, bytes);
    in.read("fertId", r.fertId);
    in.read("fertName", r.fertName);
    in.read("minasCode", r.minasCode);
    in.read("minasN", r.minasN);
    in.read("minasP2O5", r.minasP2O5);
    in.read("stdAmount", r.stdAmount);
    in.read("dryMatter", r.dryMatter);
    in.read("organicMatter", r.organicMatter);
    in.read("nTotal", r.nTotal);
    in.read("p2o5", r.p2o5);
    in.read("k2o", r.k2o);
    in.read("orgAge", r.orgAge);
    in.read("nMineral", r.nMineral);
    in.read("amountUnit", r.amountUnit);
    in.read("hideInMenu", r.hideInMenu);
    in.finish();
    return r;
}

// A bad index, or a record too short to hold the whole field, is a programming fault and throws. A
// bad text only returns a message, and no byte has been written by then.
std::string encodeFieldValue(const FieldLayout& field, int index, std::string_view text, std::string& record)
{
    if (index < 0 || index >= field.count ||
        record.size() < static_cast<std::size_t>(field.offset + field.count * field.width))
        throw std::logic_error("field value outside its record");
    // Example: cropName with index 2 is written at 8 + 2 * 40 = 88.
    char* p = record.data() + field.offset + index * field.width;
    // Text is handled before the empty test, so an empty text fills the field with blanks rather
    // than zeros.
    if (field.type == T::Text) {
        const std::string bytes = platform::toWin1252(text);
        // toWin1252 turns what the code page lacks into '?': a '?' that was not in the text is such a loss.
        std::size_t asked = 0;
        // UTF-8 never uses the byte '?' inside a longer character, so counting bytes counts the
        // real question marks. Example: a text with one '?' and one character the code page lacks
        // gives asked 1 but got 2.
        for (char c : text)
            asked += c == '?';
        std::size_t got = 0;
        for (char c : bytes)
            got += c == '?';
        if (got != asked)
            return "holds a character that Windows-1252 lacks";
        // The limit is in converted bytes: "é" is two bytes in UTF-8 but one here, and 41
        // converted bytes are rejected for a 40-wide field.
        if (bytes.size() > static_cast<std::size_t>(field.width))
            return "longer than " + std::to_string(field.width) + " characters";
        // The padding is blanks, which decodeText keeps when reading back.
        std::memset(p, ' ', static_cast<std::size_t>(field.width));
        std::memcpy(p, bytes.data(), bytes.size());
        return {};
    }
    if (text.empty()) {
        // All-zero bytes read back as 0 for every numeric type and as false for a Bool16.
        std::memset(p, 0, static_cast<std::size_t>(field.width));
        return {};
    }
    switch (field.type) {
    case T::Int16:
        return parseWhole<std::int16_t>(text, p);
    case T::Int32:
        return parseWhole<std::int32_t>(text, p);
    case T::Float32:
        return parseFraction<float>(text, p);
    case T::Float64:
        return parseFraction<double>(text, p);
    case T::Bool16:
        // "1" is stored as -1, so a true value always reads back as -1.
        if (text == "-1" || text == "1") {
            storeLittle(std::int16_t{-1}, p);
            return {};
        }
        if (text == "0") {
            storeLittle(std::int16_t{0}, p);
            return {};
        }
        return "not a boolean (-1 or 0)";
    // Text fields have already returned above, so this case and any value outside the enum fall
    // through to the message after the switch.
    case T::Text:
        break;
    }
    return "unknown field type";
}
