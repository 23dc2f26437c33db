// FrmPresets.cpp --- the list preselection "Instellingen": which crops, green manures and fertilizers
// the editors' menus offer, and the deletion of the user's own fertilizers.
#include "shell/FrmPresets.h"

#include "model/ModelCommon.h"
#include "model/UserFertilizers.h"
#include "model/clFertilizations.h"
#include "platform/Services.h"
#include "platform/TabStrip.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using platform::setTwipsGeometry;

namespace {

const QString tabCrops = QStringLiteral("CROP");
const QString tabGreenManures = QStringLiteral("GRMAN");
const QString tabFertilizers = QStringLiteral("FERT");
const QString tabOwnFertilizers = QStringLiteral("MYFERTS");

// Crops have ids below this one, green manures this one and above.
constexpr std::int32_t firstGreenManureId = 1000;

// The help page of the settings menu.
constexpr int helpSettings = 7;

QPushButton* button(platform::Form& form, const QString& name, const QString& text, double left)
{
    return form.addButton(name, text, left, 4680, 1095, 375);
}

// Adds an entry under its name, blanks trimmed, with its id; nothing for a name that is blank.
void addEntry(QListWidget* list, const std::string& name, std::int32_t id, bool checked)
{
    const std::string shown = trimmed(name);
    if (shown.empty())
        return;
    const int at = platform::addListItem(list, QString::fromStdString(shown), true);
    platform::setListItemData(list, at, id);
    platform::setListChecked(list, at, checked);
}

// The exclusion text of a list's unchecked items: ";" and each unchecked item's id followed by ";"
// (";12;45;"), or ";" alone when every item is checked.
std::string ExclusionText(const QListWidget* list)
{
    std::string text = ";";
    for (int i = 0; i < list->count(); ++i)
        if (!platform::listChecked(list, i))
            text += std::to_string(platform::listItemData(list, i)) + ";";
    return text;
}

bool IsExcluded(const std::string& exclusion, std::int32_t id)
{
    return exclusion.find(";" + std::to_string(id) + ";") != std::string::npos;
}

} // namespace

FrmPresets::FrmPresets(QWidget* owner) : platform::Form(QStringLiteral("FrmPresets"), owner)
{
    createControls();

    // Loading: the list of the first tab, and the tooltip of the own fertilizers' list.
    TranslateForm(this, controls());
    FillList(false);
    tooltips.Create(this);
    tooltips.setMaxTipWidth(400);
    tooltips.AddTool(LstSelect, {});
    // No tip until the mouse rests on an own fertilizer.
    tooltips.setToolText(LstSelect, {});
}

