// PlanItems.h --- how the items of a rotation are named outside the data model: the hover ids of
// the crop plan, the row keys of the rotation grids and the letters of the fertilizations.
#pragma once

#include <cstdint>
#include <string>

class clCropRotation;

// An item of the rotation by position: culture i (from 1) of the rotation and, below it, item n
// (from 1) of its green manures, fertilizations, irrigations or notes, or irrigation n of its
// green manure g (a field's green manures keep irrigations of their own).
enum class PlanItemKind {
    None,
    Culture,
    GreenManure,
    Fertilization,
    Irrigation,
    Note,
    GreenManureIrrigation
};

struct PlanItem {
    PlanItemKind kind = PlanItemKind::None;
    std::int32_t culture = 0;     // i
    std::int32_t item = 0;        // n; 0 for a culture
    std::int32_t greenManure = 0; // g for an irrigation of a green manure; 0 for every other item
    bool operator==(const PlanItem&) const = default;
};

// The crop plan's hover id of an item. Every item that fits the classic numbering keeps it:
//   culture i                  i                          (i up to 999)
//   green manure n             i x 1000 + n               (n up to 9)
//   fertilization n            i x 1000 + n x 10          (n up to 99)
//   irrigation n               i x 1,000,000 + n          (i up to 99)
//   note n                     i x 100,000,000 + n        (i up to 9,999,999)
// Any other item (a 10th green manure, a 100th fertilization, ...) gets an id of its own from
// 10^15 up: kind x 10^15 + i x 10^6 + n. An irrigation of a green manure, which the classic
// numbering never had, always gets one: kind x 10^15 + i x 10^9 + g x 10^6 + n (g up to 999).
// No two items share an id; 0 is no item, also for an item beyond these numbers.
std::int64_t planItemId(const PlanItem& item);
// The same for every item but a green manure's irrigation.
std::int64_t planItemId(PlanItemKind kind, std::int32_t culture, std::int32_t item = 0);
// The item an id stands for; kind None for 0 and for a number no item is given.
PlanItem decodePlanItemId(std::int64_t id);

// The hover text of the item an id stands for in this rotation: the culture's or green manure's
// tooltip, the fertilization's with its date, the irrigation's (a crop's or a green manure's) or
// the note's; empty for 0 and for an item the rotation no longer holds.
std::string planItemTooltip(clCropRotation& rotation, std::int64_t id);
// The same for an item given by its position.
std::string planItemTooltip(clCropRotation& rotation, const PlanItem& item);

// The row key of a rotation grid: i for culture i, i x 1000 + g for its green manure g.
std::int32_t rotationGridKey(std::int32_t culture, std::int32_t greenManure = 0);
// The culture (kind Culture) or green manure (kind GreenManure, item g) of a row key.
PlanItem decodeRotationGridKey(std::int32_t key);
// The row key of the main window's fertilization grid: i x 1000 + j for fertilization j (1 to 999)
// of culture i, and the fertilization (kind Fertilization, item j) of a row key.
std::int32_t fertilizationGridKey(std::int32_t culture, std::int32_t fertilization);
PlanItem decodeFertilizationGridKey(std::int32_t key);

// The letter of the k-th fertilization of a rotation (k from 1, cultures in order and their
// fertilizations in order), as the crop plan, the grids and the report show it: the characters of
// the Windows code page from "A" on ("[" for the 27th, "a" for the 33rd), passing over the codes
// that show nothing. Beyond the last character of the code page two characters, so that every
// letter stays visible and distinct. UTF-8; empty for k below 1.
std::string fertilizationLetter(int k);
