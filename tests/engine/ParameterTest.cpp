// ParameterTest.cpp --- the parameter table, the parameter file and the load that applies it.
#include "EditAutoUnit.h"
#include "EngineTestFiles.h"
#include "FileIO.h"
#include "SenarioUnit.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace kavrrun;
using namespace enginetest;

namespace {

// Allocation and defaults come before BindParameters so that the row pointers can refer to the
// layer and pool fields of m. The table's rows then point into this object's own m, so a copy of a
// Bound would keep pointing at the original's state.
struct Bound {
    ModelState m;
    TParamTable table;
    Bound()
    {
        AllocModelArrays(m);
        SetModelDefaults(m);
        BindParameters(table, m);
    }
};

// Rows are 1-based, so the scan runs from 1 to ParamCount. Only a Fit of exactly 1 counts, and the
// names come out in row order, which the vector comparisons below depend on.
std::vector<std::string> fittedNames(const TParamTable& table)
{
    std::vector<std::string> names;
    for (int i = 1; i <= ParamCount; ++i)
        if (table.Rows[i].Fit == 1)
            names.push_back(table.Rows[i].Name);
    return names;
}

} // namespace

// A table built on its own, with nothing bound, already carries names, outer bounds, defaults,
// display decimals and fit flags.
TEST(ParamTable, BuiltInRowsAndTheElevenFittedOnes)
{
    TParamTable table;
    EXPECT_EQ(table.Rows[1].Name, "ETBare");
    EXPECT_EQ(table.Rows[51].Name, "DNF2");
    EXPECT_EQ(fittedNames(table), (std::vector<std::string>{"MWU", "CNM", "ADM", "NFix0", "DNF", "Text1",
                                                            "NLF1", "NLF2", "oAge", "yAge", "fAge"}));
    // Before any file is loaded, each row's working bounds equal its outer bounds, and each
    // default lies within them.
    for (int i = 1; i <= ParamCount; ++i) {
        EXPECT_EQ(table.Rows[i].WorkMin, table.Rows[i].Min) << i;
        EXPECT_EQ(table.Rows[i].WorkMax, table.Rows[i].Max) << i;
        EXPECT_LE(table.Rows[i].Min, table.Rows[i].Default) << table.Rows[i].Name;
        EXPECT_GE(table.Rows[i].Max, table.Rows[i].Default) << table.Rows[i].Name;
    }
    // These are spot checks of single rows: a lower bound, an upper bound, and the number of
    // decimals shown for row 20.
    EXPECT_FLOAT_EQ(table.Rows[19].Min, 0.35f);
    EXPECT_FLOAT_EQ(table.Rows[20].Max, 0.09f);
    EXPECT_EQ(table.Rows[20].Decimals, 3);
}

TEST(ParamTable, ResetGivesEveryBoundVariableItsDefault)
{
    // Year and Week are moved away from 1 first, so the checks below prove that the reset writes
    // them.
    Bound b;
    b.m.Year = 7;
    b.m.Week = 30;
    // ResetParameters writes each row's default through its bound pointer, so it reaches scalars,
    // layer fields and pool fields alike.
    ResetParameters(b.table, b.m);
    EXPECT_EQ(b.m.Year, 1);
    EXPECT_EQ(b.m.Week, 1);
    // One of each kind of binding: a scalar, a layer field of each layer, each pool.
    EXPECT_FLOAT_EQ(b.m.ETBare, 0.5f);
    EXPECT_FLOAT_EQ(b.m.GWTwk2, 38.0f);
    EXPECT_FLOAT_EQ(b.m.Layers[1].NMIN, 10.0f);
    EXPECT_FLOAT_EQ(b.m.Layers[1].CRc, 99.17f);
    EXPECT_FLOAT_EQ(b.m.Layers[2].GAM, 0.029f);
    EXPECT_FLOAT_EQ(b.m.Layers[2].BPF, 0.0f);
    EXPECT_FLOAT_EQ(b.m.Applications[1].QUANT, 94000.0f);
    EXPECT_FLOAT_EQ(b.m.Applications[1].NPercDM, 6.0f);
    EXPECT_FLOAT_EQ(b.m.Applications[2].IAGE, 4.0f);
    EXPECT_FLOAT_EQ(b.m.Applications[3].IAGE, 1.41f);
    EXPECT_FLOAT_EQ(b.m.oNc2, 4.5f);
    EXPECT_FLOAT_EQ(b.m.DNF2, 0.3f);
    // Every row is bound to its own variable.
    for (int i = 1; i <= ParamCount; ++i)
        for (int j = i + 1; j <= ParamCount; ++j)
            ASSERT_NE(b.table.Rows[i].Variable, b.table.Rows[j].Variable) << i << " " << j;
}

