// clCropRotation.h --- a scenario or field: soil, groundwater, region, MINAS norms, rotation and
// measurements.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

class ClCulture;
class CropPlan;
class clCultures;
class clList;
class clResult;

class clCropRotation {
public:
    clCropRotation();

    // MINAS loss norms, kg/ha; from the settings when the object is made.
    int16_t MaxNLeachNature = 0;
    int16_t MaxNleach = 0;
    int16_t MaxNLeachSens = 0;
    int16_t MaxPLeach = 0;
    bool IsNature = false;
    bool IsSensSoil = false;
    bool Callibrated = false;
    double CallibrationDate = 0; // days since 30 December 1899, time of day as the fraction
    // Initial apparent ages of the humus pools, years.
    float humusoAge = 24.0f;
    float humusyAge = 4.0f;
    float humusfAge = 1.4f;
    // kg N/ha per year of fertilizers 30 and 31, set by the model input writer; never stored.
    double internalNCirculationPerYear = 0;
    // The soil-process values a calibration fits, in the order of the engine's calibration file.
    static const std::array<float clCropRotation::*, 11> calibratedValues;
    // What the last calibration of this session wrote into them. The check before a run takes these
    // whatever their range: with a damaged parameter file the engine fits them within its own, wider
    // bounds. Never stored.
    std::optional<std::array<float, 11>> lastCalibration;

    int16_t GWWinter = 80; // cm below the surface
    int16_t GWsummer = 120;
    int16_t soilRootDepth = 100; // cm
    float soilUpperTextFact = 0;
    float soilUpperNleach = 0.85f;
    float soilLowerNleach = 0.85f;
    float soilNcontGW = 15; // mg/l
    float soilDenitr = 0.1f;
    float soilNFixCeil = 15; // kg/ha
    float soilAsDis = 0.45f;
    float soilCNMicro = 8.3f;
    float soilMWU = 0.75f;
    float ETbare = 0.25f;
    float Ndep = 0; // kg N/ha per year
    float SoilpH = 7.0f;
    float SoilOrgContent = 2.0f; // %
    int16_t SoilUpperType = 0;
    int16_t SoilUpperThickness = 30; // cm
    int16_t SoilLowerType = 0;
    std::string RotationName = "Nieuw scenario";
    int16_t region = 0;
    std::string Description;
    int32_t rotationType = 1; // 0 scenario, 1 field
    std::string origPath;     // the file read from or last saved to
    // The `field` element this program writes for the scenario as it was read (before any adjustment)
    // or last saved, as FieldSubtreeText gives it; empty for a scenario never read or saved. What
    // the change check compares with, so that the file's own bytes (a month name of another locale,
    // a soil name in another language) count as no change.
    std::string savedFieldText;

    // Writing the flag also sets the groundwater depths (250 cm, or back to 120 and 80).
    bool SoilDroughtSensitive() const { return droughtSensitive_; }
    void setSoilDroughtSensitive(bool v);
    // Stores the flag alone, as a file gives it with its own depths.
    void setSoilDroughtSensitiveFlag(bool v) { droughtSensitive_ = v; }

    // cm; for a field the rooting depth less the top layer, else 30.
    int16_t SoilLowerThickness() const;

    std::shared_ptr<clCultures> Cultures();
    void setCultures(std::shared_ptr<clCultures> v) { cultures_ = std::move(v); }
    std::shared_ptr<clResult> result();
    void setResult(std::shared_ptr<clResult> v) { result_ = std::move(v); }
    std::shared_ptr<clList> OrgMeasurements();
    void setOrgMeasurements(std::shared_ptr<clList> v) { orgMeasurements_ = std::move(v); }
    std::shared_ptr<clList> NminMeasurements();
    void setNminMeasurements(std::shared_ptr<clList> v) { nminMeasurements_ = std::move(v); }
    // Gives the measurement and irrigation lists the titles of the language now active.
    void RetitleLists();
    // Every irrigation of the rotation in one new list, with the culture number as extra column.
    std::shared_ptr<clList> Irrigations();

    // The period of the rotation.
    int16_t startyear() const;
    int16_t startweek() const { return 1; }
    int16_t endYear() const;
    int16_t EndWeek() const;
    int32_t SpanInWeeks() const;

