// PlanItems.cpp --- hover ids, grid row keys and fertilization letters of a rotation's items.
#include "model/PlanItems.h"

#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clNotes.h"
#include "platform/Win1252.h"

#include <array>

namespace {

constexpr std::int64_t thousand = 1000;
constexpr std::int64_t million = 1000000;
constexpr std::int64_t billion = 1000000000;
// This is the multiplier for a note's culture. Notes start at 10^8, above the highest classic
// irrigation id of 99 x 10^6 + 999,999.
constexpr std::int64_t noteBase = 100000000;
// Ids of their own, for items the classic numbering cannot tell apart: kind x 10^15 + i x 10^6 + n.
constexpr std::int64_t extendedBase = 1000000000000000;
// These are exclusive limits: culture and item must stay below them so that neither part spills
// into the part above it.
constexpr std::int64_t extendedCulture = 1000000000; // positions below these fit
constexpr std::int64_t extendedItem = million;
// An irrigation of a green manure names three positions: kind x 10^15 + i x 10^9 + g x 10^6 + n.
constexpr std::int64_t greenIrrigationCulture = extendedBase / billion;
// Keeping g below 1000 keeps g x 10^6 below 10^9, under the culture part.
constexpr std::int64_t greenIrrigationManure = thousand;

std::int64_t extendedId(PlanItemKind kind, std::int64_t culture, std::int64_t item)
{
    // A return of 0 means no id, and planItemId passes it on.
    if (culture >= extendedCulture || item >= extendedItem)
        return 0;
    // Example: the 10th green manure of culture 3 gives 2 x 10^15 + 3 x 10^6 + 10, since
    // GreenManure is 2 in the enum order.
    return static_cast<std::int64_t>(kind) * extendedBase + culture * million + item;
}

std::int64_t greenManureIrrigationId(std::int64_t culture, std::int64_t greenManure, std::int64_t item)
{
    // g = 0 is refused because decodeExtended reads a green manure of 0 as no item.
    if (greenManure < 1 || culture >= greenIrrigationCulture || greenManure >= greenIrrigationManure ||
        item >= extendedItem)
        return 0;
    return static_cast<std::int64_t>(PlanItemKind::GreenManureIrrigation) * extendedBase + culture * billion +
           greenManure * million + item;
}

PlanItem decodeExtended(std::int64_t id)
{
    const std::int64_t kind = id / extendedBase;
    const std::int64_t rest = id % extendedBase;
    const auto part = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    if (kind == static_cast<std::int64_t>(PlanItemKind::GreenManureIrrigation)) {
        // The aggregate order is kind, culture, item, greenManure. So item is the low six digits,
        // g is the three digits above them, and culture is everything from 10^9 up.
        const PlanItem p{PlanItemKind::GreenManureIrrigation, part(rest / billion), part(rest % million),
                         part(rest / million % thousand)};
        if (p.culture < 1 || p.greenManure < 1 || p.item < 1)
            return {};
        return p;
    }
    PlanItem p{static_cast<PlanItemKind>(kind), part(rest / million), part(rest % million)};
    // A kind of None, or a number beyond the enum, gives no item; GreenManureIrrigation was
    // handled above.
    const bool known = kind >= static_cast<std::int64_t>(PlanItemKind::Culture) &&
                       kind <= static_cast<std::int64_t>(PlanItemKind::Note);
    // This mirrors planItemId: a culture has item 0 and every other kind an item from 1, so each
    // item decodes from exactly one id.
    const bool itemRight = p.kind == PlanItemKind::Culture ? p.item == 0 : p.item >= 1;
    if (!known || p.culture < 1 || !itemRight)
        return {};
    return p;
}

// The codes of the Windows code page that show a character, from "A" on: DEL, the five codes the
// page leaves undefined, the no-break space and the soft hyphen show nothing.
const std::array<unsigned char, 183>& letterCodes()
{
    // The table is a function-local static, built on the first call and shared by every later
    // call.
    static const auto codes = [] {
        std::array<unsigned char, 183> c{};
        std::size_t k = 0;
        // Code 65 is "A". The 191 codes from 65 to 255, less the eight skipped, fill the 183 slots
        // exactly.
        for (int code = 65; code <= 255; ++code) {
            switch (code) {
            case 127:
            case 129:
            case 141:
            case 143:
            case 144:
            case 157:
            case 160:
            case 173:
                continue;
            default:
                c[k++] = static_cast<unsigned char>(code);
            }
        }
        return c;
    }();
    return codes;
}

} // namespace

