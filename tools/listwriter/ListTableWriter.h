// ListTableWriter.h --- turns a readable list table (tab-separated, header of field names) into list records.
#pragma once

#include "settings/ListRecords.h"

#include <string>
#include <string_view>

// Converts the text of a table (UTF-8, one row per record, see data/lists/README.md) into the bytes of
// the list file, the records packed one after another. Returns an empty text on success, else what is
// wrong and on which line ("line 12, field cropId: not a whole number"); `bytes` is then unchanged.
std::string writeListTable(const RecordLayout& layout, std::string_view table, std::string& bytes);
