// UserFertilizers.h --- the user's own fertilizer presets and their file userfert.xml in the program folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

class clFertilizations;

// The presets, one fertilization each; replaced by every LoadUserFertilizers.
extern std::shared_ptr<clFertilizations> UserFertilizers;

// The file's path: the program folder and "userfert.xml".
std::string UserFertilizersPath();

// Reads the file into a new collection and gives the change notice. A missing or unreadable file, or
// one without the root `userferts`, gives no presets and no message; a preset that cannot be read (a
// value that does not fit, a year or week that is no number) is left out, the others are read, and the
// file counts as not read.
void LoadUserFertilizers();
// Writes the presets to the file (through a temporary file, so a failed save keeps the old one). A
// file that is there but was not read whole at the last load is left as it is while nothing of it was
// read and there are no presets; the first save that replaces it first keeps it beside the file, under
// a name that says it was not read and never over an earlier kept copy, and tells the person where and
// why (the presets left out, each with its number, name and reason). A failure (to keep that file or to
// write the list) is shown to the person with the path and the reason; false then, and the file as
// it was.
bool SaveUserFertilizers();

// The change notice of the presets: whoever adds, deletes or reloads presets calls
// UserFertilizersChanged, and every listener that lists them (a menu of own fertilizers) rebuilds
// its list. A listener is added with a key of the caller's choice and removed by that key.
void AddUserFertilizersListener(const void* key, std::function<void()> listener);
void RemoveUserFertilizersListener(const void* key);
void UserFertilizersChanged();
