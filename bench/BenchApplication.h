// BenchApplication.h --- the application object a benchmark of windows needs, made once and kept to
// the end as the program's own, on the offscreen platform unless another is asked for.
#pragma once

#include <QApplication>

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "kavrel_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    (void)app;
}
