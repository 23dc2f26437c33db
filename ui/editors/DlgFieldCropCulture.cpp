// DlgFieldCropCulture.cpp --- the rotation editor's culture frame: choosing the culture shown,
// filling the frame from it with its crop's standards as defaults, storing back what the person
// changed, and what the frame's check boxes and lists do at once.
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "editors/DlgFieldCropDesign.h"
#include "model/ClCulture.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "settings/MessageTexts.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string_view>

using platform::checkValue;
using platform::setCheckValue;

namespace {

// Runs `fill` with `flag` set: the handlers that the window's own changes raise then store nothing.
template <class F> void syncing(bool& flag, F fill)
{
    // While the flag is set, the handlers that test it (the list and check-box clicks,
    // `dateClicked`, `SaveThisCult`) return early or store nothing; the flag is set to false
    // afterwards, whatever it held before.
    flag = true;
    fill();
    flag = false;
}

// A week list shows the first listed week at or after `week`; none after the last.
void showWeek(QComboBox* combo, int week)
{
    // Week slots count from 1 and list indexes from 0, so slot 3 selects entry 2; a slot below 1
    // gives index -1, which clears the selection.
    const int slot = WeekSlot(static_cast<std::int16_t>(week));
    combo->setCurrentIndex(slot >= 1 ? slot - 1 : -1);
}

// The inputs whose values the straw and last-cut boxes set.
constexpr const char* applied = "inpApplFract";

} // namespace

// ---- Lists -----------------------------------------------------------------------------------------

void DlgFieldCrop::FillCombos()
{
    // A rotation of type 1 fills the year lists differently; with no rotation they fill as for any
    // other type.
    const bool field = CurrentRotation && CurrentRotation->rotationType == 1;
    // `isUpdating` makes `dateClicked` ignore the index changes raised while the week and year
    // lists are refilled.
    syncing(isUpdating, [&] {
        for (QComboBox* weeks : {CboFcovDate, cboSowDate, CboRipeDate, cboHarvestDate})
            FillWeekCombo(weeks);
        for (QComboBox* years : {CboHarvestYear, CboSowYear, CboRipeYear, cboFcovYear})
            FillYearCombo(years, field);
    });
    // Entry i of the use list stands for `grassUsage` i + 1, matching `ComboUse_Click` and
    // `setCulture`.
    syncing(isSyncing, [&] {
        ComboUse->clear();
        for (int i = 0; i < 3; ++i)
            platform::addItem(ComboUse, controls().get<QLabel>(QStringLiteral("LblUse"), i)->text());
    });
}

void DlgFieldCrop::FillAppreciationCombo()
{
    // Without the message form the list stays empty. `setCulture` then sets no class yields, and
    // `inpProduce_AfterLeave` returns because the count is below 1.
    if (!DataClassMsgForm)
        return;
    // "slecht,matig,voldoende,goed,zeer goed": the classes 0 to 4.
    const QString classes = QString::fromStdString(FormatMsgText(DataClassMsgForm->dataClassMsg(80)));
    // Each comma-separated name becomes an entry whose index is the class stored in
    // `Appreciation`. Index -1 leaves no class shown until `setCulture` picks one.
    syncing(isSyncing, [&] {
        for (const QString& name : classes.split(QLatin1Char(',')))
            platform::addItem(CboGrManAppreciation, name);
        CboGrManAppreciation->setCurrentIndex(-1);
    });
}

void DlgFieldCrop::SetCboYear(QComboBox* cbo, int year)
{
    // Entries are compared by their trimmed text read as a whole number, so " 3" matches year 3.
    for (int i = 0; i < cbo->count(); ++i)
        if (cbo->itemText(i).trimmed().toInt() == year) {
            cbo->setCurrentIndex(i);
            return;
        }
    // A year the list does not offer shows as its last; the culture keeps its own.
    if (cbo->count() > 0)
        cbo->setCurrentIndex(cbo->count() - 1);
}

// ---- Showing ---------------------------------------------------------------------------------------

