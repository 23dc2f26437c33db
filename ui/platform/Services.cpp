// Services.cpp --- the program-wide services and their silent stand-in.
#include "platform/Services.h"

namespace platform {

namespace {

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
    void setBusy(bool) override {}
    void showHelp(HelpCommand, const std::string&, int) override {}
};

SilentServices silent;
Services* installed = nullptr;

} // namespace

MsgResult firstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::OK;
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
