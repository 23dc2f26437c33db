// KavrrunTest.cpp --- the engine program: command line, file matching, log and batch loop.
#include "Kavrrun.h"

#include "EngineTestFiles.h"
#include "FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

// A program folder with the engine (only its path counts) and a scenario folder.
class Engine {
public:
    // Each Engine wipes and recreates the same scratch folder (the name "cmdline" plus the process
    // id), so only one Engine may be alive at a time. The loop tests rely on this by creating one
    // per iteration, which is destroyed before the next one starts.
    Engine() : dir_("cmdline")
    {
        // The log is expected in the program's folder, so "core" must exist even though the
        // program file itself is only copied there by the last test.
        fs::create_directories(dir_.path() / "core");
        fs::create_directories(dir_.path() / "scen");
    }

    // The path given to runKavrrun as the program's own path; the tests read the log from its
    // folder.
    std::string program() const { return (dir_.path() / "core" / "kavrrun").string(); }
    fs::path scen() const { return dir_.path() / "scen"; }
    std::string scenPath(const std::string& name) const { return (scen() / name).string(); }
    // The log lies beside the program, not beside the scenario or in the working directory.
    fs::path logPath() const { return dir_.path() / "core" / "kavrrun.log"; }

    // A complete scenario: model input and weather file.
    void addScenario(const std::string& base) const
    {
        // The model input gets the upper-case extension ".DAT" and the weather file the lower-case
        // ".env"; the error texts checked below use exactly these spellings.
        writeAll(scen() / (base + ".DAT"), readAll(fixture("scenario459.DAT")));
        writeAll(scen() / (base + ".env"), readAll(fixture("scenario459.env")));
    }

    // Returns the exit status of the run; tests treat 0 as success.
    int run(const std::vector<std::string>& args) const { return kavrrun::runKavrrun(program(), args); }

    // The log's lines; every line must end in CR LF.
    std::vector<std::string> log() const
    {
        // Blank lines come back as empty strings. A trailing fragment without CR LF fails the test
        // and is dropped: for "A\r\n\r\nB" the result is {"A", ""} plus a failure for "B".
        const std::string text = readAll(logPath());
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const auto end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "line without CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The log lines that begin with prefix.
    std::vector<std::string> logLines(const std::string& prefix) const
    {
        // rfind(prefix, 0) == 0 is a starts-with test, so "LOADED:  " picks up both .DAT and .env
        // lines.
        std::vector<std::string> found;
        for (const std::string& line : log())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

private:
    ScratchDir dir_;
};

} // namespace

// With no arguments the exit status is nonzero and the log holds nothing but the usage text,
// ending in an empty line.
TEST(Kavrrun, NoArgumentsWritesOnlyTheUsage)
{
    Engine e;
    e.addScenario("a");
    EXPECT_NE(e.run({}), 0);
    const std::vector<std::string> expected = {
        "KAVREL 4.59 command line",
        "",
        "Usage: KavrRun Scenario",
        "Example: kavrrun Iterations=1 c:\\kavrel42\\test.dat",
        "",
        "Results are saved to a file with the same name as the scenario,",
        "but with extension .OUT and placed in the scenario path.",
        "Existing files will be overwritten without warning!",
        "",
        "In case of an error no result file is created",
        "but an error message is reported in the log file",
        "",
    };
    EXPECT_EQ(e.log(), expected);
}

// Arguments 1 and 2: the log lines they give and whether the files are run.
TEST(Kavrrun, IterationAndCalibrationArguments)
{
    // headLines is compared with the log from its third line on; runs is true when at least one
    // LOADED line is expected.
    struct Case {
        std::vector<std::string> args;      // the scenario argument is added
        std::vector<std::string> headLines; // log lines after the first two
        bool runs;
    } cases[] = {
        {{"Iterations=1", "Calibration=0"},
         {"Iterations=1", "Calibration=0 (0=no calibration/1=calibration)", ""},
         true},
        {{"Iterations=2", "Calibration=1"},
         {"Iterations=2", "Calibration=1 (0=no calibration/1=calibration)", ""},
         true},
        {{"Iterations=12", "Calibration=0"},
         {"Iterations=1", "Calibration=0 (0=no calibration/1=calibration)", ""},
         true},
        {{"Iterations=3", "Calibration=0"}, {"ERROR:   Iteration parameter can only be 1 or 2"}, false},
        {{"iterations=1", "Calibration=0"}, {"ERROR:   Iteration parameter can only be 1 or 2"}, false},
        {{"Iterations=", "Calibration=0"},
         {"ERROR:   Iteration parameter not valide", "Calibration=0 (0=no calibration/1=calibration)", ""},
         true},
        {{"Iterations=x", "Calibration=0"},
         {"ERROR:   Iteration parameter not valide", "Calibration=0 (0=no calibration/1=calibration)", ""},
         true},
        {{"Iterations=1", "Calibration=2"},
         {"Iterations=1", "ERROR:   Calibration parameter can only be 0 (don't) or 1 (do)"},
         false},
        {{"Iterations=1", "Calibration=?"},
         {"Iterations=1", "ERROR:   Calibration parameter not valide", ""},
         true},
        {{"Iterations=1", "Kalibratie=1"},
         {"Iterations=1", "Calibration=0 (0=no calibration/1=calibration)", ""},
         true},
    };
    for (const Case& c : cases) {
        // Labels any failure with the two arguments of the case.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Engine e;
        e.addScenario("a");
        std::vector<std::string> args = c.args;
        args.push_back(e.scenPath("a.DAT"));
        e.run(args);
        const std::vector<std::string> log = e.log();
        // Asserted first so the slice below cannot read past the end of the log.
        ASSERT_GE(log.size(), 2 + c.headLines.size());
        EXPECT_EQ(log[0], "KAVREL 4.59 command line");
        EXPECT_EQ(log[1], "");
        EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.begin() + 2 + c.headLines.size()),
                  c.headLines);
        // A case runs exactly when some file was loaded. The table shows two kinds of bad values:
        // a non-numeric or empty value logs "not valide" and the batch still runs, while a numeric
        // value out of range, or a misspelt "iterations", stops it.
        EXPECT_EQ(e.logLines("LOADED:  ").empty(), !c.runs);
        // When nothing runs, the log ends right after the expected error lines.
        if (!c.runs) {
            EXPECT_EQ(log.size(), 2 + c.headLines.size());
        }
    }
}

