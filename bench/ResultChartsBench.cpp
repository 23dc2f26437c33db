// ResultChartsBench.cpp --- speed of drawing the charts of the results window for a ten-year result:
// the four time charts and the two bar charts, into hidden controls as every redraw of the window
// does, with and without a comparison scenario.
#include "BenchApplication.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/ScriptedServices.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

// The shipped example scenario repeated over ten years, with a result of 520 weeks whose lines rise
// and fall over every year as a run's do.
std::shared_ptr<clCropRotation> tenYears(double scale)
{
    DataDir = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
    ActiveLanguage = 0;
    for (bool (*read)() : {ReadCropList, ReadSoilList, ReadWeekList, ReadRegionList, ReadColorList,
                           ReadFertilizerList, ReadGrassList})
        if (!read())
            return nullptr;
    auto rot = OpenScenario(std::string(KAVREL_PROGRAM_DIR) + "/scenarios/Voorbeeld scenario.xsc", 0);
    if (!rot)
        return nullptr;
    // The rotation repeated, culture by culture, for as long as it stays within ten years.
    auto& cultures = *rot->Cultures();
    const int16_t years = int16_t(rot->endYear() - rot->startyear() + 1);
    const int32_t n = cultures.Count();
    for (int16_t round = 1; cultures.Count() == n * round; ++round)
        for (int32_t i = 1; i <= n; ++i) {
            auto copy = cultures.Item(i)->Clone(true, true);
            copy->ShiftYear(int16_t(round * years));
            cultures.Add({}, 0, copy);
            if (rot->SpanInWeeks() > 520) {
                cultures.Remove(cultures.Count());
                break;
            }
        }
    auto result = rot->result();
    result->parent = rot.get();
    auto nav = std::make_shared<Nav>();
    const int32_t weeks = rot->SpanInWeeks();
    for (int32_t i = 1; i <= weeks; ++i) {
        auto w = nav->Add(std::to_string(i));
        w->week = int16_t(i % 52);
        w->year = int16_t(rot->startyear() + i / 52);
        const double season = std::sin(i * 2 * M_PI / 52);
        w->Avail = scale * (150 + 100 * season);
        w->Uptake = scale * (100 + 90 * season);
        w->Leach = scale * (10 + 15 * std::cos(i * 2 * M_PI / 52));
        w->NminUpper = scale * (60 + 50 * season);
        w->NminLower = scale * (30 + 20 * season);
    }
    result->setNav(nav);
    result->OMbegin = 84000;
    result->OMeind = 84000 + scale * 6000;
    *result->nMin() = {80 * scale, 55, 12, 0, 35, 20, 8, 210};
    *result->OMBal() = {1224 * scale, 984, 3791, 800, 0, 2500, 2000, 600, 100};
    return rot;
}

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
