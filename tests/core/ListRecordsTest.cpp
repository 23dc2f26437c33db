// ListRecordsTest.cpp --- list records: layouts, the table writer and the record readers byte for byte.
#include "settings/ListRecords.h"

#include "ListTableWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A hand-made record image: values put at their offsets, little-endian (as on this machine).
struct Image {
    // The image's bytes, zero-filled at construction so that any offset no call writes stays zero,
    // which is what the writer must leave in reserved bytes for the whole-record comparisons to
    // pass.
    std::string bytes;
    explicit Image(int length) : bytes(static_cast<std::size_t>(length), '\0') {}
    // Copies the raw bytes of v, so offsets need no alignment (the fertilizer image puts a 16-bit
    // value at the odd offset 255); callers keep offset plus sizeof v within the length, and the
    // returned reference lets calls chain.
    template <class V> Image& put(int offset, V v)
    {
        std::memcpy(bytes.data() + offset, &v, sizeof v);
        return *this;
    }
    // Each typed helper fixes how many bytes a call fills: i16 puts 2, i32 and f32 put 4, f64 puts
    // 8, so f32(266, 33.5f) covers bytes 266 to 269.
    Image& i16(int offset, std::int16_t v) { return put(offset, v); }
    Image& i32(int offset, std::int32_t v) { return put(offset, v); }
    Image& f32(int offset, float v) { return put(offset, v); }
    Image& f64(int offset, double v) { return put(offset, v); }
    // `ansi` as Windows-1252 bytes, padded with blanks to `width`.
    Image& text(int offset, std::string_view ansi, int width)
    {
        // Blanks the whole width first and then overlays the text, so "maize" at width 40 gives
        // five letters and 35 blanks. The text must fit in width and already be single-byte, which
        // is why callers spell non-ASCII letters as escapes.
        std::memset(bytes.data() + offset, ' ', static_cast<std::size_t>(width));
        std::memcpy(bytes.data() + offset, ansi.data(), ansi.size());
        return *this;
    }
};

// A one-row table from (column, value) pairs.
std::string table(const std::vector<std::pair<std::string, std::string>>& cells)
{
    // Columns are joined by tabs, each line ends in CR LF, and a comment line and an empty line
    // come first, so every record test also checks that the writer skips both and accepts CR LF.
    // For example {{"a","1"},{"b","2"}} yields "# one record\n\na\tb\r\n1\t2\r\n".
    std::string header, row;
    for (const auto& [name, value] : cells) {
        header += (header.empty() ? "" : "\t") + name;
        row += (row.empty() ? "" : "\t") + value;
    }
    return "# one record\n\n" + header + "\r\n" + row + "\r\n";
}

// Any writer message fails the test, yet the bytes are still returned so the caller's comparison
// shows what came out.
std::string written(const RecordLayout& layout, const std::string& text)
{
    std::string bytes;
    const std::string problem = writeListTable(layout, text, bytes);
    EXPECT_EQ(problem, "");
    return bytes;
}

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Pins the record length of each layout. Walking the fields in their listed order, each must start
// at or after the end of the previous one, where a field covers count times width bytes, so five
// 40-byte names from 8 end at 208. Gaps are allowed, and the reserved bytes lie in them.
TEST(ListLayouts, FieldsLieInsideTheirRecordWithoutOverlap)
{
    const std::pair<const RecordLayout*, int> expected[] = {
        {&cropLayout(), 392},  {&grassLayout(), 64}, {&soilLayout(), 226},      {&weekLayout(), 204},
        {&regionLayout(), 72}, {&colorLayout(), 24}, {&fertilizerLayout(), 257}};
    for (const auto& [layout, length] : expected) {
        SCOPED_TRACE(std::string(layout->fileName));
        EXPECT_EQ(layout->length, length);
        int end = 0;
        for (const FieldLayout& f : layout->fields) {
            EXPECT_GE(f.offset, end) << f.name;
            end = f.offset + f.count * f.width;
        }
        EXPECT_LE(end, layout->length);
        // Pointers are compared, so the lookup by file name must return this very layout object,
        // not an equal copy.
        EXPECT_EQ(listLayoutByFileName(layout->fileName), layout);
    }
    // The seven checked above are the whole set.
    EXPECT_EQ(allListLayouts().size(), 7u);
}

