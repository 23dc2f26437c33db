// clNote.cpp --- a culture's note: hover text, copy and its `note` element.
#include "model/clNote.h"

#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "settings/WeekCalendar.h"

#include <array>
#include <string_view>

namespace {

// The sequences a stored note text uses for characters it cannot hold as they stand.
struct Sequence {
    std::string_view stored;
    std::string_view plain;
};
// "&amp;" comes last so that the others are tried first when decoding.
const std::array<Sequence, 6> sequences{{
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&hrt;", "\r\n"},
    {"&cr;", "\r"},
    {"&lf;", "\n"},
    {"&amp;", "&"},
}};

} // namespace

std::string clNote::escapeText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>')
            out += "&gt;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "&hrt;";
            ++i;
        } else if (c == '\r')
            out += "&cr;"; // a lone break would be lost with the indentation on reading
        else if (c == '\n')
            out += "&lf;";
        else if (c == '&') {
            // Only an ampersand that would read back as one of the sequences needs escaping;
            // any other stays as it is, as older files have it.
            bool looksLikeSequence = false;
            for (const auto& s : sequences)
                if (std::string_view(text).substr(i).starts_with(s.stored))
                    looksLikeSequence = true;
            out += looksLikeSequence ? "&amp;" : "&";
        } else
            out += c;
    }
    return out;
}

std::string clNote::unescapeText(const std::string& stored)
{
    // The writer ends the element with CR LF and the indentation: take that away.
    std::string t = stored;
    const size_t lastBreak = t.find_last_of("\r\n");
    if (lastBreak != std::string::npos && t.find_first_not_of(' ', lastBreak + 1) == std::string::npos) {
        size_t cut = lastBreak;
        while (cut > 0 && (t[cut - 1] == '\r' || t[cut - 1] == '\n'))
            --cut;
        t.erase(cut);
    }
    std::string out;
    for (size_t i = 0; i < t.size();) {
        bool decoded = false;
        if (t[i] == '&')
            for (const auto& s : sequences)
                if (std::string_view(t).substr(i).starts_with(s.stored)) {
                    out += s.plain;
                    i += s.stored.size();
                    decoded = true;
                    break;
                }
        if (!decoded)
            out += t[i++];
    }
    return out;
}

std::string clNote::Tooltip() const
{
    return upperCase(WeekName(week)) + "\r\n" + noteText;
}

std::shared_ptr<clNote> clNote::Clone() const
{
    auto c = std::make_shared<clNote>();
    c->year = year;
    c->week = week;
    c->noteText = noteText;
    return c;
}

pugi::xml_node clNote::getXML(pugi::xml_node parent, int16_t level) const
{
    pugi::xml_node e = AddChildElement(level, parent, "note");
    setAttr(e, "year", year);
    setAttr(e, "week", week);
    appendText(e, escapeText(noteText));
    CloseIndentation(level, e);
    return e;
}

bool clNote::setXML(pugi::xml_node element, std::string* why)
{
    try {
        ReadDateElement("note", DataClassText(252), year, week, {}, element); // the week first, then the year
    } catch (const XmlReadError& e) {
        if (why)
            *why = e.what();
        return false;
    }
    noteText = unescapeText(nodeText(element));
    return true;
}
