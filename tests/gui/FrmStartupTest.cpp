// FrmStartupTest.cpp --- the splash and about window on its own: its texts in another language with
// the version it states, its unload with the first-run tip, and the MINAS disclaimer once per run.
#include "shell/frmStartup.h"

#include "../core/ScratchDir.h"
#include "QtPrint.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "shell/FrmMinasDisclaimer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Writes translations for four controls and builds the window once per language; translDir and
// ActiveLanguage are reset straight after construction, so the texts checked are the ones applied
// then.
TEST(FrmStartup, EveryTextIsTranslatedAndTheVersionIsTheProgramsOwn)
{
    ScratchDir dir("kavrel_startup");
    std::ofstream(dir.path() / "frmStartup.xml") << R"(<?xml version="1.0"?>
<frmStartup>
  <Lbl3 txt_type="LBL"><lang_0>Welkom in</lang_0><lang_1>Welcome to</lang_1></Lbl3>
  <Label1 txt_type="LBL"><lang_0>Versie:</lang_0><lang_1>Version:</lang_1></Label1>
  <Label2 txt_type="LBL"><lang_0>zorg</lang_0><lang_1>No responsibility is taken.</lang_1></Label2>
  <cmdClose txt_type="CMD"><lang_0>&amp;Starten</lang_0><lang_1>&amp;Start</lang_1></cmdClose>
</frmStartup>)";
    struct Case {
        int language;
        QString welcome, version, caution, button;
    };
    // For language 0, Label2 must start with a longer text than the file's lang_0 entry "zorg", so
    // its Dutch text does not come from the file.
    const Case cases[] = {
        {0, QStringLiteral("Welkom in"), QStringLiteral("Versie:"),
         QStringLiteral("Dit programma is met zorg"), QStringLiteral("&Starten")},
        {1, QStringLiteral("Welcome to"), QStringLiteral("Version:"),
         QStringLiteral("No responsibility is taken."), QStringLiteral("&Start")},
    };
    for (const Case& c : cases) {
        translDir = dir.path().string() + "/";
        ActiveLanguage = static_cast<std::int16_t>(c.language);
        frmStartup w;
        translDir.clear();
        ActiveLanguage = 0;
        EXPECT_EQ(w.Lbl3->text(), c.welcome) << c.language;
        EXPECT_EQ(w.Label1->text(), c.version) << c.language;
        EXPECT_TRUE(w.Label2->text().startsWith(c.caution)) << c.language;
        EXPECT_EQ(w.cmdClose->text(), c.button) << c.language;
        // The name and version labels have no entry in the file and stay the same in both
        // languages; the tooltip puts "Versie " before the version.
        EXPECT_EQ(w.LblName->text(), QStringLiteral("Kavrel"));
        EXPECT_EQ(w.lblversion->text(), QStringLiteral("1.0.0"));
        EXPECT_EQ(w.lblversion->toolTip(), QStringLiteral("Versie 1.0.0"));
        EXPECT_TRUE(w.lblTip->isHidden());
        EXPECT_TRUE(w.windowTitle().isEmpty());
    }
}

// Tries three ways out of the window with firstRun set: activating another window only hides it,
// while the button and a click on its surface destroy it.
TEST(FrmStartup, UnloadingShowsTheTipOnceAndStepsAsideWithout)
{
    platform::ScriptedServices services;
    firstRun = true;
    struct Case {
        const char* how;
        std::function<void(frmStartup&)> act;
        bool unloaded;
    };
    QWidget other;
    const Case cases[] = {
        {"another window becomes active",
         [&](frmStartup&) {
             other.show();
             other.activateWindow();
         },
         false},
        {"the button", [](frmStartup& w) { w.cmdClose->click(); }, true},
        {"a click on its surface",
         [](frmStartup& w) {
             QTest::mouseClick(&w, Qt::LeftButton, {}, {30, 200});
         },
         true},
    };
    for (const Case& c : cases) {
        // The QPointer becomes null when the window is deleted, and that is how an unload is
        // detected.
        QPointer<frmStartup> w = new frmStartup;
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << c.how;
        c.act(*w);
        if (c.unloaded) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); })) << c.how;
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); })) << c.how;
            ASSERT_FALSE(w.isNull()) << c.how;
            // The hidden window was not deleted by the form, so the test deletes it here.
            delete w;
        }
    }
    // Only the first unload tells the tip, with an empty line after "Tip:".
    ASSERT_EQ(services.messages().size(), 1u);
    // The tip uses \r\n line breaks, and the doubled pair gives the empty line after "Tip:".
    EXPECT_EQ(services.messages()[0].substr(0, 20), "Tip: \r\n\r\nGa naar ins");
    EXPECT_EQ(services.asked()[0].icon, platform::MsgIcon::Information);
    EXPECT_FALSE(firstRun);
}

TEST(FrmMinasDisclaimer, ShownOncePerRun)
{
    // The flag is reset so the first call in this test shows the dialog.
    MinasDisclaimerShown = false;
    QWidget owner;
    int shown = 0;
    // The zero timer fires inside the dialog's modal loop, checks the dialog's texts and closes
    // it; when no modal dialog is open it returns without counting.
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<FrmMinasDisclaimer*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ++shown;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Disclaimer Minas mineralenbalansen"));
            EXPECT_TRUE(
                d->LblMsg->text().startsWith(QStringLiteral("De gepresenteerde Minas mineralenbalans")));
            EXPECT_EQ(d->CmdClose->text(), QStringLiteral("Venster sluiten"));
            d->CmdClose->click();
        });
    };
    for (int i = 0; i < 2; ++i) {
        closeWhenShown();
        ShowMinasDisclaimer(&owner);
        // Runs the timer left over when no dialog opened, so it does not fire later in another
        // test.
        QApplication::processEvents();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(MinasDisclaimerShown);
    // The flag is reset so later tests can show the disclaimer again.
    MinasDisclaimerShown = false;
}

} // namespace
