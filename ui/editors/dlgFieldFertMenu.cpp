// dlgFieldFertMenu.cpp --- the fertilization editor's "+" menu of own and listed fertilizers, adding a
// fertilization from it, saving one as an own fertilizer, and removing one.
#include "controls/inputVal.h"
#include "editors/MainCropPlan.h"
#include "editors/dlgFieldFert.h"
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "platform/FlexGrid.h"
#include "platform/Services.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// A name as a menu shows it: as it stands, an "&" included (it marks no access key), each line
// break a blank.
QString menuCaption(std::string name)
{
    name = ReplaceAll(name, "\r\n", " ");
    for (char& c : name)
        if (c == '\r' || c == '\n')
            c = ' ';
    QString caption = QString::fromStdString(name).trimmed();
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::string idMark(std::int32_t id)
{
    return ";" + std::to_string(id) + ";";
}

} // namespace

void dlgFieldFert::FillFertsMenu()
{
    SortFertilizers();
    for (const char* name : {"mnuUserFert", "mnuFert"})
        for (int i : controls().indexes(QLatin1String(name)))
            if (i > 0)
                controls().unload(QLatin1String(name), i);

    // The own fertilizers, by their place in the presets.
    QAction* first = mnuUserFert(0);
    if (UserFertilizers && UserFertilizers->Count() > 0) {
        for (int i = 0; i < UserFertilizers->Count(); ++i) {
            QAction* item = i == 0 ? first : controls().load<QAction>(QStringLiteral("mnuUserFert"), i);
            item->setText(menuCaption(UserFertilizers->Item(i + 1)->MyScreenName()));
            item->setEnabled(true);
            item->setVisible(true);
            if (i > 0)
                platform::onClick(item, [this, i] { mnuUserFert_Click(i); });
        }
    } else {
        first->setText(controls().get<QLabel>(QStringLiteral("LblUserFerts"))->text());
        first->setEnabled(false);
    }

    // The fertilizers the preselection hides are offered still when a crop of the rotation uses them.
    std::string excluded = excludedFerts;
    if (CurrentRotation)
        for (const auto& cult : *CurrentRotation->Cultures())
            if (cult->hasFertilizations())
                for (const auto& fert : *cult->Fertilizations())
                    excluded = ReplaceAll(excluded, idMark(fert->fertid()), ";");
    int counter = 0;
    for (const FertilizerRecord& record : FertilizerTable) {
        // The entry for no fertilizer, and those kept out of the menu, are never offered.
        if (record.fertId == -1 || record.hideInMenu != 0 ||
            excluded.find(idMark(record.fertId)) != std::string::npos)
            continue;
        QAction* item =
            counter == 0 ? mnuFert(0) : controls().load<QAction>(QStringLiteral("mnuFert"), counter);
        item->setText(menuCaption(record.fertName[std::size_t(ListLanguage())]));
        platform::setTag(item, QString::number(record.fertId));
        item->setEnabled(true);
        item->setVisible(true);
        if (counter > 0)
            platform::onClick(item, [this, counter] { mnuFert_Click(counter); });
        ++counter;
    }
    // With nothing listed the entry has no fertilizer to add.
    if (counter == 0) {
        platform::setTag(mnuFert(0), {});
        mnuFert(0)->setEnabled(false);
    }
}

void dlgFieldFert::CmdAdd_Click()
{
    // Just right of the button, level with its top.
    platform::popupMenu(
        popup, this, platform::twipsLeft(CmdAdd) + platform::twipsWidth(CmdAdd) + platform::twipsPerPixel(),
        platform::twipsTop(CmdAdd));
}

void dlgFieldFert::mnuFert_Click(int index)
{
    ClCulture* cult = listedCulture();
    const QString tag = platform::tag(mnuFert(index));
    if (!cult || tag.isEmpty())
        return;
    SaveThisFert();
    const auto fert = cult->Fertilizations()->Add();
    fert->setFertid(static_cast<std::int16_t>(tag.toInt()));
    fert->ApplYear = cult->SowYear();
    fert->ApplWeek = cult->sowWeek();
    AddNewFertRow(fert->fertid());
}

void dlgFieldFert::mnuUserFert_Click(int index)
{
    ClCulture* cult = listedCulture();
    if (!cult || !UserFertilizers || index < 0 || index >= UserFertilizers->Count())
        return;
    SaveThisFert();
    // A copy, own name included; the preset stays as it is.
    const auto copy = UserFertilizers->Item(index + 1)->Clone();
    cult->Fertilizations()->Add(NewItemId(), copy);
    copy->ApplYear = cult->cultYear();
    copy->ApplWeek = cult->sowWeek();
    AddNewFertRow(copy->fertid());
}

void dlgFieldFert::AddNewFertRow(std::int16_t fertid)
{
    AddFertRow(mNextLetter++, mCultBackColor, mCultForeColor, fertid);
    mSelFert = flexFert->Rows();
    platform::letEventsRun();
    SetFert();
    RedrawMainCropPlan();
    platform::letEventsRun();
    flexFert->setCol(1);
}

void dlgFieldFert::CmdSaveFert_Click()
{
    SaveThisFert();
    clFertilization* fert = shownFertilization();
    if (!fert || !UserFertilizers)
        return;
    const std::string name = inpMyName->textValue().toStdString();
    // The name goes into the question as it stands.
    const std::string question = ReplaceAll(
        controls().get<QLabel>(QStringLiteral("LblSave"))->text().toStdString(), "{FERTNAME}", name);
    if (platform::services().messageBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::None,
                                        FormatMsgText(LblInCode(4)->text().toStdString())) !=
        platform::MsgResult::Yes)
        return;
    const auto copy = fert->Clone();
    if (copy->MyName.empty())
        copy->MyName = name;
    UserFertilizers->Add(NewItemId(), copy);
    // Every list of the presets follows, this window's menu among them.
    UserFertilizersChanged();
}

void dlgFieldFert::cmdRemoveFert_Click()
{
    ClCulture* cult = listedCulture();
    if (!shownFertilization())
        return;
    const int row = mSelFert - 1;
    const std::string fertText = "'" + flexFert->TextMatrix(row, 0).toStdString() + "' (" +
                                 flexFert->TextMatrix(row, 1).toStdString() + ")";
    const std::string cropText = trimmed(GetCrop(cult->CropID()).cropName[std::size_t(ListLanguage())]);
    const std::string question =
        FormatMsgText(LblInCode(2)->text().toStdString(), "{FERT}", fertText, "{CULT}", cropText);
    if (platform::services().messageBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                                        FormatMsgText(LblInCode(3)->text().toStdString())) !=
        platform::MsgResult::Yes)
        return;
    cult->Fertilizations()->Remove(mSelFert);
    // Nothing is shown any more, so the listing below stores nothing. The crop stays the one listed,
    // wherever the crop grid's current row stands.
    mSelFert = -1;
    RedrawMainCropPlan();
    setSelectedCult(rotationGridKey(mSelCult), -1);
    FlexCrops->setCol(1);
}
