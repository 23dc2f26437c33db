// WholeFile.cpp --- files read and written whole.
#include "WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrrun {

namespace {

// Closes a file descriptor at the end of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when closing failed.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return ReadOutcome::NotOpened;
    // The file is read straight into the text, sized from what the file says of itself and grown
    // should it hold more by now.
    struct stat status {};
    size_t size = 0;
    if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        size = size_t(status.st_size);
    text.resize(size + 1);
    size_t length = 0;
    for (;;) {
        if (length == text.size())
            text.resize(text.size() * 2);
        const ssize_t n = ::read(file.get(), text.data() + length, text.size() - length);
        if (n > 0) {
            length += size_t(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            text.resize(length);
            return ReadOutcome::NotRead;
        }
    }
    text.resize(length);
    return ReadOutcome::Read;
}

WriteOutcome WriteWholeFile(const std::string& path, const std::string& text)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return WriteOutcome::NotCreated;
    bool written = true;
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(file.get(), text.data() + done, text.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            written = false;
            break;
        }
    }
    const bool closed = file.close();
    return written && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

} // namespace kavrrun
