// IniFile.h --- a read-only settings (ini) file with the platform's rules: names match in any case.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kavrrun {

// Reads an ini file once into memory. A missing or unreadable file is no error:
// every key then has its default.
class IniFile {
public:
    IniFile() = default;

    // Reads the file at path, replacing what was read before. Returns whether it exists.
    bool load(const std::string& path);

    const std::string& path() const { return path_; }
    bool exists() const { return exists_; }

    // The value of key in section, blanks around it removed; def when there is none.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // A whole number; def when the key is missing or its value is not a whole number.
    int readInteger(const std::string& section, const std::string& key, int def) const;
    // True when the value is a whole number other than 0 ("1"/"0"); def otherwise.
    bool readBool(const std::string& section, const std::string& key, bool def) const;
    // A number with "." as decimal separator; def when missing or not a number.
    double readFloat(const std::string& section, const std::string& key, double def) const;

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    const Entry* find(const std::string& section, const std::string& key) const;

    std::string path_;
    bool exists_ = false;
    std::vector<Entry> entries_;
};

} // namespace kavrrun
