// EngineLog.cpp --- the engine's log file.
#include "EngineLog.h"

namespace kavrrun {

bool EngineLog::create(const std::string& path)
{
    close();
    // The log of the run before is removed rather than emptied: a file system such as ext4 writes the
    // blocks of a file just written out to disk before it empties it, which costs a short run more
    // than half a millisecond. The new log is created in its place.
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        std::fprintf(stderr, "kavrrun: cannot create the log %s; running without a log\n", path.c_str());
    return file_ != nullptr;
}

void EngineLog::line(const std::string& text)
{
    if (!file_)
        return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
    std::fflush(file_);
}

void EngineLog::close()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

} // namespace kavrrun
