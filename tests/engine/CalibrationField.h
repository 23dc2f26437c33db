// CalibrationField.h --- a five-year field whose mineral-N measurements the model itself computed.
#pragma once

#include "CalcCorr.h"
#include "CalcNdyn.h"
#include "ModelFixture.h"

namespace kavrrun::fixture {

// Five years of potatoes, wheat and maize with green manures and slurry on a sandy
// field, run once with the fixture's parameter values; then 20 of its weeks get the
// simulated mineral N as measurement: ten in the topsoil and ten in the subsoil.
inline void measuredFiveYearField(ModelState& m)
{
    sandyField(m, 260);
    seasonalWeather(m);
    for (int year = 1; year <= 5; ++year) {
        const char* crop = year % 3 == 1 ? "potatoes" : year % 3 == 2 ? "wheat" : "maize";
        addCrop(m, crop, year, 14 + year % 3, 24, 32, 36 + year % 2);
        addCrop(m, "green manure", year, 40, 48, 58, 62, 6);
        addApplication(m, 1, year, 12, 30000.0f, 10.0f, 65.0f, 5.0f, 0.7f, 2.6f);
        addApplication(m, 4, year, 18, 200.0f, 100.0f, 0.0f, 27.0f, 0.0f, 27.0f);
    }
    CalcKavrel(m);
    for (int k = 0; k < 10; ++k) {
        const int week = 10 + 24 * k; // spread over the five years
        m.WeekState[week].Ni1 = m.WeekState[week].N1;
        m.WeekState[week + 3].Ni2 = m.WeekState[week + 3].N2;
    }
}

} // namespace kavrrun::fixture
