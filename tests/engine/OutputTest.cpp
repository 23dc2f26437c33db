// OutputTest.cpp --- what the engine writes, byte for byte: the results files of a scenario run and of
// a field run, and the calibration file and log of a calibration with a fixed seed, against the files
// kept in tests/data/engine; and the decimal separator of the calibration file under a Dutch locale.
#include "CalcCorr.h"
#include "CalcNPK.h"
#include "EngineTestFiles.h"
#include "Kavrrun.h"
#include "PriceAlgUnit.h"
#include "TwinField.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace enginetest;
using namespace kavrrun;
namespace fs = std::filesystem;

namespace {

const fs::path ProgramCore = fs::path(KAVREL_PROGRAM_DIR) / "core";

// The engine program as built in core/ of a scratch folder, with the shipped settings beside it, and
// beside that the field of the twin tests or the ten-year rotation under the name TWIN or TENYEAR.
class EngineFolder {
public:
    explicit EngineFolder(const std::string& name, const std::string& settings = "") : dir_(name)
    {
        fs::create_directories(dir_.path() / "core");
        fs::copy_file(KAVREL_ENGINE_EXE, program());
        writeAll(dir_.path() / "core" / "kavrrun.ini",
                 settings.empty() ? readAll(ProgramCore / "kavrrun.ini") : settings);
        fs::copy_file(fixture("tenyear.DAT"), path("TENYEAR.DAT"));
        fs::copy_file(fixture("tenyear.env"), path("TENYEAR.env"));
        // The twin: the same rotation with the measurements of its truth and the shipped parameter file.
        fs::copy_file(fixture("tenyear.DAT"), path("TWIN.DAT"));
        fs::copy_file(fixture("tenyear.env"), path("TWIN.env"));
        fs::copy_file(fixture("twin.MIN"), path("TWIN.MIN"));
        fs::copy_file(ProgramCore / "default.par", path("TWIN.par"));
    }

    std::string path(const std::string& name) const { return dir_.file(name); }
    std::string program() const { return path("core/kavrrun"); }
    const fs::path& folder() const { return dir_.path(); }

    // The program started on a model input file with the environment given, waited for; its exit status.
    int spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment) const
    {
        std::vector<std::string> argStrings = {program()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment;
        std::vector<char*> envp;
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    ScratchDir dir_;
};

// A results file without its lines 2 and 3, the paths of the files run, which name the folder.
std::string withoutPaths(const std::string& results)
{
    size_t at = 0;
    for (int line = 0; line < 3 && at != std::string::npos; ++line) {
        at = results.find("\r\n", at);
        if (at != std::string::npos)
            at += 2;
    }
    const size_t first = results.find("\r\n");
    if (first == std::string::npos || at == std::string::npos)
        return results;
    return results.substr(0, first + 2) + results.substr(at);
}

// The text with every occurrence of the folder replaced by "FOLDER".
std::string withoutFolder(std::string text, const fs::path& folder)
{
    const std::string name = folder.string();
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
        text.replace(at, name.size(), "FOLDER");
    return text;
}

// Compares a written text with the kept file; on a difference the text is kept in the build folder
// for a look at what changed.
void expectSameAsKept(const std::string& written, const std::string& keptName)
{
    const bool exists = fs::exists(dataDir() / keptName);
    const std::string kept = readAll(dataDir() / keptName);
    if (exists && written == kept)
        return;
    const fs::path actual = fs::path(KAVREL_ACTUAL_DIR) / keptName;
    fs::create_directories(actual.parent_path());
    writeAll(actual, written);
    size_t at = 0;
    while (at < written.size() && at < kept.size() && written[at] == kept[at])
        ++at;
    ADD_FAILURE() << (exists ? keptName + " differs from byte " + std::to_string(at) + " on"
                             : "there is no " + keptName + " in " + dataDir().string())
                  << ": the file written is kept as " << actual;
}

// The environment of the test with the locale settings replaced by the ones given.
std::vector<std::string> environmentWith(const std::vector<std::string>& locale)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0 &&
            entry.rfind("LOCPATH=", 0) != 0)
            env.push_back(entry);
    }
    env.insert(env.end(), locale.begin(), locale.end());
    return env;
}

