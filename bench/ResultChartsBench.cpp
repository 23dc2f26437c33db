// ResultChartsBench.cpp --- speed of drawing the charts of the results window for a ten-year result:
// the four time charts and the two bar charts, into hidden controls as every redraw of the window
// does, with and without a comparison scenario.
#include "BenchApplication.h"
#include "TenYearResult.h"
#include "model/clCropRotation.h"
#include "platform/ScriptedServices.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One redraw of the results window's charts.
void drawAll(clResult& result, clCropRotation* comparison, CropPlanControl& cp, DblBar& bars)
{
    result.DrawNAv(cp, comparison);
    result.DrawNmin(cp, comparison);
    result.DrawNLeach(cp, comparison);
    result.DrawOrganic(cp, comparison);
    bars.SetMineral(1, {}, *result.nMin());
    bars.SetOrganic(1, {}, *result.OMBal());
    if (comparison) {
        bars.SetMineral(2, {}, *comparison->result()->nMin());
        bars.SetOrganic(2, {}, *comparison->result()->OMBal());
    }
}

void drawTenYearCharts(benchmark::State& state, bool compare)
{
    ensureApplication();
    platform::ScriptedServices services;
    const auto rot = tenYears(1.0);
    const auto other = compare ? tenYears(1.3) : nullptr;
    if (!rot || (compare && !other) || rot->SpanInWeeks() != 520) {
        state.SkipWithError("no ten-year rotation from the example scenario and the lists");
        return;
    }
    CropPlanControl cp;
    cp.resize(760, 275);
    DblBar bars;
    bars.resize(760, 275);
    for (auto _ : state) {
        drawAll(*rot->result(), other.get(), cp, bars);
        benchmark::DoNotOptimize(bars.segments().size());
    }
}

} // namespace

static void DrawTenYearResultCharts(benchmark::State& state)
{
    drawTenYearCharts(state, false);
}
BENCHMARK(DrawTenYearResultCharts)->Unit(benchmark::kMillisecond);

static void DrawTenYearResultChartsWithAComparison(benchmark::State& state)
{
    drawTenYearCharts(state, true);
}
BENCHMARK(DrawTenYearResultChartsWithAComparison)->Unit(benchmark::kMillisecond);
