// WholeFile.cpp --- files read and written whole.
#include "WholeFile.h"

#include <cstdio>

namespace kavrrun {

ReadOutcome ReadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return ReadOutcome::NotOpened;
    char buffer[16384];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? ReadOutcome::NotRead : ReadOutcome::Read;
}

WriteOutcome WriteWholeFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return WriteOutcome::NotCreated;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

} // namespace kavrrun
