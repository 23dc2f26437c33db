// Scenarios.cpp --- module Scenarios: value rules, element helpers, opening and saving scenario files.
#include "model/Scenarios.h"

#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/WeekCalendar.h"

#include <cctype>
#include <filesystem>

namespace {

std::string indentText(int16_t level)
{
    // Output is a line break followed by four spaces per level; a level of zero or less indents
    // nothing. Level 2 gives "\r\n" and eight spaces.
    return "\r\n" + std::string(size_t(level > 0 ? level : 0) * 4, ' ');
}

} // namespace

// --- Value rules -------------------------------------------------------------------

std::string valueText(int16_t value)
{
    return std::to_string(value);
}
std::string valueText(int32_t value)
{
    return std::to_string(value);
}
std::string valueText(float value)
{
    return platform::singleText(value);
}
std::string valueText(double value)
{
    return platform::doubleText(value);
}
std::string valueText(bool value)
{
    // True is written as -1 and false as 0. Both readers treat any non-zero number as true, so
    // both values read back.
    return value ? "-1" : "0";
}

double readNumber(std::string_view text)
{
    try {
        return platform::val(text);
    } catch (const platform::OverflowError&) {
        // Beyond any number: the element that holds it cannot be read.
        throw XmlReadError(DataClassText(140, "[TEXT]", std::string(text)));
    }
}

namespace {

// Message 141 (a whole number) or 142 (a number) for a value that does not fit its member; the value as
// the file writes it, for a number re-written would not be the one the person finds in the file.
[[noreturn]] void doesNotFit(int message, std::string_view value, std::string_view what)
{
    // Being [[noreturn]] lets a catch block end in this call without a return statement after it.
    throw XmlReadError(DataClassText(message, "[NAME]", std::string(what), "[VALUE]", std::string(value)));
}

// The number of the text; message `message` when it lies beyond any number.
double numberOrDoesNotFit(int message, std::string_view value, std::string_view what)
{
    try {
        // An overflow here means the text lies beyond any double.
        return platform::val(value);
    } catch (const platform::OverflowError&) {
        doesNotFit(message, value, what);
    }
}

} // namespace

int16_t textToInt16(std::string_view text, std::string_view what)
{
    try {
        // Two steps can fail: parsing, where numberOrDoesNotFit throws 141 itself, and narrowing
        // to int16, where cint's overflow is caught here. Either way the person sees message 141
        // with the value as the file writes it, for example "40000" for a 16-bit member.
        return platform::cint(numberOrDoesNotFit(141, text, what));
    } catch (const platform::OverflowError&) {
        doesNotFit(141, text, what);
    }
}

int32_t textToInt32(std::string_view text, std::string_view what)
{
    try {
        // Same two steps as textToInt16, with a 32-bit narrowing.
        return platform::clng(numberOrDoesNotFit(141, text, what));
    } catch (const platform::OverflowError&) {
        doesNotFit(141, text, what);
    }
}

float textToFloat(std::string_view text, std::string_view what)
{
    try {
        // A value within double range but beyond float range fails in the narrowing and gets
        // message 142.
        return platform::csng(numberOrDoesNotFit(142, text, what));
    } catch (const platform::OverflowError&) {
        doesNotFit(142, text, what);
    }
}

double textToDouble(std::string_view text, std::string_view what)
{
    // A double needs no narrowing, so only the parse can fail.
    return numberOrDoesNotFit(142, text, what);
}

namespace {

// The part of a date, its year or its week, as the person reads it.
std::string datePartName(std::string_view attribute)
{
    // Any attribute other than "year" is named as the week.
    return DataClassText(attribute == "year" ? 172 : 227);
}

} // namespace

int16_t dateNumber(std::string_view text, const std::string& date, std::string_view attribute)
{
    const std::string part = datePartName(attribute);
    // A date must be a number: one that is none would date the item in year 0 or week 0 unseen.
    if (!startsWithNumber(text))
        throw XmlReadError(
            DataClassText(144, "[ELEMENT]", date, "[ATTRIBUTE]", part, "[TEXT]", std::string(text)));
    // The "what" reads "<date>: <part>", so a year too large for int16 is reported with its date
    // and part.
    return textToInt16(text, date + ": " + part);
}

