// GlobalHelpers.cpp --- small shared procedures of the windows without a window of their own.
#include "settings/GlobalHelpers.h"

#include "platform/KeyboardState.h"
#include "platform/Locale.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

std::tm localNow(double* secondsSinceMidnight = nullptr)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    if (secondsSinceMidnight) {
        const auto sub =
            std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
        *secondsSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + sub;
    }
    return local;
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The filter in the services' form: pairs separated by "|", with no "|" after the last pattern
// whether or not the caller closed it with one.
std::string closedFilter(const std::string& filter)
{
    if (!filter.empty() && filter.back() == '|')
        return filter.substr(0, filter.size() - 1);
    return filter;
}

} // namespace

double ValLocale(std::string& text)
{
    const std::string& sep = platform::locale().decimalSeparator;
    if (!sep.empty() && sep != ".")
        for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, at + 1))
            text.replace(at, sep.size(), ".");
    try {
        return platform::val(text);
    } catch (const platform::OverflowError&) {
        return 0;
    }
}

std::int16_t ThisYear()
{
    return static_cast<std::int16_t>(localNow().tm_year + 1900);
}

std::int16_t ThisYearPlus10()
{
    return static_cast<std::int16_t>(ThisYear() + 10);
}

std::int16_t FirstMeasurementYear(int thisYear)
{
    return static_cast<std::int16_t>(thisYear - 10 > 1995 ? 1995 : thisYear - 9);
}

std::int16_t FirstMeasurementYear()
{
    return FirstMeasurementYear(ThisYear());
}

std::int16_t LastMeasurementYear()
{
    return static_cast<std::int16_t>(ThisYear() + 9);
}

std::string NewItemId()
{
    // The last key given out, so that two calls in one clock tick still get different keys.
    static std::string lastDate;
    static double lastSeconds = -1;

    double seconds = 0;
    const std::tm now = localNow(&seconds);
    char date[16] = {};
    std::strftime(date, sizeof date, "%y%m%d", &now);
    double value = std::stod(platform::numberText(static_cast<float>(seconds), 7));
    if (date == lastDate && value <= lastSeconds) {
        // One unit of the seventh significant digit past the last key.
        const double unit = std::pow(10.0, std::floor(std::log10(std::max(lastSeconds, 1.0))) - 6);
        value = std::stod(platform::numberText(lastSeconds + unit, 7));
    }
    lastDate = date;
    lastSeconds = value;
    // Not negative, so the number has one blank in front.
    return std::string(date) + " " + platform::numberText(value, 7);
}

std::string ReplaceAll(std::string text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return text;
    const bool once = replacement.find(find) != std::string::npos;
    do {
        std::string out;
        size_t from = 0;
        for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
            out.append(text, from, at - from);
            out.append(replacement);
            from = at + find.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    } while (!once && text.find(find) != std::string::npos);
    return text;
}

double FMod(float a, float b)
{
    // The quotient in double precision; only its whole part is taken at single precision, so a
    // quotient just above a whole number leaves the small remainder the chart scales rely on.
    const double q = std::fabs(static_cast<double>(a)) / static_cast<double>(b);
    return (q - std::trunc(static_cast<double>(static_cast<float>(q)))) * static_cast<double>(b);
}

bool IsTabOnly()
{
    const auto s = platform::tabKeyState();
    return s.tabDown && !s.shiftDown;
}

bool IsShiftTab()
{
    const auto s = platform::tabKeyState();
    return s.tabDown && s.shiftDown;
}

std::string ShowOpenDialog(const std::string& filter, const std::string& title,
                           const std::string& initialFolder,
                           bool /*multiSelect: no caller asks for several files*/)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = closedFilter(filter);
    request.folder = initialFolder;
    return trimmed(platform::services().openFileName(request));
}

std::string ShowSaveDialog(const std::string& filter, const std::string& title,
                           const std::string& initialFolder, const std::string& fileName)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = closedFilter(filter);
    request.folder = initialFolder;
    request.fileName = fileName;
    return trimmed(platform::services().saveFileName(request));
}
