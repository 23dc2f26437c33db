// RunTest.cpp --- the batch run: the log of good and failed files, standard values, files of a batch kept
// apart.
#include "EngineTestFiles.h"
#include "Kavrrun.h"
#include "PriceAlgUnit.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

// A program folder and a scenario folder of one test.
class Batch {
public:
    explicit Batch(const std::string& name) : dir_(name) { fs::create_directories(dir_.path() / "core"); }

    std::string path(const std::string& name) const { return dir_.file(name); }
    void add(const std::string& name, const std::string& text) const { writeAll(path(name), text); }

    // Model input and weather file of the fixture scenario, optionally changed.
    void addScenario(const std::string& base, const std::string& from = "", const std::string& to = "") const
    {
        const std::string dat = readAll(fixture("scenario459.DAT"));
        add(base + ".DAT", from.empty() ? dat : replaced(dat, from, to));
        add(base + ".env", readAll(fixture("scenario459.env")));
    }

    // The N-min measurements of the fixture scenario beside it and the shipped engine settings:
    // what a calibration needs.
    void addCalibrationInputs(const std::string& base) const
    {
        add(base + ".MIN", readAll(fixture("scenario459.MIN")));
        fs::copy_file(fs::path(KAVREL_TEST_DATA_DIR).parent_path().parent_path() / "data" / "core" /
                          "kavrrun.ini",
                      path("core/kavrrun.ini"));
    }

    int run(const std::string& iterations, const std::string& what,
            const std::string& calibration = "0") const
    {
        return kavrrun::runKavrrun((dir_.path() / "core" / "kavrrun").string(),
                                   {"Iterations=" + iterations, "Calibration=" + calibration, path(what)});
    }