// FNV-1a over the bits of every value the model computes: weekly state, period summaries, totals,
// end pools, mineral balance and fit. One bit of one value changes it.
class ModelDigest {
public:
    explicit ModelDigest(const ModelState& m)
    {
        static_assert(sizeof(TWeekState) == 86 * sizeof(float), "the weekly state holds floats only");
        for (int r = 0; r <= m.Weeks + 1; ++r)
            add(&m.WeekState[r], sizeof(TWeekState));
        for (int i = 1; i <= m.SummaryCount; ++i) {
            const TPeriodSummary& s = m.Summaries[i];
            for (float v : {s.RainIrr, s.PotET, s.Transp, s.Drainage, s.DrainagePerWeek, s.NInput, s.NFix,
                            s.NDemand, s.NUptake, s.Denit1, s.NLeach, s.NLeachPerWeek, s.NMineral,
                            s.NMineralPerWeek, s.Denit2, s.SubNMineral})
                add(&v, sizeof v);
            add(s.NMinKind.data(), sizeof s.NMinKind);
        }
        for (float v : {m.OMSupplied, m.OMDecayed})
            add(&v, sizeof v);
        for (const auto* a : {&m.OMSuppliedBy, &m.OMDecayedBy})
            add(a->data(), sizeof *a);
        for (const auto* a : {&m.PoolOM, &m.PoolN, &m.PoolAge})
            add(a->data(), sizeof *a);
        static_assert(sizeof(TNPKBalance) == 17 * sizeof(float), "the balance holds floats only");
        add(&m.NPKBal, sizeof m.NPKBal);
        for (int l = 1; l <= 2; ++l) {
            const TFitStats& f = m.Fit[l];
            for (float v : {f.MeanMeas, f.MAE, f.Correlation, f.OMMeanMeas, f.OMMAE})
                add(&v, sizeof v);
            for (std::int32_t n : {f.NminCount, f.Within20, f.OMCount})
                add(&n, sizeof n);
        }
    }

