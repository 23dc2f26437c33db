// dlgFieldFertInputs.cpp --- the fertilization editor's details panel: one fertilization shown in the
// units of its fertilizer, what the person changed written back, its date stored at once.
#include "controls/inputVal.h"
#include "editors/MainCropPlan.h"
#include "editors/dlgFieldFert.h"
#include "model/ClCulture.h"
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
#include <cmath>

namespace {

// How a fertilizer's amount and contents are shown, by the unit type of its list record.
enum class Unit {
    Ton,   // amount in ton/ha, contents in kg/ton
    Kg,    // amount in kg/ha, contents in % (kg/ton / 10)
    Blank, // the mineral fertilizer: contents in kg/ha
    Other, // amount not shown, contents as stored
};

Unit unitOf(const std::string& unitType)
{
    const std::string unit = upperCase(trimmed(unitType));
    if (unit == "TON")
        return Unit::Ton;
    if (unit == "KG")
        return Unit::Kg;
    return unit.empty() ? Unit::Blank : Unit::Other;
}

// A stored content (kg/ton, or kg/ha) as shown, and back: % for a fertilizer in kg. Computed in single
// precision, as the contents are held, so that 4.4 kg/ton shows 0.44 %.
double shownContent(float stored, Unit unit)
{
    return unit == Unit::Kg ? double(stored / 10.0f) : double(stored);
}

float storedContent(double shown, Unit unit)
{
    return unit == Unit::Kg ? float(shown * 10) : float(shown);
}

std::string listName(const FertilizerRecord& record)
{
    return trimmed(record.fertName[std::size_t(ListLanguage())]);
}

// The window's hidden unit texts, translated with it: what a unit label shows depends on the
// fertilizer, so the units have texts of their own.
enum UnitText { unitTonPerHa = 0, unitKgPerTon = 1, unitKgPerHa = 2 };

QString unitText(const dlgFieldFert& window, UnitText unit)
{
    return window.controls().get<QLabel>(QStringLiteral("LblUnit"), unit)->text();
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
    const Unit unit = unitOf(mFertRecord.amountUnit);
    switch (unit) {
    case Unit::Kg:
        ConfigureInput(inpAmount, fert->Amount, mFertRecord.stdAmount, 9999);
        break;
    case Unit::Ton:
        ConfigureInput(inpAmount, fert->Amount / 1000, double(mFertRecord.stdAmount) / 1000, 999);
        break;
    case Unit::Blank:
        ConfigureInput(inpAmount, fert->Amount, mFertRecord.stdAmount, 999);
        break;
    case Unit::Other:
        break;
    }
    const double f = unit == Unit::Kg ? 0.1 : 1;
    const auto content = [&](inputVal* input, float stored, float standard, double max) {
        ConfigureInput(input, shownContent(stored, unit), shownContent(standard, unit), max * f);
    };
    content(inpDry, fert->DryMatter, mFertRecord.dryMatter, 1000);
    content(inpN, fert->N(), mFertRecord.nTotal, 1000);
    content(inpPhos, fert->P2O5(), mFertRecord.p2o5, 1000);
    content(inpKal, fert->K2O(), mFertRecord.k2o, 1000);
    content(inpOrganic, fert->OrgMatter, mFertRecord.organicMatter, 1000);
    content(inpNmin, fert->nMin, mFertRecord.nMineral, 999);
    ConfigureInput(inpIAge, fert->IAGE, mFertRecord.orgAge, 50);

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
    const Unit unit = unitOf(mFertRecord.amountUnit);
    if (inpAmount->changed()) {
        switch (unit) {
        case Unit::Kg:
        case Unit::Blank:
            fert->Amount = inpAmount->numericValue();
            break;
        case Unit::Ton:
            fert->Amount = inpAmount->numericValue() * 1000;
            break;
        case Unit::Other:
            break;
        }
    }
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
    for (int i = 1; i <= 3; ++i)
        LblDim(i)->setText(unitText(*this, organic ? unitKgPerTon : unitKgPerHa));
}

void dlgFieldFert::setUnits(const std::string& unitType)
{
    QString amount, content;
    switch (unitOf(unitType)) {
    case Unit::Ton:
        amount = unitText(*this, unitTonPerHa);
        content = unitText(*this, unitKgPerTon);
        break;
    case Unit::Kg:
        amount = unitText(*this, unitKgPerHa);
        content = QStringLiteral("%");
        break;
    case Unit::Blank:
        content = unitText(*this, unitKgPerHa);
        break;
    case Unit::Other:
        break;
    }
    LblDim(0)->setText(amount);
    for (int i = 1; i <= 6; ++i)
        LblDim(i)->setText(content);
}

// From the sowing year (the year before it for every crop but the first) to the harvest year.
void dlgFieldFert::SetCboYear(const ClCulture& cult, std::int16_t year)
{
    CboYear->clear();
    const int first = mSelCult == 1 ? cult.SowYear() : cult.SowYear() - 1;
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
    if (unitOf(mFertRecord.amountUnit) != Unit::Ton || !inpAmount->edited())
        return;
    std::string text = inpAmount->LiteralText().toStdString();
    const double n = std::nearbyint(ValLocale(text));
    auto& services = platform::services();
    if (n > 999) {
        services.messageBox(FormatMsgText(LblInCode(6)->text().toStdString()), platform::MsgButtons::OK,
                            platform::MsgIcon::Information);
        cancel = true;
    } else if (n >= 100 && n <= 998) {
        if (services.messageBox(FormatMsgText(LblInCode(7)->text().toStdString()),
                                platform::MsgButtons::YesNo,
                                platform::MsgIcon::Question) == platform::MsgResult::No)
            cancel = true;
    }
}
