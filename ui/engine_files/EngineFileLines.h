// EngineFileLines.h --- what the writers of the engine files share: number fields that never touch
// the field before them, the identifier line, and writing a file whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class clCropRotation;

namespace enginefiles {

// FixedNumber, with one blank in front when the number fills its field, so that it stays a separate
// token after the field before it.
std::string numField(double value, std::int16_t width, std::int16_t decimals);

// Line 1 of a file: the 20-character identifier, four blanks, the scenario's name in 20 characters
// (right-aligned), four blanks, and the date and time now.
std::string identifierLine(const std::string& identifier, const clCropRotation& rotation);

// tempDir followed by the scenario's base name and the extension (".DAT", ".env", ...).
std::string tempFilePath(const clCropRotation& rotation, const std::string& extension);

// Writes the lines (UTF-8, stored as Windows-1252 with CR LF) through a temporary file. When that
// fails the person is told, the older file of that name is removed so that it cannot be taken for
// this one, and the result is false.
bool writeEngineFile(const std::string& path, const std::vector<std::string>& lines);

// Removes a file; no error when it is not there.
void removeFile(const std::string& path);

} // namespace enginefiles
