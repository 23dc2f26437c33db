// clNotes.cpp --- the note collection: copy, sorting and XML.
#include "model/clNotes.h"

#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "settings/WeekCalendar.h"

std::shared_ptr<clNotes> clNotes::Clone() const
{
    auto c = std::make_shared<clNotes>();
    for (const auto& n : items_)
        c->Add({}, n->Clone());
    return c;
}

void clNotes::Sort()
{
    items_.sort([](const clNote& a, const clNote& b) {
        return DateOfWeek(a.week, a.year) < DateOfWeek(b.week, b.year);
    });
}

void clNotes::setXML(pugi::xml_node element)
{
    int index = 0;
    for (pugi::xml_node e = element.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element || std::string_view(e.name()) != "note")
            continue;
        ++index;
        // A note kept without its date would be kept without its text, which the next save then drops:
        // the person's words are worth refusing the file for.
        auto note = std::make_shared<clNote>();
        std::string why;
        if (!note->setXML(e, &why))
            throw XmlReadError(DataClassText(255, "[INDEX]", std::to_string(index), "[REASON]", why));
        Add({}, note);
    }
}

void clNotes::getXML(pugi::xml_node parent, int16_t level) const
{
    for (const auto& n : items_)
        n->getXML(parent, level);
}

std::shared_ptr<clNote> clNotes::Add(std::string_view sKey, std::shared_ptr<clNote> note)
{
    if (!note)
        note = std::make_shared<clNote>();
    items_.add(note, sKey);
    return note;
}
