// ResultsFile.cpp --- the results file (".OUT") that the user interface reads back after a run.
#include "ResultsFile.h"

#include "FixedText.h"
#include "MyProcs.h"
#include "WholeFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace kavrrun {

namespace {

// Line ends are CRLF on every platform, in both the header lines and the value lines.
const char* const crlf = "\r\n";

// One value of a value line: a blank, then the number right-aligned in at least
// 6 characters with the given decimals and "." as separator, never cut.
void addValue(std::string& out, double v, int decimals)
{
    // toFixed writes the digits into buf and returns the end of what it wrote, so text covers
    // exactly the formatted number.
    char buf[FixedTextSize];
    char* const end = toFixed(buf, v, decimals);
    std::string_view text(buf, size_t(end - buf));
    // A value that rounds to zero is written without a sign.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string_view::npos)
        text.remove_prefix(1);
    out += ' ';
    // Values narrower than 6 characters are padded on the left; a wider value just widens its
    // column, so later columns can shift.
    if (text.size() < 6)
        out.append(6 - text.size(), ' ');
    out += text;
}

void addLine(std::string& out, const std::string& text)
{
    out += text;
    out += crlf;
}

void addValues(std::string& out, std::initializer_list<double> values, int decimals)
{
    for (double v : values)
        addValue(out, v, decimals);
    out += crlf;
}

} // namespace

// Each week's row shows cumulative quantities minus a base taken in the week before the current
// crop's sowing, so within a season the columns count from its sowing. Entry k of WeekState is
// model week FirstWeek + k - 1, and entry 0 is the week before the first. Crops must come in
// sowing order for prevEnd to keep rows from repeating.
void WriteAvailabilityRows(ModelState& st, std::string& out)
{
    struct Base {
        double uptake = 0, demand = 0, leach = 0;
    };
    auto baseOf = [&](int entry) {
        const TWeekState& w = st.WeekState[entry];
        return Base{w.UptakeCum, w.NDemandCum, w.LeachCum};
    };
    auto rows = [&](int from, int to, const Base& b) {
        for (int k = from; k <= to; ++k) {
            const TWeekState& w = st.WeekState[k];
            char buf[16];
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, k);
            const size_t digits = size_t(end - buf);
            out += ' ';
            if (digits < 6)
                out.append(6 - digits, ' ');
            out.append(buf, digits);
            addValue(out, double(w.AvailCum) - b.uptake, 1);
            addValue(out, double(w.NDemandCum) - b.demand, 1);
            addValue(out, double(w.LeachCum) - b.leach, 1);
            addValue(out, w.N1, 1);
            addValue(out, w.N2, 1);
            out += crlf;
        }
    };

    // Example: FirstWeek 10, one crop sown in week 15 and harvested in week 20. Entries 1..5
    // (weeks 10..14) are written against entry 0. The base then becomes entry 5 (week 14), entries
    // 6..11 (weeks 15..20) follow, and prevEnd becomes 21.
    const int fw = st.FirstWeek;
    int prevEnd = fw;
    Base b = baseOf(0);
    for (int i = 1; i <= st.NCrops; ++i) {
        TEngineCrop& c = st.Crops[i];
        int s = WeekIndex(c.YEAR, c.WEEK1);
        int h = WeekIndex(c.YEAR, c.WEEK4);
        // A crop harvested before it is sown has no season; it would write rows twice.
        if (s > st.LastWeek || h < prevEnd || h < s)
            continue;
        // A season that begins before the first week or ends after the last is cut to the
        // simulated weeks.
        s = std::max(s, fw);
        h = std::min(h, st.LastWeek);
        if (s < prevEnd) {
            s = prevEnd; // starts inside the rows already written: the base stays
        } else {
            rows(prevEnd - fw + 1, s - fw, b);
            b = baseOf(s - fw); // the week before the sowing week
        }
        rows(s - fw + 1, h - fw + 1, b);
        prevEnd = h + 1;
    }
    // Weeks after the last season keep that season's base; st.Weeks is the last entry.
    if (st.LastWeek >= prevEnd)
        rows(prevEnd - fw + 1, st.Weeks, b);
}

