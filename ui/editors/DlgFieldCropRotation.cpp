// DlgFieldCropRotation.cpp --- the rotation editor's changes to the rotation itself: the menus of
// the add button, and adding, moving and removing crops and green manures.
#include "editors/DlgFieldCrop.h"
#include "editors/MainCropPlan.h"
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "platform/Services.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"
#include "views/RotationGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Crops have ids 1 to 999, green manures ids from 1000 on.
constexpr std::int32_t lastCropId = 999;
// Green manures are picked from the crop table by id alone: FillGrManuresMenu lists every record
// with an id from this one on, unless it is excluded.
constexpr std::int32_t firstGreenManureId = 1000;

// Looks up the crop with a 16-bit id and returns its trimmed name in the list language; the
// removal questions use it.
std::string cropName(std::int32_t id)
{
    return trimmed(GetCrop(static_cast<std::int16_t>(id)).cropName[static_cast<size_t>(ListLanguage())]);
}

// The exclusion lists keep ids between semicolons, so each id is searched for with both of its
// semicolons. For example, id 12 gives ";12;", which cannot match inside ";112;".
std::string idMark(std::int32_t id)
{
    return ";" + std::to_string(id) + ";";
}

// Every ";id;" of the exclusion list made ";": what the rotation holds is listed even when hidden.
void unhide(std::string& excluded, std::int32_t id)
{
    // Each mark found is replaced by a single ";", so the ids around it keep their separators. For
    // example, ";5;7;" becomes ";7;".
    const std::string mark = idMark(id);
    // The search starts again at the same offset, because the ";" that was left can open the next
    // mark. In ";5;5;", the first ";5;" becomes ";" and leaves ";5;", which is found again at 0
    // and also made ";".
    for (size_t at = excluded.find(mark); at != std::string::npos; at = excluded.find(mark, at))
        excluded.replace(at, mark.size(), ";");
}

// Puts `culture` at `position` (from 1; beyond the end it is appended), every other culture staying
// the object it is.
void insertWhole(clCultures& cultures, int position, const std::shared_ptr<ClCulture>& culture)
{
    // Collects the cultures from the last one back to `position`, last first. A position of 0 or
    // less, or one past Count, collects none, and the culture is then appended.
    std::vector<std::shared_ptr<ClCulture>> after;
    // A worked example: with Count 4 and position 2, items 4, 3 and 2 are taken off, the new
    // culture goes on as item 2, and `after`, walked in reverse, puts the old 2, 3 and 4 back as
    // 3, 4 and 5.
    while (cultures.Count() >= position && position >= 1) {
        after.push_back(cultures.Item(cultures.Count()));
        cultures.Remove(cultures.Count());
    }
    cultures.Add({}, 0, culture);
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        cultures.Add({}, 0, *it);
}

// The row key of `culture`, a crop of the rotation or a green manure of one; 0 when it is neither.
std::int32_t keyOf(const clCultures& cultures, const ClCulture* culture)
{
    // Compares object addresses, not ids, so a moved culture is found wherever it ended up. The
    // i-th crop gives rotationGridKey(i), and its j-th green manure gives rotationGridKey(i, j).
    for (int i = 1; i <= cultures.Count(); ++i) {
        ClCulture& crop = *cultures.Item(i);
        if (&crop == culture)
            return rotationGridKey(i);
        // A crop without green manurings is skipped before GreenManurings() is asked for.
        if (!crop.hasGreenManurings())
            continue;
        const auto greens = crop.GreenManurings();
        for (int j = 1; j <= greens->Count(); ++j)
            if (greens->Item(j).get() == culture)
                return rotationGridKey(i, j);
    }
    return 0;
}

// A green manure's colours: pair 2 or 3 of its crop's colour entry.
void greenManureColours(ClCulture& green, std::int32_t colorId, bool secondPair)
{
    // An unknown colour id leaves the green manure's colours as they were.
    if (!ColorTable.contains(colorId))
        return;
    const ColorRecord& colour = ColorTable[colorId];
    green.BackColor = secondPair ? colour.shade2 : colour.shade3;
    // The text is white (16777215, with all 24 colour bits set) when the chosen shade's white-text
    // flag is non-zero, and black (0) otherwise.
    green.ForeColor = (secondPair ? colour.shade2TextWhite : colour.shade3TextWhite) != 0 ? 16777215 : 0;
}

} // namespace

// ---- Menus -----------------------------------------------------------------------------------------

