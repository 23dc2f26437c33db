// Files.h --- module Files: the engine's input files (model input, measurements, irrigation, weather),
// the weather fetch, and the fixed-width text helpers they are written and read with.
#pragma once

#include "model/clCropRotation.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A number as a right-aligned field of at least `width` characters with `decimals` decimals and "."
// as the decimal point whatever the user's locale; at least one digit before the point, no grouping.
// The field grows for a longer number and is never cut. Negative `decimals`: the general form with
// as many decimals as the value needs.
std::string FixedNumber(double value, std::int16_t width, std::int16_t decimals);

// The text fitted to exactly `width` characters (cut, or padded with blanks after it when alignLeft,
// in front of it otherwise), after every NUL became a blank and every CR LF the three characters
// "%&@". A width of 0 or less only does the replacements. Widths count characters, not bytes.
std::string FixedString(const std::string& text, std::int16_t width, bool alignLeft);

// Reads lines from the current position until one whose text without leading and trailing blanks
// begins with `title` (any letter case). True when found, the next read then giving the line after
// it; false with the stream at its end. CR LF and LF line ends are both accepted.
bool FindSection(const std::string& title, std::istream& file);

// The blank-separated fields of a line after its first `skip` characters (none for 0 or less).
// Only the blank separates fields; a line of blanks gives no field.
std::vector<std::string> SplitLine(const std::string& line, std::int16_t skip);

// Writes the model input file of the scenario into tempDir as its base name + ".DAT", after the
// measurement files of a field and the irrigation file, and sets internalNCirculationPerYear. Returns
// the full path, or an empty text when a file could not be written: the person has been told and no
// model input file of that name is left behind.
std::string WriteDatFile(clCropRotation& rotation, bool forCalibration);

// The measurement and irrigation files beside the model input file (".MIN", ".IRR", ".OM"). False,
// after a message, when the file could not be written; no older file of that name is left then.
bool WriteNminFile(clCropRotation& rotation);
bool WriteIrrigationFile(clCropRotation& rotation);
bool WriteOrganicMatterFile(clCropRotation& rotation);

// Writes the weekly weather of the whole rotation into tempDir as its base name + ".env", from the
// station files of its region (a field: each year's own file where present; a scenario: the
// station's average year). For a field with automatic updates on, fetches newer files first. False
// when the run must stop: the person has been told, and no weather file of that name is left.
bool WriteWeatherFile(clCropRotation& rotation);

// Brings the active country's weather folder up to date from the weather server, after asking the
// person. True when nothing was missing or every requested file arrived whole; LastEnvFromServer then
// becomes today. Without a weather server (CheckWeatherServer) nothing is asked or fetched and
// LastEnvFromServer stays; the result is true then, so that a run goes on with the files there are.
bool FetchWeatherData();
// FetchWeatherData as the update before every run of a field does it: without a weather server it
// says so once in a run of the program (NoWeatherServerTold), not before every run.
bool FetchWeatherDataBeforeRun();

// Whether a weather server is set (RemoteHost not blank). When none is, the person is told where to
// set one (communication text 20) and the result is false.
bool CheckWeatherServer();

// Weather source files: six header lines, then one row per week of four blank-separated fields, the
// last three temperature, rain and reference evapotranspiration.
namespace weather {

inline constexpr int headerLines = 6;
inline constexpr int weeksPerYear = 52;

// Station-year and station-average file names: "006_2004.env", "006_avg.env".
std::string yearFileName(std::int16_t stationNo, int year);
std::string averageFileName(std::int16_t stationNo);

// The three values of each data row of a source file's lines, in file order, and the number of
// lines after the header (data rows and skipped lines), which the row counter of the weather file
// counts.
struct SourceRows {
    std::vector<std::vector<std::string>> rows;
    int linesAfterHeader = 0;
};
SourceRows readSourceRows(const std::vector<std::string>& lines);

// None when the lines make a whole weather source file that the engine takes: the header and exactly
// 52 data rows whose three values are plain numbers that fit a single-precision float, rain and
// reference evapotranspiration not below 0; otherwise what is wrong with it (the first fault, naming
// the week and the value as the file holds it), for the person, in the main window's texts.
std::optional<std::string> wholeFileProblem(const std::vector<std::string>& lines);

// The same for the bytes of a station file, read as Windows-1252; a file in UTF-16 or UTF-32 is
// refused with its encoding named.
std::optional<std::string> sourceFileProblem(std::string_view bytes);

} // namespace weather
