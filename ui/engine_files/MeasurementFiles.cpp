// MeasurementFiles.cpp --- the weekly files beside the model input file: measured mineral nitrogen
// (".MIN"), irrigations (".IRR") and organic-matter measurements as old-humus quantities (".OM").
#include "engine_files/EngineFileLines.h"
#include "engine_files/Files.h"

#include "model/clCropRotation.h"
#include "model/clList.h"
#include "model/clListItem.h"

using enginefiles::numField;

namespace {

// Lines 1 to 6 of every measurement and irrigation file.
std::vector<std::string> head(const std::string& identifier, const std::string& extension, const std::string& columns,
                              const clCropRotation& rotation, int count)
{
    return {enginefiles::identifierLine(identifier, rotation),
            rotation.FilenameIn8Dig() + extension,
            "Year  week weeks",
            "   1     1" + numField(count, 6, 0),
            columns,
            std::string(70, '-')};
}

// Week 1 is the first week of the rotation's first year.
std::int32_t runWeek(const clListItem& item, const clCropRotation& rotation)
{
    return item.absWeek() - 52 * std::int32_t(rotation.startyear());
}

std::string weeklyRow(const clListItem& item, const clCropRotation& rotation)
{
    return FixedNumber(runWeek(item, rotation), 4, 0) + numField(item.val1, 6, 1) + numField(item.val2, 6, 1);
}

std::string organicRow(std::int32_t week, double orgMatter, const clCropRotation& rotation)
{
    // Measured contents become old humus without the cap of light soils (type 5, not calibrated).
    return FixedNumber(week, 4, 0) + numField(OldHumusQuantity(5, orgMatter, rotation.SoilUpperThickness, false), 8, 0) +
           numField(0, 8, 0);
}

} // namespace

bool WriteNminFile(clCropRotation& rotation)
{
    // A sorted copy: the scenario's own list keeps the order the person entered.
    const auto measurements = rotation.NminMeasurements()->Clone();
    measurements->Sort();
    auto out = head("Kavrel 400 Nmin File", ".MIN", "  wk   Ni1   Ni2", rotation, measurements->Count());
    for (const auto& item : *measurements)
        out.push_back(weeklyRow(*item, rotation));
    return enginefiles::writeEngineFile(enginefiles::tempFilePath(rotation, ".MIN"), out);
}

bool WriteIrrigationFile(clCropRotation& rotation)
{
    // The engine keeps one irrigation a week, the last row it reads for that week: irrigations of one
    // week (of a crop and its green manure, or two of one crop) go into one row, their water added
    // (mm) and their N content the mean weighted by the water (mg/l).
    struct WeekIrrigation {
        std::int32_t week;
        double mm;
        double nitrogen; // mm x mg/l
        double contentSum;
        int items;
    };
    const auto irrigations = rotation.Irrigations();
    std::vector<WeekIrrigation> weeks;
    for (const auto& item : *irrigations) {
        const std::int32_t week = runWeek(*item, rotation);
        if (weeks.empty() || weeks.back().week != week)
            weeks.push_back({week, 0, 0, 0, 0});
        WeekIrrigation& w = weeks.back();
        w.mm += item->val1;
        w.nitrogen += item->val1 * item->val2;
        w.contentSum += item->val2;
        ++w.items;
    }
    auto out = head("Kavrel 400 Irri File", ".IRR", "  wk   Irr  NIrr", rotation, static_cast<int>(weeks.size()));
    for (const auto& w : weeks) {
        // A single irrigation keeps its content as given; several without water take the plain mean.
        const double content =
            w.items == 1 ? w.contentSum : (w.mm != 0 ? w.nitrogen / w.mm : w.contentSum / w.items);
        out.push_back(FixedNumber(w.week, 4, 0) + numField(w.mm, 6, 1) + numField(content, 6, 1));
    }
    return enginefiles::writeEngineFile(enginefiles::tempFilePath(rotation, ".IRR"), out);
}

bool WriteOrganicMatterFile(clCropRotation& rotation)
{
    // A sorted copy, as for the N-min measurements.
    const auto measurements = rotation.OrgMeasurements()->Clone();
    measurements->Sort();
    auto out = head("Kavrel 430 OMon File", ".OM", "  wk   Ni1   Ni2", rotation, measurements->Count());
    // The soil's own content stands for week 1 unless a measurement does; that row is not counted.
    const bool soilKnown = rotation.SoilOrgContent != MissingValue;
    const bool measuredInWeek1 = measurements->Count() > 0 && runWeek(*measurements->Item(1), rotation) == 1;
    if (soilKnown && !measuredInWeek1)
        out.push_back(organicRow(1, rotation.SoilOrgContent, rotation));
    for (const auto& item : *measurements)
        out.push_back(organicRow(runWeek(*item, rotation), item->val1, rotation));
    return enginefiles::writeEngineFile(enginefiles::tempFilePath(rotation, ".OM"), out);
}
