// TextFileTest.cpp --- whole-file reads, Windows-1252 lines and writes that never destroy the old file.
#include "platform/TextFile.h"

#include "ScratchDir.h"

#include <cerrno>
#include <cstring>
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

// Each error says which file, what failed and the system's own text, for the caller to word.
TEST_F(TextFileTest, ErrorsNameThePathAndKeepTheOldFile)
{
    std::string bytes;
    auto err = readFileBytes(path("missing.txt"), bytes);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->kind, FileError::Kind::OpenForReading);
    EXPECT_EQ(err->path, path("missing.txt"));
    EXPECT_EQ(err->system, std::strerror(ENOENT));

    // No folder to write into.
    err = writeFileBytes(path("absent/x.txt"), "x");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->kind, FileError::Kind::OpenForWriting);
    EXPECT_EQ(err->path, path("absent/x.txt"));
    EXPECT_EQ(err->system, std::strerror(ENOENT));

    // A folder in the way of the rename: the write fails and reports it.
    fs::create_directories(dir / "taken" / "inner");
    err = writeFileBytes(path("taken"), "x");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->kind, FileError::Kind::Replace);
    EXPECT_EQ(err->path, path("taken"));
    EXPECT_FALSE(err->system.empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary left

    // A read-only file stays as it was, also for a user who could replace it.
    const std::string p = path("keep.txt");
    ASSERT_FALSE(writeFileBytes(p, "old"));
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
    auto readOnly = writeFileBytes(p, "new");
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->kind, FileError::Kind::ReadOnly);
    EXPECT_EQ(readOnly->system, "");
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

// Text of two or four bytes a character, found by its byte-order mark or by the zero bytes of its
// first two characters; text of one byte a character, UTF-8 with its mark too, is none of them.
TEST(WideEncoding, MarksAndZeroBytes)
{
    using namespace std::string_literals;
    const std::pair<std::string, const char*> cases[] = {
        {"\xFF\xFEK\0a\0"s, "UTF-16"},
        {"\xFE\xFF\0K\0a"s, "UTF-16"},
        {"K\0a\0v\0"s, "UTF-16"},
        {"\0K\0a"s, "UTF-16"},
        {"\r\0\n\0"s, "UTF-16"},
        {"\xFF\xFE\0\0K\0\0\0"s, "UTF-32"},
        {"K\0\0\0a\0\0\0"s, "UTF-32"},
        {"\0\0\0K"s, "UTF-32"},
        {"Kavrel weer", nullptr},
        {"\xEF\xBB\xBFKavrel", nullptr},
        {"caf\xE9", nullptr},
        {"K\0a"s, nullptr}, // too short to tell
        {"", nullptr},
    };
    for (const auto& [bytes, encoding] : cases) {
        const char* found = wideEncoding(bytes);
        EXPECT_EQ(found ? std::string(found) : "none", encoding ? std::string(encoding) : "none")
            << testing::PrintToString(bytes);
    }
}
