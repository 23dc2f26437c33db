// ProgramStartTest.cpp --- the program as a person starts it: a relative file name on the command line,
// given from another folder than the program's own, opens that file.
#include "../core/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Waits until the file is opened, at most `timeout`; false when it was not.
bool waitForOpen(int watch, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace

// A relative name resolved in the program's own folder would not be found, and the program would wait
// on its message: the file is then never opened, and the test fails when its time is up.
TEST(ProgramStart, ARelativeFileNameIsTakenFromTheFolderItWasStartedIn)
{
    ScratchDir scratch("kavrel_start");
    const fs::path program = scratch.path() / "program";
    const fs::path start = scratch.path() / "start";
    fs::create_directories(program);
    fs::create_directories(start / "mijn plannen");
    fs::copy_file(KAVREL_GUI_EXE, program / "kavrel");
    std::ofstream(program / "kavrel.ini", std::ios::binary)
        << "[Dirs]\nDataDir=" KAVREL_PROGRAM_DIR "/lijsten/\n[languages]\nactive=0\n[countries]\nactive=NL\n"
        << "[Colors]\nshowStartupfrm=False\n";
    const fs::path scenario = start / "mijn plannen" / "Voorbeeld scenario.xsc";
    fs::copy_file(fs::path(KAVREL_PROGRAM_DIR) / "scenarios" / "Voorbeeld scenario.xsc", scenario);

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, scenario.c_str(), IN_OPEN), 0);

    const std::string exe = (program / "kavrel").string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::chdir(start.c_str()) != 0)
            ::_exit(127);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(exe.c_str(), exe.c_str(), "mijn plannen/Voorbeeld scenario.xsc", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const bool opened = waitForOpen(watch, std::chrono::seconds(20));
    int status = 0;
    const bool exitedEarly = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!exitedEarly) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(watch);
    EXPECT_FALSE(exitedEarly) << "the program ended at start, status " << status;
    EXPECT_TRUE(opened) << "the program did not open " << scenario;
}