void DlgFieldCrop::setSelectedRow(std::int32_t rowdata)
{
    // `isSelecting` keeps `dateClicked` from storing while the lists change. The culture shown
    // before is stored first, but only after one has actually been shown.
    isSelecting = true;
    if (currentCult && cultureShown)
        SaveThisCult();
    // The culture is reset before decoding, so a key that names nothing leaves no culture, and
    // `setCulture` hides the frame.
    currentCult.reset();
    cultIdx = 0;
    grManIdx = 0;
    const PlanItem item = decodeRotationGridKey(rowdata);
    if (CurrentRotation && item.kind != PlanItemKind::None) {
        const auto cultures = CurrentRotation->Cultures();
        // Culture numbers are 1-based; a number outside the rotation's cultures selects nothing.
        if (item.culture >= 1 && item.culture <= cultures->Count()) {
            const auto& crop = cultures->Item(item.culture);
            if (item.kind == PlanItemKind::Culture) {
                cultIdx = item.culture;
                currentCult = crop;
            } else if (crop->hasGreenManurings() && item.item <= crop->GreenManurings()->Count()) {
                cultIdx = item.culture;
                grManIdx = item.item;
                currentCult = crop->GreenManurings()->Item(item.item);
            }
        }
    }

    // The highlight moves from the row that had it to the row of the key.
    FlexRotation->setCol(2);
    // The row is checked against the grid's size, so a row that no longer exists is not addressed.
    if (selectedRow < FlexRotation->Rows()) {
        FlexRotation->setRow(selectedRow);
        FlexRotation->setCellBackColor(platform::colorWhite);
        FlexRotation->setCellForeColor(platform::colorBlack);
    }
    // The first row whose data equals the key gets the highlight. If none matches, `selectedRow`
    // keeps its old value.
    for (int i = 0; i < FlexRotation->Rows(); ++i)
        if (FlexRotation->RowData(i) == rowdata) {
            FlexRotation->setRow(i);
            FlexRotation->setCellBackColor(platform::sysColorActiveCaption);
            FlexRotation->setCellForeColor(platform::colorWhite);
            selectedRow = i;
            break;
        }
    // The frame title takes the column-2 text of the grid's current row.
    FrameCropname->setTitle(FlexRotation->Text());

    setCulture();
    isSelecting = false;
    cultureShown = true;
}

