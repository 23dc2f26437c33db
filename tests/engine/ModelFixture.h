// ModelFixture.h --- small model states built in code for the model tests and the benchmark.
#pragma once

#include "GlobalsUnit.h"

#include <cmath>
#include <string>

namespace kavrrun::fixture {

// A sandy field of two 30 cm layers, the standard soil-process values of a
// scenario run and three humus pools; no crops, no fertilizations, no weather.
inline void sandyField(ModelState& m, int weeks)
{
    AllocModelArrays(m);
    SetModelDefaults(m);
    m.Year = 1;
    m.Week = 1;
    m.Weeks = weeks;
    m.ETBare = 0.5f;
    m.MWU = 0.75f;
    m.pH = 6.0f;
    m.CNM = 7.5f;
    m.ADM = 0.35f;
    m.NDep = 35.0f;
    m.NFix0 = 25.0f;
    m.DN0 = 30.0f;
    m.DNF = 0.1f;
    m.P2O5Dep = 2.0f;
    m.K2ODep = 6.0f;
    m.oOM2 = 20000.0f;
    m.oNc2 = 4.5f;
    m.oAge2 = 24.0f;
    m.DN02 = 50.0f;
    m.DNF2 = 0.3f;
    m.GWTwk1 = 7.0f;
    m.GWT1 = 70.0f;
    m.NGW1 = 15.0f;
    m.GWTwk2 = 29.0f;
    m.GWT2 = 150.0f;
    m.NGW2 = 15.0f;
    for (int l = 1; l <= 2; ++l) {
        TSoilLayer& s = m.Layers[l];
        s.Name = "fine sand";
        s.THL = 30.0f;
        s.IFi = 100.0f;
        s.NMIN = l == 1 ? 30.0f : 15.0f;
        s.SMO = 0.40f;
        s.GAM = 0.029f;
        s.CRc = 99.17f;
        s.CRx = 22.37f;
        s.Text = 1.0f;
        s.NLF = 0.85f;
        s.FI = 20.0f;
        s.BPF = 0.1f;
    }
    m.NCrops = 0;
    m.NApps = 3;
    const float quant[] = {50000.0f, 8000.0f, 3000.0f};
    const float npc[] = {5.8f, 5.0f, 3.0f};
    const float age[] = {24.0f, 4.0f, 1.4f};
    for (int p = 1; p <= 3; ++p) {
        TEngineApplication& a = m.Applications[p];
        a.ACT = 3;
        a.YR = 1;
        a.WK = 1;
        a.QUANT = quant[p - 1];
        a.DMPerc = 100.0f;
        a.OMPercDM = 100.0f;
        a.NPercDM = npc[p - 1];
        a.IAGE = age[p - 1];
    }
}

// A Dutch-looking weekly weather for weeks 1..weeks + 1: temperature (°C) and
// reference evapotranspiration (mm/week) following the seasons, rain (mm/week)
// in a repeating uneven pattern so that some weeks exceed the bypass threshold.
inline void seasonalWeather(ModelState& m)
{
    const double pi = 3.14159265358979;
    const float rain[] = {12, 25, 4, 18, 0, 31, 9, 15, 22, 6, 14, 3, 27};
    for (int r = 1; r <= m.Weeks + 1 && r < int(m.WeekState.size()); ++r) {
        const double season = std::sin(2 * pi * (r - 16) / 52.0);
        TWeekState& w = m.WeekState[r];
        w.Tc = float(10.0 + 8.0 * season);
        w.ET0 = float(std::max(1.0, 14.0 + 12.0 * season));
        w.Rain = rain[r % 13];
    }
}

inline TEngineCrop& addCrop(ModelState& m, const std::string& name, int year, int sow, int cover, int ripe,
                            int harvest, int code = 5)
{
    TEngineCrop& c = m.Crops[++m.NCrops];
    c = TEngineCrop{};
    c.Name = name;
    c.YEAR = year;
    c.WEEK1 = sow;
    c.WEEK2 = cover;
    c.WEEK3 = ripe;
    c.WEEK4 = harvest;
    c.PRODi = code == 6 ? 15000.0f : 45000.0f;
    c.DMPerc = code == 6 ? 12.0f : 22.0f;
    c.NFIXi = 0.0f;
    c.DMDistr = {0.7f, 0.2f, 0.1f};
    c.NPercDM = {1.4f, 2.5f, 1.5f};
    c.Applied = code == 6 ? TProdResi{1.0f, 1.0f} : TProdResi{0.0f, 1.0f};
    c.IAGE = {0.6f, 0.8f, 1.0f};
    c.ETMAX = 1.1f;
    c.QUANT = code == 6 ? 30.0f : 2000.0f;
    c.PlantDMPerc = code == 6 ? 90.0f : 22.0f;
    c.PlantNPercDM = 1.5f;
    c.P2O5Perc = {0.6f, 0.8f};
    c.K2OPerc = {2.5f, 3.0f};
    c.RDepth = 50.0f;
    c.Code = code;
    return c;
}

inline TEngineApplication& addApplication(ModelState& m, int act, int year, int week, float quant, float dm,
                                          float omPerc, float nPerc, float age, float nminPerc)
{
    TEngineApplication& a = m.Applications[++m.NApps];
    a = TEngineApplication{};
    a.Name = "fertilizer";
    a.ACT = act;
    a.YR = year;
    a.WK = week;
    a.QUANT = quant;
    a.DMPerc = dm;
    a.OMPercDM = omPerc;
    a.NPercDM = nPerc;
    a.IAGE = age;
    a.P2O5Perc = 1.5f;
    a.K2OPerc = 5.0f;
    a.NminPerc = nminPerc;
    return a;
}

// Two years: potatoes with slurry and mineral N, a green manure over winter,
// then wheat with compost (kind 2) and slurry.
inline void twoYearRotation(ModelState& m)
{
    sandyField(m, 104);
    seasonalWeather(m);
    addCrop(m, "potatoes", 1, 16, 26, 32, 38);
    addCrop(m, "rye green manure", 1, 39, 47, 60, 62, 6);
    addCrop(m, "wheat", 2, 12, 22, 30, 33).NFIXi = 10.0f;
    addApplication(m, 1, 1, 14, 30000.0f, 10.0f, 65.0f, 5.0f, 0.7f, 2.6f);
    addApplication(m, 4, 1, 18, 300.0f, 100.0f, 0.0f, 27.0f, 0.0f, 27.0f);
    addApplication(m, 2, 2, 8, 10000.0f, 60.0f, 30.0f, 1.2f, 2.0f, 0.1f);
    addApplication(m, 1, 2, 12, 25000.0f, 9.0f, 60.0f, 4.8f, 0.7f, 2.4f);
}

// A ten-year rotation of 20 crops and green manures with 40 fertilizations:
// per year a main crop and a green manure after it, and four fertilizations.
inline void tenYearRotation(ModelState& m)
{
    sandyField(m, 520);
    seasonalWeather(m);
    for (int year = 1; year <= 10; ++year) {
        addCrop(m, "main crop", year, 12 + year % 4, 24, 32, 36 + year % 3);
        addCrop(m, "green manure", year, 40, 48, 58, 62, 6);
        addApplication(m, 1, year, 10, 30000.0f, 10.0f, 65.0f, 5.0f, 0.7f, 2.6f);
        addApplication(m, 4, year, 16, 250.0f, 100.0f, 0.0f, 27.0f, 0.0f, 27.0f);
        addApplication(m, 4, year, 22, 150.0f, 100.0f, 0.0f, 27.0f, 0.0f, 27.0f);
        addApplication(m, year % 2 == 0 ? 2 : 1, year, 38, 8000.0f, 60.0f, 30.0f, 1.2f, 2.0f, 0.1f);
    }
}

} // namespace kavrrun::fixture
