// ModelRunProcessTest.cpp --- programs run through the Qt process service (arguments as given, a
// program that cannot start, the busy window and its stop question), and the engine program as
// built running the example scenario and field, drawing their result charts and calibrating the
// field.
#include "../core/ScratchDir.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clList.h"
#include "platform/QtProcess.h"
#include "platform/ScriptedServices.h"
#include "platform/XmlDocument.h"
#include "results/Core.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "shell/FrmMain.h"
#include "shell/FrmMainTexts.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using platform::MsgResult;
using platform::ProcessOutcome;

namespace {

const fs::path programDir = KAVREL_PROGRAM_DIR;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QtProcess : public ::testing::Test {
protected:
    QtProcess() { platform::setProcessService(&processes); }
    ~QtProcess() override { platform::setProcessService(nullptr); }

    ScratchDir scratch{"kavrel_qtprocess"};
    platform::ScriptedServices services;
    platform::QtProcessService processes;
};

TEST_F(QtProcess, EveryArgumentArrivesAsGiven)
{
    const fs::path out = scratch.path() / "te mp 4.5" / "args.txt";
    fs::create_directories(out.parent_path());
    const auto outcome =
        processes.runAndWait("/bin/sh", {"-c", "printf '%s\\n' \"$@\" > \"$0\"", out.string(), "Iterations=1",
                                         "Calibration=0", "/a folder/te mp 4.5/Name.DAT", "*; rm -rf x"});
    EXPECT_EQ(outcome, ProcessOutcome::Ended);
    EXPECT_EQ(readAll(out), "Iterations=1\nCalibration=0\n/a folder/te mp 4.5/Name.DAT\n*; rm -rf x\n");
    EXPECT_FALSE(processes.busyWindow());
}

TEST_F(QtProcess, AProgramThatCannotStartIsReported)
{
    const fs::path notExecutable = scratch.path() / "kavrrun";
    std::ofstream(notExecutable) << "text";
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& program : {(scratch.path() / "missing").string(), notExecutable.string()})
        EXPECT_EQ(processes.runAndWait(program, {}), ProcessOutcome::NotStarted) << program;
    EXPECT_TRUE(services.asked().empty());
}

TEST_F(QtProcess, TheExitStatusOfTheLastRun)
{
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        ProcessOutcome outcome;
        int status;
    };
    const Case cases[] = {
        {"/bin/sh", {"-c", "exit 2"}, ProcessOutcome::Ended, 2},
        {"/bin/sh", {"-c", "exit 0"}, ProcessOutcome::Ended, 0},
        {"/bin/sh", {"-c", "kill -9 $$"}, ProcessOutcome::Ended, -1}, // a crash has no status
        {(scratch.path() / "missing").string(), {}, ProcessOutcome::NotStarted, -1},
    };
    for (const Case& c : cases) {
        const std::string what = c.program + (c.arguments.empty() ? "" : " " + c.arguments.back());
        EXPECT_EQ(processes.runAndWait(c.program, c.arguments), c.outcome) << what;
        EXPECT_EQ(processes.exitStatus(), c.status) << what;
    }
}

// What a program writes on its standard error is kept whole, however much, whether it comes before
// the busy window shows, while it shows or as the program ends; its standard output is dropped.
TEST_F(QtProcess, TheStandardErrorIsKeptWhole)
{
    processes.busyWindowDelayMs = 100;
    const std::string script = "printf 'first\\n' >&2; head -c 3000000 /dev/zero; sleep 0.3;"
                               "head -c 3000000 /dev/zero | tr '\\0' x >&2; printf 'last' >&2";
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(processes.runAndWait("/bin/sh", {"-c", script}), ProcessOutcome::Ended);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(processes.exitStatus(), 0);
    EXPECT_EQ(processes.errorOutput(), "first\n" + std::string(3000000, 'x') + "last");

    // A run that does not start leaves nothing of the one before.
    EXPECT_EQ(processes.runAndWait((scratch.path() / "missing").string(), {}), ProcessOutcome::NotStarted);
    EXPECT_EQ(processes.errorOutput(), "");
}

