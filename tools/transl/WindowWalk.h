// WindowWalk.h --- every window and user control of Kavrel loaded in turn, as a person reaches them by
// clicking from the main window with the example field open.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace windowwalk {

// Where the walk runs and in which language.
struct WalkSettings {
    std::string programDir; // the laid-out program folder: lists, examples, engine, weather
    std::string workDir;    // a folder of the walk's own: its settings file, temporary files
    std::string translDir;  // the translation folder the windows read (and write in refresh mode)
    int language = 1;       // the active language
    bool refresh = false;   // the translation refresh mode, keeping two languages in the files
};

// One window as the walk shows it: its name (the translation file's), the state it is in ("" for
// as it loads, else what was clicked to get there) and the window itself, laid out and shown.
using Visit = std::function<void(const QString& name, const QString& state, QWidget* window)>;

// Starts the main window with a settings file of its own, first without a scenario, then on the
// example field, and opens every window from it by clicking, each visited once it shows: the main
// window, the about window, the help window with its search, the list preselection, the new-scenario dialog,
// the soil dialog with its advanced part and the measurement grid, the rotation editor with its advanced
// part, notepad and irrigation grid, the fertilization editor with its advanced part, the results window in
// each of its views with the MINAS disclaimer, the report selection and the report preview. Message boxes get
// their silent answers. Returns what could not be reached; empty when every window was.
QString walkWindows(const WalkSettings& settings, const Visit& visit);

} // namespace windowwalk
