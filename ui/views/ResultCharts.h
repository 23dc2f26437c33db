// ResultCharts.h --- the four time charts of a run's result, drawn into a time-axis chart: nitrogen
// availability and uptake per crop period, mineral nitrogen of both layers with the measurements,
// cumulative leaching per period, and the organic-matter trend with the measurements.
#pragma once

class clCropRotation;
class clResult;
class CropPlan;

namespace resultcharts {

// The value-axis step of the nitrogen charts for a largest value (or a range): above 2000 500,
// above 1000 250, above 400 100, above 200 50, above 100 25, else 10.
double nitrogenStep(double range);
// The value-axis step of the organic-matter chart for a range, in percent: above 500 5000, above 50
// 25, above 25 10, above 15 5, above 5 2, above 2 1, above 1 0.2, above 0.5 0.1, above 0.1 0.05,
// else 0.01.
double organicStep(double range);

// Each drawer clears the chart and draws the chart of `result`, whose scenario is result.parent
// (only the title without one). With altScen, which holds a result of its own, that scenario is
// drawn beside it; when the two start in different years both are drawn over relative years 1, 2,
// .... The weekly rows a drawer reads are the ones the result holds: a rotation changed after the
// run draws no row that is not there, and a period of fewer than two rows draws nothing.

// Cumulative N available (green, dash-dot) and taken up (red) per crop and green-manure period;
// a comparison in cyan and blue.
void DrawNAv(clResult& result, CropPlan& cp, clCropRotation* altScen = nullptr);
// Mineral N of the upper (thick) and lower (thin) layer over the whole rotation, with the measured
// values as dots (upper) and triangles (lower).
void DrawNmin(clResult& result, CropPlan& cp, clCropRotation* altScen = nullptr);
// Cumulative leaching, one line per crop and green-manure period; the weeks before the first sowing
// as a period of their own.
void DrawNLeach(clResult& result, CropPlan& cp, clCropRotation* altScen = nullptr);
// The organic matter of the top layer in percent: a straight trend from the soil's content to that
// content plus the change of the run, and the measurements as dots. A scenario without a positive
// top-layer thickness gets no trend line.
void DrawOrganic(clResult& result, CropPlan& cp, clCropRotation* altScen = nullptr);

} // namespace resultcharts