void DlgFieldCrop::FillCropsMenu()
{
    // Works on a copy, so rotation crops are unhidden only in this menu and the stored exclusion
    // list is not changed.
    std::string excluded = excludedCrops;
    SortCrops();
    // Without a rotation, nothing is unhidden and the excluded crops stay out of the menu.
    if (CurrentRotation)
        for (const auto& crop : *CurrentRotation->Cultures())
            unhide(excluded, crop->CropID());

    const auto language = static_cast<size_t>(ListLanguage());
    // Counts the entries placed in each submenu on this call. An entry index that already exists
    // is relabelled, and a missing one is created in the QMenu stored in the kvMenu property of
    // entry 0.
    std::map<QString, int> counts;
    const auto place = [&](const char* array, const CropRecord& rec) {
        const QString name = QLatin1String(array);
        int& count = counts[name];
        QAction* item = controls().get<QAction>(name, count);
        if (!item) {
            auto* menu = controls().get<QAction>(name, 0)->property("kvMenu").value<QObject*>();
            item = addMenuItem(qobject_cast<QMenu*>(menu), name, {}, count);
        }
        item->setText(QString::fromStdString(trimmed(rec.cropName[language])));
        // The crop id goes into the item's tag as text, separate from the name shown.
        platform::setTag(item, QString::number(rec.cropId));
        ++count;
    };
    // Records of grass kinds 1, 2 and 3 go to their own submenus, whatever their id and whether or
    // not they are excluded. Every other record goes into both crop submenus, but only when its id
    // is 1 to 999 and it is not excluded.
    for (const CropRecord& rec : CropTable) {
        switch (rec.grassKind) {
        case 1:
            place("mnuGrass", rec);
            break;
        case 2:
            place("mnuClover", rec);
            break;
        case 3:
            place("mnuLuzerne", rec);
            break;
        default:
            // For example, green manure id 1000 fails the range check and is never offered as a
            // crop.
            if (rec.cropId >= 1 && rec.cropId <= lastCropId &&
                excluded.find(idMark(rec.cropId)) == std::string::npos) {
                place("mnuCrop", rec);
                place("mnuBioCrop", rec);
            }
        }
    }
    // For a submenu that got no entry, the placeholder entry 0 is hidden and the submenu's own
    // action is disabled, so it shows greyed in the parent menu.
    for (const char* array : {"mnuCrop", "mnuBioCrop", "mnuGrass", "mnuClover", "mnuLuzerne"})
        if (counts[QLatin1String(array)] == 0) {
            // An empty submenu: its placeholder names no crop.
            QAction* placeholder = controls().get<QAction>(QLatin1String(array), 0);
            placeholder->setVisible(false);
            if (auto* menu = qobject_cast<QMenu*>(placeholder->property("kvMenu").value<QObject*>()))
                menu->menuAction()->setEnabled(false);
        }
}

void DlgFieldCrop::FillGrManuresMenu()
{
    // Works on a copy, as for crops; every green manure under any crop of the rotation is
    // unhidden.
    std::string excluded = excludedGrmanures;
    if (CurrentRotation)
        for (const auto& crop : *CurrentRotation->Cultures())
            if (crop->hasGreenManurings())
                for (const auto& green : *crop->GreenManurings())
                    unhide(excluded, green->CropID());

    const auto language = static_cast<size_t>(ListLanguage());
    // Entry 0 is reused for the first green manure, and any further entries are created in the
    // same QMenu.
    QAction* first = controls().get<QAction>(QStringLiteral("mnuGrman"), 0);
    auto* menu = qobject_cast<QMenu*>(first->property("kvMenu").value<QObject*>());
    int count = 0;
    for (const CropRecord& rec : CropTable) {
        // Only ids from 1000 on count as green manures here; crops and grasses below that are
        // skipped.
        if (rec.cropId < firstGreenManureId || excluded.find(idMark(rec.cropId)) != std::string::npos)
            continue;
        QAction* item = count == 0 ? first : addMenuItem(menu, QStringLiteral("mnuGrman"), {}, count);
        item->setText(QString::fromStdString(trimmed(rec.cropName[language])));
        platform::setTag(item, QString::number(rec.cropId));
        ++count;
    }
    // When no green manure qualifies, the first entry is hidden and the submenu is greyed out.
    if (count == 0) {
        first->setVisible(false);
        menu->menuAction()->setEnabled(false);
    }
}

void DlgFieldCrop::CmdAdd_Click()
{
    // The menu opens one pixel to the right of the button's right edge, level with its top, with
    // all positions in twips.
    platform::popupMenu(
        Popup, this, platform::twipsLeft(CmdAdd) + platform::twipsWidth(CmdAdd) + platform::twipsPerPixel(),
        platform::twipsTop(CmdAdd));
}

