// Scenarios.cpp --- opening and saving scenario and field files, and the XML helpers every data file uses.
#include "model/Scenarios.h"

bool LoadXmlDocument(const std::string& path, platform::XmlDocument& document)
{
    return document.load(path);
}
