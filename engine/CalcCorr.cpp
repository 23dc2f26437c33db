// CalcCorr.cpp --- goodness of fit of the simulated against the measured mineral N and organic matter.
#include "CalcCorr.h"

#include "MyProcs.h"

#include <cmath>

namespace kavrrun {

// For each layer (1 upper, 2 lower), sums the measured, simulated, squared and cross terms over
// the weeks that have a measurement, then derives the mean, mean absolute error, count within 20
// and correlation from those sums; the organic-matter statistics are filled at the end by the same
// call.
void CalcCorrelation(ModelState& st)
{
    clearMathErrors();
    for (int layer = 1; layer <= 2; ++layer) {
        TFitStats& f = st.Fit[layer];
        f.NminCount = 0;
        // With no measured week, MeanMeas stays 1 and MAE, Within20 and Correlation stay 0.
        f.MeanMeas = 1;
        f.MAE = 0;
        f.Within20 = 0;
        f.Correlation = 0;
        double sm = 0, ss = 0, smm = 0, sss = 0, sms = 0, sabs = 0;
        for (int r = 1; r <= st.Weeks; ++r) {
            const TWeekState& w = st.WeekState[r];
            // A measured value of 0 means no measurement.
            const double m = layer == 1 ? w.Ni1 : w.Ni2;
            // The negated test also skips a NaN measurement.
            if (!(m > 0))
                continue;
            const double s = layer == 1 ? w.N1 : w.N2;
            ++f.NminCount;
            sm += m;
            ss += s;
            smm += m * m;
            sss += s * s;
            sms += m * s;
            sabs += std::fabs(s - m);
            // The bound is inclusive: a difference of exactly 20 counts.
            if (std::fabs(s - m) <= 20.0)
                ++f.Within20;
        }
        const double n = f.NminCount;
        if (n > 0) {
            f.MeanMeas = float(sm / n);
            f.MAE = float(sabs / n);
        }
        if (n > 1) {
            // Centred sums. Example: measured 10, 20 and simulated 12, 22 give sxy = 560 − 30·34/2
            // = 50, sxx = 500 − 900/2 = 50 and syy = 628 − 1156/2 = 50, so r = 50/√2500 = 1.
            const double sxy = sms - sm * ss / n;
            const double sxx = smm - sm * sm / n;
            const double syy = sss - ss * ss / n;
            // When either series is constant or nearly so, the product is near 0 and Correlation
            // keeps its 0.
            if (sxx * syy >= 0.00000001)
                f.Correlation = float(sxy / std::sqrt(sxx * syy));
        }
    }
    checkMathErrors("CalcCorrelation");
    CalcOMCorrelation(st);
}

// Only a count, a mean and a mean absolute error; OMMeanMeas stays 1 when a layer has no
// measurement.
void CalcOMCorrelation(ModelState& st)
{
    for (int layer = 1; layer <= 2; ++layer) {
        TFitStats& f = st.Fit[layer];
        f.OMCount = 0;
        f.OMMeanMeas = 1;
        f.OMMAE = 0;
        double sum = 0, sabs = 0;
        for (int r = 1; r <= st.Weeks; ++r) {
            const TWeekState& w = st.WeekState[r];
            const double m = layer == 1 ? w.MeasOM1 : w.MeasOM2;
            if (!(m > 0))
                continue;
            // The subsoil is compared with its own old organic-matter pool.
            const double s = layer == 1 ? w.InputOM : w.SubOM;
            ++f.OMCount;
            sum += m;
            sabs += std::fabs(s - m);
        }
        if (f.OMCount > 0) {
            f.OMMeanMeas = float(sum / f.OMCount);
            f.OMMAE = float(sabs / f.OMCount);
        }
    }
    checkMathErrors("CalcOMCorrelation");
}

} // namespace kavrrun