TEST(ListRecords, CropWritesAndReadsAtItsOffsets)
{
    // Each column gets its own value, so a field written at a wrong offset or width shows as a
    // byte mismatch in the whole-record comparison.
    const std::string text = table({
        {"cropKind", "1"},           {"grassKind", "2"},      {"cropId", "-70000"},
        {"cropName0", "snijmaïs"},   {"cropName1", "maize"},  {"cropName2", ""},
        {"cropName3", ""},           {"cropName4", "x"},      {"stdSowWeek", "18"},
        {"stdHarvestWeek", "38"},    {"stdYield", "45000.5"}, {"classYield0", "1"},
        {"classYield1", "2"},        {"classYield2", "3"},    {"classYield3", "4"},
        {"classYield4", "-5.25"},    {"hasStraw", "1"},       {"weeksSowToCover", "8"},
        {"weeksRipeToHarvest", "2"}, {"dmPerc", "33.5"},      {"nFixMax", "0.5"},
        {"dmDistr0", "1"},           {"dmDistr1", "0.25"},    {"dmDistr2", "0.125"},
        {"nPercDm0", "1.5"},         {"nPercDm1", "1"},       {"nPercDm2", "1.25"},
        {"appliedShare0", "0"},      {"appliedShare1", "1"},  {"initialAge0", "2"},
        {"initialAge1", "3"},        {"initialAge2", "4"},    {"etMax", "1.0625"},
        {"plantQuant", "20"},        {"plantDmPerc", "85"},   {"plantNPerc", "1.75"},
        {"p2o5Perc0", "0.5"},        {"p2o5Perc1", "0.375"},  {"k2oPerc0", "1.5"},
        {"k2oPerc1", "2.5"},         {"plantP2O5", "0.75"},   {"plantK2O", "0.25"},
        {"rootDepth", "80"},         {"minasNFix", "6"},      {"stdIrrSeason", "30"},
        {"stdIrrSowing", "-2"},      {"sowYearOffset", "-1"}, {"harvestYearOffset", "0"},
        {"organicYield", "38000"},   {"grassPhase", "3"},
    });
    // The offsets follow the crop layout: two 2-byte kinds, a 4-byte id at 4, five 40-byte names
    // from 8 to 208, then two week numbers and six 8-byte yields up to 260.
    Image img(392);
    img.i16(0, 1).i16(2, 2).i32(4, -70000);
    // The table's "snijmaïs" must arrive as this single-byte form, so the writer converts text to
    // Windows-1252; the empty names come out as 40 blanks, not zeros.
    img.text(8, "snijma\xEFs", 40)
        .text(48, "maize", 40)
        .text(88, "", 40)
        .text(128, "", 40)
        .text(168, "x", 40);
    img.i16(208, 18).i16(210, 38).f64(212, 45000.5);
    img.f64(220, 1).f64(228, 2).f64(236, 3).f64(244, 4).f64(252, -5.25);
    // hasStraw "1" is written as -1: boolean fields store true as -1, while "-1" and "0" are kept
    // as they are, as the colour record shows.
    img.i16(260, -1).i16(262, 8).i16(264, 2).f32(266, 33.5f).f32(270, 0.5f);
    img.f32(274, 1).f32(278, 0.25f).f32(282, 0.125f).f32(286, 1.5f).f32(290, 1).f32(294, 1.25f);
    // etMax ends at 322 and plantQuant starts at 326, so bytes 322 to 325 get no value and the
    // writer must leave them zero; the same holds for the gaps at 366 and 388.
    img.f32(298, 0).f32(302, 1).f32(306, 2).f32(310, 3).f32(314, 4).f32(318, 1.0625f);
    img.f32(326, 20)
        .f32(330, 85)
        .f32(334, 1.75f)
        .f32(338, 0.5f)
        .f32(342, 0.375f)
        .f32(346, 1.5f)
        .f32(350, 2.5f);
    img.f32(354, 0.75f).f32(358, 0.25f).f32(362, 80).f32(368, 6);
    // organicYield is an 8-byte float from 380 to 388, and grassPhase at 390 fills the record to
    // its length of 392.
    img.i16(372, 30).i16(374, -2).i16(376, -1).i16(378, 0).f64(380, 38000).i16(390, 3);
    // ASSERT ends the test on a mismatch, so the decoding below always starts from bytes the
    // writer really produced.
    ASSERT_EQ(written(cropLayout(), text), img.bytes);

    const CropRecord r = decodeCrop(img.bytes);
    EXPECT_EQ(r.cropKind, 1);
    EXPECT_EQ(r.grassKind, 2);
    EXPECT_EQ(r.cropId, -70000);
    // The decoder turns the single-byte text back into the test's own text and keeps the padding:
    // 8 characters plus 32 blanks make the width of 40, though the expected string holds "ï" in
    // more than one byte.
    EXPECT_EQ(r.cropName[0], "snijmaïs" + blanks(32));
    EXPECT_EQ(r.cropName[2], blanks(40));
    EXPECT_EQ(r.cropName[4], "x" + blanks(39));
    EXPECT_EQ(r.stdSowWeek, 18);
    EXPECT_EQ(r.stdHarvestWeek, 38);
    EXPECT_EQ(r.stdYield, 45000.5);
    EXPECT_EQ(r.classYield, (std::array<double, 5>{1, 2, 3, 4, -5.25}));
    // The stored -1 reads back as -1, not as the 1 the table held.
    EXPECT_EQ(r.hasStraw, -1);
    EXPECT_EQ(r.weeksSowToCover, 8);
    EXPECT_EQ(r.weeksRipeToHarvest, 2);
    EXPECT_EQ(r.dmPerc, 33.5f);
    EXPECT_EQ(r.nFixMax, 0.5f);
    EXPECT_EQ(r.dmDistr, (std::array<float, 3>{1, 0.25f, 0.125f}));
    EXPECT_EQ(r.nPercDm, (std::array<float, 3>{1.5f, 1, 1.25f}));
    EXPECT_EQ(r.appliedShare, (std::array<float, 2>{0, 1}));
    EXPECT_EQ(r.initialAge, (std::array<float, 3>{2, 3, 4}));
    EXPECT_EQ(r.etMax, 1.0625f);
    EXPECT_EQ(r.plantQuant, 20);
    EXPECT_EQ(r.plantDmPerc, 85);
    EXPECT_EQ(r.plantNPerc, 1.75f);
    EXPECT_EQ(r.p2o5Perc, (std::array<float, 2>{0.5f, 0.375f}));
    EXPECT_EQ(r.k2oPerc, (std::array<float, 2>{1.5f, 2.5f}));
    EXPECT_EQ(r.plantP2O5, 0.75f);
    EXPECT_EQ(r.plantK2O, 0.25f);
    EXPECT_EQ(r.rootDepth, 80);
    EXPECT_EQ(r.minasNFix, 6);
    EXPECT_EQ(r.stdIrrSeason, 30);
    EXPECT_EQ(r.stdIrrSowing, -2);
    EXPECT_EQ(r.sowYearOffset, -1);
    EXPECT_EQ(r.harvestYearOffset, 0);
    EXPECT_EQ(r.organicYield, 38000);
    EXPECT_EQ(r.grassPhase, 3);

    // Reserved bytes (322, 366, 388) are read with the record and change nothing.
    Image noisy = img;
    // The noise goes only into the three reserved spans.
    noisy.i32(322, -1).i16(366, 0x5A5A).i16(388, 7);
    const CropRecord same = decodeCrop(noisy.bytes);
    // Only fields next to a reserved span are compared, since those are the ones a shifted offset
    // would reach.
    EXPECT_EQ(same.etMax, r.etMax);
    EXPECT_EQ(same.plantQuant, r.plantQuant);
    EXPECT_EQ(same.minasNFix, r.minasNFix);
    EXPECT_EQ(same.grassPhase, r.grassPhase);
}

