// TextFile.cpp --- whole-file reads and writes through a temporary file.
#include "platform/TextFile.h"

#include "platform/Win1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

namespace platform {

namespace {

// The system's text of the last error of the C library.
std::string systemText()
{
    // Reads errno, so each caller takes it right after the failing call, before anything else can
    // change it.
    return std::strerror(errno);
}

FileError failure(FileError::Kind kind, const std::string& path, std::string system)
{
    return FileError{kind, path, std::move(system), {}};
}

} // namespace

std::optional<FileError> readFileBytes(const std::string& path, std::string& bytes)
{
    // Cleared first, so a file that cannot be opened leaves bytes empty; on a read error the bytes
    // read so far stay.
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return failure(FileError::Kind::OpenForReading, path, systemText());
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    // fread returning 0 ends the loop both at end of file and on an error; ferror tells them apart
    // and must be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return failure(FileError::Kind::Read, path, systemText());
    return std::nullopt;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one line end, and a lone CR or LF also ends a line: "a\r\nb\rc\n"
            // gives "a", "b", "c". A final line end adds no empty line, but "a\n\n" gives "a" and
            // "".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<FileError> readAnsiLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::string bytes;
    if (auto err = readFileBytes(path, bytes))
        return err;
    lines = ansiLines(bytes);
    return std::nullopt;
}

std::vector<std::string> ansiLines(std::string_view bytes)
{
    std::vector<std::string> lines = splitLines(bytes);
    for (auto& line : lines)
        line = fromWin1252(line);
    return lines;
}

std::optional<FileError> writeFileBytes(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    // A file marked read-only is not replaced (the rename alone would ignore the mark); a replaced
    // file keeps its permissions.
    std::error_code statEc;
    const auto old = fs::status(path, statEc);
    const bool exists = !statEc && fs::exists(old);
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A regular file with no write bit for owner, group or others is refused as ReadOnly; a path
    // whose status cannot be read counts as a new file.
    if (exists && fs::is_regular_file(old) && (old.permissions() & writeBits) == fs::perms::none)
        return failure(FileError::Kind::ReadOnly, path, {});
    // A temporary name in the same folder, so the final rename stays on one file system.
    std::random_device rd;
    const std::string tmp = path + ".tmp" + std::to_string(rd() % 1000000);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return failure(FileError::Kind::OpenForWriting, path, systemText());
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::string why = ok ? "" : systemText();
    // why keeps the first failure's reason: a later flush or close error replaces it only while ok
    // is still true.
    if (std::fflush(f) != 0 && ok) {
        ok = false;
        why = systemText();
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = systemText();
    }
    std::error_code ec;
    if (!ok) {
        // On any write failure the temporary file is removed and the target is left untouched.
        fs::remove(tmp, ec);
        return failure(FileError::Kind::Write, path, why);
    }
    if (exists)
        fs::permissions(tmp, old.permissions(), ec);
    fs::rename(tmp, path, ec);
    if (ec) {
        // The rename's message is saved first, because remove reuses ec and would overwrite it.
        const std::string message = ec.message();
        fs::remove(tmp, ec);
        return failure(FileError::Kind::Replace, path, message);
    }
    return std::nullopt;
}

std::optional<FileError> writeAnsiLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines) {
        // Every line, the last too, ends in CR LF; splitLines adds no empty line for that final
        // end, so reading the file back gives the same number of lines.
        bytes += toWin1252(line);
        bytes += "\r\n";
    }
    return writeFileBytes(path, bytes);
}

const char* wideEncoding(std::string_view bytes)
{
    // substr clamps to the input's size, so a prefix longer than the bytes simply fails to match.
    const auto startsWith = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    // UTF-32's little-endian mark begins with UTF-16's.
    if (startsWith(std::string_view("\xFF\xFE\0\0", 4)) || startsWith(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF"))
        return "UTF-16";
    if (bytes.size() < 4)
        return nullptr;
    // The first two characters are ASCII, so all but the low byte of each is zero.
    const auto zero = [&](std::size_t i) { return bytes[i] == '\0'; };
    // Without a mark the first four bytes decide: one non-zero byte then three zeros is
    // little-endian UTF-32, three zeros then one non-zero is big-endian; zeros in every other byte
    // mean UTF-16.
    if ((!zero(0) && zero(1) && zero(2) && zero(3)) || (zero(0) && zero(1) && zero(2) && !zero(3)))
        return "UTF-32";
    if ((!zero(0) && zero(1) && !zero(2) && zero(3)) || (zero(0) && !zero(1) && zero(2) && !zero(3)))
        return "UTF-16";
    return nullptr;
}

} // namespace platform
