// WholeFile.h --- files read and written whole, straight between the file and the text with the
// system's own calls: a short engine process saves the streams' buffers and their first touches.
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
