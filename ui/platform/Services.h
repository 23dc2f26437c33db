// Services.h --- the ways the toolkit-free core reaches the person: message boxes, file dialogs, the
// print dialog, the busy pointer, the help and the system's web browser. The gui installs the real ones; tests install ScriptedServices.
#pragma once

#include <optional>
#include <string>

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgResult { OK, Cancel, Yes, No };

// The first button of a message box: OK, or Yes.
MsgResult firstButton(MsgButtons buttons);

// What the help shows: its contents page, its search, the topic of a context id, or nothing more
// (every help window closes).
enum class HelpCommand { Contents, Search, Topic, CloseAll };

// The texts of the help window, in the person's language: its title, its buttons, the search panel's
// button and caption, the text shown when the help folder has no page ("[DIR]" stands for the
// folder) and the entry of a search that found nothing.
struct HelpTexts {
    std::string title;
    std::string contents;
    std::string back;
    std::string forward;
    std::string search;
    std::string find;
    std::string searchCaption;
    std::string noHelp;
    std::string nothingFound;
};

// An open or save file dialog. `filter` is in the old form "Scenario (*.xsc)|*.xsc|Alle (*.*)|*.*":
// pairs of a description and its patterns (several patterns separated by ";").
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string folder;   // start folder; empty for the last one used
    std::string fileName; // proposed file name; empty for none
    int filterIndex = 1;  // 1-based pair of the filter chosen at the start
};

// What came of a request to print.
enum class PrintOutcome { Printed, Cancelled, NotPossible, Failed };
struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Cancelled;
    std::string error; // what went wrong, for Failed
};

class Services {
public:
    virtual ~Services() = default;

    // Shows a modal message and returns the button chosen. Closing the box counts as Cancel where
    // there is one, else as the only or last button. Enter chooses the default button: the one
    // named, else the first.
    virtual MsgResult messageBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                                 MsgIcon icon = MsgIcon::None, const std::string& title = "Kavrel",
                                 std::optional<MsgResult> defaultButton = std::nullopt) = 0;

    // The full path chosen, or an empty text when the person cancels.
    virtual std::string openFileName(const FileDialogRequest& request) = 0;
    virtual std::string saveFileName(const FileDialogRequest& request) = 0;

    // Prints the HTML document `htmlFile`, with the pictures it names beside it, on the printer the
    // person chooses in the print dialog. NotPossible when the document cannot be read or nothing can
    // print it; Failed, with the reason, when printing went wrong.
    virtual PrintResult printHtml(const std::string& htmlFile) = 0;

    // The busy pointer over every window of the program, on or off.
    virtual void setBusy(bool busy) = 0;

    // Shows the help pages of the folder that holds `helpFile`: the contents, the search, or the
    // topic of `contextId` (the contents when the id has no page); CloseAll closes the help.
    virtual void showHelp(HelpCommand command, const std::string& helpFile = {}, int contextId = 0) = 0;
    // The texts the help window shows from now on, an open one too.
    virtual void setHelpTexts(const HelpTexts& texts) = 0;

    // Opens a web address in the system's browser. Only an http or https address with a host is
    // opened (isWebAddress); false for any other, or when no browser could be started.
    virtual bool openUrl(const std::string& url) = 0;
};

// Whether `url` is an http or https address (scheme in any letter case) with a host.
bool isWebAddress(const std::string& url);

// The services in use. Until some are installed, a silent stand-in answers Cancel (No for a Yes/No
// question, OK for a plain message), chooses no file and prints nothing.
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
