// FileSearch.cpp --- our own wildcard match and the sorted list of matching files.
#include "FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kavrrun {

namespace {

// Folds only the ASCII letters A to Z; every other byte, including non-ASCII ones, stays as it is,
// so case is ignored only for ASCII letters.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool lessByName(const std::string& a, const std::string& b)
{
    const auto cmp = [](char x, char y) { return lower(x) < lower(y); };
    // The name that is smaller with case folded comes first; when neither is smaller, the names
    // differ only in case. The plain byte order then decides, so "A.dat" (65) sorts before "a.dat"
    // (97) and std::sort gets a strict order.
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), cmp))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), cmp))
        return false;
    return a < b; // names that differ only in letter case: still one fixed order
}

} // namespace

bool matchesWildcard(const std::string& pattern, const std::string& name)
{
    // Iterative match with one backtrack point: the last "*" seen.
    size_t p = 0, n = 0;
    // starP is npos until a "*" is seen; starN is the name position that this star has so far
    // absorbed up to.
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match an empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> findMatchingFiles(const std::string& folder, const std::string& pattern)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder means the current directory. A missing or unreadable folder sets ec and
    // gives an empty list instead of an exception.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec)
        return names;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // With the error_code form, an entry whose type cannot be read counts as not a regular
        // file and is skipped.
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc))
            continue;
        if (matchesWildcard(pattern, name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessByName);
    return names;
}

} // namespace kavrrun