std::int64_t planItemId(const PlanItem& p)
{
    const std::int64_t i = p.culture;
    const std::int64_t n = p.item;
    // Ids start at 1 because 0 means no item. A culture needs only i; every other kind also needs
    // n from 1.
    if (i < 1 || (p.kind != PlanItemKind::Culture && n < 1))
        return 0;
    // Only an irrigation of a green manure names a green manure besides its own position.
    if (p.kind != PlanItemKind::GreenManureIrrigation && p.greenManure != 0)
        return 0;
    switch (p.kind) {
    case PlanItemKind::None:
        return 0;
    case PlanItemKind::Culture:
        // The classic ranges are tried first so that existing ids keep their values, and only an
        // item outside them gets an extended id.
        return i <= 999 ? i : extendedId(p.kind, i, 0);
    case PlanItemKind::GreenManure:
        return i <= 999 && n <= 9 ? i * thousand + n : extendedId(p.kind, i, n);
    case PlanItemKind::Fertilization:
        // Example: fertilization 12 of culture 3 gives 3 x 1000 + 12 x 10 = 3120.
        return i <= 999 && n <= 99 ? i * thousand + n * 10 : extendedId(p.kind, i, n);
    case PlanItemKind::Irrigation:
        // Classic irrigation ids run from 1,000,001 to 99,999,999. That is above every culture,
        // green manure and fertilization id (at most 999,990) and below the note base.
        return i <= 99 && n < million ? i * million + n : extendedId(p.kind, i, n);
    case PlanItemKind::Note:
        // Since 10^15 / 10^8 = 10^7, a culture up to 9,999,999 keeps the note id below 10^15,
        // where extended ids begin.
        return i < extendedBase / noteBase && n < noteBase ? i * noteBase + n : extendedId(p.kind, i, n);
    case PlanItemKind::GreenManureIrrigation:
        return greenManureIrrigationId(i, p.greenManure, n);
    }
    // This is reached only for a kind value outside the enumerators.
    return 0;
}

std::int64_t planItemId(PlanItemKind kind, std::int32_t culture, std::int32_t item)
{
    return planItemId(PlanItem{kind, culture, item});
}

PlanItem decodePlanItemId(std::int64_t id)
{
    // The bands are tested from the top down, and each classic kind has a band of its own.
    if (id <= 0)
        return {};
    if (id >= extendedBase)
        return decodeExtended(id);
    if (id < thousand)
        return {PlanItemKind::Culture, static_cast<std::int32_t>(id), 0};
    const auto part = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    if (id >= noteBase)
        return id % noteBase ? PlanItem{PlanItemKind::Note, part(id / noteBase), part(id % noteBase)}
                             : PlanItem{};
    if (id >= million)
        return id % million ? PlanItem{PlanItemKind::Irrigation, part(id / million), part(id % million)}
                            : PlanItem{};
    // Between 1000 and 999,999 the last three digits decide the kind: 1 to 9 is a green manure and
    // a multiple of 10 is a fertilization. For 3120, r = 120, giving fertilization 12 of culture
    // 3. A remainder such as 15 or 0 is no item.
    const std::int64_t r = id % thousand;
    if (r >= 1 && r <= 9)
        return {PlanItemKind::GreenManure, part(id / thousand), part(r)};
    if (r >= 10 && r % 10 == 0)
        return {PlanItemKind::Fertilization, part(id / thousand), part(r / 10)};
    return {};
}