// Argument 3: which files of the folder are run, and in which order.
TEST(Kavrrun, MatchingFilesAreRunInNameOrder)
{
    // arg is appended to the scenario folder path; loaded lists the .DAT files in the order they
    // must be run.
    struct Case {
        const char* arg; // relative to the scenario folder
        std::vector<std::string> loaded;
    } cases[] = {
        {"b.DAT", {"b.DAT"}},
        {"b.txt", {"b.DAT"}},
        {"b", {"b.DAT"}},
        {"", {"a.DAT", "b.DAT", "c1.DAT", "c22.DAT", "Z.DAT"}},
        {"*", {"a.DAT", "b.DAT", "c1.DAT", "c22.DAT", "Z.DAT"}},
        {"c?.dat", {"c1.DAT"}},
        {"c*.x", {"c1.DAT", "c22.DAT"}},
        {"?.DAT", {"a.DAT", "b.DAT", "Z.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Engine e;
        // Created out of order so that plain directory order cannot pass the test. The expected
        // order a, b, c1, c22, Z shows the sort ignores case, since an ASCII sort would put Z
        // first.
        for (const char* base : {"b", "a", "Z", "c22", "c1"})
            e.addScenario(base);
        // Not run: another extension, a hidden file, a folder.
        writeAll(e.scen() / "a.OUT", "");
        // A hidden file that "*" would otherwise match, and a folder with a matching name, must
        // both be skipped.
        writeAll(e.scen() / ".hidden.DAT", readAll(fixture("scenario459.DAT")));
        fs::create_directories(e.scen() / "folder.DAT");

        // Appending "" to the folder gives a trailing separator, so an empty arg names the folder
        // itself and "b.txt" names a file in it. The table shows the extension is replaced by
        // .DAT, so "b.txt" and "c*.x" match .DAT files.
        e.run({"Iterations=1", "Calibration=0", (e.scen() / "").string() + c.arg});
        std::vector<std::string> expected;
        for (const std::string& name : c.loaded)
            expected.push_back("LOADED:  " + e.scenPath(name));
        std::vector<std::string> loaded;
        // Only the .DAT lines are kept, because each run also logs a LOADED line for its .env
        // file.
        for (const std::string& line : e.logLines("LOADED:  "))
            if (line.size() > 4 && line.compare(line.size() - 4, 4, ".DAT") == 0)
                loaded.push_back(line);
        EXPECT_EQ(loaded, expected);
    }
}

TEST(Kavrrun, RelativeScenarioPathAndOnlyTwoArguments)
{
    // With only two arguments the engine runs the matching files of the working directory, which
    // the test sets to the scenario folder.
    Engine e;
    e.addScenario("a");
    const fs::path before = fs::current_path();
    fs::current_path(e.scen());
    e.run({"Iterations=1", "Calibration=0"});
    const auto noThird = e.logLines("LOADED:  ");
    // The relative path with a lower-case ".dat" must give the same absolute, upper-case LOADED
    // lines as the run with two arguments.
    e.run({"Iterations=1", "Calibration=0", "../scen/a.dat"});
    const auto relative = e.logLines("LOADED:  ");
    // Restored before any ASSERT, because a failing ASSERT returns at once and would leave the
    // process in the scratch folder.
    fs::current_path(before);
    // Two lines: one for a.DAT and one for a.env.
    ASSERT_EQ(noThird.size(), 2u);
    EXPECT_EQ(noThird[0], "LOADED:  " + e.scenPath("a.DAT"));
    EXPECT_EQ(relative, noThird);
}

// The error names missing.DAT rather than missing.txt, because the extension is replaced before
// the lookup. Iterations=9 draws no error because the scenario check fails first.
TEST(Kavrrun, ScenarioNotFound)
{
    Engine e;
    EXPECT_NE(e.run({"Iterations=9", "Calibration=0", e.scenPath("missing.txt")}), 0);
    // Arguments 1 and 2 are not looked at.
    EXPECT_EQ(e.log(),
              (std::vector<std::string>{"KAVREL 4.59 command line", "",
                                        "ERROR:   Scenario not found " + e.scenPath("missing.DAT")}));
}

// The second run fails on Iterations=3 and leaves three lines: the title, a blank line and the
// error. A log appended to the first run's would be longer.
TEST(Kavrrun, ASecondStartOverwritesTheLog)
{
    Engine e;
    e.addScenario("a");
    e.run({"Iterations=1", "Calibration=0", e.scenPath("a.DAT")});
    e.run({"Iterations=3", "Calibration=0", e.scenPath("a.DAT")});
    EXPECT_EQ(e.log().size(), 3u);
}

// The exit status: 0 only when every matching file was run and its results written.
TEST(Kavrrun, ExitStatusTellsWhetherEveryFileWasWritten)
{
    // a and b are both complete, so "*" must run both, write a.OUT and b.OUT, and return 0.
    Engine e;
    e.addScenario("a");
    e.addScenario("b");
    EXPECT_EQ(e.run({"Iterations=1", "Calibration=0", e.scenPath("*")}), 0);
    for (const char* name : {"a.OUT", "b.OUT"}) {
        EXPECT_TRUE(fs::exists(e.scen() / name)) << name;
        // Exactly one CREATED line per result file.
        EXPECT_EQ(e.logLines("CREATED: " + e.scenPath(name)).size(), 1u) << name;
    }

    // One file without its weather file: no results for it, an old one is removed.
    fs::remove(e.scen() / "b.env");
    // Without b.env the status is nonzero, a.OUT is still written, and the b.OUT left by the
    // previous run is removed.
    EXPECT_NE(e.run({"Iterations=1", "Calibration=0", e.scenPath("*")}), 0);
    EXPECT_TRUE(fs::exists(e.scen() / "a.OUT"));
    EXPECT_FALSE(fs::exists(e.scen() / "b.OUT"));
}

// Files that cannot be run are reported, and the batch goes on with the next.
TEST(Kavrrun, FailuresOfOneFileLeaveTheOthers)
{
    // a and c are complete; b to g each fail in a different way and are spread between them, so
    // the batch has to carry on past every failure.
    Engine e;
    e.addScenario("a");
    e.addScenario("c");
    // A wrong version in the identifier line; the error must quote the whole identifier as read.
    writeAll(e.scen() / "b.DAT", replaced(readAll(fixture("scenario459.DAT")), "Kavrel 459", "Kavrel 999"));
    writeAll(e.scen() / "d.DAT", readAll(fixture("scenario459.DAT"))); // no weather file
    // A decimal comma where a point is expected; the error must give the bad text and its line.
    writeAll(e.scen() / "e.DAT", replaced(readAll(fixture("scenario459.DAT")), " 0.80 ", " 0,80 "));
    writeAll(e.scen() / "f.DAT", readAll(fixture("scenario459.DAT")));
    // The weather file's identifier word is changed; the error quotes the identifier as read.
    writeAll(e.scen() / "f.env", replaced(readAll(fixture("scenario459.env")), "Envi", "Weer"));
    // A damaged count: no run without applications, the three humus pools included.
    writeAll(e.scen() / "g.DAT", replaced(readAll(fixture("scenario459.DAT")), "                   4 ACT",
                                          "         -2147483648 ACT"));
    // The smallest 32-bit int as the count, with a valid weather file, so the only failure is the
    // range check; it is reported with its line and path.
    writeAll(e.scen() / "g.env", readAll(fixture("scenario459.env")));

    EXPECT_NE(e.run({"Iterations=1", "Calibration=0", e.scenPath("*")}), 0);
    // Each kind of error must appear exactly once, so logged counts the lines that start with a
    // given text.
    const auto errors = e.logLines("ERROR:   ");
    const auto logged = [&](const std::string& start) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(logged("ERROR:   Loading scenario " + e.scenPath("b.DAT") + "; ID: Kavrel 999 Data File"), 1);
    EXPECT_EQ(logged("ERROR:   Environment not found " + e.scenPath("d.env")), 1);
    EXPECT_EQ(logged("ERROR:   Loading scenario " + e.scenPath("e.DAT") +
                     "; Message: Invalid numeric input '0,80' on line 7"),
              1);
    EXPECT_EQ(logged("ERROR:   Loading environment " + e.scenPath("f.env") + "; ID: Kavrel 400 Weer File"),
              1);
    const std::string count = "Application count (NApps) -2147483648 is not within 0 to 2147483647";
    EXPECT_EQ(logged("ERROR:   Loading scenario " + e.scenPath("g.DAT") + "; Message: " + count +
                     " on line 38 of " + e.scenPath("g.DAT")),
              1);
    // g gets no result file, while c, which comes after every failing file, still does.
    EXPECT_FALSE(fs::exists(e.scen() / "g.OUT"));
    EXPECT_TRUE(fs::exists(e.scen() / "c.OUT"));
    const auto loaded = e.logLines("LOADED:  ");
    // d.DAT and f.DAT appear as loaded: their model input was read before the weather file failed.
    for (const char* name : {"a.DAT", "a.env", "c.DAT", "c.env", "d.DAT", "f.DAT"})
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), "LOADED:  " + e.scenPath(name)), loaded.end())
            << name;
}

