// BarScale.cpp --- the double bar chart's value axis and segment hover.
#include "views/BarScale.h"

#include "settings/GlobalHelpers.h"
#include "views/TimeAxis.h"

#include <algorithm>
#include <cmath>

namespace {

// More steps than any chart of yearly averages needs; keeps odd data from making a million labels.
constexpr double maxBarSteps = 1000;

double stepOf(BarChartKind kind, double m)
{
    struct Row {
        double above;
        double nitrogen;
        double organic;
    };
    static constexpr Row rows[] = {{10000, 1000, 5000}, {3000, 1000, 1000}, {1000, 500, 500}, {400, 200, 200},
                                   {200, 100, 100},     {100, 50, 50},      {50, 25, 25}};
    for (const Row& r : rows)
        if (m > r.above)
            return kind == BarChartKind::Mineral ? r.nitrogen : r.organic;
    return 10;
}

// The steps of an axis from 0 to m at least: m / step rounded up.
BarScale scaleOf(BarChartKind kind, double m, double step)
{
    BarScale s;
    s.step = step;
    double n = 0;
    if (kind == BarChartKind::Mineral) {
        n = std::floor(m / s.step);
        if (FMod(float(std::clamp(m, -3e38, 3e38)), float(s.step)) > 0)
            n += 1;
    } else {
        const double whole = chartRound(m);
        n = std::floor(whole / s.step);
        if (std::fmod(whole, s.step) > 0)
            n += 1;
    }
    s.steps = static_cast<std::int32_t>(std::clamp(n, 1.0, maxBarSteps));
    s.axisMax = s.steps * s.step;
    return s;
}

// Pixels a step of the scale takes on an axis `pixels` high, as the chart draws it.
double stepPixels(BarChartKind kind, const BarScale& scale, double pixels)
{
    const double perStep = pixels / scale.steps;
    return kind == BarChartKind::Organic ? chartRound(perStep) : perStep;
}

// Whether the labels of the scale, labelHeight pixels high and centred on their ticks, stand apart.
// Label tops are rounded from ticks a step apart: a step of one pixel more than a label keeps them
// from overlapping. A step larger than the table's makes at most largerStepMaxSteps steps.
bool readable(BarChartKind kind, const BarScale& scale, const BarScale& table, double pixels,
              std::int32_t labelHeight)
{
    return stepPixels(kind, scale, pixels) >= labelHeight + 1 &&
           (scale.step == table.step || scale.steps <= largerStepMaxSteps);
}

// Whether the tag above a bar of the value `tallest` stands below the top grid line: the organic-
// matter chart places a tag's top 1.5 of its heights above its bar, rounded to a whole pixel.
bool tagFits(const BarScale& scale, double pixels, double tallest, std::int32_t tagHeight)
{
    const double perStep = stepPixels(BarChartKind::Organic, scale, pixels);
    const double barTop = (scale.steps - tallest / scale.step) * perStep; // below the top grid line
    return chartRound(barTop - 1.5 * tagHeight) > 0;
}

} // namespace

BarScale barScale(BarChartKind kind, double m)
{
    if (!std::isfinite(m))
        m = 0;
    return scaleOf(kind, m, stepOf(kind, m));
}

BarScale readableBarScale(BarChartKind kind, double m, double pixels, std::int32_t labelHeight)
{
    if (!std::isfinite(m))
        m = 0;
    const BarScale table = barScale(kind, m);
    BarScale s = table;
    while (s.steps > 1 && !readable(kind, s, table, pixels, labelHeight)) {
        const double next = nextRoundStep(s.step);
        if (!(next > s.step) || !std::isfinite(next))
            break;
        s = scaleOf(kind, m, next);
    }
    return s;
}

BarScale taggedBarScale(double m, double pixels, std::int32_t labelHeight, double tallest,
                        std::int32_t tagHeight)
{
    constexpr BarChartKind kind = BarChartKind::Organic;
    if (!std::isfinite(m))
        m = 0;
    if (!std::isfinite(tallest))
        tallest = 0;
    const BarScale readableScale = readableBarScale(kind, m, pixels, labelHeight);
    const BarScale table = barScale(kind, m);
    BarScale s = readableScale;
    // A handful of tries: each step more moves the bar a step's share further from the top.
    for (int tries = 0; tries < 20; ++tries) {
        if (tagFits(s, pixels, tallest, tagHeight))
            return s;
        BarScale more = s;
        ++more.steps;
        more.axisMax = more.steps * more.step;
        if (more.steps <= maxBarSteps && readable(kind, more, table, pixels, labelHeight)) {
            s = more;
            continue;
        }
        const double next = nextRoundStep(s.step);
        if (!(next > s.step) || !std::isfinite(next))
            break;
        s = scaleOf(kind, m, next);
    }
    return readableScale; // a chart too low for a tag above its bars
}

std::vector<std::string> BarHover::move(std::int32_t x, std::int32_t y)
{
    std::vector<std::string> reports;
    bool matched = false;
    // Every area is examined: a report for each matching one whose text is new.
    for (const SegmentArea& a : areas_) {
        if (!a.contains(x, y))
            continue;
        matched = true;
        if (a.TipText != hoverText_) {
            hoverText_ = a.TipText;
            reports.push_back(hoverText_);
        }
    }
    if (!matched)
        return leave();
    return reports;
}

std::vector<std::string> BarHover::leave()
{
    if (hoverText_.empty())
        return {};
    hoverText_.clear();
    return {std::string()};
}
