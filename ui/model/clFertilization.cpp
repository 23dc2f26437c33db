// clFertilization.cpp --- a fertilization: list values, derived percentages, names, tooltip and XML.
#include "model/clFertilization.h"

#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"

#include <cmath>

namespace {

// Rounded to `decimals` decimals, halves to the even digit, in the user's number format.
std::string rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return platform::localeText(std::nearbyint(v * scale) / scale);
}

// An infinity where a small enough dry matter takes the share beyond a float (the check before a run
// refuses it).
float percentOfDryMatter(double part, float dryMatter)
{
    return dryMatter == 0 ? 0.0f : platform::nearestFloat(part / dryMatter * 100);
}

} // namespace

void clFertilization::setFertid(int16_t id)
{
    fertid_ = id;
    const FertilizerRecord f = GetFertilizer(id);
    Amount = f.stdAmount;
    DryMatter = f.dryMatter;
    OrgMatter = f.organicMatter;
    N_ = f.nTotal;
    P2O5_ = f.p2o5;
    K2O_ = f.k2o;
    IAGE = f.orgAge;
    nMin = f.nMineral;
    ApplYear = currentCalendarYear();
    ApplWeek = 1;
}

void clFertilization::setN(float v)
{
    N_ = v;
    SetMineralFertTotals();
}

void clFertilization::setP2O5(float v)
{
    P2O5_ = v;
    SetMineralFertTotals();
}

void clFertilization::setK2O(float v)
{
    K2O_ = v;
    SetMineralFertTotals();
}

void clFertilization::SetMineralFertTotals()
{
    if (fertid_ != 0)
        return;
    OrgMatter = 0;
    const double total = double(K2O_) + double(N_) + double(P2O5_);
    Amount = total;
    // Three contents near a float's largest, as only a file edited by hand holds them, sum beyond it.
    DryMatter = platform::nearestFloat(total);
}

float clFertilization::DMPerc() const
{
    return fertid_ >= 1 ? float(double(DryMatter) / 1000 * 100) : 100.0f;
}
float clFertilization::OMpercDM() const
{
    return percentOfDryMatter(OrgMatter, DryMatter);
}
float clFertilization::NpercDM() const
{
    return percentOfDryMatter(N_, DryMatter);
}
float clFertilization::NminpercDM() const
{
    return percentOfDryMatter(nMin, DryMatter);
}
float clFertilization::P2O5percDM() const
{
    return percentOfDryMatter(P2O5_, DryMatter);
}
float clFertilization::K2OpercDM() const
{
    return percentOfDryMatter(K2O_, DryMatter);
}

std::string clFertilization::MyScreenName() const
{
    const std::string listName = trimmed(GetFertilizer(fertid_).fertName[size_t(ListLanguage())]);
    if (!MyName.empty() && upperCase(trimmed(MyName)) != upperCase(listName))
        return MyName + "\r\n(" + upperCase(listName) + ")\r\n";
    return upperCase(listName) + "\r\n";
}

std::string clFertilization::Tooltip(bool noDate) const
{
    std::string t = MyScreenName();
    if (!noDate)
        t += trimmed(WeekName(ApplWeek)) + " " + std::to_string(ApplYear) + "\r\n";
    const std::string ds = DataClassText(50), os = DataClassText(51), ton = DataClassText(52);
    if (fertid_ != 0 && upperCase(trimmed(GetFertilizer(fertid_).amountUnit)) == "KG") {
        t += rounded(Amount, 0) + " kg/ha\r\n";
        t += rounded(double(N_) / 10, 0) + " % N\r\n";
        t += rounded(double(P2O5_) / 10, 0) + " % P2O5\r\n";
        t += rounded(double(K2O_) / 10, 0) + " % K2O\r\n";
        t += rounded(double(DryMatter) / 10, 0) + " % " + ds + "\r\n";
        t += rounded(double(OrgMatter) / 10, 0) + " % " + os;
    } else if (fertid_ != 0) {
        t += rounded(Amount, 0) + " kg/ha\r\n";
        t += rounded(N_, 2) + " kg N/" + ton + "\r\n";
        t += rounded(P2O5_, 1) + " kg P2O5/" + ton + "\r\n";
        t += rounded(K2O_, 1) + " kg K2O/" + ton + "\r\n";
        t += rounded(DryMatter, 0) + " kg " + ds + "/" + ton + "\r\n";
        t += rounded(OrgMatter, 0) + " kg " + os + "/" + ton;
    } else {
        t += rounded(N_, 1) + " kg N/ha\r\n";
        t += rounded(P2O5_, 1) + " kg P2O5/ha\r\n";
        t += rounded(K2O_, 1) + " kg K2O/ha";
    }
    return t;
}

