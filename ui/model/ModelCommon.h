// ModelCommon.h --- small helpers the data classes share: message texts, this year, blanks and case.
#pragma once

#include <cstdint>
#include <string>

struct RegionRecord;
namespace platform {
struct FileError;
}

// Text `index` of the main window's data-class messages, through FormatMsgText with up to three
// placeholders filled in turn.
std::string DataClassText(int index, const std::string& find1 = {}, const std::string& repl1 = {},
                          const std::string& find2 = {}, const std::string& repl2 = {},
                          const std::string& find3 = {}, const std::string& repl3 = {});

// Why a file could not be read or written, without its path (the message around it names the file):
// what failed in the main window's texts, so in the person's language, then the system's own text as
// the system gives it.
std::string FileErrorReason(const platform::FileError& error);

// The current calendar year of the local clock.
int16_t currentCalendarYear();

// Without leading and trailing blanks.
std::string trimmed(const std::string& s);
// The text as it reads in HTML: "&", "<", ">", '"' and "'" written as character references, so that a
// name or description the person typed shows as typed and never as markup.
std::string htmlText(const std::string& s);

// Letters in capitals (ASCII and the accented letters of the Windows code page, in UTF-8);
// other characters as they are.
std::string upperCase(std::string s);

// Whether a region of the region list is one of the active country's: its country code and
// ActiveCountry are alike, blanks and letter case aside. The region menu, the check of a scenario's
// region and the weather update all ask this.
bool IsOfActiveCountry(const RegionRecord& region);
