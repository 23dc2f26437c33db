// CalcNPK.cpp --- the yearly N, P2O5 and K2O balance of the field over the balance window.
#include "CalcNPK.h"

#include "CalcNdyn.h"
#include "MyProcs.h"

#include <algorithm>

namespace kavrrun {

// Totals harvests, fertilizations, fixation and denitrification over the balance window and
// divides each by the window's length in years; leaching and the decreases of the soil pools come
// from the week rows on either side of the window.
void CalcNPKbal(ModelState& st)
{
    clearMathErrors();
    TNPKBalance& b = st.NPKBal;
    // Relative weeks BalanceStart..w; years of 52 weeks.
    const int w = std::min(st.BalanceEnd, st.Weeks);
    // Example: BalanceStart 1, BalanceEnd 600 and Weeks 520 give w = 520 and years = 10.
    const double years = double(w - st.BalanceStart + 1) / 52.0;
    // Turns an absolute week index into a relative row, with FirstWeek as row 1.
    auto inWindow = [&](int absWeek) {
        const int r = absWeek - st.FirstWeek + 1;
        return r >= st.BalanceStart && r <= w;
    };

    // Harvests: what the crops remove and what they return to the soil.
    double nResi = 0, nGrMa = 0, nHarv = 0, pHarv = 0, kHarv = 0;
    for (int i = 1; i <= st.NCrops; ++i) {
        TEngineCrop& c = st.Crops[i];
        // A crop belongs to the window by the year and week of its WEEK4.
        if (!inWindow(WeekIndex(c.YEAR, c.WEEK4)))
            continue;
        c.ProdDM = float(double(c.PRODi) * c.DMPerc / 100.0);
        // A product share of 0 gives a total of 0, and so no residue or root dry matter.
        c.TotalDM = c.DMDistr.Prod > 0 ? float(double(c.ProdDM) / c.DMDistr.Prod) : 0.0f;
        c.ResiDM = float(double(c.TotalDM) * c.DMDistr.Resi);
        c.RootDM = float(double(c.TotalDM) * c.DMDistr.Root);
        // Root N is counted in full; product and residue N only for their applied fractions.
        // Example: root 1.5 % N on 1000 of dry matter returns 15.
        const double returned =
            (double(c.NPercDM.Prod) * c.ProdDM * c.Applied.Prod +
             double(c.NPercDM.Resi) * c.ResiDM * c.Applied.Resi + double(c.NPercDM.Root) * c.RootDM) /
            100.0;
        // Code 6 goes to the green-manure total, every other code to the residues.
        if (c.Code == 6)
            nGrMa += returned;
        else
            nResi += returned;
        // The part not returned is what leaves the field.
        const double prodOff = double(c.ProdDM) * (1.0 - c.Applied.Prod);
        const double resiOff = double(c.ResiDM) * (1.0 - c.Applied.Resi);
        nHarv += (c.NPercDM.Prod * prodOff + c.NPercDM.Resi * resiOff) / 100.0;
        pHarv += (c.P2O5Perc.Prod * prodOff + c.P2O5Perc.Resi * resiOff) / 100.0;
        kHarv += (c.K2OPerc.Prod * prodOff + c.K2OPerc.Resi * resiOff) / 100.0;
    }
    b.NResi = float(nResi / years);
    b.NGrMa = float(nGrMa / years);
    b.NHarv = float(nHarv / years);
    b.PHarv = float(pHarv / years);
    b.KHarv = float(kHarv / years);

    // Fertilizations of kinds 1 and 4; kind 2 and the humus pools are no part of the balance.
    double nAppl = 0, pAppl = 0, kAppl = 0, nfAppl = 0, nmAppl = 0;
    for (int i = 1; i <= st.NApps; ++i) {
        TEngineApplication& a = st.Applications[i];
        // Also skips a quantity of 0, a negative one and NaN.
        if ((a.ACT != 1 && a.ACT != 4) || !(a.QUANT > 0) || !inWindow(WeekIndex(a.YR, a.WK)))
            continue;
        // Two percentages, hence the division by 10000. Example: QUANT 20, DMPerc 50 and NPercDM 4
        // give 0.4.
        const double dm = double(a.QUANT) * a.DMPerc;
        nAppl += dm * a.NPercDM / 10000.0;
        pAppl += dm * a.P2O5Perc / 10000.0;
        kAppl += dm * a.K2OPerc / 10000.0;
        // Mineral N as the model takes it: all N of an application without organic matter.
        (a.ACT == 4 ? nfAppl : nmAppl) += ApplicationN(a).MineralN;
    }
    b.NAppl = float(nAppl / years);
    b.PAppl = float(pAppl / years);
    b.KAppl = float(kAppl / years);
    b.NfAppl = float(nfAppl / years);
    b.NmAppl = float(nmAppl / years);

    // The depositions are taken as they stand, not divided by years.
    b.PDep = st.P2O5Dep;
    b.KDep = st.K2ODep;

    double nFix = 0, nDen = 0;
    for (int r = st.BalanceStart; r <= w; ++r) {
        const TWeekState& ws = st.WeekState[r];
        nFix += ws.NFix;
        nDen += double(ws.Denit1) + ws.Denit2;
    }
    b.NFix = float(nFix / years);
    b.NDen = float(nDen / years);

    // Reads rows BalanceStart − 1 and w + 1, so WeekState needs rows from BalanceStart − 1 to w +
    // 1.
    const TWeekState& before = st.WeekState[st.BalanceStart - 1];
    const TWeekState& first = st.WeekState[st.BalanceStart];
    const TWeekState& after = st.WeekState[w + 1];
    b.NLeach = float((double(st.WeekState[w].LeachCum) - before.LeachCum) / years);
    // Organic N at the window's first row minus that just after it: a positive value is a
    // decrease.
    b.NoDecr = float((double(first.InputN) + first.SubN - after.InputN - after.SubN) / years);
    b.NmDecr = float((double(first.N1) + first.N2 - after.N1 - after.N2) / years);
    checkMathErrors("CalcNPKbal");
}

} // namespace kavrrun