// The parameter file beside the file named on the command line is applied once,
// and only when that name holds no wildcards. One with a wrong identifier is said in
// the log and on the standard error, for the program that started the engine; the
// batch goes on, and the exit status says nothing of it.
TEST(Kavrrun, ParameterFileWithAWrongIdentifierIsToldAndLeftOut)
{
    // The second case keeps the fixture but swaps its first line for "Kavrel"; find('\n') + 1
    // skips that first line.
    const std::string wrongCase = readAll(fixture("wrongid.par"));
    struct Case {
        const char* arg;
        std::string par;
        const char* told; // the identifier as read; none when the file is not applied
    } cases[] = {
        {"a.DAT", wrongCase, "KAVREL 430 Parm File"},
        {"a.DAT", "Kavrel\r\n" + wrongCase.substr(wrongCase.find('\n') + 1), "Kavrel"},
        {"a*", wrongCase, nullptr},
        {"?.DAT", wrongCase, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arg) + " " + (c.told ? c.told : "-"));
        Engine e;
        e.addScenario("a");
        writeAll(e.scen() / "a.par", c.par);
        // Capture must be ended by GetCapturedStderr before any ASSERT can leave the loop body.
        testing::internal::CaptureStderr();
        const int status = e.run({"Iterations=1", "Calibration=0", e.scenPath(c.arg)});
        const std::string err = testing::internal::GetCapturedStderr();
        // A wrong parameter file never changes the exit status.
        EXPECT_EQ(status, 0);
        const auto errors = e.logLines("ERROR:   Loading parameters");
        if (c.told) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0],
                      "ERROR:   Loading parameters " + e.scenPath("a.par") + "; Invalid file ID!: " + c.told);
            // Standard error carries only the message and a newline, without the log prefix or
            // path.
            EXPECT_EQ(err, std::string("Invalid file ID!: ") + c.told + "\n");
        } else {
            // With a wildcard in the name the parameter file is never read, so neither channel
            // mentions it.
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(err, "");
        }
        // The batch goes on.
        EXPECT_EQ(e.logLines("LOADED:  " + e.scenPath("a.DAT")).size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(e.scen() / "a.OUT"));
    }
}

