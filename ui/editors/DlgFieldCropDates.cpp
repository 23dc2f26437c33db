// DlgFieldCropDates.cpp --- the rotation editor's dates: a year or week picked is stored at once, the
// rotation sorted again by sowing date, and each date that differs from its crop's standard marked.
#include "editors/DlgFieldCrop.h"
#include "editors/MainCropPlan.h"
#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "views/RotationGrid.h"

#include <QComboBox>
#include <optional>

namespace {

// The week of a week list's entry, the year of a year list's; nothing without one.
std::optional<std::int16_t> picked(const QComboBox* combo, bool year)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return std::nullopt;
    if (!year)
        return static_cast<std::int16_t>(platform::itemData(combo, index));
    bool ok = false;
    const int value = combo->itemText(index).trimmed().toInt(&ok);
    return ok ? std::optional<std::int16_t>(static_cast<std::int16_t>(value)) : std::nullopt;
}

} // namespace

void DlgFieldCrop::dateClicked(int kind, DatePart part)
{
    // The window's own filling of the lists stores, draws and checks nothing.
    if (isUpdating || isSelecting)
        return;
    DateChanged(kind, part);
    if (part == DatePart::Year && (kind == 1 || kind == 4) && CurrentRotation)
        CurrentRotation->WithinCoreBounds();
}

void DlgFieldCrop::DateChanged(int kind, DatePart part)
{
    if (currentCult && !isUpdating) {
        SaveThisCult();
        isUpdating = true;
        ClCulture& c = *currentCult;
        const bool year = part == DatePart::Year;
        // Only the list that was picked is stored: the other one of its date may show a listed week
        // or year near the stored one, which stays as it is.
        switch (kind) {
        case 1:
            if (const auto v = picked(year ? CboSowYear : cboSowDate, year))
                year ? c.setSowYear(*v) : c.setSowWeek(*v);
            break;
        case 2:
            if (const auto v = picked(year ? cboFcovYear : CboFcovDate, year))
                (year ? c.FcovYear : c.FcovWeek) = *v;
            break;
        case 3:
            if (const auto v = picked(year ? CboRipeYear : CboRipeDate, year))
                (year ? c.RipeYear : c.ripeweek) = *v;
            break;
        case 4:
            if (const auto v = picked(year ? CboHarvestYear : cboHarvestDate, year))
                year ? c.setHarvestyear(*v) : c.setHarvestWeek(*v);
            break;
        default:
            break;
        }
        // The green manures of a crop come to full cover counted from the crop's harvest.
        if (grManIdx == 0 && c.hasGreenManurings())
            for (const auto& green : *c.GreenManurings()) {
                std::int16_t week = 0;
                std::int16_t coverYear = 0;
                green->getStandardFcovDate(week, coverYear, &c);
                green->FcovWeek = week;
                green->FcovYear = coverYear;
            }

        // Sorted by sowing date, the culture stays the one shown; the grid's fill takes its mark
        // and selects its row.
        c.Tag = "SEL";
        const auto cultures = CurrentRotation->Cultures();
        cultures->SortBySowingDate();
        for (int i = 1; i <= cultures->Count(); ++i)
            if (cultures->Item(i)->Tag == "SEL") {
                cultIdx = i;
                break;
            }
        setCulture();
        FillRotationGrid(*FlexRotation, true);
        selectedRow = FlexRotation->Row();
        GetIdxs();
        isUpdating = false;
    }
    RedrawMainCropPlan();
}

void DlgFieldCrop::MarkNonStandardDates()
{
    if (!currentCult)
        return;
    const ClCulture& c = *currentCult;
    // The stored dates are compared, not the listed weeks that show them.
    MarkChanged(cboSowDate, c.sowWeek(), GetCrop(c.CropID()).stdSowWeek);
    const ClCulture* parent = nullptr;
    if (grManIdx > 0 && CurrentRotation && cultIdx >= 1 && cultIdx <= CurrentRotation->Cultures()->Count())
        parent = CurrentRotation->Cultures()->Item(cultIdx).get();
    std::int16_t week = 0;
    std::int16_t year = 0;
    c.getStandardFcovDate(week, year, parent);
    MarkChanged(CboFcovDate, c.FcovWeek, week);
    MarkChanged(cboFcovYear, c.FcovYear, year);
    c.getStandardRipeDate(week, year);
    MarkChanged(CboRipeDate, c.ripeweek, week);
    MarkChanged(CboRipeYear, c.RipeYear, year);
    c.getStandardHarvestDate(week, year);
    MarkChanged(cboHarvestDate, c.harvestWeek(), week);
    MarkChanged(CboHarvestYear, c.harvestyear(), year);
}

void DlgFieldCrop::ResetDateColors()
{
    for (QComboBox* date :
         {cboSowDate, CboFcovDate, cboFcovYear, CboRipeDate, CboRipeYear, cboHarvestDate, CboHarvestYear})
        platform::setBackColor(date, platform::colorWhite);
}
