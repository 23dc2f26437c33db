// ListsTest.cpp --- module Lists: reading the list files, the front elements, lookups, sorting, colours.
#include "settings/Lists.h"

#include "ListTableWriter.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "settings/MessageTexts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path)
{
    // Reads the whole file as raw bytes, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // Truncates any earlier content, so writing "" leaves an empty file in place rather than
    // removing it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The main window's names of the front elements.
struct FrontNames : MessageTexts {
    // Message 83 gives the name of fertilizer element 0 and message 152 that of crop element 0, as
    // the loading test shows; any other number gives "?".
    std::string dataClassMsg(int k) const override
    {
        return k == 83 ? "Kunstmest" : k == 152 ? "kies een gewas" : "?";
    }
    std::string commDlg(int) const override { return {}; }
};

// A lists folder written from the fixture tables, made the DataDir of the program, with the main
// window's texts.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed and the test's name, and any leftover folder
        // of that name is removed first, so each test starts from freshly written lists.
        dir = fs::temp_directory_path() /
              ("kavrel_lists_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Each list file is made from the fixture table with the same stem and ".tsv", as
        // crops.dat from lists/crops.tsv, through the writer the record tests check.
        for (const RecordLayout* layout : allListLayouts()) {
            const std::string name(layout->fileName);
            const fs::path source =
                fs::path(KAVREL_TEST_DATA_DIR) / "lists" / (name.substr(0, name.find('.')) + ".tsv");
            std::string bytes;
            // A fatal failure here ends SetUp at the first table that fails to convert, and the
            // test body does not run.
            ASSERT_EQ(writeListTable(*layout, fileText(source), bytes), "") << source;
            writeFile(dir / name, bytes);
        }
        // The globals are saved so TearDown can restore them; DataDir gets a trailing slash.
        savedDataDir = DataDir;
        savedLanguage = ActiveLanguage;
        DataDir = dir.string() + "/";
        ActiveLanguage = 0;
        // The counter restarts at 0, so colours are handed out from 1 in every test.
        ColorCounter = 0;
        DataClassMsgForm = &frontNames;
    }
    void TearDown() override
    {
        // The pointer is cleared before the fixture and its frontNames go away, so the global
        // never points at a destroyed object.
        DataClassMsgForm = nullptr;
        DataDir = savedDataDir;
        ActiveLanguage = savedLanguage;
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string savedDataDir;
    std::int16_t savedLanguage = 0;
    // Its asked() list records each message box with its text, icon, buttons and title, which the
    // error tests read back.
    platform::ScriptedServices services;
    FrontNames frontNames;
};

TEST_F(ListsTest, LoadListsBuildsEveryTableWithItsFrontElements)
{
    ASSERT_TRUE(LoadLists());
    EXPECT_TRUE(services.asked().empty());

    EXPECT_EQ(CropTable.lowerBound(), 0);
    // Crop element 0 is a front element from message 152, with id 0, weeks 1 and zero yield; its
    // other-language names stay empty, and the five file records fill 1 to 5.
    EXPECT_EQ(CropTable.upperBound(), 5);
    const CropRecord& choose = CropTable[0];
    EXPECT_EQ(choose.cropId, 0);
    EXPECT_EQ(choose.cropName[0], "kies een gewas" + blanks(26));
    EXPECT_EQ(choose.cropName[1], "");
    EXPECT_EQ(choose.stdSowWeek, 1);
    EXPECT_EQ(choose.stdHarvestWeek, 1);
    EXPECT_EQ(choose.stdYield, 0);
    EXPECT_EQ(CropTable[1].cropId, 5); // record k is element k, in file order
    EXPECT_EQ(CropTable[5].cropId, 9);

    // Fertilizers get two front elements: -1 with a blank name, and 0 named by message 83 with dry
    // matter 1000 and age 0.1; file records start at 1.
    EXPECT_EQ(FertilizerTable.lowerBound(), -1);
    EXPECT_EQ(FertilizerTable.upperBound(), 3);
    const FertilizerRecord& none = FertilizerTable[-1];
    EXPECT_EQ(none.fertId, -1);
    EXPECT_EQ(none.fertName[0], blanks(40));
    const FertilizerRecord& mineral = FertilizerTable[0];
    EXPECT_EQ(mineral.fertId, 0);
    EXPECT_EQ(mineral.fertName[0], "Kunstmest" + blanks(31));
    EXPECT_EQ(mineral.fertName[1], "");
    EXPECT_EQ(mineral.dryMatter, 1000);
    EXPECT_EQ(mineral.organicMatter, 0);
    EXPECT_EQ(mineral.orgAge, 0.1f);
    EXPECT_EQ(mineral.amountUnit, "   ");
    EXPECT_EQ(mineral.nTotal, 0);
    EXPECT_EQ(FertilizerTable[1].fertId, 1);

    // Grass has no front element, so its eight records fill 0 to 7.
    EXPECT_EQ(GrassTable.lowerBound(), 0);
    EXPECT_EQ(GrassTable.upperBound(), 7); // record 1 is element 0
    EXPECT_EQ(GrassTable[0].scheduleName.substr(0, 13), "sown spring a");

    // Element 0 of the soil, week and colour tables has id or colour 0, and the soil name reads
    // empty.
    EXPECT_EQ(SoilTable.upperBound(), 2);
    EXPECT_EQ(SoilTable[0].soilId, 0);
    EXPECT_EQ(SoilTable[0].soilName[0], "");
    EXPECT_EQ(WeekTable.upperBound(), 27);
    EXPECT_EQ(WeekTable[0].weekNo, 0);
    EXPECT_EQ(RegionTable.upperBound(), 2);
    EXPECT_EQ(ColorTable.upperBound(), 3);
    EXPECT_EQ(ColorTable[0].cropColor, 0);
}

TEST_F(ListsTest, TheFrontNamesAreTheMainWindowsTexts)
{
    struct Texts : MessageTexts {
        std::string dataClassMsg(int k) const override
        {
            return k == 83 ? "Minerale mest" : k == 152 ? "choose a crop" : "?";
        }
        std::string commDlg(int) const override { return {}; }
    } texts;
    // Front names are taken from whatever DataClassMsgForm points at when LoadLists runs; the
    // local texts lives to the end of the test, and TearDown clears the pointer.
    DataClassMsgForm = &texts;
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(FertilizerTable[0].fertName[0], "Minerale mest" + blanks(27));
    EXPECT_EQ(CropTable[0].cropName[0], "choose a crop" + blanks(27));
}

TEST_F(ListsTest, LookupsFindByIdentifierAndFallBackSafely)
{
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(GetCrop(7).cropName[0].substr(0, 9), "aardappel");
    EXPECT_EQ(GetCrop(0).cropName[0].substr(0, 14), "kies een gewas");
    // An identifier from other lists gets the empty choice, not an error.
    EXPECT_EQ(GetCrop(1234).cropId, 0);
    EXPECT_EQ(GetCrop(1234).stdSowWeek, 1);
    // An unknown soil or region id gives a record with id 0 and an empty name.
    EXPECT_EQ(GetSoil(4).textureFactor, 2.0f);
    EXPECT_EQ(GetSoil(0).soilId, 0);
    EXPECT_EQ(GetSoil(-5).soilName[0], "");
    EXPECT_EQ(GetRegion(3).stationNo, 260);
    EXPECT_EQ(GetRegion(2).regionId, 0);
    EXPECT_EQ(GetRegion(2).regionName, "");
    EXPECT_EQ(GetFertilizer(-1).fertId, -1);
    EXPECT_EQ(GetFertilizer(0).dryMatter, 1000);
    EXPECT_EQ(GetFertilizer(30).hideInMenu, -1);
    // An unknown fertilizer gives an all-zero record, not element 0: its dry matter is 0 where
    // element 0 has 1000, and its texts are empty rather than blank.
    const FertilizerRecord unknown = GetFertilizer(99);
    EXPECT_EQ(unknown.fertId, 0);
    EXPECT_EQ(unknown.dryMatter, 0);
    EXPECT_EQ(unknown.fertName[0], "");
    EXPECT_EQ(unknown.amountUnit, "");

    // The copy is the caller's.
    CropRecord copy = GetCrop(7);
    copy.stdYield = -1;
    // The table still holds 7000 after its copy was changed.
    EXPECT_EQ(GetCrop(7).stdYield, 7000);
}

TEST_F(ListsTest, FrontNamesFollowTheLanguageAndAStrangeLanguageReadsLanguageZero)
{
    // With language 1 the front name goes into name slot 1, and slot 0 stays empty.
    ActiveLanguage = 1;
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(CropTable[0].cropName[0], "");
    EXPECT_EQ(CropTable[0].cropName[1], "kies een gewas" + blanks(26));
    EXPECT_EQ(FertilizerTable[-1].fertName[1], blanks(40));

    // -1, 5 and 300 all lie outside 0 to 4, the five name slots, so ListLanguage gives 0 for each
    // and loading and sorting use slot 0.
    for (std::int16_t language : {std::int16_t{-1}, std::int16_t{5}, std::int16_t{300}}) {
        ActiveLanguage = language;
        EXPECT_EQ(ListLanguage(), 0);
        ASSERT_TRUE(LoadLists());
        EXPECT_EQ(CropTable[0].cropName[0], "kies een gewas" + blanks(26));
        SortCrops(); // sorts by the names of language 0 without reading past the five
        EXPECT_EQ(CropTable[0].cropId, 2);
    }
}

TEST_F(ListsTest, SortingOrdersByCharacterCodeAndKeepsLookups)
{
    ASSERT_TRUE(LoadLists());
    SortCrops();
    std::vector<std::int32_t> ids;
    for (const CropRecord& r : CropTable)
        ids.push_back(r.cropId);
    // Upper case first; the blank-padded "kies een gewas" before "kies een gewasje".
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 7, 9, 0, 3, 5}));
    // Lookups go by id, so GetCrop(0) still finds the front element after it moved to fourth
    // place.
    EXPECT_EQ(GetCrop(0).cropName[0].substr(0, 14), "kies een gewas");
    EXPECT_EQ(GetCrop(0).stdSowWeek, 1);

    SortFertilizers();
    std::vector<std::int32_t> ferts;
    for (const FertilizerRecord& r : FertilizerTable)
        ferts.push_back(r.fertId);
    // The blank name of "no fertilizer" first, then by name: Aanvoer, Kunstmest, beweiding, rundveedrijfmest.
    EXPECT_EQ(ferts, (std::vector<std::int32_t>{-1, 2, 0, 30, 1}));
    // The elements move, yet the table still starts at -1.
    EXPECT_EQ(FertilizerTable.lowerBound(), -1);

    // A new reading undoes the sorting.
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(CropTable[0].cropId, 0);
}

