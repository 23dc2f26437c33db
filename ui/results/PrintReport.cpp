// PrintReport.cpp --- the printed report: the document built from the scenario's fragments, written
// into the temporary folder, and a copy saved elsewhere with its pictures.
#include "results/PrintReport.h"

#include "model/clCropRotation.h"
#include "model/clList.h"
#include "results/clResult.h"
#include "settings/modLanguageCore.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Declared at the very start, so every browser and the program's own viewer read the accents alike.
const char* const charsetDeclaration = "<META http-equiv='Content-Type' content='text/html; charset=utf-8'>";

// The style sheet every part of the report uses: the classes of the column heads (chl, chr), of the
// numbers (num) and of the parts' title rows (title).
const char* const styleRules[] = {
    "<STYLE type='text/css'>BODY {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}",
    "      TD {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border : none; "
    "border-width:1;padding-left:3px;padding-right:3px;vertical-align : top;}",
    "      H3 {font : 9pt Verdana, Geneva, Arial, Helvetica, sans-serif; margin-bottom: 1px;}",
    "      .chr {font : bold 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border-bottom : thin solid "
    "Gray;text-align : right;vertical-align : bottom;}",
    "      .chl {font : bold 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border-bottom : thin solid "
    "Gray;text-align : left;vertical-align : bottom;}",
    "      .rh {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;text-align : left;}",
    "      .title{font-size : 10pt; font-weight : bold; text-align : center;border : thin solid Black; "
    "border-width : 1;}",
    "      .num{text-align : right;font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}</STYLE>",
};

// The report is one column of rows. A part that must start a page closes the table and opens the
// next one with the break: printing honours a break on a table, not on a row.
const std::string pageTable = "<TABLE width='100%' cellspacing='0' cellpadding='0'>";
const std::string newPage =
    "</TABLE><TABLE width='100%' cellspacing='0' cellpadding='0' style='page-break-before:always;'>";

std::string row(const std::string& content)
{
    return "<TR><TD>" + content + "</TD></TR>";
}

std::string titleRow(const std::string& title)
{
    return "<TR><TD class='title'>" + title + "</TD></TR>";
}

const std::string emptyRow = row("&nbsp;");

std::string caption(const std::string& text)
{
    return FormatMsgText(text);
}

// A result part's title: "Resultaten, " and the part's own.
std::string resultTitle(const ReportTexts& texts, const std::string& part)
{
    return caption(texts.results) + ", " + caption(part);
}

// A picture beside the report, by its bare name.
std::string picture(const char* file, const char* alt)
{
    return std::string("<IMG src='") + file + "' alt='" + alt + "'  border='0'>";
}

// The plan, on a page of its own under its caption.
std::string planPage(const ReportTexts& texts)
{
    return newPage + row("<B>" + caption(texts.scenario) + ":</B>") +
           row(picture("scenario.gif", "Scenario"));
}

// The head lines and the title of the general data.
std::string generalHead(clCropRotation& rotation, const ReportTexts& texts)
{
    return row(rotation.HTMLHead()) + titleRow(caption(texts.general)) + emptyRow;
}