void DlgFieldCrop::setCulture()
{
    // The date colours are cleared first; only a culture with a crop has them marked again, by
    // `MarkNonStandardDates`.
    ResetDateColors();
    if (!currentCult) {
        FrameCropname->hide();
        for (QPushButton* b : {CmdNotePad, CmdIrr, CmdNmin, CmdAdvanced})
            b->setEnabled(false);
        return;
    }
    // While filling, `SaveThisCult` and the date handlers do nothing, so the values being shown
    // are not stored back.
    isUpdating = true;
    FrameCropname->show();
    for (QPushButton* b : {CmdNotePad, CmdIrr, CmdNmin, CmdAdvanced})
        b->setEnabled(true);

    ClCulture& cult = *currentCult;
    // A default record is passed on to the layout when the culture has no crop.
    CropRecord rec; // no crop: id 0
    // A crop id of 0 or below disables the numeric inputs and fills none of them.
    if (cult.CropID() <= 0) {
        blockEdit(false);
    } else {
        // A fresh culture holding only the crop id supplies the standard values that serve as each
        // input's default.
        ClCulture standard;
        standard.setCropID(cult.CropID());
        rec = GetCrop(cult.CropID());

        showWeek(cboSowDate, cult.sowWeek());
        SetCboYear(CboSowYear, cult.SowYear());
        showWeek(cboHarvestDate, cult.harvestWeek());
        SetCboYear(CboHarvestYear, cult.harvestyear());
        showWeek(CboRipeDate, cult.ripeweek);
        SetCboYear(CboRipeYear, cult.RipeYear);
        showWeek(CboFcovDate, cult.FcovWeek);
        SetCboYear(cboFcovYear, cult.FcovYear);
        MarkNonStandardDates();

        // A class outside 0 to 4 shows no entry and keeps its value; its yield is looked up within them.
        const int appreciation = cult.Appreciation;
        // For example, a stored class of 7 shows no list entry, while the default yield is taken
        // from class 4 through the clamp.
        const bool listedClass = appreciation >= 0 && appreciation <= 4;
        syncing(isSyncing, [&] {
            // Each entry's item data holds its class yield; `inpProduce_AfterLeave` compares the
            // entered yield with these.
            for (int i = 0; i < CboGrManAppreciation->count() && i < 5; ++i)
                platform::setItemData(CboGrManAppreciation, i,
                                      platform::clng(rec.classYield[static_cast<size_t>(i)]));
            CboGrManAppreciation->setCurrentIndex(listedClass ? appreciation : -1);
        });
        const double classYield = rec.classYield[static_cast<size_t>(std::clamp(appreciation, 0, 4))];
        // Crop type 1 takes the standard culture's produce as its default; other types take the
        // yield of the stored class.
        ConfigureInput(input(QStringLiteral("inpProduce")), cult.Produce,
                       cult.cropType == 1 ? standard.Produce : classYield);

        // Only plain inputs are filled here; the produce and grass inputs are set up separately.
        for (const CultureInput& d : cultureInputs())
            if (d.plain)
                ConfigureInput(input(QLatin1String(d.name)), d.value.get(cult), d.value.get(standard));

        if (cult.isGrass()) {
            syncing(isSyncing, [&] {
                // Inside `syncing` the click handler leaves `grassLastAsAppl` alone and only shows
                // the estimate inputs and sets the applied share.
                setCheckValue(ChkGrassAsGrMan, cult.grassLastAsAppl ? 1 : 0);
                ChkGrassAsGrMan_Click();
            });
            ConfigureInput(input(QStringLiteral("inpGrassLastApplDM")), cult.grassLastAsApplProduce,
                           standard.grassLastAsApplProduce);
            syncing(isSyncing, [&] {
                // Usage 1 to 3 maps to entries 0 to 2; any other value shows no entry.
                const bool listedUse = cult.grassUsage >= 1 && cult.grassUsage <= 3;
                ComboUse->setCurrentIndex(listedUse ? cult.grassUsage - 1 : -1);
                // The clover class whose maximum N fixation the stored share reaches.
                for (int i = ComboClover->count() - 1; i >= 0; --i)
                    if (platform::itemData(ComboClover, i) <= cult.grassCloverPart) {
                        // Searching from the last entry down picks the highest class not above the
                        // stored share. With data 0, 50 and 100 and a share of 70, entry 1 is
                        // chosen. If no entry qualifies, the list keeps its entry.
                        ComboClover->setCurrentIndex(i);
                        input(QStringLiteral("inpNFixMax"))
                            ->setDefaultValue(platform::itemData(ComboClover, i));
                        break;
                    }
            });
        }

        for (const DistrInput& d : distrInputs())
            setDistr(*(cult.*d.distr), QLatin1String(d.name), (standard.*d.distr).get());

        // Setting the box inside `syncing` keeps `ChkStraw_Click` from overwriting the residue
        // fraction with 0 or 1.
        syncing(isSyncing, [&] { setCheckValue(ChkStraw, cult.StrawTaken != 0 ? 1 : 0); });
        if (cult.cropType == 1)
            input(QLatin1String(applied), 1)
                ->setCustomToolTipText(rec.hasStraw != 0 ? QString::fromStdString(message(9)) : QString());
        // The box is set only for crops with standard irrigation in rotations not of type 1;
        // otherwise it is hidden.
        if (rec.stdIrrSeason + rec.stdIrrSowing > 0 && CurrentRotation && CurrentRotation->rotationType != 1)
            setCheckValue(ChkIrrigated, cult.Irrigated ? 1 : 0);
        else
            ChkIrrigated->hide();
        // The label is `lblDS` member 1 when the crop's dry-matter percentage is exactly 100,
        // otherwise member 0.
        lblParameter(5)->setText(
            controls().get<QLabel>(QStringLiteral("lblDS"), rec.dmPerc == 100.0f ? 1 : 0)->text());
    }

    // The layout runs after the values are shown, with crop id 0 for a culture without a crop.
    ArrangeCropControls(CurrentRotation && CurrentRotation->rotationType == 1, showAdvanced,
                        static_cast<int>(rec.cropId));
    // The shown values become the baseline, so `saveCrop` stores only what the person changes
    // afterwards.
    markAllShown();
    isUpdating = false;
}

