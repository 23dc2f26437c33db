// clFertilization.h --- one application of a fertilizer: which, when, how much, and its contents.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class clFertilization {
public:
    std::string MyName; // the user's own name; empty when the list name is used
    std::string Tag;    // selection mark of the editors; not saved
    double Amount = 0;  // kg product per ha
    int16_t ApplYear = 0;
    int16_t ApplWeek = 0; // 1 to 52
    // Per 1000 kg product for an organic fertilizer; kg/ha for the mineral fertilizer.
    float DryMatter = 0;
    float OrgMatter = 0;
    float nMin = 0;
    float IAGE = 0; // initial age of the organic matter, years

    // -1 none, 0 mineral fertilizer, 1 and above an organic fertilizer. Setting it loads the
    // fertilizer list's standard amount and contents and dates the application week 1 of this year.
    int16_t fertid() const { return fertid_; }
    void setFertid(int16_t id);

    // Nutrients; setting one keeps the mineral fertilizer's amount and dry matter at their sum.
    float N() const { return N_; }
    float P2O5() const { return P2O5_; }
    float K2O() const { return K2O_; }
    void setN(float v);
    void setP2O5(float v);
    void setK2O(float v);

    // Percentages the model input file needs.
    float DMPerc() const;
    float OMpercDM() const;
    float NpercDM() const;
    float NminpercDM() const;
    float P2O5percDM() const;
    float K2OpercDM() const;

    // The display name, ending in CR LF (own name, then the list name in brackets).
    std::string MyScreenName() const;
    std::string Tooltip(bool noDate = false) const;

    // A new copy; a copy of a mineral fertilization holds its totals (amount and dry matter the sum of
    // N, P2O5 and K2O, no organic matter), while this one stays as it is.
    std::shared_ptr<clFertilization> Clone() const;

    pugi::xml_node getXML(pugi::xml_node parent, int16_t indent) const;
    // Stores each attribute that is there straight into its field; a missing one other than `id` leaves
    // its field as it is. False, with the reason in `why` when given, when the fertilizer id is missing
    // or no number, a value does not fit its field or the year or week is no number: such an element
    // cannot be read.
    bool setXML(pugi::xml_node element, std::string* why = nullptr);

private:
    void SetMineralFertTotals();
    // As setXML, throwing XmlReadError with the reason.
    void readXML(pugi::xml_node element);

    int16_t fertid_ = 0;
    float N_ = 0;
    float P2O5_ = 0;
    float K2O_ = 0;
};
