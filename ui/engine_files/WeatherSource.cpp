// WeatherSource.cpp --- names and rows of the weather source files, and the test that a file is whole.
#include "engine_files/Files.h"
#include "engine_files/WeatherTexts.h"
#include "platform/TextFile.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace weather {

namespace {

// How a value of a source file reads as the engine reads it: a decimal number (optional sign, digits,
// at most one ".", an optional exponent; nothing else) into a single-precision float.
enum class Reading { Number, NotANumber, OutOfRange };

Reading engineReading(const std::string& text, float& value)
{
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return Reading::NotANumber;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (first == last || res.ptr != last)
        return Reading::NotANumber;
    // Too large for a float (as 1e39 or 3.5e38), or too small to be told from 0 (1e-50).
    if (res.ec == std::errc::result_out_of_range)
        return Reading::OutOfRange;
    return res.ec == std::errc() ? Reading::Number : Reading::NotANumber;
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
    // The values of a row: temperature (degrees Celsius), then rain and reference evapotranspiration
    // (mm per week), which cannot be negative.
    constexpr int negativeText[] = {0, 34, 35};
    for (std::size_t week = 0; week < source.rows.size(); ++week) {
        const std::string weekText = std::to_string(week + 1);
        for (std::size_t i = 0; i < source.rows[week].size(); ++i) {
            const std::string& text = source.rows[week][i];
            float value = 0;
            switch (engineReading(text, value)) {
            case Reading::NotANumber:
                return weathertexts::comm(26, "[WEEK]", weekText, "[VALUE]", text);
            case Reading::OutOfRange:
                return weathertexts::comm(33, "[WEEK]", weekText, "[VALUE]", text);
            case Reading::Number:
                if (negativeText[i] != 0 && value < 0)
                    return weathertexts::comm(negativeText[i], "[WEEK]", weekText, "[VALUE]", text);
                break;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> sourceFileProblem(std::string_view bytes)
{
    // Read as one byte a character, such a file would hold no week at all.
    if (const char* wide = platform::wideEncoding(bytes))
        return weathertexts::comm(36, "[ENCODING]", wide);
    return wholeFileProblem(platform::ansiLines(bytes));
}

} // namespace weather
