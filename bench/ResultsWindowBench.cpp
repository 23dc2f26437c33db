// ResultsWindowBench.cpp --- speed of the results window from a run's end to its views drawn, for a
// ten-year result: loading it, giving it the size it takes over the main window's steps and showing it,
// which draws every view; drawing and writing the report's seven pictures; and the whole report, its
// pictures and its document, and the document alone.
#include "BenchApplication.h"
#include "TenYearResult.h"
#include "platform/FormRuntime.h"
#include "platform/ScriptedServices.h"
#include "results/PrintReport.h"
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

// Writes the report's files of the ten-year run into a temporary folder of its own, as often as the
// benchmark asks.
void writeReportFiles(benchmark::State& state, bool (*write)(frmGraphResult&), const char* failure)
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
        if (!write(window))
            state.SkipWithError(failure);
    QDir(folder).removeRecursively();
    CurrentRotation.reset();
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
    writeReportFiles(
        state, [](frmGraphResult& window) { return window.MakeGifs(); }, "a picture was not written");
}
BENCHMARK(WriteTheReportPicturesOfATenYearRun)->Unit(benchmark::kMillisecond);

static void WriteTheReportOfATenYearRun(benchmark::State& state)
{
    writeReportFiles(
        state,
        [](frmGraphResult& window) {
            return window.MakeHtml({1, true, true, true, true});
        },
        "the report was not written");
}
BENCHMARK(WriteTheReportOfATenYearRun)->Unit(benchmark::kMillisecond);

// The document of every part, the detailed general data of the ten-year rotation as a field.
static void BuildTheReportDocumentOfATenYearRun(benchmark::State& state)
{
    if (!currentTenYears()) {
        state.SkipWithError("no ten-year rotation from the example scenario and the lists");
        return;
    }
    CurrentRotation->rotationType = 1;
    const ReportTexts texts{
        "Algemene gegevens",  "Resultaten", "Nitrogen", "Mineralen balansen", "Organisch materiaal",
        "Verloop N-mineraal", "Scenario",   "versie",   "testversie",         "<BR>"};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReportHtml(*CurrentRotation, {2, true, true, true, true}, texts, false).size());
    CurrentRotation.reset();
}
BENCHMARK(BuildTheReportDocumentOfATenYearRun)->Unit(benchmark::kMillisecond);