bool startsWithNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // After optional whitespace come an optional sign, an optional leading point and then a digit,
    // which is required. " -.5" and "+3" pass; "-", ".", "e5" and "" do not.
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

bool readBooleanText(std::string_view text, bool& target)
{
    // A lowercased copy, so that "TRUE" and "True" match too.
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") {
        target = true;
        return true;
    }
    if (lower == "false") {
        target = false;
        return true;
    }
    // Neither a word nor a number returns false and leaves target untouched, so the caller's
    // default stays.
    if (!startsWithNumber(text))
        return false;
    // Here "0.0" gives false and "-1" gives true. An overflowing number throws XmlReadError from
    // readNumber.
    target = readNumber(text) != 0;
    return true;
}

void setAttr(pugi::xml_node node, const char* name, int16_t value)
{
    // Each call appends a new attribute (pugixml's append_attribute); it does not replace one that
    // already has that name.
    node.append_attribute(name).set_value(valueText(value).c_str());
}
void setAttr(pugi::xml_node node, const char* name, int32_t value)
{
    node.append_attribute(name).set_value(valueText(value).c_str());
}
void setAttr(pugi::xml_node node, const char* name, float value)
{
    node.append_attribute(name).set_value(valueText(value).c_str());
}
void setAttr(pugi::xml_node node, const char* name, double value)
{
    node.append_attribute(name).set_value(valueText(value).c_str());
}
void setAttr(pugi::xml_node node, const char* name, bool value)
{
    node.append_attribute(name).set_value(valueText(value).c_str());
}
void setAttr(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name).set_value(value.c_str());
}

std::string requiredAttr(pugi::xml_node node, const char* name)
{
    const pugi::xml_attribute a = node.attribute(name);
    // A missing attribute raises message 143, naming the element and the attribute. An attribute
    // that is present but empty returns "".
    if (!a)
        throw XmlReadError(DataClassText(143, "[ELEMENT]", node.name(), "[ATTRIBUTE]", name));
    return a.value();
}

std::string nodeText(pugi::xml_node node)
{
    // Text and CDATA nodes give their value. Elements gather all text beneath them in document
    // order. Comments and other childless nodes give "".
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        out += nodeText(c);
    return out;
}

void appendText(pugi::xml_node node, const std::string& text)
{
    // An empty text adds no node, so an element without text stays childless and is written as an
    // empty element.
    if (!text.empty())
        node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

pugi::xml_node firstChild(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name())
            return c;
    return {};
}

// --- Element helpers ---------------------------------------------------------------

pugi::xml_node AddChildElement(int16_t level, pugi::xml_node parent, std::string_view name)
{
    // The indentation text goes in before the element, so each child starts on its own line at the
    // depth given by level.
    parent.append_child(pugi::node_pcdata).set_value(indentText(level).c_str());
    return parent.append_child(std::string(name).c_str());
}

void CloseIndentation(int16_t level, pugi::xml_node node)
{
    // Call this after the last child is added: it puts the closing tag on its own line at the
    // parent's level. A node without children gets nothing, so it stays an empty element instead
    // of one that holds only whitespace.
    if (node.first_child())
        node.append_child(pugi::node_pcdata).set_value(indentText(level).c_str());
}

pugi::xml_node AddDateElement(int16_t week, int16_t year, std::string_view name, pugi::xml_node parent,
                              int16_t level)
{
    pugi::xml_node e = AddChildElement(level, parent, name);
    setAttr(e, "year", year);
    setAttr(e, "week", week);
    // The week name and year are written for a person reading the file; ReadDateElement reads only
    // the attributes.
    appendText(e, WeekName(week) + " " + std::to_string(year));
    return e;
}