// The four switches choose which columns of the file count.
TEST(LoadParameterFile, SwitchesChooseWhatIsTaken)
{
    // The fields map to LoadParameterFile's switches in the order values, lower bounds, upper
    // bounds, fit flags. The first case takes everything but the values, the second takes only the
    // values, and the third takes all four.
    struct Case {
        bool value, lower, upper, fit;
    } cases[] = {{false, true, true, true}, {true, false, false, false}, {true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << c.lower << c.upper << c.fit);
        // Each case binds and resets a fresh state, so nothing one load changes is still there
        // when the next case runs.
        Bound b;
        ResetParameters(b.table, b.m);
        const ParamFileResult r =
            LoadParameterFile(b.table, fixture("twofit.par"), c.value, c.lower, c.upper, c.fit);
        EXPECT_TRUE(r.accepted);
        // File row 2 (MWU): value 1.5, bounds 0 and 0.5, fitted.
        EXPECT_FLOAT_EQ(b.m.MWU, c.value ? 1.5f : 0.75f);
        // The first pool's QUANT is bound too. With values on it takes the file's 188000;
        // otherwise it keeps the default 94000.
        EXPECT_FLOAT_EQ(b.m.Applications[1].QUANT, c.value ? 188000.0f : 94000.0f);
        EXPECT_FLOAT_EQ(b.table.Rows[2].WorkMax, c.upper ? 0.5f : 1.0f);
        // Row 3's lower working bound is 1.0 whichever switches are set.
        EXPECT_FLOAT_EQ(b.table.Rows[3].WorkMin, 1.0f);
        // Row 38's upper working bound follows the upper switch: 500000 comes from the file, and
        // 999999 is the table's own bound.
        EXPECT_FLOAT_EQ(b.table.Rows[38].WorkMax, c.upper ? 500000.0f : 999999.0f);
        // With fit on, the file's flags replace the built-in ones, leaving only the file's two
        // fitted rows. With fit off, the eleven built-in flags stay.
        if (c.fit)
            EXPECT_EQ(fittedNames(b.table), (std::vector<std::string>{"MWU", "CNM"}));
        else
            EXPECT_EQ(fittedNames(b.table).size(), 11u);
        // The table's own bounds and defaults never change.
        EXPECT_FLOAT_EQ(b.table.Rows[2].Max, 1.0f);
        EXPECT_FLOAT_EQ(b.table.Rows[2].Default, 0.75f);
    }
}

// A wrong identifier is reported through accepted being false, together with the identifier that
// was read. A file that breaks off throws EInputError instead. In both cases the checks below show
// the reset values untouched.
TEST(LoadParameterFile, RefusedFilesChangeNothing)
{
    for (const char* file : {"wrongid.par", "short.par"}) {
        SCOPED_TRACE(file);
        Bound b;
        ResetParameters(b.table, b.m);
        if (std::string(file) == "wrongid.par") {
            const ParamFileResult r = LoadParameterFile(b.table, fixture(file), true, true, true, true);
            EXPECT_FALSE(r.accepted);
            EXPECT_EQ(r.fileID, "KAVREL 430 Parm File");
        } else {
            // A file that breaks off would leave rows of zeros: it is refused whole.
            EXPECT_THROW(LoadParameterFile(b.table, fixture(file), true, true, true, true), EInputError);
        }
        // The checks cover one value, the working bounds of two rows and the fit flags, which are
        // the kinds of column a load could change.
        EXPECT_FLOAT_EQ(b.m.MWU, 0.75f);
        EXPECT_FLOAT_EQ(b.table.Rows[2].WorkMax, 1.0f);
        EXPECT_FLOAT_EQ(b.table.Rows[50].WorkMax, 999.0f);
        EXPECT_EQ(fittedNames(b.table).size(), 11u);
    }
}

