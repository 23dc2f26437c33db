// typDistr.cpp --- crop quantity triple and its XML element.
#include "model/typDistr.h"

#include "model/Scenarios.h"

void typDistr::getXML(std::string_view name, pugi::xml_node parent, int16_t level) const
{
    // All three attributes are written, including -1 for a value not given.
    pugi::xml_node e = AddChildElement(level, parent, name);
    setAttr(e, "prod", Prod);
    setAttr(e, "resi", Resi);
    setAttr(e, "root", root);
}

void typDistr::distrFromXmlNode(std::string_view name, pugi::xml_node parent)
{
    // With no such element the values stay as they are, for instance the default -1.
    pugi::xml_node e = firstChild(parent, name);
    if (!e)
        return;
    // Each attribute is required; the text passed with it names the element and the attribute.
    const auto value = [&](const char* attribute) {
        return textToFloat(requiredAttr(e, attribute), std::string(name) + " " + attribute);
    };
    Prod = value("prod");
    Resi = value("resi");
    root = value("root");
}

std::shared_ptr<typDistr> typDistr::Clone() const
{
    // A new object holding the same three values.
    return std::make_shared<typDistr>(*this);
}
