// FormatMsgTextTest.cpp --- message formatting and reading entries of a translation file.
#include "settings/modLanguageCore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

struct FormatCase {
    const char* text;
    const char* f1;
    const char* r1;
    const char* f2;
    const char* r2;
    const char* expected;
};

TEST(FormatMsgText, LineBreaksThenPlaceholdersInTurn)
{
    const char* deposition = "Wilt u de stikstofdepositie aanpassen aan de nieuw gekozen regio?#(was [PREV] kg/ha/jr, "
                             "wordt [NEW] kg/ha/jr)##(U vindt deze waarde op het geavanceerde gedeelte van het "
                             "bodemscherm)";
    const FormatCase cases[] = {
        {"a##b", "", "", "", "", "a\r\n\r\nb"},
        {"geen wijziging", "", "", "", "", "geen wijziging"},
        {deposition, "[PREV]", "12", "[NEW]", "30",
         "Wilt u de stikstofdepositie aanpassen aan de nieuw gekozen regio?\r\n(was 12 kg/ha/jr, wordt 30 kg/ha/jr)"
         "\r\n\r\n(U vindt deze waarde op het geavanceerde gedeelte van het bodemscherm)"},
        // An empty first placeholder stops the replacements.
        {"was [PREV]#wordt [NEW]", "", "12", "[NEW]", "30", "was [PREV]\r\nwordt [NEW]"},
        // A later placeholder inside an earlier value is replaced as well.
        {"[A]", "[A]", "x[B]y", "[B]", "-", "x-y"},
        // A "#" inside a value stays, and placeholders are case-sensitive.
        {"[file] [FILE]", "[FILE]", "a#b", "", "", "[file] a#b"},
        {"YYYY en YYYY", "YYYY", "2024", "", "", "2024 en 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMsgText(c.text, c.f1, c.r1, c.f2, c.r2), c.expected) << c.text;
    EXPECT_EQ(FormatMsgText("[A][B][C]", "[A]", "1", "[B]", "2", "[C]", "3"), "123");
}

class TranslationFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("kavrel_transl_" + std::to_string(getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dirText() const { return dir_.string() + "/"; }
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir_ / (name + ".xml")) << content;
    }

    std::filesystem::path dir_;
};

TEST_F(TranslationFileTest, ReadsTheLanguageAndFallsBackToTheBuiltInText)
{
    write("FrmTest", R"(<?xml version="1.0"?>
<FrmTest last_refresh="x">
  <LblA txt_type="LBL"><lang_0>Hallo</lang_0><lang_1>Hello</lang_1><lang_2></lang_2></LblA>
  <LblA txt_type="LBL_TT"><lang_0>tip</lang_0><lang_1>tip en</lang_1></LblA>
  <LblMsg_2 txt_type="LBL"><lang_0>twee</lang_0><lang_1>two</lang_1></LblMsg_2>
</FrmTest>)");
    auto file = TranslationFile::open(dirText(), "FrmTest", false);
    ASSERT_TRUE(file.hasRoot());
    EXPECT_EQ(file.GetTranslation("LblA", "LBL", "Hallo", 1, -1, -1), "Hello");
    EXPECT_EQ(file.GetTranslation("LblA", "LBL_TT", "tip", 1, -1, -1), "tip en");
    EXPECT_EQ(file.GetTranslation("LblA", "LBL", "Hallo", 2, -1, -1), "Hallo");      // empty text
    EXPECT_EQ(file.GetTranslation("LblA", "lbl", "Hallo", 1, -1, -1), "Hallo");      // type case counts
    EXPECT_EQ(file.GetTranslation("LblMsg", "LBL", "twee", 1, -1, 2), "two");        // element 2 of an array
    EXPECT_EQ(file.GetTranslation("LblMsg", "LBL", "nul", 1, -1, 0), "nul");         // element 0: plain name
    EXPECT_EQ(file.GetTranslation("LblB", "LBL", "ontbreekt", 1, -1, -1), "ontbreekt");
}

TEST_F(TranslationFileTest, MissingOrForeignFilesHaveNoRoot)
{
    EXPECT_FALSE(TranslationFile::open(dirText(), "FrmNone", false).hasRoot());
    write("FrmBad", "<FrmBad><unclosed></FrmBad>");
    EXPECT_FALSE(TranslationFile::open(dirText(), "FrmBad", true).hasRoot());
    write("FrmOther", "<SomethingElse/>");
    EXPECT_FALSE(TranslationFile::open(dirText(), "FrmOther", true).hasRoot());
    EXPECT_TRUE(TranslationFile::open(dirText(), "FrmNew", true).hasRoot());
}

// A file of the Windows code page reads as it was meant; a refresh writes UTF-8, saying so, and keeps
// a carriage return of a text, which the reading would otherwise make a line feed.
TEST_F(TranslationFileTest, ARefreshKeepsCarriageReturnsAndWritesTheCodePagesTextsAsUtf8)
{
    write(
        "FrmCp",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
        "<FrmCp><LblA txt_type=\"LBL\"><lang_0>caf\xE9</lang_0><lang_1>caf\xE9 \x80</lang_1></LblA></FrmCp>");
    EXPECT_EQ(TranslationFile::open(dirText(), "FrmCp", false).GetTranslation("LblA", "LBL", "-", 1, -1, -1),
              "caf\xC3\xA9 \xE2\x82\xAC");

    const std::string twoLines = "twee\r\nregels\rdrie";
    auto refreshed = TranslationFile::open(dirText(), "FrmCp", true);
    refreshed.GetTranslation("LblA", "LBL", twoLines, 1, 2, -1);
    ASSERT_TRUE(refreshed.save());
    auto reread = TranslationFile::open(dirText(), "FrmCp", false);
    EXPECT_EQ(reread.GetTranslation("LblA", "LBL", "-", 0, -1, -1), twoLines);
    EXPECT_EQ(reread.GetTranslation("LblA", "LBL", "-", 1, -1, -1), "caf\xC3\xA9 \xE2\x82\xAC");
    std::ifstream in(dir_ / "FrmCp.xml", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), 0u) << bytes;
    EXPECT_NE(bytes.find("caf\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << bytes;
}

} // namespace
