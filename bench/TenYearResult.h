// TenYearResult.h --- what the benchmarks of the results window share: the shipped example scenario
// repeated over ten years on the shipped lists, with a result of 520 weeks.
#pragma once

#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <cmath>
#include <memory>
#include <string>

// The shipped example scenario repeated over ten years, with a result of 520 weeks whose lines rise
// and fall over every year as a run's do.
inline std::shared_ptr<clCropRotation> tenYears(double scale)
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