// ---- Adding ----------------------------------------------------------------------------------------

void DlgFieldCrop::AddCulture(int kind, bool organic, std::int32_t cropId)
{
    // Without a rotation, or with an id of 0 or below, nothing is saved and nothing changes.
    if (!CurrentRotation || cropId <= 0)
        return;
    // What is typed is stored before the rotation changes under it. The crop or green manure goes
    // after the culture shown.
    SaveThisCult(false);
    const auto cultures = CurrentRotation->Cultures();
    std::int32_t key = 0;
    // Kind 2 adds a green manure to the selected crop and kind 1 adds a crop. Any other kind
    // changes nothing but still refills the grid with key 0.
    if (kind == 2) {
        // An empty rotation has no crop to hang a green manure on, so message 0 is shown and the
        // key stays 0.
        if (cultures->Count() == 0) {
            platform::services().messageBox(message(0), platform::MsgButtons::OK,
                                            platform::MsgIcon::Exclamation);
        } else if (cultIdx >= 1 && cultIdx <= cultures->Count()) {
            ClCulture& parent = *cultures->Item(cultIdx);
            // The green manure is sown in its crop's harvest year.
            const std::int16_t year = parent.harvestyear();
            const auto green = parent.GreenManurings()->Add({}, -1);
            green->setCropID(static_cast<std::int16_t>(cropId));
            green->setSowYear(year);
            // The parity is that of the selected green manure's number plus one.
            greenManureColours(*green, parent.ColorID, (grManIdx + 1) % 2 == 0);
            // The new green manure is the last of its crop, so its key uses the new count.
            key = rotationGridKey(cultIdx, parent.GreenManurings()->Count());
        }
    } else if (kind == 1) {
        std::int16_t start = 0;
        // For the first crop of an empty rotation, the start is the first measurement year when
        // rotationType is 1, and the year after ThisYear() otherwise.
        if (cultures->Count() == 0) {
            cultIdx = 1;
            start =
                CurrentRotation->rotationType == 1 ? FirstMeasurementYear() : std::int16_t(ThisYear() + 1);
        } else {
            // cultIdx is clamped to an existing crop, whose harvest year plus one becomes the
            // start. The new crop goes right after that crop. For example, with 3 crops and
            // cultIdx 5, cultIdx is clamped to 3, the start is crop 3's harvest year + 1, and the
            // new crop is appended as 4.
            cultIdx = std::clamp(cultIdx, 1, cultures->Count());
            start = static_cast<std::int16_t>(cultures->Item(cultIdx)->harvestyear() + 1);
            ++cultIdx;
        }
        auto crop = std::make_shared<ClCulture>();
        // A fresh object is inserted first and filled afterwards, so the other cultures keep their
        // objects and their order.
        insertWhole(*cultures, cultIdx, crop);
        crop->setCropID(static_cast<std::int16_t>(cropId));
        if (organic) {
            crop->bio = true;
            // An organic crop takes the crop table's organic yield as its produce.
            crop->Produce = GetCrop(static_cast<std::int16_t>(cropId)).organicYield;
        }
        // Lucerne is mostly mown, with the clover class of most N fixation.
        if (crop->grassType() == 3) {
            crop->grassUsage = 3;
            crop->grassCloverPart = 550;
            crop->NFIXi = 550;
        }
        crop->ColorID = NextColor();
        // An unknown colour id leaves the new crop's colours at their defaults.
        if (ColorTable.contains(crop->ColorID)) {
            const ColorRecord& colour = ColorTable[crop->ColorID];
            crop->BackColor = colour.cropColor;
            crop->ForeColor = colour.cropTextWhite != 0 ? 16777215 : 0;
        }
        // The crop's own sow year is added to the start as an offset; it is not replaced by it.
        crop->setSowYear(static_cast<std::int16_t>(crop->SowYear() + start));
        // Every crop after the new one moves one year later to make room, while the ones before it
        // keep their years.
        for (int i = cultIdx + 1; i <= cultures->Count(); ++i)
            cultures->Item(i)->ShiftYear(1);
        key = rotationGridKey(cultIdx);
    }

    // This also runs when nothing was added (key 0): the grid is refilled and the plan redrawn all
    // the same.
    reselect(key);
    CurrentRotation->WithinCoreBounds();
    WinterCropFirst();
    RedrawMainCropPlan();
}

void DlgFieldCrop::reselect(std::int32_t key)
{
    FillRotationGrid(*FlexRotation, true);
    // selectedRow is cleared after the refill, because its old row number need not point to the
    // same culture in the rebuilt grid.
    selectedRow = 0;
    setSelectedRow(key);
}

