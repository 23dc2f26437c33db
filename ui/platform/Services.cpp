// Services.cpp --- the program-wide services and their silent stand-in.
#include "platform/Services.h"

namespace platform {

namespace {

// Answers as a person who closes every box at once and cancels every dialog; openUrl reports false
// without opening anything.
class SilentServices : public Services {
public:
    MsgResult messageBox(const std::string&, MsgButtons buttons, MsgIcon, const std::string&,
                         std::optional<MsgResult>) override
    {
        switch (buttons) {
        case MsgButtons::OK:
            return MsgResult::OK;
        case MsgButtons::YesNo:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
        }
    }
    std::string openFileName(const FileDialogRequest&) override { return {}; }
    std::string saveFileName(const FileDialogRequest&) override { return {}; }
    PrintResult printHtml(const std::string&) override { return {}; }
    void setBusy(bool) override {}
    void showHelp(HelpCommand, const std::string&, int) override {}
    void setHelpTexts(const HelpTexts&) override {}
    bool openUrl(const std::string&) override { return false; }
};

// installed is not owned; services() falls back to this object whenever installed is null.
SilentServices silent;
Services* installed = nullptr;

} // namespace

MsgResult firstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::OK;
}

bool isWebAddress(const std::string& url)
{
    std::string scheme;
    // The scheme is the text before the first ':', lowered in ASCII letters only; with no ':' the
    // whole address is taken, and that never equals "http" or "https".
    for (char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if ((scheme != "http" && scheme != "https") || url.compare(scheme.size(), 3, "://") != 0)
        return false;
    // The host: up to the port, path, query or fragment, without blanks.
    const std::size_t from = scheme.size() + 3;
    // After the scheme and "://", the host runs to the first ':', '/', '?' or '#', or to the end;
    // an empty host, or one holding a blank or a tab, is refused.
    const std::size_t end = url.find_first_of(":/?#", from);
    const std::string host = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
    return !host.empty() && host.find_first_of(" \t") == std::string::npos;
}

Services& services()
{
    return installed ? *installed : silent;
}

void setServices(Services* s)
{
    installed = s;
}

} // namespace platform
