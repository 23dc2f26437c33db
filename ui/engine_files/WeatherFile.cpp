// WeatherFile.cpp --- the weather file (".env") of a rotation, assembled from the station files of its
// region: each year's own file for a field, the station's average year where one is missing and for a
// scenario.
#include "engine_files/EngineFileLines.h"
#include "engine_files/Files.h"
#include "engine_files/WeatherTexts.h"

#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <filesystem>
#include <system_error>

namespace {

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A value right-aligned in six characters, with a blank in front when it fills them.
std::string valueField(const std::string& text)
{
    if (text.size() >= 6)
        return " " + text;
    return std::string(6 - text.size(), ' ') + text;
}

void inform(const std::string& text)
{
    platform::services().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information);
}

} // namespace

bool WriteWeatherFile(clCropRotation& rotation)
{
    const RegionRecord region = GetRegion(rotation.region);
    // The kind of the current scenario decides; a comparison's second scenario is of the same kind.
    const bool isField = (CurrentRotation ? CurrentRotation->rotationType : rotation.rotationType) != 0;

    if (isField && autoComm && !FetchWeatherDataBeforeRun()) {
        if (platform::services().messageBox(weathertexts::comm(11), platform::MsgButtons::YesNo,
                                            platform::MsgIcon::Information,
                                            weathertexts::comm(8)) != platform::MsgResult::Yes)
            return false;
    }

    const std::string path = enginefiles::tempFilePath(rotation, ".env");
    // No weather of an earlier run may stand in for this one when the file cannot be made.
    enginefiles::removeFile(path);

    const std::int16_t startyear = rotation.startyear();
    const std::int16_t endYear = rotation.endYear();
    std::vector<std::string> out;
    out.push_back("Kavrel 400 Envi File    " + weathertexts::trimmed(region.stationName) + " (" +
                  std::to_string(region.stationNo) + ")     " + platform::shortDateText(platform::today()));
    out.push_back(AddBackslash(CoreDir) + rotation.FilenameIn8Dig() + ".env");
    out.push_back("Year  week weeks");
    out.push_back(FixedNumber(startyear, 4, 0) + "     1   " + FixedNumber((endYear - startyear + 1) * 52, 5, 0));
    out.push_back("  wk    Tc  Rain   ET0");
    out.push_back(std::string(70, '-'));

    const std::string folder = WeatherFolder();
    const std::string averageFile = folder + weather::averageFileName(region.stationNo);
    const int thisYear = platform::year(platform::today());
    std::int16_t counter = 0;
    for (int year = startyear; year <= endYear; ++year) {
        std::string source = averageFile;
        if (isField) {
            const std::string yearFile = folder + weather::yearFileName(region.stationNo, year);
            if (fileExists(yearFile))
                source = yearFile;
            else if (year <= thisYear)
                inform(weathertexts::comm(12, "YYYY", std::to_string(year)));
        }
        if (!fileExists(source)) {
            inform(weathertexts::comm(14, "[XXX]", std::to_string(region.stationNo)));
            return false;
        }
        std::string bytes;
        std::optional<std::string> problem;
        if (const auto err = platform::readFileBytes(source, bytes))
            problem = FileErrorReason(*err);
        else
            problem = weather::sourceFileProblem(bytes);
        // A year of more or fewer weeks would shift every later week of the run, and a value the
        // engine cannot take would stop it with no word of which file holds it.
        if (problem) {
            inform(weathertexts::comm(23, "[FILE]", source, "[REASON]", *problem));
            return false;
        }
        const std::vector<std::string> lines = platform::ansiLines(bytes);
        for (std::size_t i = weather::headerLines; i < lines.size(); ++i) {
            ++counter;
            const auto fields = SplitLine(lines[i], 0);
            if (fields.size() == 4)
                out.push_back(FixedNumber(counter, 4, 0) + valueField(fields[1]) + valueField(fields[2]) +
                              valueField(fields[3]));
        }
    }
    return enginefiles::writeEngineFile(path, out);
}
