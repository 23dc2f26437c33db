// RunFixture.h --- what the model-run and calibration tests share: a scratch temporary, engine and
// weather folder, a region with weather, a runnable scenario or field, results and calibration file
// texts as the engine writes them, and a scripted engine process.
#pragma once

#include "../engine_files/EngineFilesFixture.h"
#include "platform/ScriptedProcess.h"

#include <memory>
#include <string>
#include <vector>

class clCropRotation;

namespace runtest {

// The values a results file holds, every one its own.
struct ResultsValues {
    int weeks = 104;
    double nAppl = 131.1; // first value of the mineral balance
    double om1 = 61000;   // organic matter at the start
    double om2 = 56448;   // and at the end
    int firstRow = 1;     // number of the first weekly row
};

// A results file as the engine writes it, CR LF line ends.
std::string resultsText(const ResultsValues& values = {});

// A calibration file whose value line is `valueLine`.
std::string calibrationText(const std::string& valueLine);

void writeText(const std::string& path, const std::string& text);

// The file beside an engine input file with another extension.
std::string beside(const std::string& inputPath, const std::string& extension);

// An engine run that writes `text` beside its input file under `extension` and ends.
platform::ScriptedProcess::Action writes(const std::string& extension, const std::string& text);

class Runs : public enginefilestest::EngineFiles {
protected:
    Runs();
    ~Runs() override;

    // Potatoes with slurry in 2010 and maize with 120 kg mineral N in 2011, in region 1 on loamy sand
    // over sand; a field has one N-min measurement in 2010 and weather of both years.
    std::shared_ptr<clCropRotation> rotation(int kind) const;
    // The engine program the core starts.
    std::string engine() const;
    // Puts the engine program in place (any file will do for the scripted process).
    void installEngine() const;
    // The messages shown since `from` of them.
    std::vector<std::string> messagesFrom(std::size_t from) const;
};

} // namespace runtest