    std::string hex() const
    {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

// Every value of a model run of the ten-year rotation, to the last bit: a scenario run (standard values
// and a repeat run) and a field run with the measurements of the twin. The files written round the
// values to a decimal or two; this catches a change in a last bit that the rounding hides, such as
// another order of a sum. The digests hold for the C library the tests are built with: another
// version of its pow or log may move a last bit, and the digests are then made again with the engine
// of before the change.
TEST(EngineOutput, ModelValuesAreTheOnesKeptToTheLastBit)
{
    struct Case {
        const char* run;
        bool scenario;
        const char* digest;
    };
    const Case cases[] = {
        {"scenario run", true, "618644c9e3e575d4"},
        {"field run", false, "09691c6175571a57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        ModelState m;
        twin::loadField(m, !c.scenario);
        if (c.scenario) {
            ApplyStandardValues(m);
            CalcKavrel(m);
            DoRepeat(m);
        } else {
            CalcKavrel(m);
            CalcCorrelation(m);
        }
        CalcNPKbal(m);
        EXPECT_EQ(ModelDigest(m).hex(), c.digest);
    }
}

// The program as built, under the C locale: the results files of a scenario run (standard values and
// a repeat run) and of a field run with measurements (fit statistics) are the files kept.
TEST(EngineOutput, ResultsFilesAreTheOnesKept)
{
    struct Case {
        const char* iterations;
        const char* input;
        const char* results;
        const char* kept;
    };
    const Case cases[] = {
        {"Iterations=2", "TENYEAR.DAT", "TENYEAR.OUT", "tenyear.expected.OUT"},
        {"Iterations=1", "TWIN.DAT", "TWIN.OUT", "twin.expected.OUT"},
    };
    EngineFolder engine("output-results");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_EQ(engine.spawn({c.iterations, "Calibration=0", engine.path(c.input)},
                               environmentWith({"LC_ALL=C"})),
                  kavrrun::ExitWritten);
        expectSameAsKept(withoutPaths(readAll(engine.path(c.results))), c.kept);
    }
}

// A calibration of the twin field as the batch runs it, with a fixed seed and the shipped settings and
// parameter file: its calibration file, its results file and its log are the ones kept.
TEST(EngineOutput, CalibrationWithAFixedSeedWritesTheFilesKept)
{
    // The calibration file takes the decimal separator of the locale: that of C here.
    ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
    EngineFolder engine("output-calibration");
    kavrrun::SetRandomSeed(1);
    const int status =
        kavrrun::runKavrrun(engine.program(), {"Iterations=1", "Calibration=1", engine.path("TWIN.DAT")});
    kavrrun::ClearRandomSeed();
    ASSERT_EQ(status, kavrrun::ExitWritten);
    expectSameAsKept(readAll(engine.path("TWIN.cal")), "twin.expected.cal");
    expectSameAsKept(withoutPaths(readAll(engine.path("TWIN.OUT"))), "twin.expected.OUT");
    expectSameAsKept(withoutFolder(readAll(engine.path("core/kavrrun.log")), engine.folder()),
                     "twin.expected.log");
}

// The calibration file gives its values with the decimal separator of the regional settings, the results
// file always with a point: under a Dutch locale made for the test and under C.
TEST(EngineOutput, CalibrationFileTakesTheRegionalDecimalSeparator)
{
    ScratchDir locales("output-locales");
    const fs::path dutch = locales.path() / "nl_NL.UTF-8";
    if (!fs::exists("/usr/share/i18n/locales/nl_NL"))
        GTEST_SKIP() << "the locale sources are missing (Debian package locales): cannot make nl_NL.UTF-8";
    {
        std::string localedef = "localedef";
        std::string input = "-i";
        std::string source = "nl_NL";
        std::string charmap = "-f";
        std::string utf8 = "UTF-8";
        std::string target = dutch.string();
        char* argv[] = {localedef.data(), input.data(),  source.data(), charmap.data(),
                        utf8.data(),      target.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0)
            GTEST_SKIP() << "localedef cannot be started: cannot make nl_NL.UTF-8";
        int status = 0;
        waitpid(pid, &status, 0);
        // localedef may warn and still make the locale: what counts is the locale it made.
        ASSERT_TRUE(fs::exists(dutch / "LC_NUMERIC"))
            << "localedef made no nl_NL.UTF-8 in " << locales.path();
    }

    struct Case {
        std::vector<std::string> locale;
        char separator;
    };
    const Case cases[] = {
        {{"LOCPATH=" + locales.path().string(), "LC_ALL=nl_NL.UTF-8"}, ','},
        {{"LOCPATH=" + locales.path().string(), "LANG=nl_NL.UTF-8"}, ','},
        {{"LC_ALL=C"}, '.'},
    };
    // A short search: only the separator counts here.
    const std::string settings =
        replaced(readAll(ProgramCore / "kavrrun.ini"), "NIterPSet=20", "NIterPSet=1");
    ASSERT_NE(settings, readAll(ProgramCore / "kavrrun.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.back());
        EngineFolder engine("output-separator", settings);
        ASSERT_EQ(engine.spawn({"Iterations=1", "Calibration=1", engine.path("TWIN.DAT")},
                               environmentWith(c.locale)),
                  kavrrun::ExitWritten);
        // The last line of the calibration file holds the values.
        const std::string cal = readAll(engine.path("TWIN.cal"));
        ASSERT_GT(cal.size(), 4u);
        const size_t end = cal.size() - 2;
        const size_t start = cal.rfind("\r\n", end - 1) + 2;
        const std::string line = cal.substr(start, end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), c.separator), 11) << line;
        EXPECT_EQ(line.find(c.separator == ',' ? '.' : ','), std::string::npos) << line;
        const std::string results = withoutPaths(readAll(engine.path("TWIN.OUT")));
        EXPECT_EQ(results.find(','), std::string::npos);
        EXPECT_NE(results.find('.'), std::string::npos);
    }
}
