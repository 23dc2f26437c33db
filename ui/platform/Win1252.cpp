// Win1252.cpp --- our own tables of the Windows-1252 code page and of ISO-8859-15.
#include "Win1252.h"

#include <array>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

// Code points of 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t codePoint(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t(b);
}

// The eight places where ISO-8859-15 differs from Latin-1, and what stands there.
constexpr std::array<std::pair<unsigned char, char32_t>, 8> kLatin9 = {{
    {0xA4, 0x20AC}, // euro sign
    {0xA6, 0x0160}, // S caron
    {0xA8, 0x0161}, // s caron
    {0xB4, 0x017D}, // Z caron
    {0xB8, 0x017E}, // z caron
    {0xBC, 0x0152}, // OE ligature
    {0xBD, 0x0153}, // oe ligature
    {0xBE, 0x0178}, // Y diaeresis
}};

char32_t latin9CodePoint(unsigned char b)
{
    for (const auto& [at, c] : kLatin9)
        if (at == b)
            return c;
    return char32_t(b);
}

// 8-bit text as UTF-8, a byte's character by the code page's table.
std::string utf8Of(std::string_view bytes, char32_t (*codePointOf)(unsigned char))
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        appendUtf8(out, codePointOf(b));
    return out;
}

char byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string fromWin1252(std::string_view bytes)
{
    return utf8Of(bytes, codePoint);
}

std::string fromLatin9(std::string_view bytes)
{
    return utf8Of(bytes, latin9CodePoint);
}

std::string toWin1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += byteOf(c);
        i += extra + 1;
    }
    return out;
}

} // namespace platform
