// WeatherTransfer.cpp --- the installed weather transfer factory and the address of a file.
#include "platform/WeatherTransfer.h"

namespace platform {

namespace {

WeatherTransferFactory& factory()
{
    // One factory shared by every call, built on first use and empty until
    // setWeatherTransferFactory installs one.
    static WeatherTransferFactory f;
    return f;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only the text is lowered, so the prefix must be given in lower case.
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

void setWeatherTransferFactory(WeatherTransferFactory f) { factory() = std::move(f); }

std::unique_ptr<WeatherTransfer> createWeatherTransfer()
{
    // Checking first keeps an empty factory from throwing std::bad_function_call; it gives nullptr
    // instead.
    return factory() ? factory()() : nullptr;
}

std::string transferUrl(const std::string& host, const std::string& path)
{
    std::string base = host;
    while (!base.empty() && base.front() == ' ')
        base.erase(0, 1);
    // Trailing blanks and slashes go, so " host/ " becomes "host".
    while (!base.empty() && (base.back() == ' ' || base.back() == '/'))
        base.pop_back();
    if (!startsWithNoCase(base, "http://") && !startsWithNoCase(base, "https://"))
        base = "http://" + base;
    std::size_t from = 0;
    while (from < path.size() && path[from] == '/')
        ++from;
    return base + "/" + path.substr(from);
}

} // namespace platform