// Load reads field.DAT, and the test then expects the values and fit flags of field.par from the
// same folder. The switches come from the [Parameter Options] section of the engine settings.
TEST(SenarioLoad, AppliesTheParameterFileBesideTheModelInputFile)
{
    ScratchDir dir("senario");
    writeAll(dir.path() / "field.DAT", readAll(fixture("scenario459.DAT")));
    writeAll(dir.path() / "field.par", readAll(fixture("twofit.par")));
    // The settings name no Fit or BPRL key, yet the fit flags below come from the file, so the
    // switches not named still take effect.
    writeAll(dir.path() / "kavrrun.ini", "[Parameter Options]\r\nvalue=1\r\nBPRU=0\r\n");

    RunState run;
    run.EngineSettings.load(dir.file("kavrrun.ini"));
    Bound b;
    ResetParameters(b.table, b.m);
    b.m.BalanceStart = 200; // beyond the 104 weeks of the file
    TSenarioBase(run, b.m, b.table).Load(dir.file("field.DAT"));
    EXPECT_EQ(b.m.FileID, "Kavrel 459 Data File");
    // The out-of-range start of 200 comes back as 1, and the balance end is set to 520.
    EXPECT_EQ(b.m.BalanceStart, 1);
    EXPECT_EQ(b.m.BalanceEnd, 520);
    // Value is on: the file's values reach the model; the upper bounds are off.
    EXPECT_FLOAT_EQ(b.m.MWU, 1.5f);
    EXPECT_FLOAT_EQ(b.table.Rows[2].WorkMax, 1.0f);
    EXPECT_EQ(fittedNames(b.table), (std::vector<std::string>{"MWU", "CNM"}));
}

TEST(SenarioLoad, UnreadableModelInputFileEndsTheLoadQuietly)
{
    ScratchDir dir("senario-bad");
    writeAll(dir.path() / "field.DAT",
             replaced(readAll(fixture("scenario459.DAT")), "  0.50  0.80", "  0,50  0.80"));
    writeAll(dir.path() / "field.par", readAll(fixture("twofit.par")));
    RunState run;
    Bound b;
    b.m.ScenarioFolder = (dir.path() / "").string();
    EXPECT_NO_THROW(TSenarioBase(run, b.m, b.table).Load(dir.file("field.DAT")));
    EXPECT_EQ(b.m.FileID, "");
    EXPECT_EQ(b.m.ScenarioPath, dir.file("@Error.dat"));
    EXPECT_EQ(fittedNames(b.table).size(), 11u);
}

// The shipped files: a calibration with them fits exactly the table's eleven parameters,
// each within working bounds that lie inside the table's outer limits and inside the bounds
// the soil dialog shows and keeps a calibrated value in; the other rows keep the table.
TEST(ShippedEngineFiles, DefaultParameterFileFitsTheElevenWithinTheSoilDialogsBounds)
{
    // The shipped files are read from the program's core folder. Each switch is read with the
    // default given here (Value on, BPRL, BPRU and Fit off) when the key is absent.
    const std::string core = std::string(KAVREL_PROGRAM_DIR) + "/core/";
    RunState run;
    ASSERT_TRUE(run.EngineSettings.load(core + "kavrrun.ini"));
    const IniFile& ini = run.EngineSettings;
    Bound b;
    ResetParameters(b.table, b.m);
    const ParamFileResult r = LoadParameterFile(
        b.table, core + "default.par", ini.readBool("Parameter Options", "Value", true),
        ini.readBool("Parameter Options", "BPRL", false), ini.readBool("Parameter Options", "BPRU", false),
        ini.readBool("Parameter Options", "Fit", false));
    ASSERT_TRUE(r.accepted);
    // These are the soil dialog's ranges for each fitted name, written out in the test; a fitted
    // row absent from this map fails at the ASSERT below.
    const std::map<std::string, std::pair<float, float>> dialog = {
        {"MWU", {0.0f, 1.0f}},    {"CNM", {5.0f, 10.0f}},  {"ADM", {0.2f, 0.6f}},  {"NFix0", {5.0f, 50.0f}},
        {"DNF", {0.0f, 0.7f}},    {"Text1", {0.3f, 1.5f}}, {"NLF1", {0.5f, 1.5f}}, {"NLF2", {0.5f, 1.5f}},
        {"oAge", {14.0f, 27.0f}}, {"yAge", {3.0f, 14.0f}}, {"fAge", {1.0f, 3.0f}}};
    const TParamTable builtIn;
    for (int i = 1; i <= ParamCount; ++i) {
        const TParamRow& row = b.table.Rows[i];
        SCOPED_TRACE(row.Name);
        // After the shipped file is applied, every row's fit flag and bound value must equal the
        // built-in table's, so default.par changes only working bounds.
        EXPECT_EQ(row.Fit, builtIn.Rows[i].Fit);
        EXPECT_FLOAT_EQ(*row.Variable, builtIn.Rows[i].Default);
        // Rows that are not fitted must keep the table's outer bounds as their working bounds.
        if (row.Fit == 0) {
            EXPECT_FLOAT_EQ(row.WorkMin, builtIn.Rows[i].Min);
            EXPECT_FLOAT_EQ(row.WorkMax, builtIn.Rows[i].Max);
            continue;
        }
        ASSERT_EQ(dialog.count(row.Name), 1u);
        const auto [lo, hi] = dialog.at(row.Name);
        EXPECT_LT(row.WorkMin, row.WorkMax);
        // A working range must be non-empty and lie inside the intersection of the dialog's and
        // the table's ranges. For MWU, for example, that is [max(0, Min), min(1, Max)].
        EXPECT_GE(row.WorkMin, std::max(lo, builtIn.Rows[i].Min));
        EXPECT_LE(row.WorkMax, std::min(hi, builtIn.Rows[i].Max));
    }
}

