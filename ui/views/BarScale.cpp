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
    // Label tops are rounded from ticks a step apart: a step of one pixel more than a label keeps
    // them from overlapping.
    const auto readable = [&](const BarScale& scale) {
        const double perStep = pixels / scale.steps;
        return (kind == BarChartKind::Organic ? chartRound(perStep) : perStep) >= labelHeight + 1 &&
               (scale.step == table.step || scale.steps <= largerStepMaxSteps);
    };
    BarScale s = table;
    while (s.steps > 1 && !readable(s)) {
        const double next = nextRoundStep(s.step);
        if (!(next > s.step) || !std::isfinite(next))
            break;
        s = scaleOf(kind, m, next);
    }
    return s;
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
