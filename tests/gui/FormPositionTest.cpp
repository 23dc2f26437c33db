// FormPositionTest.cpp --- window placement in kavrel.ini, and the main window's start and close.
#include "settings/FormPosition.h"

#include "../core/ScratchDir.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/cliniFile.h"
#include "shell/FrmMain.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FormPositionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // argc and argv are static because the QApplication keeps them for its whole life; it is
        // created once for the suite, and only if none exists yet.
        static int argc = 1;
        static char name[] = "kavrel_gui_tests";
        static char* argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }
    // Each test writes kavrel.ini in its own scratch directory.
    void SetUp() override { ini = (dir / "kavrel.ini").string(); }
    void write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    std::string read(const char* section, const char* key)
    {
        // "(none)" comes back for a key the file does not have.
        return cliniFile().GetSetting(ini, section, key, "(none)");
    }
    static std::unique_ptr<QWidget> window(bool sizable = true)
    {
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QStringLiteral("FrmTest"));
        w->resize(400, 300);
        // A fixed size makes the window one that cannot be resized.
        if (!sizable)
            w->setFixedSize(400, 300);
        return w;
    }
    ScratchDir scratch{"kavrel_form"};
    fs::path dir = scratch.path();
    std::string ini;
};

} // namespace

TEST_F(FormPositionTest, NormalWindowRoundTripsInTwips)
{
    auto w = window();
    w->move(20, 40);
    w->resize(500, 350);
    SaveFormPosition(w.get(), ini);
    EXPECT_EQ(read("FrmTest", "State"), "0");
    // At 15 twips a pixel, the position (20, 40) is stored as 300 and 600 twips, and the size 500
    // by 350 as 7500 by 5250.
    EXPECT_EQ(read("FrmTest", "Left"), "300");
    EXPECT_EQ(read("FrmTest", "Top"), "600");
    EXPECT_EQ(read("FrmTest", "Width"), "7500");
    EXPECT_EQ(read("FrmTest", "Height"), "5250");

    auto back = window();
    EXPECT_TRUE(RestoreFormPosition(back.get(), ini, false));
    EXPECT_EQ(back->pos(), QPoint(20, 40));
    EXPECT_EQ(back->size(), QSize(500, 350));
}

TEST_F(FormPositionTest, MaximisedKeepsTheNormalPlacementAndMinimisedOpensNormal)
{
    write("[FrmTest]\nState=0\nLeft=300\nTop=600\nHeight=4500\nWidth=6000\n");
    auto w = window();
    w->setWindowState(Qt::WindowMaximized);
    SaveFormPosition(w.get(), ini);
    // A maximised window is saved as State 2, and the normal placement already in the file stays
    // as it was.
    EXPECT_EQ(read("FrmTest", "State"), "2");
    EXPECT_EQ(read("FrmTest", "Left"), "300");

    auto back = window();
    EXPECT_TRUE(RestoreFormPosition(back.get(), ini, false));
    EXPECT_TRUE(back->windowState() & Qt::WindowMaximized);

    write("[FrmTest]\nState=1\nLeft=300\nTop=600\nHeight=4500\nWidth=6000\n");
    auto min = window();
    // State 1 is minimised: without permission, the window opens in neither minimised nor
    // maximised state, at the stored 6000 by 4500 twips.
    EXPECT_TRUE(RestoreFormPosition(min.get(), ini, false));
    EXPECT_FALSE(min->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_EQ(min->size(), QSize(400, 300));
    auto allowed = window();
    // Passing true allows the minimised state to be restored.
    EXPECT_TRUE(RestoreFormPosition(allowed.get(), ini, true));
    EXPECT_TRUE(allowed->windowState() & Qt::WindowMinimized);
}

TEST_F(FormPositionTest, MissingPositionCentresAboveTheMiddle)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto w = window();
    // With nothing stored, the restore still succeeds and places the window itself.
    EXPECT_TRUE(RestoreFormPosition(w.get(), ini, false));
    // The window is centred across the screen and placed 30 pixels above the middle, but never
    // above the top of the screen.
    EXPECT_EQ(w->x(), (screen.width() - 400) / 2);
    EXPECT_EQ(w->y(), std::max(0, (screen.height() - 300) / 2 - 30)); // 450 twips
    EXPECT_EQ(w->size(), QSize(400, 300));

    auto tall = window();
    // A window taller than the screen would come out with a negative y, so it is placed at 0.
    tall->resize(400, screen.height() + 100);
    EXPECT_TRUE(RestoreFormPosition(tall.get(), ini, false));
    EXPECT_EQ(tall->y(), 0);
}

TEST_F(FormPositionTest, FixedSizeWindowsKeepNoSizeAndBadValuesStopTheRestore)
{
    auto fixed = window(false);
    SaveFormPosition(fixed.get(), ini);
    EXPECT_EQ(read("FrmTest", "Width"), "(none)");

    // Top is not a number, so the restore returns false and leaves the window where it was.
    write("[FrmTest]\nState=0\nLeft=1500\nTop=veel\n");
    auto w = window();
    w->move(5, 5);
    EXPECT_FALSE(RestoreFormPosition(w.get(), ini, false));
    EXPECT_EQ(w->pos(), QPoint(5, 5));
}

TEST_F(FormPositionTest, MainWindowLoadsSettingsAndWritesThemWhenItCloses)
{
    // With AppPath at the scratch directory, the main window's IniPath becomes the kavrel.ini
    // written here.
    AppPath = dir.string();
    write("[Dirs]\nDataDir=" KAVREL_PROGRAM_DIR "/lijsten/\n[languages]\nactive=0\n[countries]\nactive=NL\n");
    {
        // The window lives in its own scope, so by the time the file is read it has closed and
        // been destroyed.
        FrmMain main;
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Kavrel"));
        EXPECT_EQ(IniPath, ini);
        main.move(30, 45);
        main.close();
    }
    // 30 pixels are stored as 450 twips; the other keys were never in the file and are written
    // with these values when the window closes.
    EXPECT_EQ(read("FrmMain", "Left"), "450");
    EXPECT_EQ(read("Comm", "LastEnvFromServer"), "2001-01-01");
    EXPECT_EQ(read("Minas", "NFine0to40"), "1.15");
    EXPECT_EQ(read("User", "firstRun"), "True");
    EXPECT_EQ(read("Comm", "autoComm"), "True");
}