// The busy window holds the program while the run goes on; closing it asks whether to stop, and
// only Yes ends the program.
TEST_F(QtProcess, TheBusyWindowAsksBeforeItStopsTheRun)
{
    processes.busyWindowDelayMs = 0;
    processes.BusyText = "Calculating, please wait...";
    processes.StopText = "Stop";
    processes.StopQuestion = "Do you want to stop the calculation?";
    services.answer(MsgResult::No);
    services.answer(MsgResult::Yes);
    bool modal = false;
    bool runningAfterNo = false;
    QString shownTexts;
    QTimer::singleShot(50, [&] {
        platform::BusyWindow* window = processes.busyWindow();
        ASSERT_TRUE(window);
        modal = window->isVisible() && QApplication::activeModalWidget() == window;
        shownTexts = window->findChild<QLabel*>(QStringLiteral("lblBusy"))->text() + QLatin1Char('|') +
                     window->findChild<QPushButton*>(QStringLiteral("cmdStop"))->text();
        window->close();
        runningAfterNo = processes.busyWindow() == window && window->isVisible();
        QTimer::singleShot(20, [&] { processes.busyWindow()->close(); });
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(processes.runAndWait("/bin/sleep", {"30"}), ProcessOutcome::Stopped);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(runningAfterNo);
    ASSERT_EQ(services.asked().size(), 2u);
    EXPECT_EQ(services.asked()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(services.asked()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(services.asked()[0].text, "Do you want to stop the calculation?");
    EXPECT_EQ(shownTexts, QStringLiteral("Calculating, please wait...|Stop"));
    EXPECT_FALSE(processes.busyWindow());
}

// The engine program as built, in a program folder of its own, on the shipped lists and weather.
class EngineProgram : public QtProcess {
protected:
    EngineProgram()
    {
        const fs::path core = scratch.path() / "core";
        fs::create_directories(core);
        fs::create_directories(scratch.path() / "temp");
        fs::copy_file(KAVREL_ENGINE_EXE, core / "kavrrun");
        fs::copy_file(programDir / "core" / "kavrrun.ini", core / "kavrrun.ini");
        fs::copy_file(programDir / "core" / "default.par", core / "default.par");
        CoreDir = core.string() + "/";
        tempDir = (scratch.path() / "temp").string() + "/";
        envDir = (programDir / "env").string() + "/";
        DataDir = (programDir / "lijsten").string() + "/";
        ActiveLanguage = 0;
        ActiveCountry = "NL";
        autoComm = false;
        for (bool (*read)() : {ReadCropList, ReadSoilList, ReadWeekList, ReadRegionList, ReadColorList,
                               ReadFertilizerList, ReadGrassList})
            EXPECT_TRUE(read());
        DataClassMsgForm = &texts;
    }
    ~EngineProgram() override
    {
        DataClassMsgForm = nullptr;
        CurrentRotation.reset();
    }

    std::shared_ptr<clCropRotation> example(const std::string& file, int kind) const
    {
        auto r = OpenScenario((programDir / "scenarios" / file).string(), kind);
        EXPECT_TRUE(r) << file;
        return r;
    }

    QWidget owner;
    platform::Controls controls;
    FrmMainTexts texts{&owner, controls};
};

TEST_F(EngineProgram, RunsTheExampleScenarioAndField)
{
    for (const auto& [file, kind] :
         {std::pair{"Voorbeeld scenario.xsc", 0}, std::pair{"Voorbeeld perceel.xpp", 1}}) {
        auto rot = example(file, kind);
        ASSERT_TRUE(rot);
        const std::size_t asked = services.asked().size();
        ASSERT_TRUE(RunModel(rot)) << file;
        // A field whose years have no weather of their own is told the averages stand in.
        for (std::size_t i = asked; i < services.asked().size(); ++i)
            EXPECT_NE(services.asked()[i].icon, platform::MsgIcon::Critical) << services.asked()[i].text;
        auto result = rot->result();
        EXPECT_EQ(result->Nav()->Count(), rot->SpanInWeeks()) << file;
        EXPECT_GT(result->OMbegin, 0) << file;
        EXPECT_GT(result->Nav()->MaxUptake(), 0) << file;
        ASSERT_TRUE(result->MinasReal()) << file;
        EXPECT_EQ(result->parent, rot.get()) << file;
        // The mineral fertilizer ("Kunstmest", no mineral share given) is mineral N in both N blocks.
        EXPECT_GT(result->Nflow()->NfAppl, 0) << file;
        EXPECT_EQ(result->Nflow()->NfAppl, result->nMin()->NfAppl) << file;
    }
    // The busy window of the run spoke the main window's texts.
    EXPECT_EQ(processes.BusyText, "Bezig met rekenen, een ogenblik geduld...");
    EXPECT_EQ(processes.StopText, "Stoppen");
    EXPECT_EQ(processes.StopQuestion, "Wilt u de berekening stoppen?");
}

// A field file edited by hand to hold a number beyond a single-precision float, or a fertilization in a
// year the 16-bit engine file cannot place, is refused before a run with a message that names it; no
// engine file is written and no engine started.
TEST_F(EngineProgram, AHandEditedFieldBeyondTheInputsRunsNoEngine)
{
    struct Case {
        const char* what;
        std::string from, to; // a text of the example field and what the hand put in its place
        std::string named;    // what the message names
    };
    const Case cases[] = {
        {"an irrigation of 1e39 mm", "mm=\"25\"", "mm=\"1e39\"", "gift 1E+39 mm"},
        {"a yield of -1e39", "<produce val=\"52000\"/>", "<produce val=\"-1e39\"/>", "opbrengst -1E+39 kg/ha"},
        {"planting material's dry matter of 1e39", "<DMperc val=\"22\"/>", "<DMperc val=\"1e39\"/>",
         "droge stof van het plantmateriaal 1E+39"},
        {"a fertilization in year -32768", "year=\"2023\" week=\"12\"", "year=\"-32768\" week=\"12\"",
         "jaar -32768"},
    };
    std::string example = readAll(programDir / "scenarios" / "Voorbeeld perceel.xpp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = example;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const fs::path file = scratch.path() / "met de hand.xpp";
        std::ofstream(file, std::ios::binary) << text;
        auto rot = OpenScenario(file.string(), 1);
        ASSERT_TRUE(rot);
        for (const auto& entry : fs::directory_iterator(scratch.path() / "temp"))
            fs::remove(entry.path());
        const std::size_t asked = services.asked().size();
        EXPECT_FALSE(RunModel(rot));
        ASSERT_EQ(services.asked().size(), asked + 1);
        EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Critical);
        EXPECT_NE(services.asked().back().text.find(c.named), std::string::npos) << services.asked().back().text;
        EXPECT_TRUE(fs::is_empty(scratch.path() / "temp"));
        EXPECT_FALSE(fs::exists(scratch.path() / "core" / "kavrrun.log"));
    }
}

// Every chart of the results window drawn from a real run of the example field into hidden controls
// of the report pictures' sizes, with its lines, measurements and bars in their colours.
TEST_F(EngineProgram, DrawsTheResultChartsOfTheExampleField)
{
    auto field = example("Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    ASSERT_TRUE(RunModel(field));
    clResult& result = *field->result();
    const auto pixelsOf = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb skyBlue = qRgb(0, 204, 255);
    struct Chart {
        const char* file;
        void (clResult::*draw)(CropPlan&, clCropRotation*);
        std::vector<QRgb> colours;
    };
    const Chart charts[] = {
        {"nmin.gif", &clResult::DrawNmin, {skyBlue, green}},
        {"nav.gif", &clResult::DrawNAv, {red, green}},
        {"nleach.gif", &clResult::DrawNLeach, {blue}},
        {"organic.gif", &clResult::DrawOrganic, {blue}},
    };
    CropPlanControl cp;
    cp.resize(600, 275);
    for (const Chart& c : charts) {
        (result.*c.draw)(cp, nullptr);
        const std::string path = (scratch.path() / c.file).string();
        ASSERT_TRUE(cp.SaveGif(path)) << c.file;
        const QImage picture = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        for (QRgb colour : c.colours)
            EXPECT_GT(pixelsOf(picture, colour), 20) << c.file << " " << std::hex << colour;
    }
    DblBar bars;
    bars.resize(600, 180);
    bars.SetMineral(1, {}, *result.nMin());
    EXPECT_TRUE(bars.SaveGif(QString::fromStdString((scratch.path() / "nmineral.gif").string())));
    EXPECT_EQ(bars.segments().size(), 5u);
    bars.SetOrganic(1, {}, *result.OMBal());
    EXPECT_TRUE(bars.SaveGif(QString::fromStdString((scratch.path() / "orgbal.gif").string())));
    EXPECT_EQ(bars.segments().size(), 7u);
}

TEST_F(EngineProgram, CalibratesTheExampleField)
{
    auto field = example("Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    ASSERT_GE(field->NminMeasurements()->Count(), 5);
    const float before = field->soilMWU;
    ASSERT_TRUE(Calibrate(field));
    EXPECT_EQ(services.messages().back(), texts.commDlg(18));
    EXPECT_TRUE(field->Callibrated);
    EXPECT_NE(field->soilMWU, before);
    EXPECT_EQ(services.busyDepth(), 0);

    // Saved and opened again, without this session's calibration to vouch for them, the fitted values
    // pass the check before a run, and the field runs.
    const std::string path = (scratch.path() / "gecalibreerd.xpp").string();
    platform::XmlDocument document;
    ASSERT_TRUE(BuildScenarioDocument(*field, document));
    ASSERT_TRUE(document.save(path));
    auto opened = OpenScenario(path, 1);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->lastCalibration);
    EXPECT_TRUE(opened->Callibrated);
    const std::size_t asked = services.asked().size();
    EXPECT_TRUE(RunModel(opened));
    for (std::size_t i = asked; i < services.asked().size(); ++i)
        EXPECT_NE(services.asked()[i].icon, platform::MsgIcon::Critical) << services.asked()[i].text;
}

// A parameter file with a wrong identifier: the engine goes on with its built-in table and tells,
// and the person is shown that before the outcome of the calibration, and again for each run that
// finds the file beside its input.
TEST_F(EngineProgram, APassedOverParameterFileIsShown)
{
    auto field = example("Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    std::string par = readAll(CoreDir + "default.par");
    par.replace(0, 20, "KAVREL 430 Parm File");
    std::ofstream(CoreDir + "default.par", std::ios::binary | std::ios::trunc) << par;
    const std::string told = "Invalid file ID!: KAVREL 430 Parm File";

    Calibrate(field);
    // Before the engine ran, the years whose weather the averages stand in for were named.
    const std::vector<std::string> shown = services.messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], told);
    EXPECT_EQ(services.asked()[services.asked().size() - 2].icon, platform::MsgIcon::Exclamation);
    // The calibration went on with the built-in table: calibrated, or the values kept.
    EXPECT_EQ(shown.back(), texts.commDlg(processes.exitStatus() == 2 ? 21 : 18));

    ASSERT_TRUE(RunModel(field));
    EXPECT_EQ(services.messages().back(), told);
    EXPECT_GT(field->result()->OMbegin, 0);
}

// A parameter file that fits one value held by its bounds at the field's own: the engine finds
// nothing better, keeps the values, and the person is told so, not that the calibration failed.
TEST_F(EngineProgram, ACalibrationThatKeepsTheValuesSaysSo)
{
    auto field = example("Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    // Every row of the shipped file unfitted, but DN0, between bounds of 0 and 0.
    std::istringstream shipped(readAll(CoreDir + "default.par"));
    std::string par, line;
    std::getline(shipped, line);
    par = line + "\n";
    while (std::getline(shipped, line)) {
        std::istringstream row(line);
        std::string name, value, min, max, decimals, fit;
        row >> name >> value >> min >> max >> decimals >> fit;
        name.resize(6, ' '); // the name takes six characters
        par += name + (name == "DN0   " ? " 0 0 0 1 1\r\n"
                                        : " " + value + " " + min + " " + max + " " + decimals + " 0\r\n");
    }
    std::ofstream(CoreDir + "default.par", std::ios::binary | std::ios::trunc) << par;
    const float before = field->soilMWU;

    EXPECT_FALSE(Calibrate(field));
    EXPECT_EQ(services.messages().back(), texts.commDlg(21));
    EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Information);
    EXPECT_FALSE(field->Callibrated);
    EXPECT_EQ(field->soilMWU, before);
}

TEST_F(EngineProgram, TheMainWindowStaysOpenWhileARunGoesOn)
{
    AppPath = scratch.path().string();
    std::ofstream(scratch.path() / "kavrel.ini", std::ios::binary)
        << "[Dirs]\nDataDir=" << DataDir << "\nCoreDir=" << CoreDir << "\ntempDir=" << tempDir
        << "\nenvDir=" << envDir
        << "\n[languages]\nactive=0\n[countries]\nactive=NL\n[Colors]\nshowStartupfrm=false\n";
    FrmMain main(QString::fromStdString((programDir / "scenarios" / "Voorbeeld scenario.xsc").string()));
    ASSERT_TRUE(CurrentRotation);
    main.show();
    // An engine that takes its time and writes nothing.
    fs::remove(CoreDir + "kavrrun");
    std::ofstream(CoreDir + "kavrrun") << "#!/bin/sh\nsleep 0.2\n";
    fs::permissions(CoreDir + "kavrrun", fs::perms::owner_all);
    bool closed = true;
    QTimer::singleShot(100, [&] { closed = main.close(); });
    EXPECT_FALSE(RunModel(CurrentRotation));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(services.messages().back(), texts.commDlg(16));
    EXPECT_TRUE(main.close());
}

} // namespace
