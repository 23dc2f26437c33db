// PrintReport.h --- the printed report of a scenario and its last result: the whole HTML document,
// written into a folder with its pictures beside it, and a copy saved elsewhere with pictures of its
// own.
#pragma once

#include "platform/TextFile.h"
#include "settings/Global.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class clCropRotation;

// The parts the person chose.
struct ReportChoices {
    std::int16_t printRotation = 0; // general data: 0 none, 1 summary, 2 detailed (a field only)
    bool printNmin = false;         // the mineral-nitrogen chart
    bool printN = false;            // availability, leaching and mineralisation of nitrogen
    bool printMinBal = false;       // the mineral balances, on a page of their own
    bool printOrg = false;          // the organic-matter charts
    bool operator==(const ReportChoices&) const = default;
};

// The captions the report takes from the results window, as they stand ("#" a line break): they are
// translated with it.
struct ReportTexts {
    std::string general;     // title of the general data
    std::string results;     // first half of the result parts' titles
    std::string nitrogen;    // second halves: the nitrogen part,
    std::string minBal;      // the mineral balances,
    std::string organic;     // the organic matter
    std::string nmin;        // and the mineral nitrogen (the name of its view)
    std::string scenario;    // the caption above the plan
    std::string version;     // the header's word before the version of a released program,
    std::string testVersion; // and of a program before its first release
    std::string issuer;      // the header's lines under the product's name, HTML
};

// The report's file and its pictures: the plan, the six charts and the logo, referenced by these
// bare names from the file beside them.
inline constexpr const char* ReportFileName = "print.html";
inline constexpr std::array<const char*, 8> ReportPictures = {"scenario.gif", "nmin.gif",    "nav.gif",
                                                              "nleach.gif",   "organic.gif", "nmineral.gif",
                                                              "orgbal.gif",   "logo.gif"};

// Whether the scenario holds what a report shows: the result of a run with its MINAS balances.
bool HasReportResult(clCropRotation& rotation);

// The header: the product's name with its version (from the build), the issuer's lines and the logo.
std::string HTMLHeader(const ReportTexts& texts, ProgramVersion version = AppVersion());
// The general data of the scenario in its summary form: head lines, title, soil, rotation and, on a
// new page, the plan.
std::string HTMLRotationSimple(clCropRotation& rotation, const ReportTexts& texts);
// The same in the detailed form of a field, with its measurements.
std::string HTMLRotationAdvanced(clCropRotation& rotation, const ReportTexts& texts);

// The whole document of the scenario's report as one string: head with style sheet and character set,
// header, then the parts chosen in their fixed order (detailed general data for a field only). The
// scenario must hold a report's result (HasReportResult). `leachSens` is the results window's
// leaching-sensitive-soil state of the scenario.
std::string ReportHtml(clCropRotation& rotation, const ReportChoices& choices, const ReportTexts& texts,
                       bool leachSens);

// Writes the document, followed by CR LF, as ReportFileName into `folder` (ending in the separator),
// and copies the program's logo beside it. The old file stays when the new one cannot be written.
std::optional<platform::FileError> WriteReportFile(const std::string& folder, const std::string& html);

// Saves a copy of the report file `report` as `target`, with its pictures in a folder beside the copy
// named after it ("rapport.html" gets "rapport_files"), referenced relative to the copy. A copy saved
// under another name in the same folder leaves these alone.
std::optional<platform::FileError> SaveReportCopy(const std::string& report, const std::string& target);
