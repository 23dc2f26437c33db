// ScriptedServices.cpp --- scripted answers and the record of what was asked.
#include "platform/ScriptedServices.h"

namespace platform {

// Filters the record in asking order and keeps only message-box texts; file dialogs, prints, help
// requests and addresses are left out.
std::vector<std::string> ScriptedServices::messages() const
{
    std::vector<std::string> texts;
    for (const auto& a : asked_)
        if (a.kind == Asked::Kind::Message)
            texts.push_back(a.text);
    return texts;
}

std::vector<ScriptedServices::Asked> ScriptedServices::helpAsked() const
{
    std::vector<Asked> help;
    for (const auto& a : asked_)
        if (a.kind == Asked::Kind::Help)
            help.push_back(a);
    return help;
}

MsgResult ScriptedServices::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title, std::optional<MsgResult> defaultButton)
{
    // The stored default is the button passed, or else the first button of the box: Yes for YesNo
    // and YesNoCancel, OK otherwise.
    Asked asked{Asked::Kind::Message, text, title, buttons, icon, {}};
    asked.defaultButton = defaultButton.value_or(firstButton(buttons));
    asked_.push_back(asked);
    if (answers_.empty()) {
        ++unscripted_;
        return buttons == MsgButtons::OK      ? MsgResult::OK
               : buttons == MsgButtons::YesNo ? MsgResult::No
                                              : MsgResult::Cancel;
    }
    const MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

// Both file dialogs share this one queue, so scripted paths go to open and save requests alike, in
// the order they are asked.
std::string ScriptedServices::nextFile()
{
    if (files_.empty()) {
        ++unscripted_;
        return {};
    }
    std::string path = files_.front();
    files_.pop_front();
    return path;
}

std::string ScriptedServices::openFileName(const FileDialogRequest& request)
{
    // The dialog title is recorded as both text and title, and the whole request is kept for a
    // test to inspect its filter, folder and file name.
    asked_.push_back(
        Asked{Asked::Kind::Open, request.title, request.title, MsgButtons::OK, MsgIcon::None, request});
    return nextFile();
}

std::string ScriptedServices::saveFileName(const FileDialogRequest& request)
{
    asked_.push_back(
        Asked{Asked::Kind::Save, request.title, request.title, MsgButtons::OK, MsgIcon::None, request});
    return nextFile();
}

PrintResult ScriptedServices::printHtml(const std::string& htmlFile)
{
    // The request is recorded even with nothing scripted; the default PrintResult is Cancelled
    // with no error text.
    asked_.push_back(Asked{Asked::Kind::Print, htmlFile, {}, MsgButtons::OK, MsgIcon::None, {}});
    if (prints_.empty()) {
        ++unscripted_;
        return {};
    }
    PrintResult r = prints_.front();
    prints_.pop_front();
    return r;
}

void ScriptedServices::showHelp(HelpCommand command, const std::string& helpFile, int contextId)
{
    Asked asked{Asked::Kind::Help, helpFile, {}, MsgButtons::OK, MsgIcon::None, {}};
    asked.help = command;
    asked.contextId = contextId;
    asked_.push_back(asked);
}

bool ScriptedServices::openUrl(const std::string& url)
{
    asked_.push_back(Asked{Asked::Kind::Url, url, {}, MsgButtons::OK, MsgIcon::None, {}});
    return isWebAddress(url);
}

void ScriptedServices::setBusy(bool busy)
{
    // busyDepth_ nets switch-ons against switch-offs, so it is back at 0 once every BusyPointer
    // has ended; busyCount_ counts only the switch-ons.
    busyDepth_ += busy ? 1 : -1;
    if (busy)
        ++busyCount_;
}

} // namespace platform
