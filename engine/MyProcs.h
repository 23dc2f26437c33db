// MyProcs.h --- small integer routines shared by the readers and the model, and the model's math error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kavrrun {

// A floating-point error of the model (invalid operation, division by zero,
// overflow). The calibration search catches this kind to retry a trial.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The week index of the model: (year - 1) x 52 + week, 1 = first week of rotation
// year 1. A year below 1 or above 520 is first set to 1 in the caller's variable.
int32_t WeekIndex(int32_t& year, int32_t week);

int32_t MinInt(int32_t a, int32_t b);
void SwapInt(int32_t& a, int32_t& b);

// Limits x to lo..hi; bounds given the wrong way round are exchanged first.
void ClampInt(int32_t& x, int32_t lo, int32_t hi);

// Clears the floating-point exception flags before a model step.
void clearMathErrors();

// Throws EMathError naming `where` when an invalid operation, a division by zero or an
// overflow was flagged since the last clearMathErrors(); clears the flags.
void checkMathErrors(const char* where);

// Throws EMathError naming `what` when value is not finite.
void checkFinite(double value, const char* what);

} // namespace kavrrun
