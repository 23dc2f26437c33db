// TimeAxis.cpp --- the arithmetic of the time-axis chart: axes, item places and hover.
#include "views/TimeAxis.h"

#include "platform/VbNumbers.h"
#include "settings/GlobalHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// More steps than any drawer asks for; keeps odd data from making a million labels.
constexpr std::int32_t maxValueSteps = 1000;

// A double as the nearest 32-bit float, clamped to the float range (as the old platform's
// single-precision arithmetic would overflow there).
float single(double v)
{
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -top, top));
}

// The last day of the calendar year that chart year `year` stands for.
platform::OleDate lastDayOfChartYear(std::int32_t year)
{
    const std::int32_t calendar = year < 80 ? year + 1900 : year;
    if (calendar > 9999)
        return platform::maxOleDate;
    if (calendar < 100)
        return platform::minOleDate;
    return platform::dateSerial(calendar, 12, 31);
}

bool validDate(platform::OleDate date)
{
    return std::isfinite(date) && date >= platform::minOleDate && date < platform::maxOleDate + 1;
}

} // namespace

std::int32_t chartRound(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // a half to the even neighbour
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(r, lo, hi));
}

std::int32_t chartYear(platform::OleDate date)
{
    if (!validDate(date))
        return std::numeric_limits<std::int32_t>::min();
    const std::int32_t y = platform::year(date);
    return y < 1980 ? y - 1900 : y;
}

std::int32_t ValueAxis::tickY(std::int32_t i) const
{
    return chartRound(bottom - i * pxPerStep);
}

void TimeAxis::setChartArea(std::int32_t height)
{
    chartLeft = valueAxisLeft(valueLabelWidth);
    zeroY = height - 48;
}

std::int32_t TimeAxis::setXRange(std::int32_t min, std::int32_t max, std::int32_t width, std::int32_t height)
{
    minYear = min;
    maxYear = max;
    setChartArea(height);
    chartRight = chartRound(width * 0.98);
    const std::int64_t years = std::int64_t(max) - min + 1;
    if (years <= 0 || years > std::numeric_limits<std::int32_t>::max())
        return 0;
    const auto n = static_cast<std::int32_t>(years);
    // The axis width divides evenly into the years.
    chartRight -= (chartRight - chartLeft) % n;
    pxPerYear = (chartRight - chartLeft) / n;
    return n;
}

ValueAxisSpan valueAxisSpan(double min, double max, double step)
{
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max))
        return {min, 0};

    // Below 0 the axis starts at a whole number of steps below 0.
    if (min < 0) {
        double k = std::ceil(-min / step);
        // Where one more step no longer changes k (values beyond 2^53 steps), k stays as it is.
        while (-k * step > min && k + 1 > k)
            k += 1;
        min = -k * step;
    }
    // One step more for a remainder below half a step, taken in single precision as the
    // axis always was.
    double n = std::nearbyint((max - min) / step);
    const float span = single(max - min);
    const double r = step == 1 ? double(span - std::trunc(span)) : FMod(span, single(step));
    if (r > 0 && r < single(step / 2))
        n += 1;
    // The axis starts at a multiple of the step.
    const double m = FMod(single(min), single(step));
    if (m > 0)
        min -= m;
    if (step == std::trunc(step))
        min = std::nearbyint(min);
    if (10 * step == std::trunc(10 * step))
        min = std::nearbyint(10 * min) / 10;
    if (100 * step == std::trunc(100 * step))
        min = std::nearbyint(100 * min) / 100;

    // A range of max = min (or max below min) still has one step to divide by.
    return {min, static_cast<std::int32_t>(std::clamp(n, 1.0, double(maxValueSteps)))};
}

double nextRoundStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return step;
    double power = std::pow(10.0, std::floor(std::log10(step)));
    // A step a hair above a round number (0.30000000000000004) still counts as that number.
    const double above = step * (1 + 1e-9);
    for (int decade = 0; decade < 3; ++decade, power *= 10)
        for (const double factor : {1.0, 2.0, 2.5, 5.0})
            if (factor * power > above)
                return factor * power;
    return step;
}

ReadableAxis readableAxis(double min, double max, double step, std::int32_t bottom, std::int32_t top,
                          std::int32_t labelHeight)
{
    const auto apart = [&](const ValueAxis& axis) {
        for (std::int32_t i = 0; i < axis.steps; ++i)
            if (valueLabelTop(axis.tickY(i), labelHeight) - valueLabelTop(axis.tickY(i + 1), labelHeight) <
                labelHeight)
                return false;
        return true;
    };
    ReadableAxis r{min, step};
    for (;;) {
        ValueAxis axis;
        axis.steps = valueAxisSpan(r.min, max, r.step).steps;
        axis.bottom = bottom;
        axis.pxPerStep = double(bottom - top) / std::max(axis.steps, 1);
        if (axis.steps <= 1 || (apart(axis) && (r.step == step || axis.steps <= largerStepMaxSteps)))
            return r;
        const double next = nextRoundStep(r.step);
        if (!(next > r.step) || !std::isfinite(next))
            return r;
        // The axis counts its steps from min and only then moves min down to a multiple of the
        // step, which leaves the top up to a step short of max: a larger step starts there.
        r = {min > 0 ? std::floor(min / next) * next : min, next};
    }
}