TEST_F(ListsTest, ColoursAreHandedOutInTurn)
{
    ASSERT_TRUE(LoadLists());
    std::vector<std::int16_t> handed;
    for (int i = 0; i < 5; ++i)
        handed.push_back(NextColor());
    // Three colour records are handed out as 1, 2, 3 and then again from 1.
    EXPECT_EQ(handed, (std::vector<std::int16_t>{1, 2, 3, 1, 2}));

    // An empty colors.dat leaves the table with element 0 only.
    writeFile(dir / "colors.dat", "");
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(NextColor(), 0); // no colour entries: the all-zero element, never one past the table
}

TEST_F(ListsTest, TheFirstMissingListIsReportedAndStopsTheReading)
{
    // soils.dat is missing and grass.dat is a folder, yet only one message appears and LoadLists
    // fails, so reading stops at the first failure, and soils.dat is checked before grass.dat.
    fs::remove(dir / "soils.dat");
    fs::remove(dir / "grass.dat");
    fs::create_directory(dir / "grass.dat"); // a folder of that name is no list file either
    EXPECT_FALSE(LoadLists());
    ASSERT_EQ(services.asked().size(), 1u);
    const auto& asked = services.asked()[0];
    // The expected path joins DataDir and the name with filesystem::path, so the message must hold
    // the full path.
    EXPECT_EQ(asked.text, "Error: list file " + (fs::path(DataDir) / "soils.dat").string() + " not found!");
    EXPECT_EQ(asked.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::OK);
    EXPECT_EQ(asked.title, "Kavrel");

    // An empty soils.dat counts as present, so the second run gets past it and reports grass.dat.
    writeFile(dir / "soils.dat", "");
    EXPECT_FALSE(LoadLists());
    ASSERT_EQ(services.asked().size(), 2u);
    EXPECT_NE(services.asked()[1].text.find("grass.dat not found!"), std::string::npos);
}

