// TextFileTest.cpp --- whole-file reads, Windows-1252 lines and writes that never destroy the old file.
#include "platform/TextFile.h"

#include "ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir / name).string(); }
    ScratchDir scratch{"kavrel_textfile"};
    fs::path dir = scratch.path();
};

} // namespace

TEST_F(TextFileTest, ReadsLinesWithAnyLineEnd)
{
    const std::string p = path("mixed.txt");
    std::ofstream(p, std::ios::binary) << "caf\xE9\r\nline2\nline3\r\rlast";
    std::vector<std::string> lines;
    ASSERT_FALSE(readAnsiLines(p, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"caf\xC3\xA9", "line2", "line3", "", "last"}));
}

TEST_F(TextFileTest, WritesWindows1252WithCrLf)
{
    const std::string p = path("out.txt");
    ASSERT_FALSE(writeAnsiLines(p, {"\xE2\x82\xAC 5", "", "x"}));
    std::string bytes;
    ASSERT_FALSE(readFileBytes(p, bytes));
    EXPECT_EQ(bytes, "\x80 5\r\n\r\nx\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary left
}

TEST_F(TextFileTest, ErrorsNameThePathAndKeepTheOldFile)
{
    std::string bytes;
    auto err = readFileBytes(path("missing.txt"), bytes);
    ASSERT_TRUE(err);
    EXPECT_NE(err->text().find("missing.txt"), std::string::npos);

    // A folder in the way of the rename: the write fails and reports it.
    fs::create_directories(dir / "taken" / "inner");
    EXPECT_TRUE(writeFileBytes(path("taken"), "x"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));

    // A read-only file stays as it was, also for a user who could replace it.
    const std::string p = path("keep.txt");
    ASSERT_FALSE(writeFileBytes(p, "old"));
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
    auto readOnly = writeFileBytes(p, "new");
    ASSERT_TRUE(readOnly);
    EXPECT_NE(readOnly->what.find("read-only"), std::string::npos);
    ASSERT_FALSE(readFileBytes(p, bytes));
    EXPECT_EQ(bytes, "old");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(writeFileBytes(p, "old"));
    EXPECT_EQ(fs::status(p).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A folder that cannot be written into: the old file stays as it was.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    if (!writeFileBytes(p, "new")) // running as root ignores permissions
        GTEST_SKIP() << "permissions are not enforced here";
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(readFileBytes(p, bytes));
    EXPECT_EQ(bytes, "old");
}
