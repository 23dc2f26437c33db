// ResultsWindowBench.cpp --- speed of the results window from a run's end to its views drawn, for a
// ten-year result: loading it, giving it the size it takes over the main window's steps and showing it,
// which draws every view; and drawing and writing the report's seven pictures.
#include "BenchApplication.h"
#include "TenYearResult.h"
#include "platform/FormRuntime.h"
#include "platform/ScriptedServices.h"
#include "views/DblBar.h"
#include "views/frmGraphResult.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// The ten-year scenario with its MINAS balances, made current.
bool currentTenYears()
{
    ensureApplication();
    CurrentRotation = tenYears(1.0);
    if (!CurrentRotation || CurrentRotation->SpanInWeeks() != 520)
        return false;
    CurrentRotation->result()->CalcMinas();
    return true;
}

} // namespace

static void OpenTheResultsWindowOfATenYearRun(benchmark::State& state)
{
    platform::ScriptedServices services;
    if (!currentTenYears()) {
        state.SkipWithError("no ten-year rotation from the example scenario and the lists");
        return;
    }
    for (auto _ : state) {
        frmGraphResult window;
        // Over the steps of the main window at its base size.
        platform::setTwipsGeometry(&window, 0, 0, 11535, 5400);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.DblBarOrganic->segments().size());
    }
    CurrentRotation.reset();
}
BENCHMARK(OpenTheResultsWindowOfATenYearRun)->Unit(benchmark::kMillisecond);

static void WriteTheReportPicturesOfATenYearRun(benchmark::State& state)
{
    platform::ScriptedServices services;
    if (!currentTenYears()) {
        state.SkipWithError("no ten-year rotation from the example scenario and the lists");
        return;
    }
    const QString folder = QDir::temp().filePath(QStringLiteral("kavrel_results_window_bench"));
    QDir().mkpath(folder);
    tempDir = folder.toStdString() + "/";
    frmGraphResult window;
    for (auto _ : state)
        if (!window.MakeGifs())
            state.SkipWithError("a picture was not written");
    QDir(folder).removeRecursively();
    CurrentRotation.reset();
}
BENCHMARK(WriteTheReportPicturesOfATenYearRun)->Unit(benchmark::kMillisecond);