void DlgFieldCrop::markAllShown()
{
    for (const CultureInput& d : cultureInputs())
        input(QLatin1String(d.name))->markShown();
    for (const DistrInput& d : distrInputs())
        for (int i = 0; i < d.members; ++i)
            input(QLatin1String(d.name), i)->markShown();
    // The check boxes have no changed flag, so their shown states are kept for `saveCrop` to
    // compare with.
    shownStraw_ = checkValue(ChkStraw);
    shownIrrigated_ = checkValue(ChkIrrigated);
}

void DlgFieldCrop::setDistr(const typDistr& distr, const QString& array, const typDistr* def)
{
    const float values[] = {distr.Prod, distr.Resi, distr.root};
    // Without a standard distribution, each member's default is `notGiven`.
    const float defaults[] = {def ? def->Prod : 0, def ? def->Resi : 0, def ? def->root : 0};
    for (int i = 0; i < 3; ++i)
        if (inputVal* in = input(array, i))
            ConfigureInput(in, values[i], def ? defaults[i] : notGiven);
}

void DlgFieldCrop::getDistr(typDistr& distr, const QString& array)
{
    float* values[] = {&distr.Prod, &distr.Resi, &distr.root};
    for (int i = 0; i < 3; ++i)
        if (const inputVal* in = input(array, i); in && in->changed())
            *values[i] = static_cast<float>(in->numericValue());
}

void DlgFieldCrop::blockEdit(bool setVal)
{
    // The last-cut estimate is left out; its visibility follows the grass check box instead.
    for (const CultureInput& d : cultureInputs())
        if (std::string_view(d.name) != "inpGrassLastApplDM")
            input(QLatin1String(d.name))->setEnabled(setVal);
    for (const DistrInput& d : distrInputs())
        for (int i = 0; i < d.members; ++i)
            input(QLatin1String(d.name), i)->setEnabled(setVal);
}

// ---- Storing ---------------------------------------------------------------------------------------

void DlgFieldCrop::SaveThisCult(bool warn)
{
    // Returning during `isUpdating` keeps a fill from storing its own values. Pending typing is
    // committed before the crop check.
    if (!currentCult || isUpdating)
        return;
    commitTyping();
    if (currentCult->CropID() <= 0)
        return;
    saveCrop(*currentCult);
    if (warn)
        grManLast();
}

void DlgFieldCrop::saveCrop(ClCulture& crop)
{
    // A culture without a crop shows nothing of its own.
    if (crop.CropID() <= 0)
        return;
    // The straw flag is written only when the box differs from its shown state, so an unchanged
    // box never overwrites the stored value.
    if (checkValue(ChkStraw) != shownStraw_)
        crop.StrawTaken = static_cast<std::int16_t>(checkValue(ChkStraw));
    for (const CultureInput& d : cultureInputs())
        if (const inputVal* in = input(QLatin1String(d.name)); in->changed())
            d.value.set(crop, in->numericValue());
    for (const DistrInput& d : distrInputs())
        getDistr(*(crop.*d.distr), QLatin1String(d.name));
    if (checkValue(ChkIrrigated) != shownIrrigated_)
        crop.Irrigated = checkValue(ChkIrrigated) == 1;
    // What is stored now is what a later store compares with, so that a value changed back is
    // stored again.
    markAllShown();
}

// ---- What the frame's controls do at once ----------------------------------------------------------

