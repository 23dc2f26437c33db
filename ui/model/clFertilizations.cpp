// clFertilizations.cpp --- the fertilization collection: sorting and XML.
#include "model/clFertilizations.h"

#include "model/Scenarios.h"
#include "settings/WeekCalendar.h"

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
    items_.sort([](const clFertilization& a, const clFertilization& b) {
        return DateOfWeek(a.ApplWeek, a.ApplYear) < DateOfWeek(b.ApplWeek, b.ApplYear);
    });
}

void clFertilizations::setXML(pugi::xml_node cultnode)
{
    for (pugi::xml_node e = cultnode.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && std::string_view(e.name()) == "fertilization")
            Add()->setXML(e);
}

void clFertilizations::getXML(pugi::xml_node cultnode, int16_t indent) const
{
    for (const auto& f : items_)
        f->getXML(cultnode, indent);
}
