// cliniFile.h --- one value, or the key names of one section, of the settings file.
#pragma once

#include <cstdint>
#include <string>

// Reads, writes or deletes one key of an ini file named by its path, section and key. Holds no file
// open: every call is complete in itself. Create one per task, call it, let it go.
class cliniFile {
public:
    // The value of Key in Section of File, or Default when the file, section or key is missing; a
    // value longer than 511 characters comes back cut to 511. Stores its arguments in the fields.
    std::string GetSetting(const std::string& File, const std::string& Section, const std::string& Key,
                           const std::string& Default = {});

    // Writes value under Key in Section of File, creating what is missing; every NUL character is
    // removed first. Returns and keeps in LastReturnCode 1 on success, 0 when the file cannot be written.
    // Booleans become "True" or "False", numbers the locale's text (callers that need "." convert
    // themselves).
    std::int32_t SaveSetting(const std::string& File, const std::string& Section, const std::string& Key,
                             const std::string& value);
    std::int32_t SaveSetting(const std::string& File, const std::string& Section, const std::string& Key,
                             const char* value);
    std::int32_t SaveSetting(const std::string& File, const std::string& Section, const std::string& Key,
                             bool value);
    std::int32_t SaveSetting(const std::string& File, const std::string& Section, const std::string& Key,
                             int value);
    std::int32_t SaveSetting(const std::string& File, const std::string& Section, const std::string& Key,
                             double value);

    // The key names of the stored Section of the stored path, each followed by a NUL character (at most
    // 4998 characters); the stored Default when the section or file is missing.
    std::string INISection() const;

    // The stored key's value (read as GetSetting does) and its write (as SaveSetting does).
    std::string value() const;
    void setValue(const std::string& text);

    // Remove the stored key, or the stored section with all its keys; result in LastReturnCode.
    void DeleteValue();
    void DeleteSection();

    std::int32_t LastReturnCode() const { return LastReturnCode_; }
    const std::string& Default() const { return Default_; }
    void setDefault(const std::string& v) { Default_ = v; }
    const std::string& path() const { return path_; }
    void setPath(const std::string& v) { path_ = v; }
    const std::string& Key() const { return Key_; }
    void setKey(const std::string& v) { Key_ = v; }
    const std::string& Section() const { return Section_; }
    void setSection(const std::string& v) { Section_ = v; }

private:
    std::string path_;
    std::string Key_;
    std::string Section_;
    std::string Default_;
    std::int32_t LastReturnCode_ = 0;
};

// The text without any NUL character, the others in their order.
std::string removeNulls(std::string text);