std::string planItemTooltip(clCropRotation& rotation, std::int64_t id)
{
    return planItemTooltip(rotation, decodePlanItemId(id));
}

std::string planItemTooltip(clCropRotation& rotation, const PlanItem& p)
{
    const auto cultures = rotation.Cultures();
    // Positions are checked against the current counts, because an id can name an item that has
    // been deleted since.
    if (p.kind == PlanItemKind::None || p.culture < 1 || p.culture > cultures->Count() ||
        (p.kind != PlanItemKind::Culture && p.item < 1))
        return {};
    const auto& culture = cultures->Item(p.culture);
    switch (p.kind) {
    case PlanItemKind::None:
        break;
    case PlanItemKind::Culture:
        return culture->Tooltip();
    case PlanItemKind::GreenManure:
        if (culture->hasGreenManurings() && p.item <= culture->GreenManurings()->Count())
            return culture->GreenManurings()->Item(p.item)->Tooltip();
        break;
    case PlanItemKind::Fertilization:
        if (culture->hasFertilizations() && p.item <= culture->Fertilizations()->Count())
            return culture->Fertilizations()->Item(p.item)->Tooltip(false);
        break;
    case PlanItemKind::Irrigation:
        // There is no count check here; the position goes straight to the irrigation list's
        // Tooltip.
        return culture->Irrigations()->Tooltip(p.item);
    case PlanItemKind::GreenManureIrrigation:
        if (culture->hasGreenManurings() && p.greenManure >= 1 &&
            p.greenManure <= culture->GreenManurings()->Count())
            return culture->GreenManurings()->Item(p.greenManure)->Irrigations()->Tooltip(p.item);
        break;
    case PlanItemKind::Note: {
        const auto notes = culture->notes();
        // p.item >= 1 was already checked above, so only the upper bound is left to test.
        if (p.item <= notes->Count())
            return notes->Item(p.item)->Tooltip();
        break;
    }
    }
    return {};
}

std::int32_t rotationGridKey(std::int32_t culture, std::int32_t greenManure)
{
    // A g of 0 gives the culture's own key. Example: culture 4 with green manure 2 gives 4002.
    return greenManure > 0 ? culture * 1000 + greenManure : culture;
}

PlanItem decodeRotationGridKey(std::int32_t key)
{
    if (key <= 0)
        return {};
    if (key < 1000)
        return {PlanItemKind::Culture, key, 0};
    // A multiple of 1000 names no green manure, since rotationGridKey never adds g = 0.
    if (key % 1000 == 0)
        return {};
    return {PlanItemKind::GreenManure, key / 1000, key % 1000};
}

std::int32_t fertilizationGridKey(std::int32_t culture, std::int32_t fertilization)
{
    // There is no range check here; the caller keeps j between 1 and 999 so that it stays under
    // the culture part.
    return culture * 1000 + fertilization;
}

PlanItem decodeFertilizationGridKey(std::int32_t key)
{
    // Keys below 1000, or with a remainder of 0, name no fertilization.
    if (key < 1000 || key % 1000 == 0)
        return {};
    return {PlanItemKind::Fertilization, key / 1000, key % 1000};
}

std::string fertilizationLetter(int k)
{
    const auto& codes = letterCodes();
    const int count = static_cast<int>(codes.size());
    if (k < 1)
        return {};
    if (k <= count)
        return platform::fromWin1252(std::string(1, static_cast<char>(codes[std::size_t(k - 1)])));
    // Past 183 letters, a prefix counts the full rounds and a second letter gives the place within
    // the round. k = 184 gives letter(1) + letter(1) = "AA", k = 366 gives "A" plus the last
    // letter, and k = 367 gives "BA". The prefix recurses for even larger k.
    return fertilizationLetter((k - 1) / count) + fertilizationLetter((k - 1) % count + 1);
}
