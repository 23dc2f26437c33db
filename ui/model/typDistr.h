// typDistr.h --- one crop quantity given for the product, the crop residues and the roots.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string_view>

class typDistr {
public:
    // -1 means "not given".
    float Prod = -1;
    float Resi = -1;
    float root = -1;

    // One element of that name with the attributes prod, resi and root.
    void getXML(std::string_view name, pugi::xml_node parent, int16_t level) const;
    // Reads the parent's first child of that name; none leaves the values unchanged.
    // A missing attribute is an XmlReadError (the values read before it stay).
    void distrFromXmlNode(std::string_view name, pugi::xml_node parent);
    std::shared_ptr<typDistr> Clone() const;
};
