// dlgFieldFertInputs.cpp --- the fertilization editor's details panel: one fertilization shown in the
// units of its fertilizer, what the person changed written back, its date stored at once.
#include "controls/inputVal.h"
#include "editors/MainCropPlan.h"
#include "editors/dlgFieldFert.h"
#include "model/ClCulture.h"
#include "model/FertUnits.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/Services.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguageCore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// A stored content (kg/ton, or kg/ha) as shown, and back: % for a fertilizer in kg. Computed in single
// precision, as the contents are held, so that 4.4 kg/ton shows 0.44 %.
double shownContent(float stored, FertUnit unit)
{
    return unit == FertUnit::Kg ? double(stored / 10.0f) : double(stored);
}

float storedContent(double shown, FertUnit unit)
{
    return unit == FertUnit::Kg ? float(shown * 10) : float(shown);
}

std::string listName(const FertilizerRecord& record)
{
    return trimmed(record.fertName[std::size_t(ListLanguage())]);
}

} // namespace

void dlgFieldFert::SetFert()
{
    clFertilization* fert = shownFertilization();
    if (!fert)
        return;
    PicManure->setEnabled(true);
    PicManure->show();
    CmdSaveFert->setEnabled(true);
    CmdAdvanced->setEnabled(true);
    mLoading = true;

    SetInputType(fert->fertid() != 0);
    mFertRecord = GetFertilizer(fert->fertid());
    const FertUnit unit = fertUnitOf(mFertRecord.amountUnit);
    // A unit whose amount has no input leaves the input as it was.
    if (unit != FertUnit::Other)
        ConfigureInput(inpAmount, fert->Amount / fertAmountDivisor(unit),
                       double(mFertRecord.stdAmount) / fertAmountDivisor(unit), fertAmountRange(unit).max);
    const double f = fertContentFactor(unit);
    const auto content = [&](inputVal* input, float stored, float standard, const InputRange& range) {
        ConfigureInput(input, shownContent(stored, unit), shownContent(standard, unit), range.max * f);
    };
    content(inpDry, fert->DryMatter, mFertRecord.dryMatter, inputlimits::fertContent);
    content(inpN, fert->N(), mFertRecord.nTotal, inputlimits::fertContent);
    content(inpPhos, fert->P2O5(), mFertRecord.p2o5, inputlimits::fertContent);
    content(inpKal, fert->K2O(), mFertRecord.k2o, inputlimits::fertContent);
    content(inpOrganic, fert->OrgMatter, mFertRecord.organicMatter, inputlimits::fertContent);
    content(inpNmin, fert->nMin, mFertRecord.nMineral, inputlimits::fertMineralN);
    ConfigureInput(inpIAge, fert->IAGE, mFertRecord.orgAge, inputlimits::fertAge.max);

    SetCboYear(*listedCulture(), fert->ApplYear);
    // A week after the last listed one shows none.
    const int slot = WeekSlot(fert->ApplWeek);
    CboApplication->setCurrentIndex(slot >= 1 ? slot - 1 : -1);

    const QString name = QString::fromStdString(listName(mFertRecord));
    LblFert->setText(LblInCode(0)->text() + name);
    inpMyName->setDefaultValue(InputValue(name.toStdString()));
    inpMyName->setValue(fert->MyName.empty() ? name : QString::fromStdString(fert->MyName));
    for (QWidget* w : {static_cast<QWidget*>(lblProp(0)), static_cast<QWidget*>(inpAmount),
                       static_cast<QWidget*>(LblDim(0))})
        w->setVisible(fert->fertid() != 0);
    setUnits(mFertRecord.amountUnit);
    setFertEnabledState(true);
    // What is shown now is what the fertilization holds: only what the person changes is stored.
    for (inputVal* input :
         {inpAmount, inpMyName, inpN, inpPhos, inpKal, inpDry, inpOrganic, inpNmin, inpIAge})
        input->markShown();
    mLoading = false;
}

void dlgFieldFert::SaveThisFert()
{
    if (mLoading)
        return;
    clFertilization* fert = shownFertilization();
    if (!fert)
        return;
    const FertUnit unit = fertUnitOf(mFertRecord.amountUnit);
    if (inpAmount->changed() && unit != FertUnit::Other)
        fert->Amount = inpAmount->numericValue() * fertAmountDivisor(unit);
    if (inpMyName->changed())
        fert->MyName = inpMyName->isDefault() ? std::string() : inpMyName->textValue().toStdString();
    const auto stored = [&](const inputVal* input) { return storedContent(input->numericValue(), unit); };
    if (inpDry->changed())
        fert->DryMatter = stored(inpDry);
    if (inpN->changed())
        fert->setN(stored(inpN));
    if (inpPhos->changed())
        fert->setP2O5(stored(inpPhos));
    if (inpKal->changed())
        fert->setK2O(stored(inpKal));
    if (inpOrganic->changed())
        fert->OrgMatter = stored(inpOrganic);
    if (inpNmin->changed())
        fert->nMin = stored(inpNmin);
    if (inpIAge->changed())
        fert->IAGE = float(inpIAge->numericValue());
    // What is stored now is what a later store compares with, so that a value changed back is stored too.
    for (inputVal* input :
         {inpAmount, inpMyName, inpN, inpPhos, inpKal, inpDry, inpOrganic, inpNmin, inpIAge})
        input->markShown();
}

