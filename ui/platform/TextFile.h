// TextFile.h --- whole-file reads and safe writes of binary files and Windows-1252 ("ANSI") text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What went wrong with which file: the path and the system's reason. The message the person sees is
// the caller's.
struct FileError {
    std::string path;
    std::string what; // e.g. "cannot open for reading: No such file or directory"
    std::string text() const { return path + ": " + what; }
};

// Reads a whole file as bytes.
std::optional<FileError> readFileBytes(const std::string& path, std::string& bytes);

// Reads a Windows-1252 text file as UTF-8 lines, without their line ends (CR LF, LF or a lone CR). A
// last line without a line end counts; an empty file gives no lines.
std::optional<FileError> readAnsiLines(const std::string& path, std::vector<std::string>& lines);

// Writes bytes to a file through a temporary file beside it that is renamed over the file at the end,
// so a failed save leaves the old file as it was. A file without write permission is not replaced; a
// replaced file keeps its permissions.
std::optional<FileError> writeFileBytes(const std::string& path, std::string_view bytes);

// Writes UTF-8 lines as Windows-1252, each followed by CR LF, through writeFileBytes.
std::optional<FileError> writeAnsiLines(const std::string& path, const std::vector<std::string>& lines);

// Splits text into lines at CR LF, LF or a lone CR (a trailing line end adds no empty line).
std::vector<std::string> splitLines(std::string_view text);

} // namespace platform