// When overwrite is false and the file exists, nothing is written. If the existence check fails,
// exists gives false with ec set, so the file is written anyway.
void SaveResultsFile(ModelState& st, const std::string& path, bool overwrite)
{
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(path, ec))
        return;

    const TNPKBalance& bal = st.NPKBal;
    // Yearly figures divide the run's totals by the run length in 52-week years, so 104 weeks
    // gives 2.
    const double years = double(st.Weeks) / 52.0;
    // The last week's cumulative values are the totals of the whole run.
    const TWeekState& last = st.WeekState[st.Weeks];

    std::string out;
    addLine(out, ResultsFileID);
    addLine(out, st.ScenarioPath);
    addLine(out, st.EnvPath);
    addLine(out, "");

    addLine(out, "[Stikstof mineralisatie kg/ha/jaar]");
    addLine(out, " NfAppl NmAppl NoAppl  NCult   NIOM  NResi  NGrMa NTotal");
    // The organic N column is the yearly mineralisation of kind 1 less the mineral N applied.
    addValues(out,
              {last.NMinCumKind4 / years, double(bal.NmAppl), last.NMinCumKind1 / years - bal.NmAppl,
               last.NMinCumKind2 / years, last.NMinCumKind3 / years, last.NMinCumResi / years,
               last.NMinCumGrMa / years, last.NMineralCum / years},
              1);
    addLine(out, "");

    addLine(out, "[Stikstof stromen kg/ha/jaar]");
    addLine(out, "   NDep   NFix NfAppl NmAppl NoAppl   NMin   NUpt  NHarv  NResi  NGrMa   NDen NLeach");
    // Mineralisation here excludes both kinds of fertiliser N, and uptake is harvested plus
    // residue N.
    addValues(out,
              {double(st.NDep), double(bal.NFix), double(bal.NfAppl), double(bal.NmAppl),
               double(bal.NAppl) - bal.NfAppl - bal.NmAppl,
               last.NMineralCum / years - bal.NfAppl - bal.NmAppl, double(bal.NHarv) + bal.NResi,
               double(bal.NHarv), double(bal.NResi), double(bal.NGrMa), double(bal.NDen), double(bal.NLeach)},
              1);
    addLine(out, "");

    addLine(out, "[Mineralenbalans kg/ha/jaar]");
    addLine(
        out,
        "  NAppl   NFix   NDep  NHarv   NBal   NDen NLeach NoIncr NmIncr  PAppl   PDep  PHarv   PBal  KAppl"
        "   KDep  KHarv   KBal");
    // The N, P and K balances are supply minus harvest. The two increase columns are the negated
    // decreases of the balance record.
    addValues(out,
              {double(bal.NAppl), double(bal.NFix), double(st.NDep), double(bal.NHarv),
               double(bal.NAppl) + bal.NFix + st.NDep - bal.NHarv, double(bal.NDen), double(bal.NLeach),
               -double(bal.NoDecr), -double(bal.NmDecr), double(bal.PAppl), double(bal.PDep),
               double(bal.PHarv), double(bal.PAppl) + bal.PDep - bal.PHarv, double(bal.KAppl),
               double(bal.KDep), double(bal.KHarv), double(bal.KAppl) + bal.KDep - bal.KHarv},
              1);
    addLine(out, "");

    addLine(out, "[Organische stof verloop kg/ha]");
    addLine(out, "    OM1    OM2");
    // This compares InputOM at entry 1 with entry Weeks + 1, the entry after the last week.
    addValues(out, {double(st.WeekState[1].InputOM), double(st.WeekState[st.Weeks + 1].InputOM)}, 0);
    addLine(out, "");

    addLine(out, "[Organische stof balans kg/ha/jaar]");
    addLine(out, "   Appl   Resi   GrMa   Appl   Cult    IOM   Resi   GrMa  OMBal");
    addValues(out,
              {st.OMSuppliedBy[1] / years, st.OMSuppliedBy[5] / years, st.OMSuppliedBy[6] / years,
               st.OMDecayedBy[1] / years, st.OMDecayedBy[2] / years, st.OMDecayedBy[3] / years,
               st.OMDecayedBy[5] / years, st.OMDecayedBy[6] / years,
               (double(st.OMSupplied) - st.OMSuppliedBy[3] - st.OMDecayed) / years},
              0);
    addLine(out, "");

    addLine(out, "[Stikstof beschikbaarheid en uitspoeling kg/ha]");
    addLine(out, "   week  Avail Uptake  Leach     N1     N2");
    WriteAvailabilityRows(st, out);

    // The whole text is written in one call, and either failure becomes a runtime_error naming the
    // path.
    switch (WriteWholeFile(path, out)) {
    case WriteOutcome::NotCreated:
        throw std::runtime_error("Cannot create file " + path);
    case WriteOutcome::NotWritten:
        throw std::runtime_error("Cannot write file " + path);
    case WriteOutcome::Written:
        break;
    }
}

} // namespace kavrrun
