// ModelFixture.h --- small reference lists, message texts and locales the data-model tests run against.
#pragma once

#include "platform/Locale.h"
#include "settings/ListRecords.h"

#include <string>

namespace modelfixture {

// Crop ids of the fixture lists.
inline constexpr int16_t WinterWheat = 1;  // sown week 42, harvested week 32 the year after
inline constexpr int16_t Potato = 2;       // sown week 15, harvested week 38; irrigated 20 mm at sowing
inline constexpr int16_t Maize = 3;        // sown week 17, harvested week 40; 25 mm mid-season
inline constexpr int16_t Mustard = 1000;   // green manure, sown week 32, worked in week 45
inline constexpr int16_t GrassYear = 10;   // grassland the whole year
inline constexpr int16_t GrassSown = 11;   // grassland sown in the year
inline constexpr int16_t GrassPlough = 12; // grassland ploughed in the year (same relative year)
inline constexpr int16_t NoAmounts = 13;   // a crop without standard irrigation amounts

// Fertilizer ids: 0 mineral; 1 cattle slurry (amount in tons); 2 compost (amount in kg);
// 30 grazing, 31 and 32 ploughing grassland.
inline constexpr int16_t Slurry = 1;
inline constexpr int16_t Compost = 2;

// Fills every list table, the settings the model reads and the main window's texts.
void install();
// The main window's texts alone, for tests on the shipped lists.
void installTexts();

// The crop list's entry of a crop id, to change for one test.
CropRecord& listedCrop(int16_t id);

// The built-in text of a data-class message.
std::string dataClassText(int index);

// The locale with the short month names the toolkit gives under C ("Jan", "Feb", ...) or under nl_NL
// ("jan.", "feb.", "mrt.", ...), neither of which the program's own files are written with.
platform::LocaleInfo withMonthNamesOfC(platform::LocaleInfo locale);
platform::LocaleInfo withMonthNamesOfNl(platform::LocaleInfo locale);

} // namespace modelfixture
