// QtServices.h --- the services over Qt: message boxes, file dialogs and the busy pointer.
#pragma once

#include "platform/Services.h"

#include <QStringList>

namespace platform {

// The filter of a file dialog ("Scenario (*.xsc)|*.xsc|Alle|*.*") as Qt name filters, in order:
// each description followed by its patterns in brackets, unless it ends in them already.
QStringList qtNameFilters(const std::string& filter);

class QtServices : public Services {
public:
    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    // Offers existing files only.
    std::string openFileName(const FileDialogRequest& request) override;
    // Asks before an existing file is replaced.
    std::string saveFileName(const FileDialogRequest& request) override;
    void setBusy(bool busy) override;

private:
    int busyDepth_ = 0;
};

} // namespace platform
