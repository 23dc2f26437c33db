// Core.h --- module Core: running the engine on a scenario or field and reading its results back,
// calibrating a field against its measurements, and the offer to calibrate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class clCropRotation;
class clList;
class clResult;
class QWidget;

// Runs the engine on the scenario or field and stores the result it read in the scenario, with its
// MINAS balances. True only when a new result with organic matter was stored. On False the person
// has been told why and the scenario holds no result, so no older one passes as this run's. A request
// while another run goes on is refused: False, and nothing changes. The scenario is kept alive until
// the run ends.
bool RunModel(const std::shared_ptr<clCropRotation>& rotation);

// Calibrates the field's soil parameters against its N-min measurements and reports the outcome to
// the person: calibrated, kept (no values fitted the measurements better than the field's own) or
// failed. True when the calibrated values were stored in the field. The busy pointer shows while it
// works.
bool Calibrate(const std::shared_ptr<clCropRotation>& field);

// Opens the N-min measurement grid of the field over `owner`; when the measurements have just
// reached five on a complete field that is not calibrated yet, and all measurements lie within the
// rotation's years (else it says which do not), offers a calibration. `calibrated`
// becomes true when a calibration stored values and is left as it was otherwise. Brings the main
// window's calibrate command up to date afterwards.
void OfferCalibration(const std::shared_ptr<clCropRotation>& field, bool& calibrated, QWidget* owner);

// Whether a model run or calibration is going on: while it is, no other may start, and nothing may
// replace or close the scenario.
bool RunInProgress();

// The engine program: CoreDir + "kavrrun".
std::string EnginePath();

// The path as the engine is given it: the path itself when it names an existing file or folder,
// else an empty text.
std::string ShortPathName(const std::string& path);

// Reads the results file the engine has just written: the yearly blocks, the organic matter at the
// start and end, and `weeks` weekly rows of which row w is week w mod 52 of startYear + w div 52.
// The applied N excludes the farm's own circulation of `rotation`; a light soil whose old humus the
// model input file reduced gets it back in its organic matter. None when a section is missing or a
// value line or weekly row is short or missing.
std::shared_ptr<clResult> ReadResultsFile(const std::string& path, int32_t weeks, int16_t startYear,
                                          const clCropRotation& rotation);

// Takes the eleven calibrated values of line 5 of a calibration file (decimal comma or point) into
// the field and marks it calibrated now. False, with the field unchanged, for a missing or short
// file or a value line of another number of values.
bool ReadCalibrationFile(const std::string& path, clCropRotation& field);

// Windows the offer to calibrate opens, set by the windows that provide them; until then nothing is
// shown and the calibrate command's state is false.
// The measurement grid on `list`, offering dates from startYear and startWeek, with a help topic,
// shown modally over `owner`; it changes the list in place when the person confirms.
extern std::function<void(const std::shared_ptr<clList>& list, int16_t startYear, int16_t startWeek,
                          int32_t helpContextId, QWidget* owner)>
    MeasurementGridHook;
// Brings the main window's calibrate command up to date and returns whether it is enabled.
extern std::function<bool()> CalibrationInfoHook;