// Unlike a wrong identifier, a truncated parameter file gives a nonzero status before any scenario
// is loaded, and its error is the last log line.
TEST(Kavrrun, ABrokenParameterFileEndsTheProgramBeforeAnyRun)
{
    Engine e;
    e.addScenario("a");
    writeAll(e.scen() / "a.par", readAll(fixture("short.par")));
    EXPECT_NE(e.run({"Iterations=1", "Calibration=0", e.scenPath("a.DAT")}), 0);
    EXPECT_TRUE(e.logLines("LOADED:  ").empty());
    EXPECT_EQ(e.log().back().rfind("ERROR:   Unexpected end of file", 0), 0u);
}

// The program path points into a folder that does not exist, so the log cannot be created there.
// Only the notice on standard error is checked, not the exit status.
TEST(Kavrrun, RunsWithoutALogWhenTheProgramFolderIsReadOnly)
{
    Engine e;
    e.addScenario("a");
    // The parent of the scenario folder is the scratch folder, which has no "no-such-folder".
    const std::string program = (e.scen().parent_path() / "no-such-folder" / "kavrrun").string();
    testing::internal::CaptureStderr();
    kavrrun::runKavrrun(program, {"Iterations=1", "Calibration=0", e.scenPath("a.DAT")});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot create the log"), std::string::npos) << err;
}

