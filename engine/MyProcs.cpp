// MyProcs.cpp --- small integer routines and the detection of floating-point errors.
#include "MyProcs.h"

#include "MyTypes.h"

#include <cfenv>
#include <cmath>
#include <utility>

namespace kavrrun {

// Years out of range are set back to 1 in the caller's variable, but the week is not checked.
// Example: year 2, week 3 gives 1 x 52 + 3 = 55.
int32_t WeekIndex(int32_t& year, int32_t week)
{
    // The week limit doubles as the year limit.
    if (year < 1 || year > MaxWeeks)
        year = 1;
    return (year - 1) * WeeksPerYear + week;
}

int32_t MinInt(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

void SwapInt(int32_t& a, int32_t& b)
{
    std::swap(a, b);
}

void ClampInt(int32_t& x, int32_t lo, int32_t hi)
{
    // The swap acts on the local copies only. Example: lo 10, hi 2 and x 15 give limits 2..10 and
    // x 10.
    if (lo > hi)
        SwapInt(lo, hi);
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
}

namespace {
// Underflow and inexact results are not in this set, so they never lead to an EMathError.
constexpr int modelErrors = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void clearMathErrors()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void checkMathErrors(const char* where)
{
    const int raised = std::fetestexcept(modelErrors);
    if (raised == 0)
        return;
    std::feclearexcept(FE_ALL_EXCEPT);
    // When several flags are set, an invalid operation is named before division by zero, and
    // division by zero before overflow.
    std::string what = (raised & FE_INVALID)     ? "Invalid floating point operation"
                       : (raised & FE_DIVBYZERO) ? "Floating point division by zero"
                                                 : "Floating point overflow";
    throw EMathError(what + " in " + where);
}

void checkFinite(double value, const char* what)
{
    if (!std::isfinite(value))
        throw EMathError(std::string("Floating point error: ") + what + " is not a finite number");
}

} // namespace kavrrun
