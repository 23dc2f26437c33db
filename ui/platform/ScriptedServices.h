// ScriptedServices.h --- services for tests: answers from a script and a record of everything asked.
#pragma once

#include "platform/Services.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

class ScriptedServices : public Services {
public:
    // One thing the program asked of the person.
    struct Asked {
        enum class Kind { Message, Open, Save, Help, Url, Print } kind = Kind::Message;
        // message text, the dialog's title, the help file, the address opened or the document printed
        std::string text;
        std::string title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        FileDialogRequest request;
        MsgResult defaultButton = MsgResult::OK; // of a message: the one named, else the first
        HelpCommand help = HelpCommand::Contents;
        int contextId = 0;
    };

    // Installs itself for its lifetime.
    ScriptedServices() { setServices(this); }
    ~ScriptedServices() override { setServices(nullptr); }
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // Answers, taken in order. A message box asked beyond the script gets the silent answer (Cancel,
    // No for Yes/No, OK for a plain message), a dialog an empty path, a print request Cancelled; all
    // count in unscripted().
    void answer(MsgResult result) { answers_.push_back(result); }
    void chooseFile(const std::string& path) { files_.push_back(path); }
    void print(PrintResult result) { prints_.push_back(std::move(result)); }

    const std::vector<Asked>& asked() const { return asked_; }
    std::vector<std::string> messages() const;
    // The help requests, in order.
    std::vector<Asked> helpAsked() const;
    int unscripted() const { return unscripted_; }
    int busyDepth() const { return busyDepth_; }
    int busyCount() const { return busyCount_; } // times the busy pointer was switched on

    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         std::optional<MsgResult> defaultButton = std::nullopt) override;
    std::string openFileName(const FileDialogRequest& request) override;
    std::string saveFileName(const FileDialogRequest& request) override;
    PrintResult printHtml(const std::string& htmlFile) override;
    void setBusy(bool busy) override;
    void showHelp(HelpCommand command, const std::string& helpFile = {}, int contextId = 0) override;
    void setHelpTexts(const HelpTexts& texts) override { helpTexts_ = texts; }
    const HelpTexts& helpTexts() const { return helpTexts_; }
    // Records the address; true for a web address, as the real browser opens it.
    bool openUrl(const std::string& url) override;

private:
    std::string nextFile();

    std::deque<MsgResult> answers_;
    std::deque<std::string> files_;
    std::deque<PrintResult> prints_;
    std::vector<Asked> asked_;
    int unscripted_ = 0;
    int busyDepth_ = 0;
    int busyCount_ = 0;
    HelpTexts helpTexts_;
};

} // namespace platform