std::int32_t valueAxisLeft(std::int32_t labelWidth)
{
    return std::max(44, labelWidth + TimeAxis::tickLength + 2);
}

ValueAxis TimeAxis::setYRange(double& min, double max, double step, std::int32_t height, std::int32_t plotTop)
{
    setChartArea(height);
    ValueAxis axis;
    axis.bottom = zeroY;
    axis.step = step;
    const ValueAxisSpan span = valueAxisSpan(min, max, step);
    if (span.steps == 0)
        return axis;
    min = span.min;
    axis.steps = span.steps;
    axis.min = min;
    pxPerUnit = (zeroY - plotTop) / (axis.steps * step);
    axis.pxPerStep = double(zeroY - plotTop) / axis.steps;
    zeroY = chartRound(zeroY + pxPerUnit * min);
    return axis;
}

bool TimeAxis::inYears(platform::OleDate date) const
{
    const std::int32_t y = chartYear(date);
    return minYear <= y && y <= maxYear;
}

std::int32_t TimeAxis::dateToX(platform::OleDate date) const
{
    if (!inYears(date))
        return 0;
    const std::int32_t y = chartYear(date);
    const platform::OleDate day = std::floor(date);
    const double dayOfYear = day - platform::dateSerial(platform::year(day), 1, 1) + 1;
    const std::int32_t x = chartLeft + (y - minYear) * pxPerYear + chartRound(dayOfYear / 365 * pxPerYear);
    return std::min(x, chartRight);
}

std::optional<BarPlace> TimeAxis::bar(platform::OleDate start, platform::OleDate harvest,
                                      std::int32_t labelHeight, double ratio) const
{
    // A bar that starts after the last year is not drawn either: cut at the end of that year it
    // would run from x 0 over the whole chart.
    if (!(harvest > start) || !inYears(start))
        return std::nullopt;
    const platform::OleDate lastDay = lastDayOfChartYear(maxYear);
    if (harvest > lastDay)
        harvest = lastDay;
    BarPlace p;
    p.top = chartRound(zeroY - labelHeight * ratio);
    p.bottom = zeroY;
    p.x1 = dateToX(start);
    p.x2 = dateToX(harvest);
    return p;
}

std::optional<ArrowPlace> TimeAxis::arrow(platform::OleDate date, std::int32_t labelHeight) const
{
    if (!inYears(date))
        return std::nullopt;
    ArrowPlace p;
    p.x = dateToX(date);
    p.w = chartRound(labelHeight * fertArrowRatio);
    p.hw = chartRound(p.w * 0.5);
    p.c = chartRound(p.w * 1.1);
    p.labelHeight = labelHeight;
    return p;
}

TextSpan letterSpan(std::int32_t x, std::int32_t width, const std::vector<TextSpan>& placed,
                    std::int32_t drawingWidth)
{
    constexpr std::int32_t gap = 2;
    const auto clash = [&](const TextSpan& s) -> const TextSpan* {
        for (const TextSpan& p : placed)
            if (s.left < p.right + gap && p.left < s.right + gap)
                return &p;
        return nullptr;
    };
    // Each move passes the letter it ran into, so every letter is passed at most once.
    const TextSpan centred{x - width / 2, x - width / 2 + width};
    TextSpan right = centred;
    while (const TextSpan* p = clash(right))
        right = {p->right + gap, p->right + gap + width};
    if (right.right <= drawingWidth)
        return right;
    TextSpan left = centred;
    while (const TextSpan* p = clash(left))
        left = {p->left - gap - width, p->left - gap};
    return left.left >= 0 ? left : right;
}

std::optional<PointPlace> TimeAxis::irrigationDot(platform::OleDate date, std::int32_t labelHeight) const
{
    if (!inYears(date))
        return std::nullopt;
    return PointPlace{dateToX(date), chartRound(zeroY - labelHeight * cropBarRatio * 1.3)};
}

std::optional<PointPlace> TimeAxis::noteMark(platform::OleDate date) const
{
    if (!inYears(date))
        return std::nullopt;
    return PointPlace{dateToX(date), zeroY + tickLength + 2};
}

std::optional<PointPlace> TimeAxis::measurement(platform::OleDate date, double value) const
{
    if (value == missingValue || !inYears(date))
        return std::nullopt;
    return PointPlace{dateToX(date), chartRound(valueToY(value))};
}

std::optional<std::int64_t> PlanHover::move(std::int32_t x, std::int32_t y)
{
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it)
        if (it->contains(x, y))
            return report(it->id);
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->contains(x, y))
            return report(it->id);
    return leave();
}

std::optional<std::int64_t> PlanHover::leave()
{
    if (last_ && *last_ != 0)
        return report(0);
    return std::nullopt;
}

std::optional<std::int64_t> PlanHover::report(std::int64_t id)
{
    if (last_ && *last_ == id)
        return std::nullopt;
    last_ = id;
    return id;
}