pugi::xml_node ReadDateElement(std::string_view name, const std::string& date, int16_t& year, int16_t& week,
                               pugi::xml_node parent, pugi::xml_node element)
{
    // An element passed in is used as it is; otherwise the first child with that name is looked
    // up.
    pugi::xml_node e = element ? element : firstChild(parent, name);
    if (!e)
        return {};
    auto wholeNumber = [&](const char* attr) {
        const pugi::xml_attribute a = e.attribute(attr);
        if (!a)
            throw XmlReadError(DataClassText(253, "[DATE]", date, "[PART]", datePartName(attr)));
        return dateNumber(a.value(), date, attr);
    };
    week = wholeNumber("week");
    year = wholeNumber("year");
    return e;
}

namespace {

// The `val` of the first child of that name, or nothing when there is no such child.
const char* valueOf(std::string_view name, pugi::xml_node parent)
{
    pugi::xml_node e = firstChild(parent, name);
    // An absent element returns nullptr, so each ReadValueElement overload leaves its target as it
    // was.
    if (!e)
        return nullptr;
    pugi::xml_attribute a = e.attribute("val");
    if (!a)
        throw XmlReadError(DataClassText(143, "[ELEMENT]", std::string(name), "[ATTRIBUTE]", "val"));
    return a.value();
}

} // namespace

void ReadValueElement(std::string_view name, int16_t& target, pugi::xml_node parent)
{
    if (const char* v = valueOf(name, parent))
        target = textToInt16(v, name);
}
void ReadValueElement(std::string_view name, int32_t& target, pugi::xml_node parent)
{
    if (const char* v = valueOf(name, parent))
        target = textToInt32(v, name);
}
void ReadValueElement(std::string_view name, float& target, pugi::xml_node parent)
{
    if (const char* v = valueOf(name, parent))
        target = textToFloat(v, name);
}
void ReadValueElement(std::string_view name, double& target, pugi::xml_node parent)
{
    if (const char* v = valueOf(name, parent))
        target = textToDouble(v, name);
}
void ReadValueElement(std::string_view name, bool& target, pugi::xml_node parent)
{
    // A boolean value element goes through textToDouble, not readBooleanText. Any non-zero number
    // is true, and an overflow raises message 142.
    if (const char* v = valueOf(name, parent))
        target = textToDouble(v, name) != 0;
}
void ReadValueElement(std::string_view name, std::string& target, pugi::xml_node parent)
{
    if (const char* v = valueOf(name, parent))
        target = v;
}

void ReadBooleanElement(std::string_view name, bool& target, pugi::xml_node parent)
{
    // This reader is lenient: a missing element, a missing val, or a val that is neither a word
    // nor a number leaves target unchanged. An overflowing number still throws from readNumber.
    pugi::xml_node e = firstChild(parent, name);
    if (!e)
        return;
    pugi::xml_attribute a = e.attribute("val");
    if (a)
        readBooleanText(a.value(), target);
}

// --- Documents ---------------------------------------------------------------------

bool LoadXmlDocument(const std::string& path, platform::XmlDocument& document)
{
    // On failure the reason is in document.fault(); OpenScenario turns it into text with
    // XmlReadReason.
    return document.load(path);
}

std::string XmlReadReason(const platform::XmlReadFault& fault)
{
    using Kind = platform::XmlReadFault::Kind;
    const std::string line = std::to_string(fault.line);
    switch (fault.kind) {
    case Kind::CannotRead:
        return DataClassText(160);
    case Kind::NotXml:
        // A file that is not XML is reported with the line of the fault when one is known (line
        // above 0), and otherwise with a message that names no line.
        return fault.line > 0 ? DataClassText(159, "[LINE]", line) : DataClassText(131);
    case Kind::UnknownEncoding:
        return DataClassText(161, "[ENCODING]", fault.encoding);
    case Kind::NotInEncoding:
        return DataClassText(162, "[LINE]", line, "[ENCODING]", fault.encoding);
    case Kind::UnmarkedEncoding:
        return DataClassText(179, "[ENCODING]", fault.encoding);
    case Kind::None:
        break;
    }
    // Kind None, and any kind not listed, gives an empty reason.
    return {};
}

// --- Scenario and field files ------------------------------------------------------

