// QtServices.h --- the services over Qt: message boxes, file dialogs, printing, the busy pointer, the
// help and the system's web browser.
#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QStringList>

namespace platform {

// The filter of a file dialog ("Scenario (*.xsc)|*.xsc|Alle|*.*") as Qt name filters, in order:
// each description followed by its patterns in brackets, unless it ends in them already.
QStringList qtNameFilters(const std::string& filter);

class HelpViewer;

class QtServices : public Services {
public:
    QtServices() = default;
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         std::optional<MsgResult> defaultButton = std::nullopt) override;
    // Offers existing files only.
    std::string openFileName(const FileDialogRequest& request) override;
    // Asks before an existing file is replaced.
    std::string saveFileName(const FileDialogRequest& request) override;
    // The print dialog over the active window, then the document on the printer chosen there.
    PrintResult printHtml(const std::string& htmlFile) override;
    void setBusy(bool busy) override;
    // One help window for the whole program.
    void showHelp(HelpCommand command, const std::string& helpFile = {}, int contextId = 0) override;
    void setHelpTexts(const HelpTexts& texts) override;
    bool openUrl(const std::string& url) override;

    // The help window, once it has been shown.
    HelpViewer* helpViewer() const;

private:
    int busyDepth_ = 0;
    QPointer<HelpViewer> help_;
    HelpTexts helpTexts_;
};

} // namespace platform