TEST(ListRecords, GrassWritesAndReadsAtItsOffsets)
{
    // harvestAt1 is left empty in the table and still yields 0 at offset 62, so an empty number
    // cell gives a zero field.
    const std::string text = table({{"scheduleName", "snede 1"},
                                    {"phaseCode", "3"},
                                    {"weekAfter", "24"},
                                    {"weekBefore", "53"},
                                    {"sowAt0", "1"},
                                    {"sowAt1", "1"},
                                    {"coverAt0", "14"},
                                    {"coverAt1", "-1"},
                                    {"ripeAt0", "-2"},
                                    {"ripeAt1", "0"},
                                    {"harvestAt0", "0"},
                                    {"harvestAt1", ""}});
    Image img(64);
    // Bytes 42 and 43, between phaseCode and weekAfter, get no value, so the writer must leave
    // them zero.
    img.text(0, "snede 1", 40).i16(40, 3).i16(44, 24).i16(46, 53);
    img.i16(48, 1).i16(50, 1).i16(52, 14).i16(54, -1).i16(56, -2).i16(58, 0).i16(60, 0).i16(62, 0);
    ASSERT_EQ(written(grassLayout(), text), img.bytes);

    // The write comparison has passed already, so 99 is now put into that gap in place before
    // decoding; no field may change because of it.
    const GrassRecord r = decodeGrass(img.i16(42, 99).bytes);
    EXPECT_EQ(r.scheduleName, "snede 1" + blanks(33));
    EXPECT_EQ(r.phaseCode, 3);
    EXPECT_EQ(r.weekAfter, 24);
    EXPECT_EQ(r.weekBefore, 53);
    EXPECT_EQ(r.sowAt, (std::array<std::int16_t, 2>{1, 1}));
    EXPECT_EQ(r.coverAt, (std::array<std::int16_t, 2>{14, -1}));
    EXPECT_EQ(r.ripeAt, (std::array<std::int16_t, 2>{-2, 0}));
    EXPECT_EQ(r.harvestAt, (std::array<std::int16_t, 2>{0, 0}));
}

