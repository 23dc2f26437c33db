// ClCulture.h --- one crop or green manure of a rotation: dates, yield, crop properties and children.
#pragma once

#include "model/typDistr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

class clCultures;
class clFertilizations;
class clList;
class clNotes;
class clResult;
struct CropRecord;

class ClCulture {
public:
    ClCulture();

    // Plain values.
    bool Irrigated = false;
    int32_t ColorID = 0;
    int32_t BackColor = 0; // red + 256 green + 65536 blue
    int32_t ForeColor = 0;
    std::string Tag;        // selection mark of the editors; not saved
    int32_t grassUsage = 0; // 1 and 2 are grazed (2 with half the amount)
    int16_t grassCloverPart = 0;
    bool grassLastAsAppl = false;
    double grassLastAsApplProduce = 0; // kg/ha
    int16_t cropType = 0;              // 1 crop, otherwise green manure
    bool bio = false;
    int16_t FcovYear = 0;
    int16_t FcovWeek = 0;
    int16_t RipeYear = 0;
    int16_t ripeweek = 0;
    double Produce = 0;       // kg/ha
    int16_t Appreciation = 0; // yield class 0 to 4
    int16_t StrawTaken = 0;
    float DMPerc = 0;
    float NFIXi = 0; // kg N/ha
    float ETMAX = 0;
    float RDepth = 0;     // cm
    float PLantQUANT = 0; // kg/ha
    float PlantNpercDM = 0;
    float PLantP2O5 = 0;
    float PLantK2O = 0;
    int32_t rotationType = 0; // 0 scenario, 1 field

    // Dry-matter percentage of the planting material: held as last given (a 32-bit value,
    // or the 64-bit number a file gave), read as a 32-bit float (an infinity beyond its range).
    float PlantDMPerc() const;
    // The value as it was last given, before it is read as a 32-bit float.
    double PlantDMPercGiven() const { return plantDMPerc_; }
    void setPlantDMPerc(float v);
    void setPlantDMPercFromFile(double v);

    // Choosing the crop loads the crop list's standard values (years relative to the crop year).
    int16_t CropID() const { return CropID_; }
    void setCropID(int16_t id);

    int16_t sowWeek() const { return sowWeek_; }
    int16_t SowYear() const { return SowYear_; }
    int16_t harvestWeek() const { return harvestWeek_; }
    int16_t harvestyear() const { return harvestyear_; }
    void setSowWeek(int16_t week);     // also sets the standard full-cover date
    void setSowYear(int16_t year);     // moves the whole culture by whole years
    void setHarvestWeek(int16_t week); // also sets the standard ripening date
    void setHarvestyear(int16_t year); // a ploughing-year grass moves whole

    // Triples, never absent.
    std::shared_ptr<typDistr> DMDistr = std::make_shared<typDistr>();
    std::shared_ptr<typDistr> NpercDM = std::make_shared<typDistr>();
    std::shared_ptr<typDistr> P2O5perc = std::make_shared<typDistr>();
    std::shared_ptr<typDistr> K2Operc = std::make_shared<typDistr>();
    std::shared_ptr<typDistr> Applied = std::make_shared<typDistr>();
    std::shared_ptr<typDistr> IAGE = std::make_shared<typDistr>();

    // Children, created on first read.
    std::shared_ptr<clFertilizations> Fertilizations();
    std::shared_ptr<clCultures> GreenManurings();
    std::shared_ptr<clNotes> notes();
    std::shared_ptr<clResult> result();
    // A field keeps one list; a scenario gets a new one at every read, holding the
    // standard irrigation of an irrigated crop.
    std::shared_ptr<clList> Irrigations();
    void setFertilizations(std::shared_ptr<clFertilizations> v) { fertilizations_ = std::move(v); }
    void setGreenManurings(std::shared_ptr<clCultures> v) { greenManurings_ = std::move(v); }
    void setNotes(std::shared_ptr<clNotes> v) { notes_ = std::move(v); }
    void setResult(std::shared_ptr<clResult> v) { result_ = std::move(v); }
    void setIrrigations(std::shared_ptr<clList> v) { irrigations_ = std::move(v); }
    // Gives a kept irrigation list the titles of the language now active.
    void RetitleIrrigations();
    bool hasFertilizations() const { return fertilizations_ != nullptr; }
    bool hasGreenManurings() const { return greenManurings_ != nullptr; }

    // Absolute weeks: 52 x year + week.
    int32_t absSowWeek() const { return 52 * int32_t(SowYear_) + sowWeek_; }
    int32_t AbsFcovWeek() const { return 52 * int32_t(FcovYear) + FcovWeek; }
    int32_t AbsRipeWeek() const { return 52 * int32_t(RipeYear) + ripeweek; }
    int32_t AbsHArvWeek() const { return 52 * int32_t(harvestyear_) + harvestWeek_; }
    // The earliest sowing of the culture and its green manures.
    int32_t AbsStartWeek() const;
    // The crop year: the sowing year less the crop's relative sowing year.
    int16_t cultYear() const;
    // Weeks from sowing to harvest; no value when harvested in a year before sowing.
    std::optional<int16_t> GrowWeeks() const;

    void getStandardFcovDate(int16_t& week, int16_t& year, const ClCulture* cult = nullptr) const;
    void getStandardRipeDate(int16_t& week, int16_t& year) const;
    void getStandardHarvestDate(int16_t& week, int16_t& year) const;
    double getStandardProduce(bool bio, int16_t appr) const;

    // Moves every year of the culture and its children. Refused whole (OverflowError, nothing
    // changed) when a year would leave the 16-bit range.
    void ShiftYear(int16_t Years);

    std::shared_ptr<ClCulture> Clone(bool cloneGrManurings, bool cloneFertilizations);
    std::string Tooltip() const;

    int16_t grassType() const;
    bool isGrass() const { return grassType() >= 1; }
    bool isGrassSow() const;
    bool isGrassPlow() const;

    // The culture element ("culture" or "greenManuring").
    pugi::xml_node getXML(pugi::xml_node parent, int16_t level);
    // Fills a culture its collection has just created; false when the element cannot be
    // read, with the reason in `why` when given. The reason names the culture as the crop plan does:
    // by `number`, its number there (each crop and each of its green manures takes the next one, in
    // file order), and by its crop's name once it has its crop.
    bool setXML(pugi::xml_node cultnode, std::string* why = nullptr, int number = 1);
    // As setXML, throwing XmlReadError with the reason.
    void readXML(pugi::xml_node cultnode, int number);

private:
    // The crop of the element's `id`, taken with the crop list's standard values.
    void readCrop(pugi::xml_node cultnode);
    // All the element holds besides its crop; its green manures are numbered on from `number`.
    void readContents(pugi::xml_node cultnode, int number);
    CropRecord crop() const;
    bool canShift(int16_t Years) const;
    void shiftUnchecked(int16_t Years);

    int16_t CropID_ = 0;
    int16_t sowWeek_ = 0;
    int16_t SowYear_ = 0;
    int16_t harvestWeek_ = 0;
    int16_t harvestyear_ = 0;
    int16_t weeksSowToCover_ = 0;
    int16_t weeksRipeToHarvest_ = 0;
    double plantDMPerc_ = 0;
    bool plantDMPercIsDouble_ = false;

    std::shared_ptr<clFertilizations> fertilizations_;
    std::shared_ptr<clCultures> greenManurings_;
    std::shared_ptr<clNotes> notes_;
    std::shared_ptr<clList> irrigations_;
    std::shared_ptr<clResult> result_;
};
