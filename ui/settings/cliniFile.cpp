// cliniFile.cpp --- one value of the settings file, through the ini layer.
#include "settings/cliniFile.h"

#include "platform/IniFile.h"
#include "platform/VbNumbers.h"

#include <algorithm>

namespace {

// The old profile reads went through a 512-character buffer, one place kept for its terminator.
constexpr std::size_t valueBufferChars = 511;
// The section's key list went through a 5000-character buffer ending in two terminators.
constexpr std::size_t sectionBufferChars = 4998;

// The first `n` characters of a UTF-8 text.
std::string firstChars(const std::string& text, std::size_t n)
{
    // Counts the first bytes of UTF-8 characters and cuts just before the first byte of character
    // n+1, so the last kept character stays whole. For n = 2, "aéb" gives "aé", three bytes. A
    // text of n characters or fewer comes back whole.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == n)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

std::string readValue(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& fallback)
{
    // A missing file, section or key gives an empty optional, and the fallback then goes through
    // the same 511-character cut.
    const auto v = platform::iniRead(path, section, key);
    return firstChars(v ? *v : fallback, valueBufferChars);
}

} // namespace

std::string removeNulls(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

std::string cliniFile::GetSetting(const std::string& File, const std::string& Section, const std::string& Key,
                                  const std::string& Default)
{
    // The arguments are stored so that value, INISection, DeleteValue and DeleteSection, when
    // called afterwards, act on this same key.
    path_ = File;
    Section_ = Section;
    Key_ = Key;
    Default_ = Default;
    return readValue(path_, Section_, Key_, Default_);
}

std::int32_t cliniFile::SaveSetting(const std::string& File, const std::string& Section,
                                    const std::string& Key, const std::string& value)
{
    path_ = File;
    Section_ = Section;
    Key_ = Key;
    setValue(value);
    return LastReturnCode_;
}

std::int32_t cliniFile::SaveSetting(const std::string& File, const std::string& Section,
                                    const std::string& Key, const char* value)
{
    // Without this overload a string literal would pick the bool one, since a pointer-to-bool
    // conversion outranks the conversion to std::string.
    return SaveSetting(File, Section, Key, std::string(value));
}

std::int32_t cliniFile::SaveSetting(const std::string& File, const std::string& Section,
                                    const std::string& Key, bool value)
{
    return SaveSetting(File, Section, Key, std::string(value ? "True" : "False"));
}

std::int32_t cliniFile::SaveSetting(const std::string& File, const std::string& Section,
                                    const std::string& Key, int value)
{
    return SaveSetting(File, Section, Key, std::to_string(value));
}

std::int32_t cliniFile::SaveSetting(const std::string& File, const std::string& Section,
                                    const std::string& Key, double value)
{
    return SaveSetting(File, Section, Key, platform::localeText(value));
}

std::string cliniFile::INISection() const
{
    const auto keys = platform::iniKeys(path_, Section_);
    // An empty optional, for a missing file or section, gives Default. A key list that is present
    // but empty gives an empty text instead.
    if (!keys)
        return Default_;
    std::string list;
    for (const auto& k : *keys)
        list += k + '\0';
    return firstChars(list, sectionBufferChars);
}

std::string cliniFile::value() const
{
    return readValue(path_, Section_, Key_, Default_);
}

void cliniFile::setValue(const std::string& text)
{
    // The write result becomes 1 or 0 here, and SaveSetting returns that value.
    LastReturnCode_ = platform::iniWrite(path_, Section_, Key_, removeNulls(text)) ? 1 : 0;
}

void cliniFile::DeleteValue()
{
    LastReturnCode_ = platform::iniDeleteKey(path_, Section_, Key_) ? 1 : 0;
}

void cliniFile::DeleteSection()
{
    LastReturnCode_ = platform::iniDeleteSection(path_, Section_) ? 1 : 0;
}