    std::vector<std::string> log() const
    {
        const std::string text = readAll(dir_.path() / "core" / "kavrrun.log");
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    bool logHas(const std::string& start) const
    {
        const auto lines = log();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    bool exists(const std::string& name) const { return fs::exists(path(name)); }

    // The results without their two path lines.
    std::string results(const std::string& name) const
    {
        std::string text = readAll(path(name));
        const size_t third = text.find("\r\n", text.find("\r\n", text.find("\r\n") + 2) + 2);
        return text.substr(0, 20) + text.substr(third);
    }

private:
    ScratchDir dir_;
};

} // namespace

TEST(BatchRun, LogOfAGoodFieldRun)
{
    Batch b("run-good");
    b.addScenario("a");
    b.add("a.OUT", "old results");
    b.run("1", "a.DAT");
    const std::vector<std::string> expected = {
        "KAVREL 4.59 command line",
        "",
        "Iterations=1",
        "Calibration=0 (0=no calibration/1=calibration)",
        "",
        "LOADED:  " + b.path("a.DAT"),
        "LOADED:  " + b.path("a.env"),
        "Start CalcNdyn.CalcKavrel",
        "Eind CalcNdyn.CalcKavrel",
        "Start CalcNPK.CalcNPKbal",
        "Eind CalcNPK.CalcNPKbal",
        "Start CalcCorr.CalcCorrelation",
        "Eind CalcCorr.CalcCorrelation",
        "CREATED: " + b.path("a.OUT"),
    };
    EXPECT_EQ(b.log(), expected);
    const std::string out = readAll(b.path("a.OUT"));
    EXPECT_EQ(out.substr(0, 22), "Kavrel 500 Out1 File\r\n");
    EXPECT_NE(out.find("\r\n    104 "), std::string::npos);
    EXPECT_EQ(out.find("\r\n    105 "), std::string::npos);
}

TEST(BatchRun, ScenarioRunAppliesStandardValuesAndRepeats)
{
    Batch b("run-scenario");
    b.addScenario("a");
    // The user's own MWU, CNM and ADM: replaced by the standard values in a scenario run.
    b.addScenario("b", " 0.80  6.50  8.30  0.50", " 0.75  6.50  7.50  0.35");
    b.run("2", "*.DAT");
    const auto log = b.log();
    const auto repeat = std::find(log.begin(), log.end(), "Start CalcNdyn.DoRepeat (Iterations = 2)");
    ASSERT_NE(repeat, log.end());
    EXPECT_EQ(*(repeat + 1), "Eind CalcNdyn.DoRepeat");
    EXPECT_FALSE(b.logHas("Start CalcCorr"));
    EXPECT_EQ(b.results("a.OUT"), b.results("b.OUT"));

    // In a field run the user's values count.
    b.run("1", "*.DAT");
    EXPECT_NE(b.results("a.OUT"), b.results("b.OUT"));
}

TEST(BatchRun, EachFileOfABatchRunsOnItsOwnWeeklyInputs)
{
    Batch b("run-apart");
    b.addScenario("b");
    b.run("1", "b.DAT");
    const std::string alone = b.results("b.OUT");
    // A file before it with irrigation must leave nothing behind.
    b.addScenario("a");
    b.add("a.IRR", readAll(fixture("scenario459.IRR")));
    b.run("1", "*.DAT");
    EXPECT_NE(b.results("a.OUT"), alone);
    EXPECT_EQ(b.results("b.OUT"), alone);
}

TEST(BatchRun, AFailedFileIsLoggedAndTheBatchGoesOn)
{
    Batch b("run-failures");
    b.addScenario("a");
    b.add("a.env", readAll(fixture("short.env"))); // breaks off
    b.addScenario("b");
    b.add("b.IRR", replaced(readAll(fixture("scenario459.IRR")), "25.0", "25,0"));
    b.addScenario("c");
    b.add("c.MIN", replaced(readAll(fixture("scenario459.MIN")), "35.5", "3x.5"));
    b.addScenario("d", "Zandgrond               30   100", "Zandgrond               30     0");
    b.add("d.OUT", "old results");
    b.addScenario("e");
    b.add("f.DAT", readAll(fixture("scenario459.DAT"))); // no weather file
    b.addScenario("g");

    b.run("1", "*.DAT");
    EXPECT_TRUE(b.logHas("ERROR:   Loading environment " + b.path("a.env") + "; Message: "));
    EXPECT_TRUE(b.logHas("ERROR:   Loading irrigation " + b.path("b.IRR") + "; Message: "));
    EXPECT_TRUE(b.logHas("ERROR:   Loading Nmin " + b.path("c.MIN") + "; Message: "));
    EXPECT_TRUE(b.logHas("ERROR:   Calculating scenario " + b.path("d.DAT") + "; Message: "));
    EXPECT_TRUE(b.logHas("ERROR:   Environment not found " + b.path("f.env")));
    for (const char* name : {"a.OUT", "b.OUT", "c.OUT", "d.OUT", "f.OUT"})
        EXPECT_FALSE(b.exists(name)) << name;
    for (const char* name : {"e.OUT", "g.OUT"}) {
        EXPECT_TRUE(b.exists(name)) << name;
        EXPECT_TRUE(b.logHas("CREATED: " + b.path(name))) << name;
    }
}

TEST(BatchRun, TheEngineProgramRunsAScenario)
{
    // The program as built, started as the user interface starts it, with its log beside it.
    Batch b("run-program");
    b.addScenario("a");
    fs::copy_file(KAVREL_ENGINE_EXE, b.path("core/kavrrun"));
    std::vector<std::string> args = {b.path("core/kavrrun"), "Iterations=2", "Calibration=0",
                                     b.path("a.DAT")};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(b.exists("a.OUT"));
    EXPECT_TRUE(b.logHas("CREATED: " + b.path("a.OUT")));
}

TEST(BatchRun, CalibrationAfterTheResultsFile)
{
    Batch b("run-calibration");
    b.addScenario("a");
    b.addCalibrationInputs("a");
    b.run("1", "a.DAT");
    const std::string before = readAll(b.path("a.OUT"));
    // A fixed seed: whether the search improves the fit must not depend on the clock.
    kavrrun::SetRandomSeed(7);
    b.run("1", "a.DAT", "1");
    kavrrun::ClearRandomSeed();
    // The results file holds the run before the calibration; the calibration file the fitted values.
    EXPECT_EQ(readAll(b.path("a.OUT")), before);
    EXPECT_TRUE(b.logHas("CREATED: " + b.path("a.cal")));
    EXPECT_EQ(readAll(b.path("a.cal")).substr(0, 22), "Kavrel 500 Cal1 File\r\n");
    const auto log = b.log();
    const auto created = std::find(log.begin(), log.end(), "CREATED: " + b.path("a.OUT"));
    ASSERT_NE(created, log.end());
    EXPECT_EQ(*(created + 1), "LOADED:  " + b.path("core/kavrrun.ini"));
    EXPECT_EQ(*(created + 2), "Start PriceAlg.Initialise");
}

// A calibration that finds nothing better than the file's own values keeps them: no calibration
// file, no error, and an exit status of its own.
TEST(BatchRun, ACalibrationThatKeepsTheValuesEndsWithItsOwnStatus)
{
    Batch b("run-calibration-kept");
    b.addScenario("a");
    b.addCalibrationInputs("a");
    // One fitted parameter, held by its bounds at the file's own value (DN0 0): no member differs.
    std::string par = readAll(fixture("twofit.par"));
    par = replaced(replaced(par, "MWU    1.5 0 0.5 2 1", "MWU    1.5 0 0.5 2 0"), "CNM    16.6 0 49.5 2 1",
                   "CNM    16.6 0 49.5 2 0");
    b.add("a.par", replaced(par, "DN0    50 0 499.5 1 0", "DN0    50 0 0 1 1"));
    b.add("a.cal", "an earlier calibration file");

    EXPECT_EQ(b.run("1", "a.DAT", "1"), kavrrun::ExitKeptValues);
    EXPECT_TRUE(b.exists("a.OUT"));
    EXPECT_FALSE(b.exists("a.cal"));
    EXPECT_TRUE(b.logHas("Calibration kept the scenario's values"));
    EXPECT_FALSE(b.logHas("ERROR"));
}

// Without the engine settings file a calibration has no objective: it is reported, the
// results file stays, and a calibration file of an earlier run is gone.
TEST(BatchRun, CalibrationWithoutSettingsIsReportedAndLeavesNoCalibrationFile)
{
    Batch b("run-calibration-nosettings");
    b.addScenario("a");
    b.add("a.MIN", readAll(fixture("scenario459.MIN")));
    b.add("a.cal", "Kavrel 500 Cal1 File\r\n\r\n[Calibration result]\r\nheader\r\n  0,50\r\n");
    b.run("1", "a.DAT", "1");
    EXPECT_TRUE(b.exists("a.OUT"));
    EXPECT_FALSE(b.exists("a.cal"));
    EXPECT_TRUE(b.logHas("ERROR:   " + b.path("core/kavrrun.ini") + " not found."));
    EXPECT_TRUE(b.logHas("ERROR:   Calculating scenario " + b.path("a.DAT") +
                         "; Message: Calibration not possible: no objective: the settings file is missing"));
    EXPECT_FALSE(b.logHas("Start PriceAlg.Initialise"));
}