TEST_F(ListsTest, ADamagedListReadsItsWholeRecordsAndNamesTheFile)
{
    const std::string crops = fileText(dir / "crops.dat");
    // Five records and 300 bytes of a sixth: the old rounding would have made that a record.
    writeFile(dir / "crops.dat", crops + std::string(300, 'x'));
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(CropTable.upperBound(), 5);
    EXPECT_EQ(CropTable[5].cropId, 9);
    ASSERT_EQ(services.asked().size(), 1u);
    const std::string path = (fs::path(DataDir) / "crops.dat").string();
    EXPECT_NE(services.asked()[0].text.find(path), std::string::npos);
    EXPECT_NE(services.asked()[0].text.find("damaged"), std::string::npos);

    // Less than one record: no records at all.
    writeFile(dir / "crops.dat", std::string(100, '\0'));
    ASSERT_TRUE(LoadLists());
    EXPECT_EQ(CropTable.upperBound(), 0);
}

TEST_F(ListsTest, EmptyListsKeepOnlyTheirFrontElements)
{
    // An empty file is no error: no message appears, each table keeps only its front elements,
    // grass with none has size 0, and GetCrop falls back to element 0 for any id.
    for (const char* name : {"crops.dat", "ferts.dat", "grass.dat", "weeks.dat"})
        writeFile(dir / name, "");
    ASSERT_TRUE(LoadLists());
    EXPECT_TRUE(services.asked().empty());
    EXPECT_EQ(CropTable.upperBound(), 0);
    EXPECT_EQ(FertilizerTable.lowerBound(), -1);
    EXPECT_EQ(FertilizerTable.upperBound(), 0);
    EXPECT_EQ(GrassTable.size(), 0u);
    EXPECT_EQ(WeekTable.upperBound(), 0);
    EXPECT_EQ(GetCrop(5).cropId, 0);
}

} // namespace
