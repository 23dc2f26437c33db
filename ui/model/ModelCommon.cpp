// ModelCommon.cpp --- helpers shared by the data classes.
#include "model/ModelCommon.h"

#include "platform/OleDate.h"
#include "settings/Global.h"
#include "settings/MessageTexts.h"
#include "settings/modLanguageCore.h"

std::string DataClassText(int index)
{
    if (!DataClassMsgForm)
        return "";
    return FormatMsgText(DataClassMsgForm->dataClassMsg(index));
}

int16_t currentCalendarYear()
{
    return int16_t(platform::year(platform::now()));
}

std::string trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string upperCase(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}
