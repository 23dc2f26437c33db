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
// numbers (num) and of the parts' title rows (title). Lines are as wide as 1px: the program's own
// viewer and printing draw no line of a width named "thin" or given without its unit.
const char* const styleRules[] = {
    "<STYLE type='text/css'>BODY {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}",
    "      TD {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border : none; "
    "border-width:1;padding-left:3px;padding-right:3px;vertical-align : top;}",
    "      H3 {font : 9pt Verdana, Geneva, Arial, Helvetica, sans-serif; margin-bottom: 1px;}",
    "      .chr {font : bold 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border-bottom : 1px solid "
    "Gray;text-align : right;vertical-align : bottom;}",
    "      .chl {font : bold 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;border-bottom : 1px solid "
    "Gray;text-align : left;vertical-align : bottom;}",
    "      .rh {font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;text-align : left;}",
    "      .title{font-size : 10pt; font-weight : bold; text-align : center;border : 1px solid Black;}",
    "      .num{text-align : right;font : 8pt Verdana, Geneva, Arial, Helvetica, sans-serif;}</STYLE>",
};

// The report is a column of blocks at the top of the document, none of them inside a table of the
// report's own: printing repeats the head of a long table only for a table that stands there (the
// program's own printing puts the repeated head of a table within a table on the wrong page).
std::string block(const std::string& content, const std::string& style = {})
{
    return (style.empty() ? std::string("<DIV>") : "<DIV style='" + style + "'>") + content + "</DIV>";
}

// A title or a caption, and the empty line under a title, never end a page: printing keeps them on
// the page of what follows.
const std::string keptWithNext = "page-break-after:avoid;break-after:avoid;";
// A part that starts a page.
const std::string newPage = "page-break-before:always;";

const std::string emptyBlock = block("&nbsp;");
const std::string keptEmptyBlock = block("&nbsp;", keptWithNext);

// A part's title in its frame and the empty line under it, which keeps what follows off the frame: a
// picture right under it would be painted over its bottom line when a browser prints the page.
std::string titleBlock(const std::string& title, const std::string& style = {})
{
    return "<TABLE width='100%' cellspacing='0' cellpadding='0' style='" + style + keptWithNext +
           "'><TR><TD class='title'>" + title + "</TD></TR></TABLE>" + keptEmptyBlock;
}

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
    return block("<B>" + caption(texts.scenario) + ":</B>", newPage + keptWithNext) +
           block(picture("scenario.gif", "Scenario"));
}

// The head lines and the title of the general data.
std::string generalHead(clCropRotation& rotation, const ReportTexts& texts)
{
    return block(rotation.HTMLHead()) + titleBlock(caption(texts.general));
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
        return platform::FileError{platform::FileError::Kind::Copy, to.string(), ec.message(), from.string()};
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
    return generalHead(rotation, texts) + block(rotation.HTMLSoilSimple()) +
           block(rotation.HTMLRotationSimple()) + planPage(texts);
}

std::string HTMLRotationAdvanced(clCropRotation& rotation, const ReportTexts& texts)
{
    return generalHead(rotation, texts) + block(rotation.NminMeasurements()->HTML(2)) +
           block(rotation.OrgMeasurements()->HTML(2)) + block(rotation.HTMLSoilAdvanced()) +
           block(rotation.HTMLRotationAdvanced()) + planPage(texts);
}

std::string ReportHtml(clCropRotation& rotation, const ReportChoices& choices, const ReportTexts& texts,
                       bool leachSens)
{
    std::string h = "<HEAD>";
    h += charsetDeclaration;
    for (const char* rule : styleRules)
        h += rule;
    h += "<TITLE>Kavrel print</TITLE></HEAD><BODY>";
    h += block("  <!-- header -->" + HTMLHeader(texts));

    // A scenario asked for in the detailed form gets none: the choice offers it for a field only.
    if (choices.printRotation == 1)
        h += HTMLRotationSimple(rotation, texts);
    else if (choices.printRotation == 2 && rotation.rotationType == 1)
        h += HTMLRotationAdvanced(rotation, texts);

    if (choices.printNmin)
        h += emptyBlock + titleBlock(resultTitle(texts, texts.nmin)) + block(picture("nmin.gif", "Nmin"));
    if (choices.printN)
        h += emptyBlock + titleBlock(resultTitle(texts, texts.nitrogen)) +
             block(picture("nav.gif", "N availability")) + block(picture("nleach.gif", "N Leach")) +
             block(picture("nmineral.gif", "N mineralisation"));
    if (choices.printMinBal) {
        const std::shared_ptr<clResult> result = rotation.result();
        result->minbal();
        h += titleBlock(resultTitle(texts, texts.minBal), newPage) + block(result->HTMLBalances(leachSens)) +
             emptyBlock;
    }
    if (choices.printOrg)
        h += titleBlock(resultTitle(texts, texts.organic)) +
             block(picture("organic.gif", "Organic material")) +
             block(picture("orgbal.gif", "Organic material balance"));
    h += "</BODY></HTML>";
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
        return platform::FileError{platform::FileError::Kind::MakeFolder, folder.string(), ec.message(), {}};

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
