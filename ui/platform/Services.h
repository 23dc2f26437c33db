// Services.h --- the ways the toolkit-free core reaches the person: message boxes, file dialogs and the
// busy pointer. The gui installs the real ones; tests install ScriptedServices.
#pragma once

#include <string>

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgResult { OK, Cancel, Yes, No };

// An open or save file dialog. `filter` is in the old form "Scenario (*.xsc)|*.xsc|Alle (*.*)|*.*":
// pairs of a description and its patterns (several patterns separated by ";").
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string folder;   // start folder; empty for the last one used
    std::string fileName; // proposed file name; empty for none
    int filterIndex = 1;  // 1-based pair of the filter chosen at the start
};

class Services {
public:
    virtual ~Services() = default;

    // Shows a modal message and returns the button chosen. Closing the box counts as Cancel where
    // there is one, else as the only or last button.
    virtual MsgResult messageBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                                 MsgIcon icon = MsgIcon::None, const std::string& title = "Kavrel") = 0;

    // The full path chosen, or an empty text when the person cancels.
    virtual std::string openFileName(const FileDialogRequest& request) = 0;
    virtual std::string saveFileName(const FileDialogRequest& request) = 0;

    // The busy pointer over every window of the program, on or off.
    virtual void setBusy(bool busy) = 0;
};

// The services in use. Until some are installed, a silent stand-in answers Cancel (No for a Yes/No
// question, OK for a plain message) and chooses no file.
Services& services();
// Installs services (not owned; they must outlive their use); nullptr goes back to the stand-in.
void setServices(Services* s);

// Shows the busy pointer while it lives.
class BusyPointer {
public:
    BusyPointer() { services().setBusy(true); }
    ~BusyPointer() { services().setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace platform
