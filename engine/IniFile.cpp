// IniFile.cpp --- reading the engine's settings file.
#include "IniFile.h"

#include "WholeFile.h"

#include <algorithm>
#include <charconv>

namespace kavrrun {

namespace {

std::string trim(const std::string& s)
{
    // Strips blanks, tabs, CR and LF at both ends, which also removes the CR of CRLF line ends. A
    // line of only such characters gives an empty string.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool sameText(const std::string& a, const std::string& b)
{
    // Names of different length never match; otherwise only the ASCII letters are compared without
    // case.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

bool IniFile::load(const std::string& path)
{
    // Each load clears the entries of any earlier load. The result is false only when the file
    // could not be opened.
    path_ = path;
    entries_.clear();
    std::string text;
    // A file that fails part way gives what was read, as a stream read line by line would.
    exists_ = ReadWholeFile(path, text) != ReadOutcome::NotOpened;
    if (!exists_)
        return false;
    std::string section;
    for (size_t start = 0; start < text.size();) {
        // A last line with no newline makes find return npos; the min clamps it to the end of the
        // text.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        // Lines are trimmed first, so an indented ";" line is also a comment.
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // The section name is the trimmed text between "[" and the first "]", or the rest of
            // the line when there is no "]". For example, "[ Run ]" gives "Run". Keys before any
            // section line get an empty section name.
            section = trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // The key ends at the first "=", so "a=b=c" gives key "a" and value "b=c". Duplicate keys
        // are all kept, and find returns the first.
        entries_.push_back({section, trim(line.substr(0, eq)), trim(line.substr(eq + 1))});
    }
    return true;
}

const IniFile::Entry* IniFile::find(const std::string& section, const std::string& key) const
{
    // The first entry of a name counts, as with the platform's profile functions.
    for (const Entry& e : entries_)
        if (sameText(e.section, section) && sameText(e.key, key))
            return &e;
    return nullptr;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const
{
    const Entry* e = find(section, key);
    return e ? e->value : def;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int def) const
{
    const Entry* e = find(section, key);
    if (!e || e->value.empty())
        return def;
    const std::string& v = e->value;
    // The "+" is skipped because from_chars rejects it; a "-" is accepted. A value with trailing
    // characters, or one out of int range, gives def.
    const char* first = v.data() + (v[0] == '+' ? 1 : 0);
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, v.data() + v.size(), value);
    if (ec != std::errc() || ptr != v.data() + v.size())
        return def;
    return value;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const
{
    // A value that is no whole number gives the default, as it did on the old platform.
    const int missing = def ? 1 : 0;
    // Any nonzero number is true; text such as "true" is no number and gives the default.
    return readInteger(section, key, missing) != 0;
}

double IniFile::readFloat(const std::string& section, const std::string& key, double def) const
{
    const Entry* e = find(section, key);
    if (!e || e->value.empty())
        return def;
    const std::string& v = e->value;
    // from_chars reads "." as the decimal separator whatever the locale; the same "+",
    // trailing-text and range rules as readInteger apply.
    const char* first = v.data() + (v[0] == '+' ? 1 : 0);
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, v.data() + v.size(), value);
    if (ec != std::errc() || ptr != v.data() + v.size())
        return def;
    return value;
}

} // namespace kavrrun
