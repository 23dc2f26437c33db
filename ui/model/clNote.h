// clNote.h --- one dated note of a culture.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class clNote {
public:
    std::string Tag; // selection mark of the notepad; not stored, not copied
    int16_t year = 0;
    int16_t week = 0;
    std::string noteText; // may hold CR LF

    // The week's name in capitals, CR LF, the text.
    std::string Tooltip() const;
    std::shared_ptr<clNote> Clone() const;
    pugi::xml_node getXML(pugi::xml_node parent, int16_t level) const;
    // False, with the reason in `why` when given, when `week` or `year` is missing or no whole number
    // of 16 bits; what was read before stays, and the text is not read.
    bool setXML(pugi::xml_node element, std::string* why = nullptr);

    // The stored form of a note's text and back.
    static std::string escapeText(const std::string& text);
    static std::string unescapeText(const std::string& stored);
};