void dlgFieldFert::SetInputType(bool organic)
{
    for (QWidget* w :
         {static_cast<QWidget*>(lblProp(0)), static_cast<QWidget*>(inpAmount),
          static_cast<QWidget*>(LblDim(0)), static_cast<QWidget*>(lblProp(11)), static_cast<QWidget*>(inpDry),
          static_cast<QWidget*>(LblDim(4)), static_cast<QWidget*>(lblProp(12)),
          static_cast<QWidget*>(inpOrganic), static_cast<QWidget*>(LblDim(5))})
        w->setVisible(organic);
    // Until its fertilizer's own unit is set, an organic fertilizer's contents read kg/ton.
    const std::string unit = fertContentUnitText(organic ? FertUnit::Ton : FertUnit::Blank);
    for (int i = 1; i <= 3; ++i)
        LblDim(i)->setText(QString::fromStdString(unit));
}

void dlgFieldFert::setUnits(const std::string& unitType)
{
    const FertUnit unit = fertUnitOf(unitType);
    LblDim(0)->setText(QString::fromStdString(fertAmountUnitText(unit)));
    const QString content = QString::fromStdString(fertContentUnitText(unit));
    for (int i = 1; i <= 6; ++i)
        LblDim(i)->setText(content);
}

// From the sowing year (the year before it for every crop but the first) to the harvest year, and never
// before the rotation's first year, where the engine's weeks begin.
void dlgFieldFert::SetCboYear(const ClCulture& cult, std::int16_t year)
{
    CboYear->clear();
    int first = mSelCult == 1 ? cult.SowYear() : cult.SowYear() - 1;
    if (CurrentRotation)
        first = std::max(first, int(CurrentRotation->startyear()));
    int selected = -1;
    for (int y = first; y <= cult.harvestyear(); ++y) {
        const int at = platform::addItem(CboYear, QString::number(y));
        if (y == year)
            selected = at;
    }
    CboYear->setCurrentIndex(selected);
}

void dlgFieldFert::setFertEnabledState(bool enabled)
{
    // A disabled input shows nothing and keeps its value; the week and year lists keep theirs.
    for (inputVal* input :
         {inpMyName, inpAmount, inpN, inpNmin, inpPhos, inpKal, inpDry, inpOrganic, inpIAge})
        input->setEnabled(enabled);
    CboYear->setEnabled(enabled);
    CboApplication->setEnabled(enabled);
    if (!enabled)
        LblFert->clear();
}

int dlgFieldFert::UpdateFertDate(int cult, int fert, DatePart picked)
{
    if (mLoading)
        return 0;
    if (!CurrentRotation || cult < 1 || cult > CurrentRotation->Cultures()->Count())
        return -1;
    const auto ferts = CurrentRotation->Cultures()->Item(cult)->Fertilizations();
    if (fert < 1 || fert > ferts->Count())
        return -1;
    clFertilization& f = *ferts->Item(fert);
    bool changed = false;
    if (picked == DatePart::Year && CboYear->currentIndex() >= 0) {
        std::string text = CboYear->currentText().toStdString();
        const auto year = static_cast<std::int16_t>(ValLocale(text));
        changed = year != f.ApplYear;
        f.ApplYear = year;
    } else if (picked == DatePart::Week && CboApplication->currentIndex() >= 0) {
        const auto week =
            static_cast<std::int16_t>(platform::itemData(CboApplication, CboApplication->currentIndex()));
        changed = week != f.ApplWeek;
        f.ApplWeek = week;
    }
    if (!changed)
        return -1;

    SaveThisFert();
    // Sorted by date, the fertilization keeps the selection under its new letter.
    f.Tag = "SEL";
    ferts->Sort();
    mSelFert = 0;
    int moved = 0;
    for (int i = 1; i <= ferts->Count(); ++i)
        if (ferts->Item(i)->Tag == "SEL") {
            ferts->Item(i)->Tag.clear();
            moved = i;
            break;
        }
    setSelectedCult(rotationGridKey(cult), moved - 1);
    RedrawMainCropPlan();
    return moved;
}

void dlgFieldFert::CmdAdvanced_Click()
{
    for (int i = 0; i < 2; ++i)
        FrmAdvanced(i)->setVisible(FrmAdvanced(i)->isHidden());
    CmdAdvanced->setText(
        controls().get<QLabel>(QStringLiteral("LblAdvanced"), FrmAdvanced(0)->isHidden() ? 0 : 1)->text());
}

// An amount in tons is checked when the person typed it: above 999 it is refused, from 100 on asked
// about, as a number of kilograms typed by mistake would be.
void dlgFieldFert::inpAmount_BeforeLeave(bool& cancel)
{
    const FertUnit unit = fertUnitOf(mFertRecord.amountUnit);
    if (unit != FertUnit::Ton || !inpAmount->edited())
        return;
    std::string text = inpAmount->LiteralText().toStdString();
    const double n = std::nearbyint(ValLocale(text));
    auto& services = platform::services();
    const double max = fertAmountRange(unit).max;
    if (n > max) {
        services.messageBox(FormatMsgText(LblInCode(6)->text().toStdString()), platform::MsgButtons::OK,
                            platform::MsgIcon::Information);
        cancel = true;
    } else if (n >= 100 && n < max) {
        if (services.messageBox(FormatMsgText(LblInCode(7)->text().toStdString()),
                                platform::MsgButtons::YesNo,
                                platform::MsgIcon::Question) == platform::MsgResult::No)
            cancel = true;
    }
}
