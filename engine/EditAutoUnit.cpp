// EditAutoUnit.cpp --- the parameter table, its binding to the model and the parameter file.
#include "EditAutoUnit.h"

#include "FileIO.h"

namespace kavrrun {

namespace {

// A row of the built-in table, in the order of its initializer: the name, the default, the table
// bounds, the decimals shown and the fit flag (1 = the calibration varies it).
struct BuiltInRow {
    const char* name;
    float def, min, max;
    int decimals, fit;
};

// The table as built into the program, in row order 1..51.
constexpr BuiltInRow builtIn[ParamCount] = {
    {"ETBare", 0.5f, 0, 1, 2, 0},     {"MWU", 0.75f, 0, 1, 2, 1},       {"pH", 7, 1, 14, 2, 0},
    {"CNM", 8.3f, 0, 99, 2, 1},       {"ADM", 0.5f, 0, 1, 2, 1},        {"NDep", 35, 0, 999, 1, 0},
    {"NFix0", 10, 0, 999, 1, 1},      {"DN0", 25, 0, 999, 1, 0},        {"DNF", 0.3f, 0, 99, 2, 1},
    {"GWTwk1", 12, 1, 52, 0, 0},      {"GWT1", 100, 0, 999, 1, 0},      {"NGW1", 10, 0, 99, 2, 0},
    {"GWTwk2", 38, 1, 52, 0, 0},      {"GWT2", 130, 0, 999, 1, 0},      {"NGW2", 10, 0, 99, 2, 0},
    {"THL1", 30, 5, 100, 0, 0},       {"IFi1", 100, 1, 16000, 0, 0},    {"NMin1", 10, 0, 999, 1, 0},
    {"SMO1", 0.364f, 0.35f, 1, 2, 0}, {"GAM1", 0.029f, 0, 0.09f, 3, 0}, {"CRc1", 99.17f, 10, 999, 1, 0},
    {"CRx1", 22.37f, 10, 999, 1, 0},  {"Text1", 1, 0, 9, 2, 1},         {"NLF1", 1, 0, 9, 2, 1},
    {"FI1", 35, 0, 999, 1, 0},        {"BPF1", 0, 0, 1, 2, 0},          {"THL2", 30, 5, 100, 0, 0},
    {"IFi2", 100, 1, 16000, 0, 0},    {"NMIN2", 10, 0, 999, 1, 0},      {"SMO2", 0.364f, 0.35f, 1, 2, 0},
    {"GAM2", 0.029f, 0, 0.09f, 3, 0}, {"CRc2", 99.17f, 10, 999, 1, 0},  {"CRx2", 22.37f, 10, 999, 1, 0},
    {"Text2", 1, 0, 9, 2, 0},         {"NLF2", 1, 0, 9, 2, 1},          {"FI2", 35, 0, 999, 1, 0},
    {"BPF2", 0, 0, 1, 2, 0},          {"oOM", 94000, 0, 999999, 0, 0},  {"oNc", 6, 0, 99, 2, 0},
    {"oAge", 24, 0, 99, 2, 1},        {"yOM", 8000, 0, 999999, 0, 0},   {"yNc", 4, 0, 99, 2, 0},
    {"yAge", 4, 0, 99, 2, 1},         {"fOM", 3000, 0, 999999, 0, 0},   {"fNc", 3, 0, 99, 2, 0},
    {"fAge", 1.41f, 0, 99, 2, 1},     {"oOM2", 0, 0, 999999, 0, 0},     {"oNc2", 4.5f, 0, 99, 2, 0},
    {"oAge2", 24, 0, 99, 2, 0},       {"DN02", 50, 0, 999, 1, 0},       {"DNF2", 0.3f, 0, 99, 2, 0},
};

} // namespace

// Row i takes builtIn[i - 1], so row 0 stays default-constructed. The working bounds start equal
// to the table bounds. Variable stays null until BindParameters points it at the model.
TParamTable::TParamTable()
{
    for (int i = 1; i <= ParamCount; ++i) {
        const BuiltInRow& b = builtIn[i - 1];
        TParamRow& r = Rows[i];
        r.Name = b.name;
        r.Default = b.def;
        r.Min = b.min;
        r.Max = b.max;
        r.Decimals = b.decimals;
        r.Fit = b.fit;
        r.WorkMin = b.min;
        r.WorkMax = b.max;
    }
}

void BindParameters(TParamTable& table, ModelState& m)
{
    TSoilLayer& l1 = m.Layers[1];
    TSoilLayer& l2 = m.Layers[2];
    TEngineApplication& oldPool = m.Applications.at(1);
    TEngineApplication& youngPool = m.Applications.at(2);
    TEngineApplication& freshPool = m.Applications.at(3);
    // Row i is bound to vars[i - 1]. This list must keep the row order of builtIn exactly:
    // reordering or inserting an entry in one list without the other ties a name and its bounds to
    // the wrong variable. Rows 38..46 go to application slots 1..3 (QUANT, NPercDM, IAGE), and
    // rows 47..51 go to the second set of pool fields.
    float* const vars[ParamCount] = {
        &m.ETBare,       &m.MWU,           &m.pH,
        &m.CNM,          &m.ADM,           &m.NDep,
        &m.NFix0,        &m.DN0,           &m.DNF,
        &m.GWTwk1,       &m.GWT1,          &m.NGW1,
        &m.GWTwk2,       &m.GWT2,          &m.NGW2,
        &l1.THL,         &l1.IFi,          &l1.NMIN,
        &l1.SMO,         &l1.GAM,          &l1.CRc,
        &l1.CRx,         &l1.Text,         &l1.NLF,
        &l1.FI,          &l1.BPF,          &l2.THL,
        &l2.IFi,         &l2.NMIN,         &l2.SMO,
        &l2.GAM,         &l2.CRc,          &l2.CRx,
        &l2.Text,        &l2.NLF,          &l2.FI,
        &l2.BPF,         &oldPool.QUANT,   &oldPool.NPercDM,
        &oldPool.IAGE,   &youngPool.QUANT, &youngPool.NPercDM,
        &youngPool.IAGE, &freshPool.QUANT, &freshPool.NPercDM,
        &freshPool.IAGE, &m.oOM2,          &m.oNc2,
        &m.oAge2,        &m.DN02,          &m.DNF2,
    };
    // Row 0 is never bound.
    for (int i = 1; i <= ParamCount; ++i)
        table.Rows[i].Variable = vars[i - 1];
}

// Rows with no bound variable are skipped, so a reset before BindParameters sets only Year and
// Week. The working bounds and Fit are left as they are.
void ResetParameters(TParamTable& table, ModelState& m)
{
    m.Year = 1;
    m.Week = 1;
    for (int i = 1; i <= ParamCount; ++i)
        if (table.Rows[i].Variable)
            *table.Rows[i].Variable = table.Rows[i].Default;
}

ParamFileResult LoadParameterFile(TParamTable& table, const std::string& path, bool applyValue,
                                  bool applyLower, bool applyUpper, bool applyFit)
{
    TextReader in(path);
    ParamFileResult result;
    // Only the first NameLength characters of the first line are compared; skipRest then discards
    // the rest of that line, whatever it holds.
    result.fileID = in.readText(NameLength);
    in.skipRest();
    // On a wrong identifier, accepted stays false and fileID holds what was read for the caller to
    // report. Neither the table nor the model is touched.
    if (result.fileID != ParameterFileID)
        return result;

    struct FileRow {
        float value = 0.0f, lower = 0.0f, upper = 0.0f;
        int fit = 0;
    };
    // Every row is buffered before anything is applied. A bad token or an early end of file throws
    // from the reader while only this local array has been written, so the table and the model
    // keep their values.
    std::array<FileRow, ParamCount + 1> rows{};
    for (int i = 1; i <= ParamCount; ++i) {
        // The name is not checked: file row i goes to table row i whatever it is called. At most
        // six characters are taken here, and the value follows as the next blank-separated token.
        in.readText(6); // the row's name; rows are taken in table order
        rows[i].value = in.readReal();
        rows[i].lower = in.readReal();
        rows[i].upper = in.readReal();
        // The decimals are parsed, so a malformed one still fails, but the table's own value is
        // kept.
        in.readInt(); // decimals: only for display
        rows[i].fit = in.readInt();
        in.skipRest();
    }

    for (int i = 1; i <= ParamCount; ++i) {
        TParamRow& r = table.Rows[i];
        // Values reach the model only through bound rows; an unbound row can still take its bounds
        // and fit flag.
        if (applyValue && r.Variable)
            *r.Variable = rows[i].value;
        // The working bounds are taken as read. They are not checked against Min and Max, nor
        // checked so that lower stays at most upper.
        if (applyLower)
            r.WorkMin = rows[i].lower;
        if (applyUpper)
            r.WorkMax = rows[i].upper;
        if (applyFit)
            r.Fit = rows[i].fit;
    }
    result.accepted = true;
    return result;
}

} // namespace kavrrun
