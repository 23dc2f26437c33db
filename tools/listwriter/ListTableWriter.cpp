// ListTableWriter.cpp --- turns a readable list table into list records, field by field through the layout.
#include "ListTableWriter.h"

#include <map>
#include <vector>

namespace {

// One column of the table: the layout field it fills and which of that field's `count` values it
// holds. The header's order of columns decides which cell goes where.
struct Column {
    const FieldLayout* field = nullptr;
    int index = 0;
};

// Splits at every tab and keeps empty cells, so "a\t\tb" gives three cells and "a" gives one.
std::vector<std::string_view> splitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

// Removes only spaces; tabs never reach here because they separate cells.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string lineError(int lineNo, const std::string& what)
{
    return "line " + std::to_string(lineNo) + ": " + what;
}

} // namespace

std::string writeListTable(const RecordLayout& layout, std::string_view table, std::string& bytes)
{
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first header name.
    if (table.starts_with("\xEF\xBB\xBF"))
        table.remove_prefix(3);

    // Every value column a record has, by its column name.
    std::map<std::string, Column, std::less<>> known;
    // A field with count 3 yields three column names, for indexes 0 to 2. If a name repeats,
    // emplace keeps the first one.
    for (const FieldLayout& f : layout.fields)
        for (int i = 0; i < f.count; ++i)
            known.emplace(fieldColumnName(f, i), Column{&f, i});

    std::vector<Column> columns;
    std::string out;
    bool haveHeader = false;
    int lineNo = 0;
    std::size_t pos = 0;
    // A last line without a newline is still read; `pos = end + 1` then passes the size and ends
    // the loop.
    while (pos < table.size()) {
        std::size_t end = table.find('\n', pos);
        if (end == std::string_view::npos)
            end = table.size();
        std::string_view line = table.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Skipped lines still count in `lineNo`, so errors name the line as it stands in the file.
        if (line.empty() || line.front() == '#')
            continue;

        const std::vector<std::string_view> cells = splitCells(line);
        // The first line that is kept is the header. Each name must be known and appear once, and
        // every known column must be present.
        if (!haveHeader) {
            std::map<std::string, bool, std::less<>> seen;
            for (std::string_view cell : cells) {
                const std::string_view name = trimBlanks(cell);
                const auto it = known.find(name);
                if (it == known.end())
                    return lineError(lineNo, "\"" + std::string(name) + "\" is no field of " +
                                                 std::string(layout.fileName));
                if (!seen.emplace(std::string(name), true).second)
                    return lineError(lineNo, "field " + std::string(name) + " stands twice in the header");
                columns.push_back(it->second);
            }
            for (const auto& [name, column] : known)
                if (!seen.contains(name))
                    return lineError(lineNo, "the header lacks field " + name);
            haveHeader = true;
            continue;
        }

        if (cells.size() != columns.size())
            return lineError(lineNo, std::to_string(cells.size()) + " fields where the header has " +
                                         std::to_string(columns.size()));
        // The record starts zero-filled at the layout's length, and each cell is encoded into its
        // place.
        std::string record(static_cast<std::size_t>(layout.length), '\0');
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const Column& column = columns[c];
            // Text cells keep their blanks; cells of other types are trimmed.
            const std::string_view cell =
                column.field->type == FieldType::Text ? cells[c] : trimBlanks(cells[c]);
            const std::string problem = encodeFieldValue(*column.field, column.index, cell, record);
            if (!problem.empty())
                return lineError(lineNo, "field " + fieldColumnName(*column.field, column.index) + " \"" +
                                             std::string(cell) + "\": " + problem);
        }
        out += record;
    }
    // A table that is empty or holds only comments fails here. `bytes` is assigned only on
    // success.
    if (!haveHeader)
        return "no header line";
    bytes = std::move(out);
    return {};
}
