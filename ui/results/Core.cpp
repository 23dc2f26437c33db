// Core.cpp --- the model run and the calibration run of the engine, one at a time, and the offer to
// calibrate once a field has five N-min measurements.
#include "results/Core.h"

#include "engine_files/Files.h"
#include "model/clCropRotation.h"
#include "model/clList.h"
#include "platform/Process.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/Win1252.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/MessageTexts.h"
#include "settings/modLanguageCore.h"

#include <filesystem>
#include <system_error>

std::function<void(const std::shared_ptr<clList>&, int16_t, int16_t, int32_t, QWidget*)> MeasurementGridHook;
std::function<bool()> CalibrationInfoHook;

namespace {

namespace fs = std::filesystem;

// Texts of the main window's LblCommDlg.
constexpr int msgReadFailed = 15;
constexpr int msgRunFailed = 16;
constexpr int msgCalibrationFailed = 17;
constexpr int msgCalibrated = 18;
constexpr int msgOfferCalibration = 19;
constexpr int msgCalibrationKeptValues = 21;
// The busy window while the engine runs: its text, its stop button and its question.
constexpr int msgBusy = 27;
constexpr int msgStop = 28;
constexpr int msgStopQuestion = 29;

// The engine's exit status when its calibration found no values that fit the measurements better
// than the field's own: it writes no calibration file, and the field keeps its values.
constexpr int engineKeptValues = 2;
// How a line of the engine's standard error begins that tells of a parameter file with a wrong
// identifier; the identifier as read follows.
constexpr const char* engineInvalidParameterFile = "Invalid file ID!: ";

// The number of N-min measurements from which a field can be calibrated.
constexpr int measurementsToCalibrate = 5;

bool running = false;

// Marks a run as going on while it lives.
class RunMark {
public:
    RunMark() { running = true; }
    ~RunMark() { running = false; }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
};

std::string commText(int k, const std::string& find = {}, const std::string& replacement = {})
{
    return FormatMsgText(DataClassMsgForm ? DataClassMsgForm->commDlg(k) : std::string(), find, replacement);
}

void tell(int k, platform::MsgIcon icon, const std::string& find = {}, const std::string& replacement = {})
{
    platform::services().messageBox(commText(k, find, replacement), platform::MsgButtons::OK, icon);
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The engine writes its files beside the model input file under the same name; only the name's
// extension changes, never a dot in a folder's name.
std::string besideInput(const std::string& inputPath, const std::string& extension)
{
    return fs::path(inputPath).replace_extension(extension).string();
}

// Removes a file an earlier run left, so that one found after this run is this run's. False when
// it is still there.
bool removeEarlier(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

// The engine has no window: what the person must know of a run it goes on with regardless, it writes
// on its standard error. That is a parameter file with a wrong identifier, passed over for the
// built-in table (so a calibration fits the built-in parameters within the built-in bounds). Each
// such line is shown as the engine wrote it, once the engine has ended; the rest of what it wrote
// there (such as a log it could not create) is not for the person. What it says changes nothing
// of how the run is judged.
void showWhatTheEngineSaid()
{
    for (const std::string& line : platform::splitLines(platform::processService().errorOutput())) {
        // The identifier as read from the file, in the code page of the engine's files.
        if (line.rfind(engineInvalidParameterFile, 0) == 0)
            platform::services().messageBox(platform::fromWin1252(line), platform::MsgButtons::OK,
                                            platform::MsgIcon::Exclamation);
    }
}

platform::ProcessOutcome runEngine(int iterations, int calibration, const std::string& inputPath)
{
    const std::string program = ShortPathName(EnginePath());
    const std::string input = ShortPathName(inputPath);
    if (program.empty() || input.empty())
        return platform::ProcessOutcome::NotStarted;
    platform::ProcessService& processes = platform::processService();
    processes.BusyText = commText(msgBusy);
    processes.StopText = commText(msgStop);
    processes.StopQuestion = commText(msgStopQuestion);
    const platform::ProcessOutcome outcome =
        processes.runAndWait(program, {"Iterations=" + std::to_string(iterations),
                                       "Calibration=" + std::to_string(calibration), input});
    showWhatTheEngineSaid();
    return outcome;
}

bool runModel(clCropRotation& rot)
{
    if (!rot.MeasurementsWithinBounds() || !rot.ValuesWithinInputBounds())
        return false;
    if (!WriteWeatherFile(rot))
        return false;
    const std::string input = WriteDatFile(rot, false);
    if (input.empty() || !isFile(input))
        return false;

    const std::string resultsPath = besideInput(input, ".OUT");
    if (!removeEarlier(resultsPath)) {
        tell(msgRunFailed, platform::MsgIcon::Critical);
        return false;
    }
    const auto outcome = runEngine(rot.rotationType == 1 ? 1 : 2, 0, input);
    if (outcome != platform::ProcessOutcome::Ended || !isFile(resultsPath)) {
        tell(msgRunFailed, platform::MsgIcon::Critical);
        return false;
    }
    auto result = ReadResultsFile(resultsPath, rot.SpanInWeeks(), rot.startyear(), rot);
    if (!result || result->OMbegin + result->OMeind == 0) {
        tell(msgReadFailed, platform::MsgIcon::Critical, "[FILE]", resultsPath);
        return false;
    }
    result->parent = &rot;
    rot.setResult(result);
    result->CalcMinas();
    return true;
}

bool calibrate(clCropRotation& field)
{
    if (!field.MeasurementsWithinBounds() || !field.ValuesWithinInputBounds() || !WriteWeatherFile(field))
        return false;
    const std::string input = WriteDatFile(field, true);
    if (input.empty())
        return false;

    // The engine fits the parameters this file flags when it lies beside the model input file.
    std::error_code ec;
    fs::copy_file(CoreDir + "default.par", besideInput(input, ".par"), fs::copy_options::overwrite_existing,
                  ec);
    const std::string calibrationPath = besideInput(input, ".cal");
    if (ec || !removeEarlier(calibrationPath)) {
        tell(msgCalibrationFailed, platform::MsgIcon::Critical);
        return false;
    }
    if (!isFile(input))
        return false;

    const bool ended = runEngine(1, 1, input) == platform::ProcessOutcome::Ended;
    if (ended && isFile(calibrationPath) && ReadCalibrationFile(calibrationPath, field)) {
        tell(msgCalibrated, platform::MsgIcon::Information);
        return true;
    }
    // No failure: the field already fits the measurements as well as the engine can make it.
    if (ended && platform::processService().exitStatus() == engineKeptValues && !isFile(calibrationPath)) {
        tell(msgCalibrationKeptValues, platform::MsgIcon::Information);
        return false;
    }
    tell(msgCalibrationFailed, platform::MsgIcon::Critical);
    return false;
}

} // namespace

bool RunInProgress()
{
    return running;
}

std::string EnginePath()
{
    return CoreDir + "kavrrun";
}

std::string ShortPathName(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec) ? path : std::string();
}

bool RunModel(const std::shared_ptr<clCropRotation>& rotation)
{
    if (!rotation || running)
        return false;
    const std::shared_ptr<clCropRotation> keep = rotation;
    RunMark mark;
    const bool stored = runModel(*keep);
    if (!stored)
        keep->setResult(nullptr);
    return stored;
}

bool Calibrate(const std::shared_ptr<clCropRotation>& field)
{
    if (!field || running)
        return false;
    const std::shared_ptr<clCropRotation> keep = field;
    RunMark mark;
    platform::BusyPointer busy;
    return calibrate(*keep);
}

void OfferCalibration(const std::shared_ptr<clCropRotation>& field, bool& calibrated, QWidget* owner)
{
    if (!field)
        return;
    const std::shared_ptr<clCropRotation> keep = field;
    const auto measurements = keep->NminMeasurements();
    const int before = measurements->Count();
    if (MeasurementGridHook)
        MeasurementGridHook(measurements, FirstMeasurementYear(), 1, 9, owner);
    const int after = keep->NminMeasurements()->Count();
    // Measurements outside the rotation's years would stop the calibration after a Yes: they are
    // named first, kept as entered, and nothing is offered.
    if (after >= measurementsToCalibrate && before < measurementsToCalibrate && !keep->Callibrated &&
        keep->IsAllComplete() && keep->MeasurementsWithinBounds() &&
        platform::services().messageBox(commText(msgOfferCalibration), platform::MsgButtons::YesNo,
                                        platform::MsgIcon::Question) == platform::MsgResult::Yes &&
        Calibrate(keep))
        calibrated = true;
    if (CalibrationInfoHook)
        CalibrationInfoHook();
}