TEST(ListRecords, SoilWeekRegionColorAndFertilizerWriteAndReadAtTheirOffsets)
{
    {
        const std::string text = table({{"soilId", "4"},
                                        {"soilName0", "löss"},
                                        {"soilName1", "loess"},
                                        {"soilName2", ""},
                                        {"soilName3", ""},
                                        {"soilName4", ""},
                                        {"SMO", "0.25"},
                                        {"GAM", "0.5"},
                                        {"CRc", "-0.125"},
                                        {"CRx", "3"},
                                        {"textureFactor", "1.5"}});
        // Soil starts with a 4-byte id, so its names start at 4 rather than 8 and the floats run
        // from 204 to 224; the last two bytes, 224 and 225, are reserved.
        Image img(226);
        img.i32(0, 4)
            .text(4, "l\xF6ss", 40)
            .text(44, "loess", 40)
            .text(84, "", 40)
            .text(124, "", 40)
            .text(164, "", 40);
        img.f32(204, 0.25f).f32(208, 0.5f).f32(212, -0.125f).f32(216, 3).f32(220, 1.5f);
        ASSERT_EQ(written(soilLayout(), text), img.bytes);
        // Noise in the two reserved bytes at the end, written after the comparison.
        const SoilRecord r = decodeSoil(img.i16(224, -1).bytes);
        EXPECT_EQ(r.soilId, 4);
        // "löss" has four characters, so 36 blanks fill the width of 40.
        EXPECT_EQ(r.soilName[0], "löss" + blanks(36));
        EXPECT_EQ(r.soilName[1], "loess" + blanks(35));
        EXPECT_EQ(r.SMO, 0.25f);
        EXPECT_EQ(r.GAM, 0.5f);
        EXPECT_EQ(r.CRc, -0.125f);
        EXPECT_EQ(r.CRx, 3);
        EXPECT_EQ(r.textureFactor, 1.5f);
    }
    {
        const std::string text = table({{"weekNo", "52"},
                                        {"weekName0", "eind december"},
                                        {"weekName1", ""},
                                        {"weekName2", ""},
                                        {"weekName3", ""},
                                        {"weekName4", "fin décembre"},
                                        {"rowNo", "36"}});
        Image img(204);
        // The week record has no reserved bytes: a 2-byte number, five names from 2 to 202 and the
        // row number up to 204.
        img.i16(0, 52).text(2, "eind december", 40).text(42, "", 40).text(82, "", 40).text(122, "", 40);
        // The name is split into two literals so the hex escape stops before the "c"; in one
        // literal "\xE9c" would be read as a single escape with both hex digits.
        img.text(162,
                 "fin d\xE9"
                 "cembre",
                 40)
            .i16(202, 36);
        ASSERT_EQ(written(weekLayout(), text), img.bytes);
        const WeekRecord r = decodeWeek(img.bytes);
        EXPECT_EQ(r.weekNo, 52);
        EXPECT_EQ(r.weekName[0], "eind december" + blanks(27));
        // Twelve characters plus 28 blanks.
        EXPECT_EQ(r.weekName[4], "fin décembre" + blanks(28));
        EXPECT_EQ(r.rowNo, 36);
    }
    {
        const std::string text = table({{"regionId", "7"},
                                        {"regionName", "Noord"},
                                        {"country", "nl"},
                                        {"nDeposition", "35"},
                                        {"stationNo", "280"},
                                        {"stationName", "Eelde"}});
        Image img(72);
        // Region texts differ in width: 40 for the name, 4 for country, 20 for stationName; bytes
        // 48 and 49, between nDeposition and stationNo, are reserved.
        img.i16(0, 7).text(2, "Noord", 40).text(42, "nl", 4).i16(46, 35).i16(50, 280).text(52, "Eelde", 20);
        ASSERT_EQ(written(regionLayout(), text), img.bytes);
        // The noise value goes into the reserved bytes 48 and 49 after the comparison.
        const RegionRecord r = decodeRegion(img.i16(48, 12345).bytes);
        EXPECT_EQ(r.regionId, 7);
        EXPECT_EQ(r.regionName, "Noord" + blanks(35));
        // A short text comes back padded to its own field's width, here "nl" plus two blanks.
        EXPECT_EQ(r.country, "nl  ");
        EXPECT_EQ(r.nDeposition, 35);
        EXPECT_EQ(r.stationNo, 280);
        EXPECT_EQ(r.stationName, "Eelde" + blanks(15));
    }
    {
        const std::string text = table({{"cropColor", "32768"},
                                        {"cropTextWhite", "-1"},
                                        {"shade2", "16777215"},
                                        {"shade2TextWhite", "0"},
                                        {"shade3", "255"},
                                        {"shade3TextWhite", "1"}});
        Image img(24);
        // The colour record begins with 4 reserved bytes and ends with 2, so cropColor sits at 4;
        // the "1" for shade3TextWhite is stored as -1 like any true boolean.
        img.i32(4, 32768).i16(8, -1).i32(10, 16777215).i16(14, 0).i32(16, 255).i16(20, -1);
        ASSERT_EQ(written(colorLayout(), text), img.bytes);
        // Fills both reserved spans, 0 to 3 and 22 to 23, before decoding.
        const ColorRecord r = decodeColor(img.i32(0, -8).i16(22, 3).bytes);
        EXPECT_EQ(r.cropColor, 32768);
        EXPECT_EQ(r.cropTextWhite, -1);
        EXPECT_EQ(r.shade2, 16777215);
        EXPECT_EQ(r.shade2TextWhite, 0);
        EXPECT_EQ(r.shade3, 255);
        EXPECT_EQ(r.shade3TextWhite, -1);
    }
    {
        const std::string text = table({
            {"fertId", "30"},     {"fertName0", "beweiding"}, {"fertName1", ""},     {"fertName2", ""},
            {"fertName3", ""},    {"fertName4", ""},          {"minasCode", "A 12"}, {"minasN", "4.5"},
            {"minasP2O5", "1.5"}, {"stdAmount", "30000"},     {"dryMatter", "90"},   {"organicMatter", "65"},
            {"nTotal", "4.25"},   {"p2o5", "1.75"},           {"k2o", "6"},          {"orgAge", "0.1"},
            {"nMineral", "2.5"},  {"amountUnit", "KG"},       {"hideInMenu", "-1"},
        });
        Image img(257);
        img.i32(0, 30)
            .text(4, "beweiding", 40)
            .text(44, "", 40)
            .text(84, "", 40)
            .text(124, "", 40)
            .text(164, "", 40);
        // minasCode is 6 wide at 204, and the floats follow from 210 to 250.
        img.text(204, "A 12", 6).f32(210, 4.5f).f32(214, 1.5f).f32(218, 30000).f32(222, 90).f32(226, 65);
        // Bytes 250 and 251 are reserved, amountUnit is 3 wide at 252, and the 16-bit value at the
        // odd offset 255 gives the record its odd length of 257.
        img.f32(230, 4.25f)
            .f32(234, 1.75f)
            .f32(238, 6)
            .f32(242, 0.1f)
            .f32(246, 2.5f)
            .text(252, "KG", 3)
            .i16(255, -1);
        ASSERT_EQ(written(fertilizerLayout(), text), img.bytes);
        const FertilizerRecord r = decodeFertilizer(img.i16(250, -3).bytes);
        EXPECT_EQ(r.fertId, 30);
        EXPECT_EQ(r.fertName[0], "beweiding" + blanks(31));
        EXPECT_EQ(r.minasCode, "A 12  ");
        EXPECT_EQ(r.minasN, 4.5f);
        EXPECT_EQ(r.minasP2O5, 1.5f);
        EXPECT_EQ(r.stdAmount, 30000);
        EXPECT_EQ(r.dryMatter, 90);
        EXPECT_EQ(r.organicMatter, 65);
        EXPECT_EQ(r.nTotal, 4.25f);
        EXPECT_EQ(r.p2o5, 1.75f);
        EXPECT_EQ(r.k2o, 6);
        // "0.1" is stored as the nearest float, so it equals 0.1f exactly, not the double 0.1.
        EXPECT_EQ(r.orgAge, 0.1f);
        EXPECT_EQ(r.nMineral, 2.5f);
        EXPECT_EQ(r.amountUnit, "KG ");
        EXPECT_EQ(r.hideInMenu, -1);
    }
}

