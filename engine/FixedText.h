// FixedText.h --- numbers written with a fixed number of decimals, as the results file writes them.
#pragma once

namespace kavrrun {

// The room toFixed needs for any double.
constexpr int FixedTextSize = 400;

// Writes v with `decimals` decimals and "." as separator into buf (FixedTextSize characters) and
// returns the end of the text: rounded from v's exact binary value, halves to even, "-" included,
// the text std::to_chars(fixed, decimals) gives. Up to 3 decimals and below 2^53 it is reached by
// whole-number arithmetic, which a results file with its thousands of numbers needs; the rest goes
// through std::to_chars.
char* toFixed(char* buf, double v, int decimals);

} // namespace kavrrun
