// CoreReaders.cpp --- the readers of the engine's results file and calibration file.
#include "engine_files/Files.h"
#include "model/clCropRotation.h"
#include "platform/OleDate.h"
#include "platform/TextFile.h"
#include "platform/VbNumbers.h"
#include "results/Core.h"
#include "results/clResult.h"

#include <array>
#include <fstream>
#include <optional>
#include <vector>

namespace {

bool nextLine(std::istream& file, std::string& line)
{
    if (!std::getline(file, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// The numbers of a section's value line, found from the present position on: the line after the
// title's column heads. None when the section is missing or the line has fewer than `minParts`.
std::optional<std::vector<double>> sectionValues(std::istream& file, const std::string& title,
                                                 std::size_t minParts)
{
    std::string line;
    if (!FindSection(title, file) || !nextLine(file, line) || !nextLine(file, line))
        return std::nullopt;
    const auto parts = SplitLine(line, 0);
    if (parts.size() < minParts)
        return std::nullopt;
    std::vector<double> values;
    for (const auto& part : parts)
        values.push_back(platform::val(part));
    return values;
}

std::shared_ptr<clResult> readResults(std::istream& file, int32_t weeks, int16_t startYear,
                                      const clCropRotation& rot)
{
    auto result = std::make_shared<clResult>();

    const auto n = sectionValues(file, "[Stikstof mineralisatie", 8);
    if (!n)
        return nullptr;
    *result->nMin() = clNmin{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], (*n)[5], (*n)[6], (*n)[7]};

    const auto f = sectionValues(file, "[Stikstof stromen", 12);
    if (!f)
        return nullptr;
    clNflow& flow = *result->Nflow();
    flow.Ndep = (*f)[0];
    flow.NFix = (*f)[1];
    flow.NfAppl = (*f)[2];
    flow.NmAppl = (*f)[3];
    flow.NoAppl = (*f)[4];
    flow.nMin = (*f)[5];
    flow.NUpt = (*f)[6];
    flow.NHarv = (*f)[7];
    flow.NResi = (*f)[8];
    flow.Ngrman = (*f)[9];
    flow.NDen = (*f)[10];
    flow.Nleach = (*f)[11];

    const auto b = sectionValues(file, "[Mineralenbalans", 17);
    if (!b)
        return nullptr;
    const auto& v = *b;
    // Fertilizers that only circulate inside the farm are no supply; the surplus stays as the engine
    // computed it.
    const double applied = v[0] - rot.internalNCirculationPerYear;
    *result->minbal() = clMinBal{applied < 0 ? 0 : applied,
                                 v[1],
                                 v[2],
                                 v[3],
                                 v[4],
                                 v[5],
                                 v[6],
                                 v[7],
                                 v[8],
                                 v[9],
                                 v[10],
                                 v[11],
                                 v[12],
                                 v[13],
                                 v[14],
                                 v[15],
                                 v[16]};

    const auto om = sectionValues(file, "[Organische stof verloop", 2);
    if (!om)
        return nullptr;
    result->OMbegin = (*om)[0];
    result->OMeind = (*om)[1];
    // The model input file starts a light soil that is not calibrated with at most 2.5 % organic
    // matter in its old humus; what it left out is added to the start and the end. A file without
    // organic matter stays without, so it is still seen as a failed run.
    if (result->OMbegin + result->OMeind != 0 && rot.SoilOrgContent > 2.5 && rot.SoilUpperType < 3 &&
        !rot.Callibrated) {
        const double leftOut = (rot.SoilOrgContent - 2.0) * 1.4 * rot.SoilUpperThickness * 1000; // kg/ha
        result->OMbegin += leftOut;
        result->OMeind += leftOut;
    }

    const auto o = sectionValues(file, "[Organische stof balans", 9);
    if (!o)
        return nullptr;
    const auto& ob = *o;
    *result->OMBal() = clOrgbal{.SupplAppl = ob[0],
                                .SupplGrMan = ob[2],
                                .SupplResi = ob[1],
                                .DecayAppl = ob[3],
                                .DecayCult = ob[4],
                                .DecayIOM = ob[5],
                                .DecayRESI = ob[6],
                                .DecayGrMan = ob[7],
                                .OMBal = ob[8]};

    std::string line;
    if (!FindSection("[Stikstof beschikbaarheid", file) || !nextLine(file, line))
        return nullptr;
    auto& series = *result->Nav();
    for (int32_t i = 1; i <= weeks; ++i) {
        if (!nextLine(file, line))
            return nullptr;
        const auto parts = SplitLine(line, 0);
        if (parts.size() < 6)
            return nullptr;
        // Row w of the engine is week w mod 52 of year w div 52 of the run: the 52nd week of a year
        // reads as week 0 of the next. The engine numbers its rows from 1: a negative row is damage.
        const int32_t w = platform::clng(platform::val(parts[0]));
        if (w < 0)
            return nullptr;
        auto week = series.Add(std::to_string(i));
        week->week = static_cast<int16_t>(w % 52);
        week->year = platform::cint(static_cast<double>(startYear) + w / 52);
        week->Avail = platform::val(parts[1]);
        week->Uptake = platform::val(parts[2]);
        week->Leach = platform::val(parts[3]);
        week->NminUpper = platform::val(parts[4]);
        week->NminLower = platform::val(parts[5]);
    }
    return result;
}

} // namespace

std::shared_ptr<clResult> ReadResultsFile(const std::string& path, int32_t weeks, int16_t startYear,
                                          const clCropRotation& rotation)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    try {
        return readResults(file, weeks, startYear, rotation);
    } catch (const platform::OverflowError&) {
        // A number beyond what its value can hold: not a file of the engine.
        return nullptr;
    }
}

bool ReadCalibrationFile(const std::string& path, clCropRotation& field)
{
    std::vector<std::string> lines;
    if (platform::readAnsiLines(path, lines) || lines.size() < 5)
        return false;
    // The engine writes the computer's decimal separator: a comma or a point.
    std::string valueLine = lines[4];
    for (char& c : valueLine)
        if (c == ',')
            c = '.';
    const auto parts = SplitLine(valueLine, 0);
    if (parts.size() != 11)
        return false;
    std::array<float, 11> v{};
    try {
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = platform::csng(platform::val(parts[i]));
    } catch (const platform::OverflowError&) {
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i)
        field.*clCropRotation::calibratedValues[i] = v[i];
    field.lastCalibration = v;
    field.Callibrated = true;
    field.CallibrationDate = platform::now();
    return true;
}