// ---- Moving ----------------------------------------------------------------------------------------

void DlgFieldCrop::CmdMoveCropUp_Click()
{
    moveSelected(true);
}

void DlgFieldCrop::CmdMoveCropDown_Click()
{
    moveSelected(false);
}

void DlgFieldCrop::moveSelected(bool up)
{
    if (!CurrentRotation)
        return;
    // The culture shown is the one moved.
    SaveThisCult();
    // Keeps the object itself, so it can be found again by address after the sort, whatever index
    // it ends up at.
    const std::shared_ptr<ClCulture> moved = currentCult;
    // Nothing moved: the culture shown stays the one edited.
    if (moved && (up ? moveUp() : moveDown())) {
        // Crops that changed years take their places by sowing date, so that a move and the move
        // back give the rotation it was; the moved culture stays selected wherever it went.
        const auto cultures = CurrentRotation->Cultures();
        // moveDown swaps only years, so sorting by sowing date turns that into a swap of places;
        // moveUp has already swapped the places.
        cultures->SortBySowingDate();
        currentCult.reset();
        setCulture();
        // If the moved culture is not found, keyOf gives 0.
        reselect(keyOf(*cultures, moved.get()));
    }
    // These two steps run whether or not anything moved.
    WinterCropFirst();
    RedrawMainCropPlan();
}

bool DlgFieldCrop::moveUp()
{
    const auto cultures = CurrentRotation->Cultures();
    // When cultIdx is outside the crops, nothing moves.
    if (cultIdx < 1 || cultIdx > cultures->Count())
        return false;
    ClCulture& crop = *cultures->Item(cultIdx);
    // A green manure after the first trades places with the one before it. For example, green 3 of
    // 3 is taken out and put back at 2, and the old 2 becomes 3.
    if (grManIdx > 1) {
        // Within its crop: its years stay.
        const auto greens = crop.GreenManurings();
        const auto green = greens->Item(grManIdx);
        greens->Remove(grManIdx);
        insertWhole(*greens, grManIdx - 1, green);
        return true;
    }
    // The first green manure of any crop but the first goes to the end of the previous crop. Its
    // colour pair follows the count there: with 2 greens already, the count is even and it gets
    // shade2; with 1, it gets shade3.
    if (grManIdx == 1 && cultIdx > 1) {
        // To the end of the crop before, in that crop's year.
        const auto green = crop.GreenManurings()->Item(1);
        crop.GreenManurings()->Remove(1);
        ClCulture& previous = *cultures->Item(cultIdx - 1);
        const auto greens = previous.GreenManurings();
        greenManureColours(*green, previous.ColorID, greens->Count() % 2 == 0);
        // It is sown in the previous crop's cultivation year, not that crop's harvest year.
        green->setSowYear(previous.cultYear());
        greens->Add({}, 0, green);
        return true;
    }
    if (grManIdx == 0 && cultIdx > 1) {
        // The two crops change years and places.
        const auto moved = cultures->Item(cultIdx);
        ClCulture& previous = *cultures->Item(cultIdx - 1);
        // A worked example: previous in year 3 and moved in year 4 give d = -1, so moved goes to
        // year 3 and previous to year 4; then their places are swapped as well.
        const auto d = static_cast<std::int16_t>(previous.cultYear() - moved->cultYear());
        moved->ShiftYear(d);
        previous.ShiftYear(static_cast<std::int16_t>(-d));
        cultures->Remove(cultIdx);
        insertWhole(*cultures, cultIdx - 1, moved);
        return true;
    }
    // The first crop, or the first green manure of the first crop, cannot go up, so false is
    // returned and nothing is re-sorted.
    return false;
}

