// FixedText.cpp --- numbers written with a fixed number of decimals.
#include "FixedText.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace kavrrun {

namespace {

constexpr uint64_t powersOfTen[] = {1, 10, 100, 1000};

// The general path: every value std::to_chars can write, however large, and NaN and infinities.
char* throughLibrary(char* buf, double v, int decimals)
{
    return std::to_chars(buf, buf + FixedTextSize, v, std::chars_format::fixed, decimals).ptr;
}

} // namespace

char* toFixed(char* buf, double v, int decimals)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const int biased = int((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    // |v| = mantissa x 2^exponent exactly.
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t(1) << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    // From 2^53 on (exponent above 0) the library writes the digits; below it mantissa x 1000 still
    // fits in 64 bits.
    if (decimals < 0 || decimals > 3 || biased == 0x7FF || exponent > 0)
        return throughLibrary(buf, v, decimals);
    const uint64_t scale = powersOfTen[decimals];
    // scaled = |v| x 10^decimals, rounded to the nearest whole number, halves to even.
    uint64_t scaled = 0;
    const int shift = -exponent;
    const uint64_t product = mantissa * scale; // below 2^63
    if (shift == 0) {
        scaled = product;
    } else if (shift < 64) {
        scaled = product >> shift;
        const uint64_t rest = product & ((uint64_t(1) << shift) - 1);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1) != 0))
            ++scaled;
    } // else |v| x 10^decimals is below 2^53 x 1000 x 2^-64, less than a half: 0

    uint64_t whole = scaled / scale;
    uint64_t part = scaled % scale;
    int wholeDigits = 1;
    for (uint64_t w = whole; w >= 10; w /= 10)
        ++wholeDigits;
    char* p = buf;
    if (negative)
        *p++ = '-';
    for (int d = wholeDigits - 1; d >= 0; --d) {
        p[d] = char('0' + whole % 10);
        whole /= 10;
    }
    p += wholeDigits;
    if (decimals > 0) {
        *p++ = '.';
        for (int d = decimals - 1; d >= 0; --d) {
            p[d] = char('0' + part % 10);
            part /= 10;
        }
        p += decimals;
    }
    return p;
}

} // namespace kavrrun