// The controls at their design places, in twips.
void FrmPresets::createControls()
{
    setWindowTitle(QStringLiteral("Instellingen"));
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 6255, 5175);
    setFixedSize(size());
    platform::setHelpContextId(this, helpSettings);

    tbsTabs = addControl<platform::TabStrip>(QStringLiteral("tbsTabs"));
    setTwipsGeometry(tbsTabs, 120, 120, 6015, 360);
    tbsTabs->setDrawBase(false);
    tbsTabs->setExpanding(false);
    // The tags name what a tab lists, in Dutch in every language.
    tbsTabs->addTab(QStringLiteral("Gewassen"), tabCrops, QString::fromUtf8(fixedtexts::cropsItem));
    tbsTabs->addTab(QStringLiteral("Groenbemesters"), tabGreenManures,
                    QString::fromUtf8(fixedtexts::greenManuresItem));
    tbsTabs->addTab(QStringLiteral("Meststoffen"), tabFertilizers,
                    QString::fromUtf8(fixedtexts::fertilizersItem));
    tbsTabs->addTab(QStringLiteral("Eigen meststoffen"), tabOwnFertilizers);

    auto* pane = addControl<QFrame>(QStringLiteral("PicList"));
    pane->setFrameShape(QFrame::StyledPanel);
    PicList = pane;
    setTwipsGeometry(PicList, 120, 480, 6015, 4080);
    LstSelect = addControl<QListWidget>(QStringLiteral("LstSelect"), PicList);
    setTwipsGeometry(LstSelect, 120, 120, 5775, 3840);
    LstSelect->setMouseTracking(true);
    LstSelect->viewport()->setMouseTracking(true);
    LstSelect->viewport()->installEventFilter(this);

    CmdAll = button(*this, QStringLiteral("CmdAll"), QStringLiteral("&Alles"), 120);
    CmdNothing = button(*this, QStringLiteral("CmdNothing"), QStringLiteral("&Niets"), 1320);
    CmdReverse = button(*this, QStringLiteral("CmdReverse"), QStringLiteral("&Omkeren"), 2520);
    cmdDel = button(*this, QStringLiteral("cmdDel"), QStringLiteral("&Verwijderen"), 3840);
    CmdOk = button(*this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"), 5040);
    CmdOk->setDefault(true);

    const char* const messages[] = {
        "Zet een vinkje voor de bemestingen die u uit uw eigen lijst wilt verwijderen.",
        "Weet u zeker dat u de [COUNT] geselecteerde bemesting(en) uit uw lijst met eigen bemestingen wilt "
        "verwijderen?",
        "U moet minstens 1 [ITEM] kiezen.",
    };
    for (int i = 0; i < 3; ++i) {
        auto* text = addControl<QLabel>(QStringLiteral("lblMsg"), nullptr, i);
        text->setText(QString::fromUtf8(messages[i]));
        text->hide();
    }

    connect(tbsTabs, &QTabBar::currentChanged, this, [this] { tbsTabs_Click(); });
    platform::onClickButton(CmdAll, [this] { SetSelection(-1); });
    platform::onClickButton(CmdNothing, [this] { SetSelection(0); });
    platform::onClickButton(CmdReverse, [this] { SetSelection(2); });
    platform::onClickButton(cmdDel, [this] { cmdDel_Click(); });
    platform::onClickButton(CmdOk, [this] { CmdOk_Click(); });
}

QLabel* FrmPresets::lblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("lblMsg"), index);
}

std::string* FrmPresets::exclusionSetting(const QString& key)
{
    if (key == tabCrops)
        return &excludedCrops;
    if (key == tabGreenManures)
        return &excludedGrmanures;
    if (key == tabFertilizers)
        return &excludedFerts;
    return nullptr;
}

void FrmPresets::tbsTabs_Click()
{
    FillList(true);
}

void FrmPresets::FillList(bool saveFirst)
{
    if (fillingList)
        return;
    fillingList = true;
    if (saveFirst && !SaveSelection()) {
        // The tab is not left: it is selected again (its Click returns at once) and keeps the checks
        // on show, so that the person can check what the menus must offer.
        tbsTabs->setSelectedTab(tbsTabs->tabByKey(currentTab));
        fillingList = false;
        return;
    }

    LstSelect->hide();
    LstSelect->clear();
    const QString key = tbsTabs->tabKey(tbsTabs->selectedTab());
    const auto language = static_cast<std::size_t>(ListLanguage());
    if (key == tabOwnFertilizers) {
        cmdDel->show();
        // Each by its position in the own fertilizers; none checked.
        if (UserFertilizers)
            for (int i = 1; i <= UserFertilizers->Count(); ++i)
                addEntry(LstSelect, UserFertilizers->Item(i)->MyName, i, false);
    } else {
        cmdDel->hide();
        const std::string& exclusion = *exclusionSetting(key);
        if (key == tabFertilizers) {
            for (int i = 0; i <= FertilizerTable.upperBound(); ++i) {
                const FertilizerRecord& f = FertilizerTable[i];
                addEntry(LstSelect, f.fertName[language], f.fertId, !IsExcluded(exclusion, f.fertId));
            }
        } else {
            const bool greenManures = key == tabGreenManures;
            for (const CropRecord& c : CropTable) {
                const bool listed = greenManures ? c.cropId >= firstGreenManureId
                                                 : c.cropId >= 1 && c.cropId < firstGreenManureId;
                if (listed)
                    addEntry(LstSelect, c.cropName[language], c.cropId, !IsExcluded(exclusion, c.cropId));
            }
        }
    }
    if (LstSelect->count() > 0)
        LstSelect->setCurrentRow(0);
    LstSelect->show();
    currentTab = key;
    fillingList = false;
}