// The cases show that matching ignores case, that "*" also matches nothing, that "?" matches
// exactly one character, and that an empty pattern matches only an empty name.
TEST(FileSearch, WildcardMatch)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.DAT", "test.DAT", true},
        {"*.DAT", "test.dat", true},
        {"*.DAT", "test.DATA", false},
        {"*.DAT", ".DAT", true},
        {"t?st.DAT", "test.DAT", true},
        {"t?st.DAT", "tst.DAT", false},
        {"*", "anything", true},
        {"a*b*c.DAT", "axxbyyc.DAT", true},
        {"a*b*c.DAT", "axxbyy.DAT", false},
        {"*s*.DAT", "ss.DAT", true},
        {"**.DAT", "x.DAT", true},
        {"?.DAT", "ab.DAT", false},
        {"test.DAT", "test.DAT", true},
        {"test.DAT", "test2.DAT", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kavrrun::matchesWildcard(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

// The program itself, started from another folder: its log lies beside it.
TEST(KavrrunProgram, LogLiesBesideTheProgramWhereverItIsStartedFrom)
{
    Engine e;
    const fs::path exe = fs::path(e.program());
    // The built engine is copied into core, so its log should land in core and not in the working
    // directory.
    fs::copy_file(KAVREL_ENGINE_EXE, exe, fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    fs::current_path(e.scen());
    pid_t pid = 0;
    // argv holds only the program name, which gives the usage text. It is a writable array because
    // posix_spawn takes char* const*.
    char arg0[] = "kavrrun";
    char* argv[] = {arg0, nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    // Restored after the child ends and before any ASSERT, for the same reason as in the
    // relative-path test.
    fs::current_path(before);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(e.logPath()));
    // at() throws on a short log rather than reading out of range.
    EXPECT_EQ(e.log().at(2), "Usage: KavrRun Scenario");
    EXPECT_FALSE(fs::exists(e.scen() / "kavrrun.log"));
}
