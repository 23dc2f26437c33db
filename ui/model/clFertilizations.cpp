// clFertilizations.cpp --- the fertilization collection: sorting and XML.
#include "model/clFertilizations.h"

#include "model/Scenarios.h"
#include "settings/WeekCalendar.h"

// A null `fert` is replaced by a new default fertilization; the one stored, given or new, is
// returned so the caller can fill it in.
std::shared_ptr<clFertilization> clFertilizations::Add(std::string_view sKey,
                                                       std::shared_ptr<clFertilization> fert)
{
    if (!fert)
        fert = std::make_shared<clFertilization>();
    items_.add(fert, sKey);
    return fert;
}

void clFertilizations::Sort()
{
    // Orders by the date that DateOfWeek gives for the week and year, not by the raw numbers.
    items_.sort([](const clFertilization& a, const clFertilization& b) {
        return DateOfWeek(a.ApplWeek, a.ApplYear) < DateOfWeek(b.ApplWeek, b.ApplYear);
    });
}

std::vector<UnreadFertilization> clFertilizations::setXML(pugi::xml_node cultnode)
{
    std::vector<UnreadFertilization> unread;
    // Counts only `fertilization` elements, so the number reported for an unread one is its place
    // among them, not among all children.
    int index = 0;
    for (pugi::xml_node e = cultnode.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element || std::string_view(e.name()) != "fertilization")
            continue;
        ++index;
        auto f = std::make_shared<clFertilization>();
        std::string why;
        // A fertilization that fails is never added; its reason goes back with its number and
        // `name`.
        if (f->setXML(e, &why))
            Add({}, f);
        else
            unread.push_back({index, e.attribute("name").value(), why});
    }
    return unread;
}

void clFertilizations::getXML(pugi::xml_node cultnode, int16_t indent) const
{
    for (const auto& f : items_)
        f->getXML(cultnode, indent);
}
