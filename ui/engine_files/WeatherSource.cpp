// WeatherSource.cpp --- names and rows of the weather source files, and the test that a file is whole.
#include "engine_files/Files.h"
#include "engine_files/WeatherTexts.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace weather {

namespace {

// A plain decimal number as the engine reads one: optional sign, digits, at most one ".", and an
// optional exponent; nothing else.
bool isPlainNumber(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    double value = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(first, text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

std::string threeDigits(std::int16_t stationNo)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(stationNo));
    return buf;
}

} // namespace

std::string yearFileName(std::int16_t stationNo, int year) { return threeDigits(stationNo) + "_" + std::to_string(year) + ".env"; }

std::string averageFileName(std::int16_t stationNo) { return threeDigits(stationNo) + "_avg.env"; }

SourceRows readSourceRows(const std::vector<std::string>& lines)
{
    SourceRows result;
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        ++result.linesAfterHeader;
        const auto fields = SplitLine(lines[i], 0);
        if (fields.size() == 4)
            result.rows.push_back({fields[1], fields[2], fields[3]});
    }
    return result;
}

std::optional<std::string> wholeFileProblem(const std::vector<std::string>& lines)
{
    if (lines.size() < static_cast<std::size_t>(headerLines))
        return weathertexts::comm(24, "[COUNT]", std::to_string(headerLines));
    const SourceRows source = readSourceRows(lines);
    if (source.rows.size() != static_cast<std::size_t>(weeksPerYear))
        return weathertexts::comm(25, "[COUNT]", std::to_string(source.rows.size()), "[WEEKS]",
                                  std::to_string(weeksPerYear));
    for (std::size_t week = 0; week < source.rows.size(); ++week)
        for (const auto& value : source.rows[week])
            if (!isPlainNumber(value))
                return weathertexts::comm(26, "[WEEK]", std::to_string(week + 1), "[VALUE]", value);
    return std::nullopt;
}

} // namespace weather