void DlgFieldCrop::CboGrManAppreciation_Click()
{
    if (isSyncing || !currentCult || CboGrManAppreciation->currentIndex() < 0)
        return;
    // The list index is the class. The produce input's default and value both become the standard
    // yield for the culture's `bio` and that class.
    currentCult->Appreciation = static_cast<std::int16_t>(CboGrManAppreciation->currentIndex());
    const double y = currentCult->getStandardProduce(currentCult->bio, currentCult->Appreciation);
    inputVal* produce = input(QStringLiteral("inpProduce"));
    produce->setDefaultValue(y);
    produce->setValue(y);
}

void DlgFieldCrop::inpProduce_AfterLeave()
{
    // Only crop type 2 is matched to a class.
    if (!currentCult || currentCult->cropType != 2)
        return;
    // The class whose yield lies nearest to the yield entered becomes the default; the culture's
    // stored class changes only by a choice in the list.
    inputVal* produce = input(QStringLiteral("inpProduce"));
    const int n = CboGrManAppreciation->count();
    if (n < 1)
        return;
    syncing(isSyncing, [&] {
        // The class is chosen by midpoints between neighbouring class yields. With yields 2000,
        // 3000 and 4000, an entry of 2600 is above 2500 but not above 3500, so class 1 is chosen.
        // A yield above every midpoint gets the last class.
        int chosen = n - 1;
        for (int i = 0; i < n - 1; ++i)
            if (produce->numericValue() <= (platform::itemData(CboGrManAppreciation, i) +
                                            double(platform::itemData(CboGrManAppreciation, i + 1))) /
                                               2) {
                chosen = i;
                break;
            }
        produce->setDefaultValue(platform::itemData(CboGrManAppreciation, chosen));
        CboGrManAppreciation->setCurrentIndex(chosen);
    });
}

void DlgFieldCrop::ChkGrassAsGrMan_Click()
{
    if (!currentCult)
        return;
    // When called from `setCulture` under `isSyncing`, the stored flag is kept and only the layout
    // and share follow it.
    if (!isSyncing)
        currentCult->grassLastAsAppl = checkValue(ChkGrassAsGrMan) != 0;
    const bool estimate = currentCult->grassLastAsAppl;
    lblParameter(21)->setVisible(estimate);
    input(QStringLiteral("inpGrassLastApplDM"))->setVisible(estimate);
    LblUnit(16)->setVisible(estimate);
    // The last cut worked in: the whole product; otherwise the crop's standard share.
    const double share =
        checkValue(ChkGrassAsGrMan) == 1 ? 1.0 : double(GetCrop(currentCult->CropID()).appliedShare[0]);
    ConfigureInput(input(QLatin1String(applied), 0), share, share, inputlimits::appliedShare.max,
                   inputlimits::appliedShare.min);
}

void DlgFieldCrop::ChkStraw_Click()
{
    // Straw carried off leaves no residues in the field; only a click applies that.
    if (isSyncing || !currentCult)
        return;
    // Straw carried off sets the residue fraction to 0; straw left in the field sets it to 1.
    input(QLatin1String(applied), 1)->setValue(checkValue(ChkStraw) == 1 ? 0.0 : 1.0);
}

void DlgFieldCrop::ComboClover_Click()
{
    if (isSyncing || !currentCult || ComboClover->currentIndex() < 0)
        return;
    const std::int32_t nFix = platform::itemData(ComboClover, ComboClover->currentIndex());
    // The class's maximum N fixation is stored as `grassCloverPart`, which `setCulture` compares
    // with the list data when showing the culture again.
    currentCult->grassCloverPart = static_cast<std::int16_t>(nFix);
    inputVal* maximum = input(QStringLiteral("inpNFixMax"));
    maximum->setValue(nFix);
    maximum->setDefaultValue(nFix);
}

void DlgFieldCrop::ComboUse_Click()
{
    if (isSyncing || !currentCult || ComboUse->currentIndex() < 0)
        return;
    // Entry i stores usage i + 1.
    currentCult->grassUsage = ComboUse->currentIndex() + 1;
}
