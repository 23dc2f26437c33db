// typDistr.cpp --- crop quantity triple and its XML element.
#include "model/typDistr.h"

#include "model/Scenarios.h"

void typDistr::getXML(std::string_view name, pugi::xml_node parent, int16_t level) const
{
    pugi::xml_node e = AddChildElement(level, parent, name);
    setAttr(e, "prod", Prod);
    setAttr(e, "resi", Resi);
    setAttr(e, "root", root);
}

void typDistr::distrFromXmlNode(std::string_view name, pugi::xml_node parent)
{
    pugi::xml_node e = firstChild(parent, name);
    if (!e)
        return;
    Prod = numberToFloat(readNumber(requiredAttr(e, "prod")), name);
    Resi = numberToFloat(readNumber(requiredAttr(e, "resi")), name);
    root = numberToFloat(readNumber(requiredAttr(e, "root")), name);
}

std::shared_ptr<typDistr> typDistr::Clone() const
{
    return std::make_shared<typDistr>(*this);
}
