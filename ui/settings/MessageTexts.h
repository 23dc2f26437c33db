// MessageTexts.h --- the way the core reads the main window's hidden message texts by index.
#pragma once

#include <string>

// The main window implements this; the core holds it as DataClassMsgForm. Texts come as the captions
// stand (translated, "#" not yet turned into line breaks); callers pass them through FormatMsgText.
class MessageTexts {
public:
    virtual ~MessageTexts() = default;
    // Element k (0 to 257) of LblDataClassMsg, the texts of the data classes.
    virtual std::string dataClassMsg(int k) const = 0;
    // Element k (0 to 36) of LblCommDlg, the texts of runs, calibration and weather fetching.
    virtual std::string commDlg(int k) const = 0;
};