// Stores the choice of the tab on show. A crop, green-manure or fertilizer tab with nothing checked
// would leave its menu empty: the person is told, nothing is stored and the result is false.
bool FrmPresets::SaveSelection()
{
    std::string* setting = exclusionSetting(currentTab);
    if (!setting)
        return true; // the own fertilizers, or nothing shown yet
    bool anyChecked = false;
    for (int i = 0; i < LstSelect->count() && !anyChecked; ++i)
        anyChecked = platform::listChecked(LstSelect, i);
    if (!anyChecked) {
        const std::string tag = tbsTabs->tabTag(tbsTabs->tabByKey(currentTab)).toStdString();
        platform::services().messageBox(FormatMsgText(lblMsg(2)->text().toStdString(), "[ITEM]", tag),
                                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    *setting = ExclusionText(LstSelect);
    return true;
}

// -1 checks every item, 0 none, any other mode reverses each item's check.
void FrmPresets::SetSelection(std::int16_t mode)
{
    const int current = LstSelect->currentRow();
    LstSelect->hide();
    for (int i = 0; i < LstSelect->count(); ++i) {
        const bool checked = mode == -1 ? true : mode == 0 ? false : !platform::listChecked(LstSelect, i);
        platform::setListChecked(LstSelect, i, checked);
    }
    LstSelect->setCurrentRow(current);
    LstSelect->show();
}

// Deletes the checked own fertilizers after asking, from the last to the first, so that the positions
// the items still to be handled carry stay right.
void FrmPresets::cmdDel_Click()
{
    std::vector<int> checked;
    for (int i = 0; i < LstSelect->count(); ++i)
        if (platform::listChecked(LstSelect, i))
            checked.push_back(i);
    if (checked.empty()) {
        platform::services().messageBox(FormatMsgText(lblMsg(0)->text().toStdString()),
                                        platform::MsgButtons::OK, platform::MsgIcon::Information);
        return;
    }
    const std::string question =
        FormatMsgText(lblMsg(1)->text().toStdString(), "[COUNT]", std::to_string(checked.size()));
    if (platform::services().messageBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question) !=
        platform::MsgResult::Yes)
        return;
    for (auto it = checked.rbegin(); it != checked.rend(); ++it)
        UserFertilizers->Remove(platform::listItemData(LstSelect, *it));
    // A menu of own fertilizers picks by position: it is built again.
    UserFertilizersChanged();
    FillList(true);
}

void FrmPresets::CmdOk_Click()
{
    if (!SaveSelection())
        return;
    SaveSettings();
    close();
}

bool FrmPresets::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LstSelect->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        LstSelect_MouseMove(at.x(), at.y());
    }
    return platform::Form::eventFilter(watched, event);
}

// Over the own fertilizers the tip describes the fertilizer under the mouse, without a date; nothing
// elsewhere.
void FrmPresets::LstSelect_MouseMove(int x, int y)
{
    QString tip;
    if (tbsTabs->tabKey(tbsTabs->selectedTab()) == tabOwnFertilizers && UserFertilizers) {
        const std::int32_t item = ListItemFromPoint(LstSelect, x, y);
        if (item >= 0 && item < LstSelect->count()) {
            const std::int32_t position = platform::listItemData(LstSelect, item);
            if (position >= 1 && position <= UserFertilizers->Count())
                tip = QString::fromStdString(UserFertilizers->Item(position)->Tooltip(true));
        }
    }
    tooltips.setToolText(LstSelect, tip);
}
