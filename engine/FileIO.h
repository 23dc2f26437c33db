// FileIO.h --- the engine's input readers: model input, weather, irrigation and N-min files.
#pragma once

#include "GlobalsUnit.h"

#include <stdexcept>
#include <string>

namespace kavrrun {

// Identifiers of the input files (the first 20 characters of line 1).
inline constexpr const char* ScenarioFileID = "Kavrel 459 Data File";
inline constexpr const char* EnvironmentFileID = "Kavrel 400 Envi File";
inline constexpr const char* IrrigationFileID = "Kavrel 400 Irri File";
inline constexpr const char* NminFileID = "Kavrel 400 Nmin File";

// An input file that cannot be opened, holds a malformed number or ends too early.
// The message says what and where ("... on line 7 of ...").
class EInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text file read as a stream of numbers and fixed-width text fields.
// Numbers are blank-separated tokens that run on across line ends, with "." as
// decimal separator whatever the locale; a text field takes characters of the
// current line only. A file that ends where a number is due is an error, so a
// truncated file never reads as zeros.
class TextReader {
public:
    // Opens the file; throws EInputError when it cannot be read.
    explicit TextReader(const std::string& path);

    // The next n characters of the current line, fewer when the line ends first.
    std::string readText(int n);
    // The next token as a real number.
    float readReal();
    // The next token as a whole number (no decimal part).
    int32_t readInt();
    // The same within lo to hi; outside them an EInputError that names the field.
    int32_t readInt(const std::string& field, int32_t lo, int32_t hi);
    // Skips the rest of the current line; reading goes on at the next line.
    void skipRest();
    // Skips whole lines (the rest of the current one counts as the first).
    void skipLines(int n);

    int lineNumber() const { return line_; }
    const std::string& path() const { return path_; }

private:
    std::string nextToken(const char* what);
    [[noreturn]] void fail(const std::string& text) const;

    std::string path_;
    std::string data_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Reads a model input file (versions 400, 403, 410, 420, 459) into the model state.
// A wrong identifier is no error: FileID then holds the 20 characters read and
// nothing else changes. After a failure past the identifier ScenarioPath becomes
// ScenarioFolder + "@Error.dat" and the error passes on.
void LoadScenarioFile(ModelState& m, const std::string& path);

// Reads a weather file: Tc, Rain and ET0 of consecutive weeks from index first.
void LoadEnvironmentFile(ModelState& m, const std::string& path, int first);

// Reads an irrigation file: Irr and NIrr of the weeks listed.
void LoadIrrigationFile(ModelState& m, const std::string& path, int first);

// Reads an N-min file: Ni1 and Ni2 of the weeks listed.
void LoadNminFile(ModelState& m, const std::string& path, int first);

// The full form of a path (absolute, "." and ".." resolved) and its parts.
std::string fullPath(const std::string& path);
std::string folderOf(const std::string& path); // ends with the separator
std::string fileNameOf(const std::string& path);
std::string changeFileExt(const std::string& path, const std::string& ext);

} // namespace kavrrun
