// WholeFile.h --- files read and written whole through the C library, whose streams a short engine
// process starts much faster than the C++ streams with their locales.
#pragma once

#include <string>

namespace kavrrun {

// The file at path, every byte as it is (up to where reading failed).
enum class ReadOutcome {
    Read,
    NotOpened,
    NotRead, // it was opened, but reading it failed
};
ReadOutcome ReadWholeFile(const std::string& path, std::string& text);

// Creates the file at path anew (a file of that name is overwritten) holding text.
enum class WriteOutcome {
    Written,
    NotCreated, // it could not be created or opened
    NotWritten, // it was created, but writing or closing it failed
};
WriteOutcome WriteWholeFile(const std::string& path, const std::string& text);

} // namespace kavrrun