// The bytes of a name as they stand in a relative URL: letters, digits and "-._~" as they are, every
// other byte as "%" and two hexadecimal digits.
std::string percentEncoded(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

void replaceAll(std::string& text, const std::string& find, const std::string& replacement)
{
    for (std::size_t at = text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
}

std::optional<platform::FileError> copied(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return platform::FileError{to.string(), "cannot copy " + from.string() + ": " + ec.message()};
    return std::nullopt;
}

} // namespace

bool HasReportResult(clCropRotation& rotation)
{
    const auto r = rotation.result();
    return r->OMbegin + r->OMeind != 0 && r->MinasReal() && r->MinasForf();
}

std::string HTMLHeader(const ReportTexts& texts, ProgramVersion version)
{
    const std::string word = caption(version.Major < 1 ? texts.testVersion : texts.version);
    std::string h = "<TABLE width='100%' cellpadding='0'>";
    h += "   <TR>";
    h += "      <TD valign='top'><B>KAVREL " + word + " " + std::to_string(version.Major) + "." +
         std::to_string(version.Minor) + "." + std::to_string(version.Revision);
    h += caption(texts.issuer) + "</B></TD>";
    h += "      <TD align='right'><IMG src='logo.gif' alt='Logo' border='0'></TD>";
    h += "   </TR>";
    h += "   <TR>";
    h += "      <TD colspan=2> <HR></TD>";
    h += "   </TR>";
    h += "</TABLE>";
    return h;
}

std::string HTMLRotationSimple(clCropRotation& rotation, const ReportTexts& texts)
{
    return generalHead(rotation, texts) + row(rotation.HTMLSoilSimple()) +
           row(rotation.HTMLRotationSimple()) + planPage(texts);
}

std::string HTMLRotationAdvanced(clCropRotation& rotation, const ReportTexts& texts)
{
    return generalHead(rotation, texts) + row(rotation.NminMeasurements()->HTML(2)) +
           row(rotation.OrgMeasurements()->HTML(2)) + row(rotation.HTMLSoilAdvanced()) +
           row(rotation.HTMLRotationAdvanced()) + planPage(texts);
}

std::string ReportHtml(clCropRotation& rotation, const ReportChoices& choices, const ReportTexts& texts,
                       bool leachSens)
{
    std::string h = "<HEAD>";
    h += charsetDeclaration;
    for (const char* rule : styleRules)
        h += rule;
    h += "<TITLE>Kavrel print</TITLE></HEAD><BODY>";
    h += pageTable + "<TR><TD>  <!-- header -->" + HTMLHeader(texts) + "</TD></TR>";

    // A scenario asked for in the detailed form gets none: the choice offers it for a field only.
    if (choices.printRotation == 1)
        h += HTMLRotationSimple(rotation, texts);
    else if (choices.printRotation == 2 && rotation.rotationType == 1)
        h += HTMLRotationAdvanced(rotation, texts);

    if (choices.printNmin)
        h += emptyRow + titleRow(resultTitle(texts, texts.nmin)) + row(picture("nmin.gif", "Nmin"));
    if (choices.printN)
        h += emptyRow + titleRow(resultTitle(texts, texts.nitrogen)) +
             row(picture("nav.gif", "N availability")) + row(picture("nleach.gif", "N Leach")) +
             row(picture("nmineral.gif", "N mineralisation"));
    if (choices.printMinBal) {
        const std::shared_ptr<clResult> result = rotation.result();
        result->minbal();
        h += newPage + titleRow(resultTitle(texts, texts.minBal)) + emptyRow +
             row(result->HTMLBalances(leachSens)) + emptyRow;
    }
    if (choices.printOrg)
        h += titleRow(resultTitle(texts, texts.organic)) + emptyRow +
             row(picture("organic.gif", "Organic material")) +
             row(picture("orgbal.gif", "Organic material balance"));
    h += "</TABLE></BODY></HTML>";
    return h;
}

std::optional<platform::FileError> WriteReportFile(const std::string& folder, const std::string& html)
{
    const fs::path logo = fs::path(AppPath) / "logo.gif";
    std::error_code ec;
    if (fs::is_regular_file(logo, ec))
        if (auto error = copied(logo, fs::path(folder) / "logo.gif"))
            return error;
    return platform::writeFileBytes(folder + ReportFileName, html + "\r\n");
}

std::optional<platform::FileError> SaveReportCopy(const std::string& report, const std::string& target)
{
    std::string html;
    if (auto error = platform::readFileBytes(report, html))
        return error;
    const fs::path copy(target);
    const std::string folderName = copy.stem().string() + "_files";
    const fs::path folder = copy.parent_path() / folderName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return platform::FileError{folder.string(), "cannot make the folder: " + ec.message()};

    const fs::path source = fs::path(report).parent_path();
    for (const char* name : ReportPictures) {
        if (!fs::is_regular_file(source / name, ec))
            continue;
        if (auto error = copied(source / name, folder / name))
            return error;
        replaceAll(html, std::string("src='") + name + "'",
                   "src='" + percentEncoded(folderName) + "/" + name + "'");
    }
    return platform::writeFileBytes(target, html);
}
