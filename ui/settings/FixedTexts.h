// FixedTexts.h --- the texts the program shows as they stand in every language: no translation file
// holds them and no translation replaces them. The code that shows one takes it from here, and
// FixedTexts lists them all, with the window that shows each, for the checks of the translations.
#pragma once

#include <string_view>

namespace fixedtexts {

// The new-scenario dialog: its captions for a new scenario and a new field, and its two refusals
// with their titles (the first is followed by the characters a name may not hold).
inline constexpr std::string_view newScenarioCaption = "Nieuw scenario";
inline constexpr std::string_view newFieldCaption = "Nieuw perceel";
inline constexpr std::string_view invalidNameMessage =
    "De scenarionaam mag niet langer dan 126 karakters zijn.\r\nDaarnaast zijn de volgende tekens niet "
    "toegestaan: ";
inline constexpr std::string_view invalidNameTitle = "Ongeldige scenario naam";
inline constexpr std::string_view noNameMessage =
    "U kunt geen scenario aanmaken zonder een naam in te vullen.";
inline constexpr std::string_view noNameTitle = "Geen naam ingevuld";

// The main window's soil summary: the headings of the upper and the lower layer.
inline constexpr std::string_view upperLayerHeading = "Bouwvoor:";
inline constexpr std::string_view lowerLayerHeading = "Ondergrond:";
// The first line of the soil's tip.
inline constexpr std::string_view soilTipUpperLayer = "bovengrond: ";

// The results window's tip on the comparison's name once the comparison is cleared.
inline constexpr std::string_view clearedComparisonTip = "Klik op het mapje om een 2e scenario te openen";

// The list preselection's names of what its first three tabs list, for "U moet minstens 1 [ITEM]
// kiezen.".
inline constexpr std::string_view cropsItem = "gewas";
inline constexpr std::string_view greenManuresItem = "groenbemester";
inline constexpr std::string_view fertilizersItem = "eigen meststoffen";

} // namespace fixedtexts

// One of them: the window (or the report) that shows it, its name above, and the text.
struct FixedText {
    std::string_view window;
    std::string_view name;
    std::string_view text;
};

inline constexpr FixedText FixedTexts[] = {
    {"DlgNewRotation", "newScenarioCaption", fixedtexts::newScenarioCaption},
    {"DlgNewRotation", "newFieldCaption", fixedtexts::newFieldCaption},
    {"DlgNewRotation", "invalidNameMessage", fixedtexts::invalidNameMessage},
    {"DlgNewRotation", "invalidNameTitle", fixedtexts::invalidNameTitle},
    {"DlgNewRotation", "noNameMessage", fixedtexts::noNameMessage},
    {"DlgNewRotation", "noNameTitle", fixedtexts::noNameTitle},
    {"FrmMain", "upperLayerHeading", fixedtexts::upperLayerHeading},
    {"FrmMain", "lowerLayerHeading", fixedtexts::lowerLayerHeading},
    {"FrmMain", "soilTipUpperLayer", fixedtexts::soilTipUpperLayer},
    {"frmGraphResult", "clearedComparisonTip", fixedtexts::clearedComparisonTip},
    {"FrmPresets", "cropsItem", fixedtexts::cropsItem},
    {"FrmPresets", "greenManuresItem", fixedtexts::greenManuresItem},
    {"FrmPresets", "fertilizersItem", fixedtexts::fertilizersItem},
};
