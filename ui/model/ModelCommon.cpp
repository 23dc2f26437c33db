// ModelCommon.cpp --- helpers shared by the data classes.
#include "model/ModelCommon.h"

#include "platform/OleDate.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/ListRecords.h"
#include "settings/MessageTexts.h"
#include "settings/modLanguageCore.h"

std::string DataClassText(int index, const std::string& find1, const std::string& repl1,
                          const std::string& find2, const std::string& repl2, const std::string& find3,
                          const std::string& repl3)
{
    // Without the message form loaded there are no texts to look up, so every caller gets an empty
    // string instead of a failure.
    if (!DataClassMsgForm)
        return "";
    return FormatMsgText(DataClassMsgForm->dataClassMsg(index), find1, repl1, find2, repl2, find3, repl3);
}

std::string FileErrorReason(const platform::FileError& error)
{
    using Kind = platform::FileError::Kind;
    std::string reason;
    switch (error.kind) {
    case Kind::OpenForReading:
        reason = DataClassText(237);
        break;
    case Kind::Read:
        reason = DataClassText(238);
        break;
    case Kind::ReadOnly:
        reason = DataClassText(239);
        break;
    case Kind::OpenForWriting:
        reason = DataClassText(240);
        break;
    case Kind::Write:
        reason = DataClassText(241);
        break;
    case Kind::Replace:
        reason = DataClassText(242);
        break;
    case Kind::Copy:
        // Only a failed copy puts a path into its reason: the copy's source fills [FILE].
        reason = DataClassText(243, "[FILE]", error.source);
        break;
    case Kind::MakeFolder:
        reason = DataClassText(244);
        break;
    }
    // With no system text the reason stands alone; otherwise the two are joined as "<reason>:
    // <system text>".
    return error.system.empty() ? reason : reason + ": " + error.system;
}

int16_t currentCalendarYear()
{
    // The year is narrowed to int16_t, the width the model's year fields use.
    return int16_t(platform::year(platform::now()));
}

std::string trimmed(const std::string& s)
{
    // Only spaces count as blanks; tabs and line breaks stay. For "  ab ", b = 2 and the last
    // non-blank is at 3, so substr(2, 2) gives "ab". An empty or all-blank text gives "".
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string htmlText(const std::string& s)
{
    std::string out;
    // The output is at least as long as the input, because escapes only lengthen it.
    out.reserve(s.size());
    for (const char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string upperCase(std::string s)
{
    // The texts are UTF-8; the letters of the Windows code page the lists are kept in have their
    // capitals too (korrelmaïs, löss), as the old platform's conversion gives them.
    for (size_t i = 0; i < s.size(); ++i) {
        // Each byte is viewed as unsigned so that comparisons with 0xC3 and 0xC5 hold where char
        // is signed.
        unsigned char& c = reinterpret_cast<unsigned char&>(s[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
            continue;
        }
        // A two-byte letter needs a following byte, so a lead byte at the very end is left as it
        // is.
        if (i + 1 >= s.size())
            break;
        unsigned char& next = reinterpret_cast<unsigned char&>(s[i + 1]);
        // With lead byte 0xC3, second bytes 0xA0 to 0xBE are U+00E0 to U+00FE, and their capitals
        // lie 0x20 lower. For example, é (C3 A9) becomes É (C3 89). The ++i steps over the changed
        // continuation byte so it is not looked at again.
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) { // à to þ, not ÷
            next = static_cast<unsigned char>(next - 0x20);
            ++i;
        } else if (c == 0xC3 && next == 0xBF) { // ÿ becomes Ÿ (U+0178)
            c = 0xC5;
            next = 0xB8;
            ++i;
        } else if (c == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) { // š, œ, ž
            next = static_cast<unsigned char>(next - 1);
            ++i;
        }
    }
    return s;
}

bool IsOfActiveCountry(const RegionRecord& region)
{
    // Both sides are trimmed and capitalised before the comparison, so " nl" matches "NL".
    return upperCase(trimmed(region.country)) == upperCase(trimmed(ActiveCountry));
}