TEST(ListRecords, ATextOfNulBytesReadsAsEmpty)
{
    // A text of all NUL bytes reads as empty, while a written empty text, being all blanks, reads
    // as blanks.
    const RegionRecord r = decodeRegion(std::string(72, '\0'));
    EXPECT_EQ(r.regionName, "");
    EXPECT_EQ(r.country, "");
}

TEST(ListTableWriter, RowsFollowEachOtherInTableOrder)
{
    // Rows become records back to back, 72 bytes each for regions, so two rows give 144 bytes. The
    // comment and the empty line between rows are skipped, LF endings work as well as CR LF, and
    // the last row needs no line end.
    const std::string text = "regionId\tregionName\tcountry\tnDeposition\tstationNo\tstationName\n"
                             "1\tA\tNL\t1\t1\ta\n"
                             "# a comment between rows\n"
                             "\n"
                             "2\tB\tNL\t2\t2\tb";
    const std::string bytes = written(regionLayout(), text);
    ASSERT_EQ(bytes.size(), 144u);
    EXPECT_EQ(decodeRegion(std::string_view(bytes).substr(0, 72)).regionId, 1);
    EXPECT_EQ(decodeRegion(std::string_view(bytes).substr(72, 72)).regionId, 2);
}

TEST(ListTableWriter, RejectsWhatTheListCannotHold)
{
    const std::string header = "regionId\tregionName\tcountry\tnDeposition\tstationNo\tstationName\n";
    const struct {
        const char* what;
        std::string table;
        std::string error;
    } cases[] = {
        {"no header", "# only a comment\n", "no header line"},
        {"unknown field", "regionId\tcolour\n", "line 1: \"colour\" is no field of regions.dat"},
        {"missing field", "regionId\tregionName\tcountry\tnDeposition\tstationNo\n",
         "line 1: the header lacks field stationName"},
        {"field twice", "regionId\tregionId\tregionName\tcountry\tnDeposition\tstationNo\tstationName\n",
         "line 1: field regionId stands twice in the header"},
        {"short row", header + "1\tA\tNL\t1\t1\n", "line 2: 5 fields where the header has 6"},
        {"not a number", header + "1x\tA\tNL\t1\t1\ta\n",
         "line 2: field regionId \"1x\": not a whole number"},
        {"fraction in a whole field", header + "1.5\tA\tNL\t1\t1\ta\n",
         "line 2: field regionId \"1.5\": not a whole number"},
        {"beyond 16 bits", header + "1\tA\tNL\t40000\t1\ta\n",
         "line 2: field nDeposition \"40000\": out of range"},
        {"text too long", header + "1\tA\tNLD12\t1\t1\ta\n",
         "line 2: field country \"NLD12\": longer than 4 characters"},
        {"outside the code page", header + "1\tA\tNL\t1\t1\tZürich ✓\n",
         "line 2: field stationName \"Zürich ✓\": holds a character that Windows-1252 lacks"},
    };
    // On every error the output string must keep its earlier content, so a failed conversion never
    // leaves part of a list behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "untouched";
        EXPECT_EQ(writeListTable(regionLayout(), c.table, bytes), c.error);
        EXPECT_EQ(bytes, "untouched");
    }
    std::string bytes;
    // nDeposition above is a signed 16-bit field, so 40000, past 32767, is out of range; here the
    // boolean cropTextWhite takes "1", "-1" or "0" and rejects "2".
    EXPECT_EQ(writeListTable(colorLayout(),
                             "cropColor\tcropTextWhite\tshade2\tshade2TextWhite\tshade3\tshade3TextWhite\n"
                             "1\t2\t3\t0\t4\t0\n",
                             bytes),
              "line 2: field cropTextWhite \"2\": not a boolean (-1 or 0)");
    // 1e39 is beyond the largest float, about 3.4e38, so a 4-byte float field reports it as out of
    // range.
    EXPECT_EQ(
        writeListTable(soilLayout(),
                       "soilId\tsoilName0\tsoilName1\tsoilName2\tsoilName3\tsoilName4\tSMO\tGAM\tCRc\tCRx\t"
                       "textureFactor\n1\ta\t\t\t\t\t1e39\t0\t0\t0\t0\n",
                       bytes),
        "line 2: field SMO \"1e39\": out of range");
}

} // namespace