    // The report's fragments that describe the scenario, each a finished piece of HTML that the report
    // strings together (results/PrintReport.h). Texts the person typed are escaped; the captions, which
    // may hold markup, are not. They read the scenario and change nothing.
    // The name, the description and the region.
    std::string HTMLHead() const;
    // The soil in one table: top layer and subsoil.
    std::string HTMLSoilSimple() const;
    // The soil with groundwater and leaching, then a table of the soil-process parameters.
    std::string HTMLSoilAdvanced() const;
    // The rotation in one table of ten columns: the crops, each followed by its green manures in
    // italics, then the fertilizations of all crops, then the organic ones again with their contents.
    std::string HTMLRotationSimple();
    // The rotation in one table of eleven columns in seven parts (dates, yield, planting material,
    // contents, initial ages, fertilizations, organic fertilizations), then the irrigations.
    std::string HTMLRotationAdvanced();
    // Appends to `hfr1` a row per fertilization of `cult` and to `hfr2` a row per organic one, each
    // showing `cultid`. `nextLetter` is the position in the rotation of the next fertilization, whose
    // letter is fertilizationLetter(nextLetter); each fertilization uses one up. `advanced` gives the
    // rows of the eleven-column table, else of the ten-column one.
    void HTMLFillFertLines(ClCulture& cult, int16_t cultid, int& nextLetter, std::string& hfr1,
                           std::string& hfr2, bool advanced) const;

    std::string fileExtension() const;
    std::string rotationTypeString() const;
    // Base name of the engine files: the name without blanks, cut to eight characters, with
    // only characters that are safe in a file name.
    std::string FilenameIn8Dig() const;

    // Checks.
    bool IsSoilComplete();
    // What keeps the soil from being complete, in the order the soil dialog shows the values;
    // none for a complete soil.
    enum class SoilGap { TopsoilType, Thickness, pH, OrganicMatter, SubsoilType, RootDepth };
    std::vector<SoilGap> SoilGaps();
    // A region of the active country's region list.
    bool IsRegionCompleted() const;
    bool IsCulturesComplete() const;
    bool IsFertsComplete() const;
    bool IsAllComplete();
    // Against the engine limits, counted on what the engine receives, and every date of a culture
    // within the longest run from its sowing; shows why when not.
    bool WithinCoreBounds() const;
    // The measurements against the rotation's years; shows why when not, naming the measurements
    // outside them.
    bool MeasurementsWithinBounds();
    // What the engine receives against the bounds of the editors' inputs (InputLimits.h) and against
    // each other: the soil (its organic matter from below, also beside a measurement), the yields and a
    // worked-in last cut no larger than its grass's yield, a field's measurements (an empty one where
    // its grid allows it), the fertilizations' amounts and contents in their fertilizer's unit and a
    // dry matter that can carry what a fertilization holds, and every sowing, harvest, irrigation and
    // fertilization within the years the engine runs, from the first sowing to the last culture's
    // harvest. A value equal to the standard of the reference lists passes, and no number passes that
    // a single-precision float cannot hold. Shows why when not, naming each culture, fertilization,
    // irrigation and measurement with the value and its range in the units the editors show. Asked
    // before a run, a comparison and a calibration only: the file opens, saves and shows in the editors
    // as it is.
    bool ValuesWithinInputBounds() const;
    // The lines of that check that name the soil's values, each ending in a line break; the organic
    // matter only where the soil step's own bounds do not name it already. Empty when all pass.
    std::string SoilValuesOutsideInputBounds();

    // Clears the chart and draws the rotation into it: a bar per crop and green manure with its
    // running number, a lettered arrow per fertilization, a dot per irrigation and a triangle per
    // note of the crops, each with its hover id (PlanItems.h).
    void Redraw(CropPlan& cp);
    // The soil in seven lines: the top layer's thickness and type, pH, organic matter, drought
    // sensitivity and the lower layer's type.
    std::string SoilTooltip() const;

    // The `field` element.
    pugi::xml_node getXML(pugi::xml_node parent, int16_t indent);
    // Fills a new object; false (with the reason in `why`) when the element cannot be read.
    bool setXML(pugi::xml_node fldNode, const std::string& filename, std::string* why = nullptr);

private:
    bool hasCultures() const;
    // Appends the five rows of a crop or green manure, numbered `rowNr`, to the first five parts of the
    // detailed rotation table.
    void HTMLCultureRow(std::string& datesPart, std::string& yieldPart, std::string& plantPart,
                        std::string& contentsPart, std::string& agePart, ClCulture& cult,
                        int16_t rowNr) const;

    bool droughtSensitive_ = false;
    std::shared_ptr<clCultures> cultures_;
    std::shared_ptr<clResult> result_;
    std::shared_ptr<clList> orgMeasurements_;
    std::shared_ptr<clList> nminMeasurements_;
};

// kg organic matter per hectare of the young and the fresh humus pool of the top layer.
inline constexpr double youngHumusQuantity = 6000;
inline constexpr double freshHumusQuantity = 2000;

// kg organic matter per hectare of the old humus pool of the top layer (bulk density 1.4) less the
// young (6000) and fresh (2000) pools; light soils (type 3 or less) of a calculation that is not a
// calibration count at most 2.5 % organic matter, of which 0.8. Not limited: may be negative.
double OldHumusQuantity(std::int16_t soilType, double orgMatter, std::int16_t thickness, bool calibrated);