bool DlgFieldCrop::moveDown()
{
    const auto cultures = CurrentRotation->Cultures();
    if (cultIdx < 1 || cultIdx > cultures->Count())
        return false;
    ClCulture& crop = *cultures->Item(cultIdx);
    // A crop without green manurings counts as having 0, so any grManIdx of 1 or more then matches
    // no case.
    const int greenCount = crop.hasGreenManurings() ? crop.GreenManurings()->Count() : 0;
    // The last green manure of any crop but the last goes to the front of the next crop. An odd
    // count of greens there gives shade2, and an even count gives shade3.
    if (grManIdx >= 1 && grManIdx == greenCount && cultIdx < cultures->Count()) {
        // To the front of the next crop, in that crop's year.
        const auto green = crop.GreenManurings()->Item(grManIdx);
        crop.GreenManurings()->Remove(grManIdx);
        ClCulture& next = *cultures->Item(cultIdx + 1);
        const auto greens = next.GreenManurings();
        greenManureColours(*green, next.ColorID, greens->Count() % 2 != 0);
        green->setSowYear(next.cultYear());
        insertWhole(*greens, 1, green);
        return true;
    }
    // A green manure that is not its crop's last trades places with the one after it.
    if (grManIdx >= 1 && grManIdx < greenCount) {
        const auto greens = crop.GreenManurings();
        const auto green = greens->Item(grManIdx);
        greens->Remove(grManIdx);
        insertWhole(*greens, grManIdx + 1, green);
        return true;
    }
    if (grManIdx == 0 && cultIdx < cultures->Count()) {
        // The two crops change years; the rotation is sorted again by the caller.
        ClCulture& next = *cultures->Item(cultIdx + 1);
        // A worked example: this crop in year 2 and the next in year 3 give d = 1, so this crop
        // moves to year 3 and the next to year 2.
        const auto d = static_cast<std::int16_t>(next.cultYear() - crop.cultYear());
        crop.ShiftYear(d);
        next.ShiftYear(static_cast<std::int16_t>(-d));
        return true;
    }
    // The last crop, and the last green manure of the last crop, go no further down.
    return false;
}

// ---- Removing --------------------------------------------------------------------------------------

void DlgFieldCrop::cmdRemoveCrop_Click()
{
    if (!CurrentRotation)
        return;
    // What is typed is kept, also when the answer is No. The culture shown is the one removed.
    SaveThisCult(false);
    const auto cultures = CurrentRotation->Cultures();
    const auto ask = [](const std::string& question) {
        // The question defaults to Yes.
        return platform::services().messageBox(question, platform::MsgButtons::YesNo,
                                               platform::MsgIcon::Question, "Kavrel",
                                               platform::MsgResult::Yes) == platform::MsgResult::Yes;
    };
    std::int32_t key = 0;
    // A green manure is shown when grManIdx is not 0. A grManIdx past the crop's count removes
    // nothing and leaves the key at 0.
    if (grManIdx != 0 && cultIdx >= 1 && cultIdx <= cultures->Count()) {
        ClCulture& crop = *cultures->Item(cultIdx);
        const auto greens = crop.GreenManurings();
        if (grManIdx <= greens->Count()) {
            if (ask(FormatMsgText(LblMsg(2)->text().toStdString(), "[CULT]", cropName(crop.CropID()),
                                  "[GRMAN]", cropName(greens->Item(grManIdx)->CropID())))) {
                greens->Remove(grManIdx);
                // After removal, the green manure before it is selected, or the crop when it was
                // the first. For example, removing green 1 selects the crop, and removing green 3
                // selects green 2.
                key = grManIdx == 1 ? rotationGridKey(cultIdx) : rotationGridKey(cultIdx, grManIdx - 1);
            } else {
                // On No, the same green manure stays selected.
                key = rotationGridKey(cultIdx, grManIdx);
            }
        }
    } else if (grManIdx == 0 && cultIdx >= 1 && cultIdx <= cultures->Count()) {
        if (ask(FormatMsgText(LblMsg(1)->text().toStdString(), "[CULT]",
                              cropName(cultures->Item(cultIdx)->CropID())))) {
            // The year is read before removal, so the code can check afterwards whether any crop
            // is still left in it.
            const std::int16_t year = cultures->Item(cultIdx)->cultYear();
            cultures->Remove(cultIdx);
            // When crops follow the removed one, the one before it is selected, or the new first
            // crop when the first was removed.
            if (cultIdx <= cultures->Count()) {
                key = cultIdx == 1 ? 1 : cultIdx - 1;
                // A scenario closes the year the crop leaves empty; a field keeps its years.
                bool yearEmpty = CurrentRotation->rotationType == 0;
                // For example, removing the only crop in year 4 of a scenario moves each later
                // crop one year back. If another crop also lies in year 4, nothing shifts.
                for (const auto& c : *cultures)
                    yearEmpty = yearEmpty && c->cultYear() != year;
                if (yearEmpty)
                    for (int i = cultIdx; i <= cultures->Count(); ++i)
                        cultures->Item(i)->ShiftYear(-1);
            } else {
                // When the last crop was removed, the crop before it is selected; the key is 0
                // when none is left.
                key = cultIdx - 1;
            }
        } else {
            // On No, the crop stays selected.
            key = cultIdx;
        }
    }

    // currentCult is dropped, because the culture it held may just have been removed.
    currentCult.reset();
    reselect(key);
    WinterCropFirst();
    grManLast();
    RedrawMainCropPlan();
}
