// WeatherTexts.h --- the main window's communication texts as the weather code shows them.
#pragma once

#include <string>

namespace weathertexts {

// Text k of the communication texts, through FormatMsgText with one placeholder; empty before the
// main window has loaded.
std::string comm(int k, const std::string& find = {}, const std::string& replacement = {});
// Text k as it stands, "#" not turned into a line break.
std::string raw(int k);

std::string trimmed(const std::string& s);

} // namespace weathertexts
