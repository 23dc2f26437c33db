// FileSearch.h --- matching file names against a pattern with "*" and "?", and listing the matches.
#pragma once

#include <string>
#include <vector>

namespace kavrrun {

// True when name matches pattern: "*" stands for any run of characters (also
// none), "?" for exactly one; letters match in either case, as on the platform
// the engine's files come from.
bool matchesWildcard(const std::string& pattern, const std::string& name);

// The names of the files in folder that match pattern, sorted by name (letter case
// ignored) so that a batch always runs in the same order. Folders and hidden files
// (names beginning with ".") are left out. A missing folder gives no names.
std::vector<std::string> findMatchingFiles(const std::string& folder, const std::string& pattern);

} // namespace kavrrun
