// Scenarios.h --- opening and saving scenario and field files, and the XML helpers every data file uses.
#pragma once

#include "platform/XmlDocument.h"

#include <string>

// Loads the XML file at `path` into a new, empty document: whitespace text nodes kept, no validation,
// no external entities. False, with an empty document, for a missing file, an empty path or text
// that is not well-formed XML.
bool LoadXmlDocument(const std::string& path, platform::XmlDocument& document);
