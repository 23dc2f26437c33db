// WeatherTexts.h --- the main window's communication texts as the weather code and the engine files
// writers show them.
#pragma once

#include <string>

namespace weathertexts {

// Text k of the communication texts, through FormatMsgText with up to three placeholders filled in
// turn; empty before the main window has loaded.
std::string comm(int k, const std::string& find1 = {}, const std::string& repl1 = {},
                 const std::string& find2 = {}, const std::string& repl2 = {}, const std::string& find3 = {},
                 const std::string& repl3 = {});
// Text k as it stands, "#" not turned into a line break.
std::string raw(int k);

std::string trimmed(const std::string& s);

} // namespace weathertexts