// The scenario file is read first so that its values are there to be overwritten.
// ApplyStandardValues then replaces the process parameters and leaves the site description alone.
TEST(StandardValues, ReplaceTheProcessValuesAndKeepTheSiteValues)
{
    Bound b;
    LoadScenarioFile(b.m, fixture("scenario459.DAT"));
    ApplyStandardValues(b.m);
    const ModelState& m = b.m;
    // Replaced: the file gives MWU 0.8, DNF 0.25, P2O5Dep 3, the subsoil pool 1000 kg at 22 years.
    EXPECT_FLOAT_EQ(m.MWU, 0.75f);
    EXPECT_FLOAT_EQ(m.CNM, 7.5f);
    EXPECT_FLOAT_EQ(m.ADM, 0.35f);
    EXPECT_FLOAT_EQ(m.NFix0, 25.0f);
    EXPECT_FLOAT_EQ(m.DNF, 0.1f);
    EXPECT_FLOAT_EQ(m.P2O5Dep, 2.0f);
    EXPECT_FLOAT_EQ(m.K2ODep, 6.0f);
    EXPECT_FLOAT_EQ(m.GWTwk1, 7.0f);
    EXPECT_FLOAT_EQ(m.NGW1, 15.0f);
    EXPECT_FLOAT_EQ(m.GWTwk2, 29.0f);
    EXPECT_FLOAT_EQ(m.oOM2, 0.0f);
    EXPECT_FLOAT_EQ(m.oAge2, 24.0f);
    EXPECT_FLOAT_EQ(m.DN02, 50.0f);
    EXPECT_FLOAT_EQ(m.DNF2, 0.3f);
    // Both layers get the same NLF and FI, whatever the file gave each layer.
    for (int l = 1; l <= 2; ++l) {
        EXPECT_FLOAT_EQ(m.Layers[l].NLF, 0.85f);
        EXPECT_FLOAT_EQ(m.Layers[l].FI, 0.0f);
    }
    EXPECT_FLOAT_EQ(m.Applications[1].NPercDM, 5.8f);
    EXPECT_FLOAT_EQ(m.Applications[2].IAGE, 4.0f);
    EXPECT_FLOAT_EQ(m.Applications[3].IAGE, 1.4f);
    // Kept from the file: pH, deposition of N, groundwater depths, soils, pool sizes, fertilizations.
    EXPECT_FLOAT_EQ(m.pH, 6.5f);
    EXPECT_FLOAT_EQ(m.NDep, 35.0f);
    EXPECT_FLOAT_EQ(m.GWT1, 80.0f);
    EXPECT_FLOAT_EQ(m.GWT2, 140.0f);
    EXPECT_FLOAT_EQ(m.Layers[1].THL, 30.0f);
    EXPECT_FLOAT_EQ(m.Layers[1].Text, 1.1f);
    EXPECT_FLOAT_EQ(m.Applications[1].QUANT, 90000.0f);
    EXPECT_FLOAT_EQ(m.Applications[4].NminPerc, 52.0f);
}
