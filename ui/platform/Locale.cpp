// Locale.cpp --- holds the user's regional settings.
#include "platform/Locale.h"

namespace platform {

namespace {
LocaleInfo& current()
{
    static LocaleInfo info;
    return info;
}
} // namespace

const LocaleInfo& locale()
{
    return current();
}

void setLocale(const LocaleInfo& info)
{
    current() = info;
}

} // namespace platform