namespace {

std::string replaced(std::string text, std::string_view placeholder, const std::string& value)
{
    // The search resumes after the inserted value, so a value that itself holds the placeholder is
    // not replaced again and the loop ends. Example: placeholder "[X]" with value "[X]!" gives one
    // replacement.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    // The string is read as UTF-8. The error_code turns a failing check into false instead of an
    // exception, and a folder also gives false.
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

// The document of the scenario as it is, without the check against the engine limits; the field
// named `name` when one is given.
void fillScenarioDocument(clCropRotation& scenario, platform::XmlDocument& document,
                          const std::optional<std::string>& name = std::nullopt)
{
    // The document is built in this order: the declaration, a comment, then the root element.
    document.appendDeclaration();
    document.node().appendComment("Kavrel scenario bestand, geen wijzigingen in aanbrengen!");
    platform::XmlNode root = document.node().appendElement("scenario");
    root.setAttribute("created", platform::shortDateTimeText(platform::now()));
    root.setAttribute("Version", 0.1f);
    // The scenario writes its field element under the root at indentation level 1 and returns it.
    platform::XmlNode field(scenario.getXML(root.pugi(), 1));
    // Only SaveScenarioAs passes a name here, taken from the chosen file.
    if (name)
        field.setAttribute("name", *name);
    // A line break before the closing tag puts </scenario> on its own line.
    root.appendText("\r\n");
}

std::string writtenFieldText(clCropRotation& scenario)
{
    // This skips the bounds check, so a scenario read from a file always gets a text to compare
    // with, even when it lies outside the engine limits.
    platform::XmlDocument document;
    fillScenarioDocument(scenario, document);
    return FieldSubtreeText(document);
}

// The file a save proposes: the one the scenario came from or went to last, so that a copy opened
// under another name is not proposed to overwrite the file it was copied from. A scenario renamed
// since then, which would take the file's name again, gets its new name in that folder; one that
// never had a file gets its name in the scenario folder.
std::string proposedFileName(const clCropRotation& scenario)
{
    const std::string ownName = scenario.RotationName + scenario.fileExtension();
    if (scenario.origPath.empty())
        return ScenarioDir + ownName;
    platform::XmlDocument saved;
    // savedFieldText is parsed as a document whose root is the field. The old path is proposed
    // when the text does not parse or when its name attribute equals the current name.
    if (saved.loadXml(scenario.savedFieldText) &&
        saved.node().selectSingleNode("/field").getAttribute("name") != scenario.RotationName)
        return scenario.origPath.substr(0, scenario.origPath.find_last_of("/\\") + 1) + ownName;
    return scenario.origPath;
}

std::string cutAtNul(const std::string& s)
{
    // The text is cut at the first NUL; without one, the whole string is kept.
    return s.substr(0, s.find('\0'));
}

// "scenario" -> "Scenario", "perceel" -> "Perceel": the first letter of each word in capitals.
std::string properCase(const std::string& s)
{
    // A word starts only after a space, and the rest of each word is lowercased, so "FIELD name"
    // becomes "Field Name".
    std::string out = s;
    bool start = true;
    for (char& c : out) {
        if (c == ' ') {
            start = true;
            continue;
        }
        c = start ? char(std::toupper(static_cast<unsigned char>(c)))
                  : char(std::tolower(static_cast<unsigned char>(c)));
        start = false;
    }
    return out;
}

} // namespace

std::shared_ptr<clCropRotation> OpenScenario(const std::string& fileName, int32_t kind)
{
    auto scenario = std::make_shared<clCropRotation>();
    scenario->rotationType = kind;
    std::string name = fileName;
    // With no file name given, the person picks one. The filter is the kind's text joined to "*"
    // and the extension.
    if (name.empty()) {
        const std::string kindName = scenario->rotationTypeString();
        name =
            cutAtNul(ShowOpenDialog(DataClassText(136, "[KIND]", kindName) + "|*" + scenario->fileExtension(),
                                    DataClassText(137, "[KIND]", kindName), ScenarioDir, false));
    }
    // A cancelled dialog, or a path that is not a regular file, returns null without any message.
    if (name.empty() || !fileExists(name))
        return nullptr;

    // Every later failure shows message 129 with the file and the reason and returns null, so the
    // caller never gets a half-read scenario.
    const auto refuse = [&name](const std::string& why) {
        platform::services().messageBox(DataClassText(129, "[FILE]", name, "[REASON]", why),
                                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return nullptr;
    };
    platform::XmlDocument doc;
    if (!LoadXmlDocument(name, doc))
        return refuse(XmlReadReason(doc.fault()));
    // The field must be a child of the root scenario element.
    const platform::XmlNode field = doc.node().selectSingleNode("/scenario/field");
    if (!field)
        return refuse(DataClassText(132));
    std::string why;
    if (!scenario->setXML(field.pugi(), name, &why))
        return refuse(why.empty() ? DataClassText(133) : why);
    // Taken before the adjustments: a scenario moved to next year differs from its file.
    scenario->savedFieldText = writtenFieldText(*scenario);
    try {
        // Kind 0 moves the scenario so that it starts next year; any other kind drops the crops
        // before the first measurement year. An overflow in either step gives message 130.
        if (kind != 0)
            DropCropsBeforeStartYear(*scenario);
        else
            ShiftScenarioToNextYear(*scenario);
    } catch (const platform::OverflowError&) {
        return refuse(DataClassText(130));
    }
    return scenario;
}

bool BuildScenarioDocument(clCropRotation& scenario, platform::XmlDocument& document,
                           const std::optional<std::string>& name)
{
    // Outside the limits this returns false and leaves the document empty.
    if (!scenario.WithinCoreBounds())
        return false;
    fillScenarioDocument(scenario, document, name);
    return true;
}

bool SaveScenarioAs(clCropRotation& scenario)
{
    // Message 134 with caption 135, shown both for a cancelled dialog and for a scenario outside
    // the limits.
    auto refuse = [] {
        platform::services().messageBox(DataClassText(134), platform::MsgButtons::OK,
                                        platform::MsgIcon::Information, DataClassText(135));
        return false;
    };
    const std::string extension = scenario.fileExtension();
    const std::string proposal = proposedFileName(scenario);
    const std::string kindName = scenario.rotationTypeString();
    // The dialog's text is cut at the first NUL and trimmed of spaces, so a name of only spaces
    // counts as cancelled.
    std::string name = trimmed(
        cutAtNul(ShowSaveDialog(DataClassText(138, "[KIND]", kindName) + "|*" + extension,
                                DataClassText(139, "[KIND]", properCase(kindName)), ScenarioDir, proposal)));
    if (name.empty())
        return refuse();
    // The last four characters are compared without regard to case. "field1" gets the extension
    // added; a name typed with the extension in capitals keeps it as typed.
    if (name.size() < 4 || upperCase(name.substr(name.size() - 4)) != upperCase(extension))
        name += extension;

    // The scenario takes the file's name, folder and extension left off; the file holds it, but the
    // scenario keeps its own name until the file is written.
    std::string base = name;
    // Example: "C:\d\Farm.ext" gives base "Farm". The folder is removed first, so a dot in a
    // folder name does not count.
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos)
        base.erase(dot);

    platform::XmlDocument doc;
    if (!BuildScenarioDocument(scenario, doc, base))
        return refuse();
    // If writing fails, the save error gives the reason. Name, path and saved text stay as they
    // were, so the scenario still counts as changed.
    if (!doc.save(name)) {
        platform::services().messageBox(
            DataClassText(245, "[FILE]", name, "[REASON]", FileErrorReason(*doc.saveError())),
            platform::MsgButtons::OK, platform::MsgIcon::Information, DataClassText(135));
        return false;
    }
    scenario.RotationName = base;
    scenario.origPath = name;
    // The saved text comes from the very document written, name attribute included.
    scenario.savedFieldText = FieldSubtreeText(doc);
    return true;
}

std::string FieldSubtreeText(const platform::XmlDocument& document)
{
    const platform::XmlNode field = document.node().selectSingleNode("/scenario/field");
    if (!field)
        return "";
    // The serialized field is trimmed of spaces at both ends before it is stored or compared.
    return trimmed(field.xml());
}

namespace {

// What the program writes for the scenario now, as FieldSubtreeText gives it.
std::string CurrentFieldText(clCropRotation& scenario)
{
    platform::XmlDocument fresh;
    // Outside the limits the document stays empty, and the text returned is "".
    BuildScenarioDocument(scenario, fresh);
    return FieldSubtreeText(fresh);
}

} // namespace

bool ScenarioUnchanged(clCropRotation& scenario)
{
    const std::string now = CurrentFieldText(scenario);
    // An empty current text never counts as unchanged, so a scenario outside the engine limits
    // always counts as changed.
    return !now.empty() && now == scenario.savedFieldText;
}

void MarkScenarioUnchanged(clCropRotation& scenario)
{
    // Outside the limits this stores "", which ScenarioUnchanged never matches.
    scenario.savedFieldText = CurrentFieldText(scenario);
}

bool AskSaveChanges(const std::shared_ptr<clCropRotation>& scenario)
{
    // Returning true lets the caller go on; with nothing open or nothing given, there is nothing
    // to lose.
    if (!CurrentRotation || !scenario)
        return true;
    platform::XmlDocument saved;
    int text = 123;
    // Only whether the file loads matters here. Message 123 is used when it does not load, for
    // example a scenario never saved; message 124 when it loads and the scenario differs.
    if (LoadXmlDocument(scenario->origPath, saved)) {
        // Compared with what this program wrote for the scenario when it was read or saved, not with
        // the file's text, which holds informative texts of the locale and language it was written in.
        if (ScenarioUnchanged(*scenario))
            return true;
        text = 124;
    }
    // Yes goes on only if the save succeeds, No goes on without saving, and Cancel or closing the
    // box stops the caller.
    switch (platform::services().messageBox(DataClassText(text), platform::MsgButtons::YesNoCancel,
                                            platform::MsgIcon::Information, "Kavrel")) {
    case platform::MsgResult::Yes:
        return SaveScenarioAs(*CurrentRotation);
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

void DropCropsBeforeStartYear(clCropRotation& field)
{
    auto cultures = field.Cultures();
    if (cultures->Count() == 0)
        return;
    const int16_t first = FirstMeasurementYear();
    int count = 0;
    // Only the leading cultures are counted, stopping at the first that is not before the start
    // year. Item is 1-based.
    while (count < cultures->Count() && cultures->Item(count + 1)->cultYear() < first)
        ++count;
    if (count == 0)
        return;
    // Removing item 1 count times takes them from the front, since each removal moves the rest up.
    for (int i = 0; i < count; ++i)
        cultures->Remove(1);
    field.OrgMeasurements()->deleteItemsBefore(first);
    field.NminMeasurements()->deleteItemsBefore(first);
    // [STARTYEAR] gets the year before the first measurement year. Example: with first year F and
    // cultures in F-3, F-1 and F+1, count is 2 and the message shows F-1 and 2.
    std::string msg = replaced(DataClassText(127), "[STARTYEAR]", std::to_string(first - 1));
    msg = replaced(msg, "[COUNT]", std::to_string(count));
    platform::services().messageBox(msg, platform::MsgButtons::OK, platform::MsgIcon::Information, "Kavrel");
}

void ShiftScenarioToNextYear(clCropRotation& scenario)
{
    auto cultures = scenario.Cultures();
    if (cultures->Count() == 0)
        return;
    // The first culture's sow year sets the shift, and every culture moves by the same amount.
    const int16_t origYear = cultures->Item(1)->SowYear();
    // Example: in year Y with a first sow year of Y-2, the shift is 3 and the scenario starts in
    // Y+1.
    const int shift = currentCalendarYear() + 1 - origYear;
    // A scenario that already starts next year or later stays as it is, and no message is shown.
    if (shift <= 0)
        return;
    for (const auto& c : *cultures)
        c->ShiftYear(int16_t(shift));
    std::string msg = replaced(DataClassText(126), "[ORIGYEAR]", std::to_string(origYear));
    msg = replaced(msg, "[SHIFT]", std::to_string(shift));
    msg = replaced(msg, "[START]", std::to_string(origYear + shift));
    platform::services().messageBox(msg, platform::MsgButtons::OK, platform::MsgIcon::Information, "Kavrel");
}
