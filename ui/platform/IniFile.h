// IniFile.h --- reads and writes single values of profile (ini) files with the old platform's rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A profile file: "[Section]" headings, each followed by "key=value" lines, Windows-1252 text with
// CR LF line ends (LF accepted). Section and key names match in any letter case; the first section
// and the first key of a name count; names and values are read without surrounding blanks; lines
// starting with ";" are comments. Every call reads the file anew and holds nothing open; a write
// keeps every other line as it stands and replaces the file through a temporary file.

// The value of a key, or nothing when the file, the section or the key is missing.
std::optional<std::string> iniRead(const std::string& path, const std::string& section,
                                   const std::string& key);

// The key names of a section in file order, or nothing when the file or the section is missing.
std::optional<std::vector<std::string>> iniKeys(const std::string& path, const std::string& section);

// Sets a key: an existing key gets the new value (its name keeps its spelling), a new key goes at the
// end of its section, a new section at the end of the file, and a missing file is created. The value
// is written as it stands (no escaping). False when the file cannot be written.
bool iniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value);

// Removes a key, or a section with all its keys. Removing what is not there succeeds and leaves the
// file as it was. False when the file cannot be written.
bool iniDeleteKey(const std::string& path, const std::string& section, const std::string& key);
bool iniDeleteSection(const std::string& path, const std::string& section);

} // namespace platform