std::shared_ptr<clFertilization> clFertilization::Clone() const
{
    auto c = std::make_shared<clFertilization>();
    c->setFertid(fertid_);
    c->Amount = Amount;
    c->ApplWeek = ApplWeek;
    c->ApplYear = ApplYear;
    c->DryMatter = DryMatter;
    c->setK2O(K2O_);
    c->setN(N_);
    c->OrgMatter = OrgMatter;
    c->setP2O5(P2O5_);
    c->nMin = nMin;
    c->IAGE = IAGE;
    c->MyName = MyName;
    c->Tag = Tag;
    return c;
}

pugi::xml_node clFertilization::getXML(pugi::xml_node parent, int16_t indent) const
{
    pugi::xml_node e = AddChildElement(indent, parent, "fertilization");
    setAttr(e, "id", fertid_);
    setAttr(e, "name", MyName);
    setAttr(e, "year", ApplYear);
    setAttr(e, "week", ApplWeek);
    setAttr(e, "amount", Amount);
    setAttr(e, "N", N_);
    setAttr(e, "P2O5", P2O5_);
    setAttr(e, "K2O", K2O_);
    setAttr(e, "drymatter", DryMatter);
    setAttr(e, "orgmatter", OrgMatter);
    setAttr(e, "Nmin", nMin);
    setAttr(e, "IAge", IAGE);
    return e;
}

bool clFertilization::setXML(pugi::xml_node element, std::string* why)
{
    try {
        readXML(element);
    } catch (const XmlReadError& e) {
        if (why)
            *why = e.what();
        return false;
    }
    return true;
}

void clFertilization::readXML(pugi::xml_node element)
{
    // The fertilizer must be named by a number: without one the number rule would make it the mineral
    // fertilizer, whose contents per ton would then count as kg/ha. A number the list lacks is read as
    // it is; the check before a run refuses it.
    const pugi::xml_attribute id = element.attribute("id");
    if (!id)
        throw XmlReadError(DataClassText(257));
    if (!startsWithNumber(id.value()))
        throw XmlReadError(DataClassText(256, "[TEXT]", id.value()));
    fertid_ = textToInt16(id.value(), "id");
    // Each other attribute that is there is read, whatever the one before it held. One that is missing
    // leaves its field as it is (0 or empty in a new fertilization): older files lack Nmin and IAge. The
    // values go straight into the fields: reading sets no list values and no mineral totals.
    for (const auto& [name, field] : {std::pair{"year", &ApplYear}, std::pair{"week", &ApplWeek}})
        if (const pugi::xml_attribute a = element.attribute(name))
            *field = dateNumber(a.value(), DataClassText(252), name);
    if (const pugi::xml_attribute a = element.attribute("name"))
        MyName = a.value();
    if (const pugi::xml_attribute a = element.attribute("amount"))
        Amount = textToDouble(a.value(), "amount");
    for (const auto& [name, field] : {std::pair{"N", &N_}, std::pair{"P2O5", &P2O5_}, std::pair{"K2O", &K2O_},
                                      std::pair{"drymatter", &DryMatter}, std::pair{"orgmatter", &OrgMatter},
                                      std::pair{"Nmin", &nMin}, std::pair{"IAge", &IAGE}})
        if (const pugi::xml_attribute a = element.attribute(name))
            *field = textToFloat(a.value(), name);
}
