// FrmPresetsTest.cpp --- the list preselection on small lists: what each tab lists and checks, the
// exclusion texts it stores, the refusal of a tab left empty, and deleting own fertilizers.
#include "shell/FrmPresets.h"

#include "../core/ScratchDir.h"
#include "QtPrint.h"
#include "model/UserFertilizers.h"
#include "model/clFertilizations.h"
#include "platform/ScriptedServices.h"
#include "platform/TabStrip.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Sets only the id and name slot 0, which is the name the preset list shows in these tests.
CropRecord crop(std::int32_t id, const std::string& name)
{
    CropRecord c;
    c.cropId = id;
    c.cropName[0] = name;
    return c;
}

// Same pattern as crop: only fertId and name slot 0 are filled.
FertilizerRecord fert(std::int32_t id, const std::string& name)
{
    FertilizerRecord f;
    f.fertId = id;
    f.fertName[0] = name;
    return f;
}

// The fixture points the program paths at a scratch directory, writes an ini with only a [User]
// section, clears the three exclusion settings and fills the crop, fertilizer and own-fertilizer
// tables that each FrmPresets built in a test reads on construction.
class Presets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AppPath and IniPath are globals, so everything the form writes lands in the scratch
        // directory.
        AppPath = scratch.path().string();
        IniPath = (scratch.path() / "kavrel.ini").string();
        // With no exclusion keys in the ini at the start, a later search for "excluded" shows
        // whether OK wrote anything.
        std::ofstream(IniPath) << "[User]\nsuperUser=False\n";
        // The exclusion settings are global strings and would otherwise carry over from an earlier
        // test.
        excludedCrops.clear();
        excludedGrmanures.clear();
        excludedFerts.clear();
        // Crops 1 to 999 in list order, green manures from 1000; a blank name is not listed.
        CropTable = ListTable<CropRecord>(
            0, {crop(0, "kies een gewas"), crop(3, "aardappel"), crop(12, " tarwe "), crop(7, "   "),
                crop(45, "gerst"), crop(1001, "rogge"), crop(60, "mais"), crop(1002, "gele mosterd")});
        // The entry with id -1 and an empty name is the no-fertilizer entry, which the FERT tab
        // leaves out, and the name " " with id 9 is blank and not listed either.
        FertilizerTable =
            ListTable<FertilizerRecord>(-1, {fert(-1, ""), fert(0, "Kunstmest"), fert(3, "drijfmest  "),
                                             fert(9, " "), fert(20, "<b>KAS</b>")});
        // Own fertilizers by position: the second has no name and is not listed.
        UserFertilizers = std::make_shared<clFertilizations>();
        // All four share fertilizer id 3; the empty name stays in the collection at position 2 but
        // gets no list row.
        for (const char* name : {"een", "", "twee", "drie"}) {
            auto f = UserFertilizers->Add();
            f->setFertid(3);
            f->MyName = name;
        }
        // With this hook set, pressing OK writes the own-fertilizer file whose existence the OK
        // test checks.
        SaveUserFertilizersHook = [] { SaveUserFertilizers(); };
        // Counts every change notice from the own-fertilizer list; the deletion test expects
        // exactly one.
        AddUserFertilizersListener(this, [this] { ++notices; });
    }
    void TearDown() override
    {
        // Clearing the hook and the listener keeps later tests from calling into a destroyed
        // fixture, and the new empty collection drops this fixture's entries.
        SaveUserFertilizersHook = nullptr;
        RemoveUserFertilizersListener(this);
        UserFertilizers = std::make_shared<clFertilizations>();
    }

    // The list as shown: each item's text, "+" when checked, "-" when not.
    static std::vector<std::string> shown(const FrmPresets& w)
    {
        std::vector<std::string> items;
        for (int i = 0; i < w.LstSelect->count(); ++i)
            items.push_back(w.LstSelect->item(i)->text().toStdString() +
                            (platform::listChecked(w.LstSelect, i) ? "+" : "-"));
        return items;
    }
    // Compares the whole shown text exactly, so callers pass trimmed names such as "tarwe" for the
    // table's " tarwe ".
    static void check(FrmPresets& w, const std::string& text, bool checked)
    {
        for (int i = 0; i < w.LstSelect->count(); ++i)
            if (w.LstSelect->item(i)->text().toStdString() == text)
                platform::setListChecked(w.LstSelect, i, checked);
    }
    std::string iniText() const
    {
        std::ifstream in(IniPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> ownNames() const
    {
        std::vector<std::string> names;
        // The collection counts from 1, so the loop runs from 1 through Count().
        for (int i = 1; i <= UserFertilizers->Count(); ++i)
            names.push_back(UserFertilizers->Item(i)->MyName);
        return names;
    }

    ScratchDir scratch{"kavrel_presets"};
    // Records each message box the form asks for and answers with the scripted result; a fresh
    // instance per test makes asked() start empty.
    platform::ScriptedServices services;
    int notices = 0;
};

TEST_F(Presets, EachTabListsItsNamedEntriesCheckedUnlessExcluded)
{
    // Ids sit between semicolons, so Kunstmest (0) and <b>KAS</b> (20) come up unchecked while
    // drijfmest (3) stays checked.
    excludedFerts = ";0;20;";
    FrmPresets w;
    struct Case {
        QString key;
        std::vector<std::string> items;
        bool deletes;
    };
    // Crops come in table order without id 0, without the blank name (id 7) and with " tarwe "
    // trimmed; the ids 1001 and 1002 go to the green manure tab.
    const Case cases[] = {
        {QStringLiteral("CROP"), {"aardappel+", "tarwe+", "gerst+", "mais+"}, false},
        {QStringLiteral("GRMAN"), {"rogge+", "gele mosterd+"}, false},
        // From the mineral fertilizer on, without the entry for no fertilizer; names as typed.
        {QStringLiteral("FERT"), {"Kunstmest-", "drijfmest+", "<b>KAS</b>-"}, false},
        {QStringLiteral("MYFERTS"), {"een-", "twee-", "drie-"}, true},
    };
    // The window opens on the CROP tab.
    EXPECT_EQ(w.CurrentTab(), QStringLiteral("CROP"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Instellingen"));
    for (const Case& c : cases) {
        w.tbsTabs->setSelectedTab(w.tbsTabs->tabByKey(c.key));
        EXPECT_EQ(w.CurrentTab(), c.key);
        EXPECT_EQ(shown(w), c.items) << c.key.toStdString();
        // Only the own-fertilizer tab shows the delete button.
        EXPECT_EQ(!w.cmdDel->isHidden(), c.deletes) << c.key.toStdString();
    }
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(Presets, LeavingATabOrOkStoresItsUncheckedIds)
{
    {
        FrmPresets w;
        // The window is shown so that hiding it after OK is visible through isVisible.
        w.show();
        check(w, "tarwe", false);
        check(w, "gerst", false);
        // Leaving the crop tab stores the ids of the unchecked items in list order: tarwe 12 and
        // gerst 45 give ";12;45;".
        w.tbsTabs->setSelectedTab(2);
        EXPECT_EQ(excludedCrops, ";12;45;");
        // Every item checked: a single semicolon.
        w.CmdAll->click();
        w.CmdOk->click();
        // With every item checked no ids remain, so the stored value is the bare ";".
        EXPECT_EQ(excludedGrmanures, ";");
        EXPECT_FALSE(w.isVisible());
    }
    // OK wrote the settings and the own fertilizers.
    EXPECT_NE(iniText().find("excludedCrops=;12;45;"), std::string::npos);
    EXPECT_NE(iniText().find("excludedGrmanures=;"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(UserFertilizersPath()));
    // The next time the choice is shown again; the buttons check, clear and reverse.
    FrmPresets w;
    EXPECT_EQ(shown(w), (std::vector<std::string>{"aardappel+", "tarwe-", "gerst-", "mais+"}));
    // Reverse flips each check on its own rather than setting all of them.
    w.CmdReverse->click();
    EXPECT_EQ(shown(w), (std::vector<std::string>{"aardappel-", "tarwe+", "gerst+", "mais-"}));
    w.CmdNothing->click();
    EXPECT_EQ(shown(w), (std::vector<std::string>{"aardappel-", "tarwe-", "gerst-", "mais-"}));
    EXPECT_TRUE(services.asked().empty());
}

// For each of the three tabs: clear every check, then try to leave and press OK, and expect a
// warning each time with nothing stored.
TEST_F(Presets, ATabLeftWithNothingCheckedIsRefusedAndStoresNothing)
{
    struct Case {
        QString key;
        std::string* setting;
        std::string message;
    };
    const Case cases[] = {
        {QStringLiteral("CROP"), &excludedCrops, "U moet minstens 1 gewas kiezen."},
        {QStringLiteral("GRMAN"), &excludedGrmanures, "U moet minstens 1 groenbemester kiezen."},
        {QStringLiteral("FERT"), &excludedFerts, "U moet minstens 1 eigen meststoffen kiezen."},
    };
    for (const Case& c : cases) {
        *c.setting = ";3;";
        // A recorder local to this case, so the two expected warnings are counted per tab.
        platform::ScriptedServices asked;
        FrmPresets w;
        const int tab = w.tbsTabs->tabByKey(c.key);
        w.tbsTabs->setSelectedTab(tab);
        w.CmdNothing->click();
        const std::vector<std::string> unchecked = shown(w);

        // Another tab, then OK: each time the warning, and the tab with its checks stays.
        w.tbsTabs->setSelectedTab(tab == 1 ? 2 : 1);
        w.CmdOk->click();
        // One warning comes from the refused tab change and one from the refused OK.
        ASSERT_EQ(asked.messages(), (std::vector<std::string>{c.message, c.message})) << c.key.toStdString();
        EXPECT_EQ(asked.asked()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(w.tbsTabs->selectedTab(), tab) << c.key.toStdString();
        EXPECT_EQ(w.CurrentTab(), c.key);
        EXPECT_EQ(shown(w), unchecked) << c.key.toStdString();
        EXPECT_EQ(*c.setting, ";3;") << c.key.toStdString();
        // The ini still contains no "excluded" key at all, so OK wrote nothing.
        EXPECT_EQ(iniText().find("excluded"), std::string::npos) << c.key.toStdString();
        // The close box keeps what was stored before.
        w.close();
        EXPECT_EQ(*c.setting, ";3;") << c.key.toStdString();
    }
}

// The own-fertilizer tab starts with every item unchecked, yet leaving it to tab 1, the crop tab,
// raises no warning.
TEST_F(Presets, TheOwnFertilizersNeverWarn)
{
    FrmPresets w;
    w.tbsTabs->setSelectedTab(w.tbsTabs->tabByKey(QStringLiteral("MYFERTS")));
    w.tbsTabs->setSelectedTab(1);
    EXPECT_EQ(w.CurrentTab(), QStringLiteral("CROP"));
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(Presets, DeletingRemovesExactlyTheCheckedOwnFertilizers)
{
    FrmPresets w;
    w.tbsTabs->setSelectedTab(w.tbsTabs->tabByKey(QStringLiteral("MYFERTS")));
    // Nothing checked: a hint, nothing asked.
    w.cmdDel->click();
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(services.asked()[0].text,
              "Zet een vinkje voor de bemestingen die u uit uw eigen lijst wilt verwijderen.");
    EXPECT_EQ(services.asked()[0].icon, MsgIcon::Information);

    check(w, "een", true);
    check(w, "drie", true);
    // Answering No to the question leaves all four own fertilizers in place.
    services.answer(MsgResult::No);
    w.cmdDel->click();
    EXPECT_EQ(ownNames().size(), 4u);
    services.answer(MsgResult::Yes);
    w.cmdDel->click();
    // The third message is the question; its count 2 is the number of checked items.
    ASSERT_EQ(services.asked().size(), 3u);
    EXPECT_EQ(services.asked()[2].text,
              "Weet u zeker dat u de 2 geselecteerde bemesting(en) uit uw lijst met "
              "eigen bemestingen wilt verwijderen?");
    EXPECT_EQ(services.asked()[2].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(services.asked()[2].icon, MsgIcon::Question);
    // The unnamed one between them stays, and every menu of own fertilizers hears of it once.
    EXPECT_EQ(ownNames(), (std::vector<std::string>{"", "twee"}));
    // One notice for the one deletion that went through; the refused attempt sent none.
    EXPECT_EQ(notices, 1);
    // The list is rebuilt from what remains, and the survivor is unchecked.
    EXPECT_EQ(shown(w), std::vector<std::string>{"twee-"});
}

TEST_F(Presets, TheTipDescribesTheOwnFertilizerUnderTheMouse)
{
    FrmPresets w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Sends a mouse move to the list's viewport at the given point and returns the tip the tooltip
    // helper now holds for the list.
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w.LstSelect->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.LstSelect->viewport(), &move);
        return w.tooltips.ToolText(w.LstSelect).toStdString();
    };
    const auto itemCentre = [&](int row) {
        return w.LstSelect->visualItemRect(w.LstSelect->item(row)).center();
    };

    EXPECT_TRUE(w.tooltips.ToolText(w.LstSelect).isEmpty()); // no tip before the mouse comes
    EXPECT_EQ(moveTo(itemCentre(0)), "");                    // the crops have no tip
    w.tbsTabs->setSelectedTab(w.tbsTabs->tabByKey(QStringLiteral("MYFERTS")));
    // Row 1 shows "twee", which is collection item 3, because the unnamed item 2 has no row; the
    // tip must follow that mapping.
    EXPECT_EQ(moveTo(itemCentre(1)), UserFertilizers->Item(3)->Tooltip(true));
    const QRect last = w.LstSelect->visualItemRect(w.LstSelect->item(2));
    // Ten pixels below the last row no item is hit, so the tip is cleared.
    EXPECT_EQ(moveTo(QPoint(last.center().x(), last.bottom() + 10)), "");
}

} // namespace
