// TextFile.h --- whole-file reads and safe writes of binary files and Windows-1252 ("ANSI") text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What went wrong with which file, for the caller to word in the person's language: the kind of
// failure, the path and the system's own error text. The message the person sees is the caller's.
struct FileError {
    enum class Kind {
        OpenForReading, // the file cannot be opened for reading
        Read,           // reading stopped on an error
        ReadOnly,       // the file is marked read-only, so it is not replaced
        OpenForWriting, // no file can be opened to write into (the temporary file beside it)
        Write,          // writing stopped on an error
        Replace,        // the file written cannot take the old file's place
        Copy,           // `source` cannot be copied to the path
        MakeFolder,     // the folder at the path cannot be made
    };
    Kind kind = Kind::OpenForReading;
    std::string path;
    std::string system; // the system's text, as it gives it ("Permission denied"); empty when it has none
    std::string source; // the file copied, for Copy
};

// Reads a whole file as bytes.
std::optional<FileError> readFileBytes(const std::string& path, std::string& bytes);

// Reads a Windows-1252 text file as UTF-8 lines, without their line ends (CR LF, LF or a lone CR). A
// last line without a line end counts; an empty file gives no lines.
std::optional<FileError> readAnsiLines(const std::string& path, std::vector<std::string>& lines);

// The lines of Windows-1252 text, as readAnsiLines gives them.
std::vector<std::string> ansiLines(std::string_view bytes);

// Writes bytes to a file through a temporary file beside it that is renamed over the file at the end,
// so a failed save leaves the old file as it was. A file without write permission is not replaced; a
// replaced file keeps its permissions.
std::optional<FileError> writeFileBytes(const std::string& path, std::string_view bytes);

// Writes UTF-8 lines as Windows-1252, each followed by CR LF, through writeFileBytes.
std::optional<FileError> writeAnsiLines(const std::string& path, const std::vector<std::string>& lines);

// Splits text into lines at CR LF, LF or a lone CR (a trailing line end adds no empty line).
std::vector<std::string> splitLines(std::string_view text);

// The Unicode encoding of two or four bytes a character that text is in, "UTF-16" or "UTF-32", told by
// its byte-order mark or, without one, by the zero bytes of its first two characters (ASCII in the
// program's files: a "<", a letter, a blank or a line end); none for text of one byte a character,
// UTF-8 with its mark included.
const char* wideEncoding(std::string_view bytes);

} // namespace platform
