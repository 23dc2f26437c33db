// EngineLog.cpp --- the engine's log file.
#include "EngineLog.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kavrrun {

bool EngineLog::create(const std::string& path)
{
    close();
    // The log of the run before is removed rather than emptied: a file system such as ext4 writes the
    // blocks of a file just written out to disk before it empties it, which costs a short run more
    // than half a millisecond. The new log is created in its place.
    std::remove(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        std::fprintf(stderr, "kavrrun: cannot create the log %s; running without a log\n", path.c_str());
    return fd_ >= 0;
}

void EngineLog::line(const std::string& text)
{
    if (fd_ < 0)
        return;
    // The line and its end in one write, straight to the file.
    std::string whole;
    whole.reserve(text.size() + 2);
    whole += text;
    whole += "\r\n";
    for (size_t done = 0; done < whole.size();) {
        const ssize_t n = ::write(fd_, whole.data() + done, whole.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            return; // a log that cannot be written loses the line; the run goes on
    }
}

void EngineLog::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace kavrrun
