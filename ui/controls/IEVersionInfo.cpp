// IEVersionInfo.cpp --- the version of the program's report viewer.
#include "controls/IEVersionInfo.h"

#include <QLibraryInfo>
#include <QVersionNumber>

#include <charconv>
#include <string>

int GetDllVersion(DllVersionInfo& info)
{
    // The report viewer is the toolkit's own: the version that runs, which is always known.
    const QVersionNumber running = QLibraryInfo::version();
    info.major = running.majorVersion();
    info.minor = running.minorVersion();
    info.build = running.microVersion();
    info.platform = 0;
    return info.major;
}

float versionNumber(int major, int minor)
{
    const std::string text = std::to_string(major) + "." + std::to_string(minor);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float BrowserVersion()
{
    DllVersionInfo info;
    GetDllVersion(info);
    return versionNumber(info.major, info.minor);
}
