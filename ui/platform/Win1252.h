// Win1252.h --- conversion between UTF-8 and the Windows-1252 ("ANSI") code page, and reading of
// ISO-8859-15 (Latin-9).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns Windows-1252 bytes into UTF-8. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
std::string fromWin1252(std::string_view bytes);

// Turns ISO-8859-15 bytes into UTF-8 by that standard's own table: Latin-1 but for eight places, the
// euro sign among them at 0xA4 (0x80 in Windows-1252). Its 0x80 to 0x9F are the C1 controls.
std::string fromLatin9(std::string_view bytes);

// Appends a code point to UTF-8 text.
void appendUtf8(std::string& out, char32_t c);

// Turns UTF-8 into Windows-1252 bytes. A character the code page cannot hold, and
// a byte that is not valid UTF-8, becomes '?'.
std::string toWin1252(std::string_view utf8);

} // namespace platform
