// Scenarios.h --- module Scenarios: the value rules and element helpers of every data class's XML, and
// scenario files.
#pragma once

#include "platform/XmlDocument.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

class clCropRotation;

// A scenario file (or user fertilizer file) element that cannot be read: a missing
// attribute, a number that does not fit its member, a date that is not a whole number.
class XmlReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- Value rules -------------------------------------------------------------------
// Writing: integers in decimal digits; floats rounded to 7 (32-bit) or 15 (64-bit)
// significant digits, "." whatever the locale, no exponent; booleans "-1" and "0".
std::string valueText(int16_t value);
std::string valueText(int32_t value);
std::string valueText(float value);
std::string valueText(double value);
std::string valueText(bool value);

// Reading: the longest leading number of the text ("." the only separator, blanks
// skipped, exponent E or D); no number gives 0.
double readNumber(std::string_view text);
// A value's text as the file writes it, read by the number rule into a member's type. XmlReadError
// when the number does not fit the type (a 64-bit float when it lies beyond any number); the message
// names `what` as the file names it and shows the text as written.
int16_t textToInt16(std::string_view text, std::string_view what);
int32_t textToInt32(std::string_view text, std::string_view what);
float textToFloat(std::string_view text, std::string_view what);
double textToDouble(std::string_view text, std::string_view what);
// A date's year or week (its `attribute`, "year" or "week") as the file writes it: a whole number.
// XmlReadError when the text is no number or does not fit 16 bits, naming the date by `date` and the
// part, both in the person's language ("zaaidatum: jaar").
int16_t dateNumber(std::string_view text, const std::string& date, std::string_view attribute);
// Whether the text begins with a number (blanks, a sign and a point before its first digit).
bool startsWithNumber(std::string_view text);
// The boolean rule: "true"/"false" in any case, or a number (0 false). Returns false
// when the text is neither, leaving `target` unchanged.
bool readBooleanText(std::string_view text, bool& target);

// Attributes set by the value rules.
void setAttr(pugi::xml_node node, const char* name, int16_t value);
void setAttr(pugi::xml_node node, const char* name, int32_t value);
void setAttr(pugi::xml_node node, const char* name, float value);
void setAttr(pugi::xml_node node, const char* name, double value);
void setAttr(pugi::xml_node node, const char* name, bool value);
void setAttr(pugi::xml_node node, const char* name, const std::string& value);

// The attribute's text; XmlReadError when it is missing.
std::string requiredAttr(pugi::xml_node node, const char* name);

// The concatenated text of the node and its descendants.
std::string nodeText(pugi::xml_node node);

// Appends a text node, none for an empty text (an empty node would not survive a save and a load).
void appendText(pugi::xml_node node, const std::string& text);

// First child element of that name (exact case), or an empty node.
pugi::xml_node firstChild(pugi::xml_node parent, std::string_view name);

// --- Element helpers ---------------------------------------------------------------
// Indentation is written as text nodes: CR LF and four spaces per level.
pugi::xml_node AddChildElement(int16_t level, pugi::xml_node parent, std::string_view name);
void CloseIndentation(int16_t level, pugi::xml_node node);
pugi::xml_node AddDateElement(int16_t week, int16_t year, std::string_view name, pugi::xml_node parent,
                              int16_t level);

template <typename T>
pugi::xml_node AddValueElement(T value, std::string_view name, pugi::xml_node parent, int16_t level)
{
    pugi::xml_node e = AddChildElement(level, parent, name);
    setAttr(e, "val", value);
    return e;
}

// Reads `week` then `year` of the given element, or else of the parent's first child of
// that name; returns the element read, or an empty node (dates unchanged) when there is none.
// XmlReadError when either is missing or is no whole number of 16 bits, naming the date by `date`, its
// name in the person's language, and the part.
pugi::xml_node ReadDateElement(std::string_view name, const std::string& date, int16_t& year, int16_t& week,
                               pugi::xml_node parent, pugi::xml_node element = {});

// The first child of that name sets the target from its `val` by the number rule
// (text targets take the text unchanged); no such child leaves the target unchanged.
// A child without `val` or with a number that does not fit is an XmlReadError.
void ReadValueElement(std::string_view name, int16_t& target, pugi::xml_node parent);
void ReadValueElement(std::string_view name, int32_t& target, pugi::xml_node parent);
void ReadValueElement(std::string_view name, float& target, pugi::xml_node parent);
void ReadValueElement(std::string_view name, double& target, pugi::xml_node parent);
void ReadValueElement(std::string_view name, bool& target, pugi::xml_node parent);
void ReadValueElement(std::string_view name, std::string& target, pugi::xml_node parent);

// The boolean rule; a missing `val` or another text leaves the target unchanged.
void ReadBooleanElement(std::string_view name, bool& target, pugi::xml_node parent);

// --- Documents ---------------------------------------------------------------------
// Loads the XML file at `path` into a new, empty document: whitespace text nodes kept, no validation,
// no external entities. False, with an empty document, for a missing file, an empty path or text
// that is not well-formed XML; the document's fault() then says why.
bool LoadXmlDocument(const std::string& path, platform::XmlDocument& document);
// Why a file could not be read, in the texts of the main window (so in the person's language).
std::string XmlReadReason(const platform::XmlReadFault& fault);

// --- Scenario and field files ------------------------------------------------------
// Reads a scenario (kind 0) or field (kind 1) file into a new object, adjusted for the years the
// program can compute. An empty name asks the person. Nothing (no message) when the dialog is
// cancelled or the file does not exist; nothing after a message naming the file and the reason
// when it cannot be read.
std::shared_ptr<clCropRotation> OpenScenario(const std::string& fileName, int32_t kind);
// Asks for a file name and writes the scenario there; false after a message when not written.
bool SaveScenarioAs(clCropRotation& scenario);
// Builds the whole file; false (document left empty) when the scenario exceeds the engine limits. With
// a name, the file's field carries that name instead of the scenario's (the scenario stays as it is).
bool BuildScenarioDocument(clCropRotation& scenario, platform::XmlDocument& document,
                           const std::optional<std::string>& name = std::nullopt);
// Before the current scenario is replaced or the program ends: asks whether to save when there is no
// readable file at its path, or when it differs from what it was when read or last saved.
// False: the caller abandons what it does.
bool AskSaveChanges(const std::shared_ptr<clCropRotation>& scenario);
// The serialization of the document's /scenario/field element, trimmed; empty when there is none.
std::string FieldSubtreeText(const platform::XmlDocument& document);
// Whether the scenario is as it was read or last saved.
bool ScenarioUnchanged(clCropRotation& scenario);
// Takes the scenario as it is now for what was read or last saved. The file holds informative texts
// in the language it was written in: after a change of language an unchanged scenario stays so.
void MarkScenarioUnchanged(clCropRotation& scenario);
// A field loses the leading crops whose crop year lies before the first year the program computes.
void DropCropsBeforeStartYear(clCropRotation& field);
// A scenario that starts before next year moves forward by whole years.
void ShiftScenarioToNextYear(clCropRotation& scenario);
