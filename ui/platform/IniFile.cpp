// IniFile.cpp --- profile (ini) files read and written line by line.
#include "platform/IniFile.h"

#include "platform/TextFile.h"

#include <filesystem>

namespace platform {

namespace {

// Strips only spaces and tabs from both ends, so "\t a b \t" gives "a b"; other whitespace stays.
std::string trim(const std::string& s)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameName(const std::string& a, const std::string& b)
{
    // Only ASCII A to Z are folded to lower case, so "Main" matches "MAIN", but other letters must
    // match byte for byte.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The section name of a heading line, or nothing.
std::optional<std::string> heading(const std::string& line)
{
    const std::string t = trim(line);
    // Text after the first "]" is ignored, so "[Main] ; note" names "Main". The line "[]" passes
    // the size check and names the empty section.
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string name;
    std::string value;
};

// The key and value of a line within a section, or nothing for blank lines, comments and other text.
std::optional<KeyLine> keyLine(const std::string& line)
{
    const std::string t = trim(line);
    // The name is everything before the first "=", so "a=b=c" gives name "a" and value "b=c". A
    // line starting with ";" is a comment even if it holds "=".
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

// Where a section lies: its heading line and the line after its last line.
struct Span {
    std::size_t head = 0;
    std::size_t end = 0;
};

std::optional<Span> findSection(const std::vector<std::string>& lines, const std::string& section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = heading(lines[i]);
        // The wanted name is trimmed too, so " Main " finds "[main]". Only the first matching
        // heading is returned; a later section of the same name is never reached.
        if (!name || !sameName(*name, trim(section)))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !heading(lines[end]))
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, const Span& span,
                                   const std::string& key)
{
    // Only lines inside the span are scanned, and the first matching key wins.
    for (std::size_t i = span.head + 1; i < span.end; ++i) {
        const auto kl = keyLine(lines[i]);
        if (kl && sameName(kl->name, trim(key)))
            return i;
    }
    return std::nullopt;
}

// The lines of the file; an empty list when it does not exist yet. False when it exists but cannot
// be read.
bool load(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::error_code ec;
    // exists reports false when the check itself fails, so an unreadable path here also counts as
    // an empty file and succeeds.
    if (!std::filesystem::exists(path, ec))
        return true;
    return !readAnsiLines(path, lines);
}

} // namespace

std::optional<std::string> iniRead(const std::string& path, const std::string& section,
                                   const std::string& key)
{
    std::vector<std::string> lines;
    if (!load(path, lines))
        return std::nullopt;
    const auto span = findSection(lines, section);
    if (!span)
        return std::nullopt;
    const auto at = findKey(lines, *span, key);
    if (!at)
        return std::nullopt;
    // findKey only returns lines that keyLine parsed, so the optional is never empty here.
    return keyLine(lines[*at])->value;
}

std::optional<std::vector<std::string>> iniKeys(const std::string& path, const std::string& section)
{
    std::vector<std::string> lines;
    if (!load(path, lines))
        return std::nullopt;
    const auto span = findSection(lines, section);
    if (!span)
        return std::nullopt;
    std::vector<std::string> keys;
    // Duplicate key names are listed as often as they occur.
    for (std::size_t i = span->head + 1; i < span->end; ++i)
        if (const auto kl = keyLine(lines[i]))
            keys.push_back(kl->name);
    return keys;
}

bool iniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value)
{
    std::vector<std::string> lines;
    if (!load(path, lines))
        return false;
    const std::string k = trim(key);
    const auto span = findSection(lines, section);
    if (!span) {
        // The new heading uses the trimmed section name. The value is stored untrimmed, but it is
        // read back trimmed.
        lines.push_back("[" + trim(section) + "]");
        lines.push_back(k + "=" + value);
    } else if (const auto found = findKey(lines, *span, key)) {
        // The line is rebuilt from its own name, so "Key = old" becomes "Key=new", and the blanks
        // around "=" are lost.
        lines[*found] = keyLine(lines[*found])->name + "=" + value;
    } else {
        // After the section's last line that is not blank.
        std::size_t at = span->end;
        while (at > span->head + 1 && trim(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), k + "=" + value);
    }
    return !writeAnsiLines(path, lines);
}

bool iniDeleteKey(const std::string& path, const std::string& section, const std::string& key)
{
    std::vector<std::string> lines;
    if (!load(path, lines))
        return false;
    const auto span = findSection(lines, section);
    if (!span)
        return true;
    const auto at = findKey(lines, *span, key);
    if (!at)
        return true;
    // Only the first matching line is removed; a later duplicate then becomes the one read.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    return !writeAnsiLines(path, lines);
}

bool iniDeleteSection(const std::string& path, const std::string& section)
{
    std::vector<std::string> lines;
    if (!load(path, lines))
        return false;
    const auto span = findSection(lines, section);
    if (!span)
        return true;
    // Comments and blank lines up to the next heading go with the section.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->head),
                lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    return !writeAnsiLines(path, lines);
}

} // namespace platform
