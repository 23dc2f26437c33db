// kavrtransl.cpp --- refreshes the translation files of the windows: every window and user control is
// loaded offscreen in the translation refresh mode, keeping two languages, so that each file gains an
// entry for every new text and marks those no window uses any more.
//
//   kavrtransl <program folder> <translation folder>
//
// The translation folder may hold the files of an earlier refresh: their translations are kept.
#include "WindowWalk.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kavrtransl <program folder> <translation folder>\n");
        return 2;
    }
    // The windows are loaded without being seen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("kavrtransl_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directories(argv[2]);

    windowwalk::WalkSettings settings;
    settings.programDir = fs::absolute(argv[1]).string();
    settings.workDir = work.string();
    settings.translDir = fs::absolute(argv[2]).string();
    settings.refresh = true;
    const QString missed = windowwalk::walkWindows(settings, {});
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!missed.isEmpty()) {
        std::fprintf(stderr, "%s", missed.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
