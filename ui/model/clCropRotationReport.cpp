// clCropRotationReport.cpp --- the report's fragments of a scenario: its head lines, the soil tables,
// the rotation tables in their summary and detailed form and the rows of the fertilizations.
#include "model/ClCulture.h"
#include "model/ModelCommon.h"
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilization.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "model/clListItem.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"

#include <vector>

namespace {

// Caption k of the main window's data-class texts; captions may hold markup and are written as they
// stand.
std::string text(int k)
{
    return DataClassText(k);
}

// A number with exactly that many decimals, the locale's separator.
std::string fixed(double value, int decimals)
{
    return platform::localeFixed(value, decimals);
}

// A soil value the soil dialog may leave empty (the organic matter beside its measurements, the texture
// factor before a topsoil type) shows empty.
std::string maybeEmpty(const std::string& shown, double value)
{
    return value == MissingValue ? std::string() : shown;
}

// A single in its shortest general form: up to seven significant digits.
std::string general(float value)
{
    return platform::localeText(value, 7);
}

// The week's name, a blank and the year.
std::string weekDate(int16_t week, int16_t year)
{
    return WeekName(week) + " " + std::to_string(year);
}

// The crop list's name of a crop or green manure in the list language, the whole field of the list.
std::string cropName(const ClCulture& cult)
{
    return htmlText(GetCrop(cult.CropID()).cropName[size_t(ListLanguage())]);
}

std::string soilName(int16_t id)
{
    return htmlText(GetSoil(id).soilName[size_t(ListLanguage())]);
}

// The five appreciation names of text 80, separated by commas.
std::vector<std::string> appreciationNames()
{
    std::vector<std::string> names;
    const std::string all = text(80);
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = all.find(',', from);
        names.push_back(all.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return names;
}

// A translation may name fewer classes than there are: the cell stays empty then.
std::string appreciation(const std::vector<std::string>& names, int16_t value)
{
    return value >= 0 && std::size_t(value) < names.size() ? names[std::size_t(value)] : std::string();
}

// The straw answer of a crop whose list record has a straw field; nothing for any other.
std::string strawAnswer(const ClCulture& cult)
{
    if (GetCrop(cult.CropID()).hasStraw == 0)
        return {};
    return text(cult.StrawTaken != 0 ? 20 : 21);
}

// A fertilization's display name on one line.
std::string fertilizationName(const clFertilization& f)
{
    std::string name = f.MyScreenName();
    for (std::size_t at = name.find("\r\n"); at != std::string::npos; at = name.find("\r\n", at + 1))
        name.replace(at, 2, " ");
    return htmlText(name);
}

// Rows of a green manure lean: its cells carry this attribute.
const std::string italic = " style=\"font-style : italic;\"";

} // namespace

// ---- Head and soil ------------------------------------------------------------------------------

std::string clCropRotation::HTMLHead() const
{
    // The region list holds one name for every language.
    return "<B>" + htmlText(RotationName) + "</B><BR>" + htmlText(Description) + "<BR><BR>" + "<B>" +
           text(125) + ": </B>" + htmlText(GetRegion(region).regionName) + "<BR><BR>";
}

std::string clCropRotation::HTMLSoilSimple() const
{
    std::string h = "<TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD>";
    h += "   <TR>";
    h += "      <TD width='10%' class='chl'><B>" + text(16) + "</B></TD>";
    h += "      <TD class='chr'>&nbsp;</TD>";
    h += "      <TD class='chr'>  " + text(17) + "</TD>";
    h += "      <TD class='chr'>  " + text(18) + "</TD>";
    h += "      <TD class='chr'>  pH</TD>";
    h += "      <TD class='chr'>  " + text(19) + "</TD>";
    h += "   </TR></THEAD><TBODY>";
    h += "   <TR>";
    h += "      <TD>  " + text(23) + "</TD>";
    h += "      <TD>" + soilName(SoilUpperType) + "</TD>";
    h += "      <TD class='num'>" + std::to_string(SoilUpperThickness) + "</TD>";
    h += "      <TD class='num'>" + maybeEmpty(fixed(SoilOrgContent, 1), SoilOrgContent) + "</TD>";
    h += "      <TD class='num'>" + fixed(SoilpH, 1) + "</TD>";
    h += "      <TD class='num'>" + text(droughtSensitive_ ? 20 : 21) + "</TD>";
    h += "   </TR>";
    h += "   <TR>";
    h += "      <TD>  " + text(22) + "</TD>";
    h += "      <TD colspan='5'>" + soilName(SoilLowerType) + "</TD>";
    h += "   </TR>";
    h += "</TBODY></TABLE><BR>";
    return h;
}

std::string clCropRotation::HTMLSoilAdvanced() const
{
    std::string h = "<TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD>";
    h += "   <TR>";
    h += "      <TD class='chr' width='10%'><B>" + text(16) + "</B></TD>";
    h += "      <TD class='chr' width='26%'>&nbsp;</TD>";
    h += "      <TD class='chr' width='8%'>  " + text(17) + "</TD>";
    h += "      <TD class='chr' width='8%'>  " + text(18) + "</TD>";
    h += "      <TD class='chr' width='8%'>pH</TD>";
    h += "      <TD class='chr' width='8%'>" + text(87) + "</TD>";
    h += "      <TD class='chr' width='8%'>" + text(88) + "</TD>";
    h += "      <TD class='chr' width='8%'>" + text(89) + "</TD>";
    h += "      <TD class='chr'  width='8%'>" + text(90) + "</TD>";
    h += "      <TD class='chr'  width='8%'>" + text(91) + "</TD>";
    h += "   </TR></THEAD><TBODY>";
    // The top layer leaves the rooting depth's column empty, the subsoil shows it.
    h += "   <TR>";
    h += "      <TD>  " + text(23) + "</TD>";
    h += "      <TD>" + soilName(SoilUpperType) + "</TD>";
    h += "      <TD class='num'>" + std::to_string(SoilUpperThickness) + "</TD>";
    h += "      <TD class='num'>" + maybeEmpty(fixed(SoilOrgContent, 1), SoilOrgContent) + "</TD>";
    h += "      <TD class='num'>" + fixed(SoilpH, 1) + "</TD>";
    h += "      <TD class='num'>" + std::to_string(GWsummer) + "</TD>";
    h += "      <TD class='num'>" + std::to_string(GWWinter) + "</TD>";
    h += "      <TD class='num'>" + maybeEmpty(general(soilUpperTextFact), soilUpperTextFact) + "</TD>";
    h += "      <TD class='num'>" + general(soilUpperNleach) + "</TD>";
    h += "   </TR>";
    h += "   <TR>";
    h += "      <TD>  " + text(22) + "</TD>";
    h += "      <TD colspan='1'>" + soilName(SoilLowerType) + "</TD>";
    for (int i = 0; i < 6; ++i)
        h += "      <TD class='num'></TD>";
    h += "      <TD class='num'>" + general(soilLowerNleach) + "</TD>";
    h += "      <TD class='num'>" + std::to_string(soilRootDepth) + "</TD>";
    h += "   </TR>";
    h += "</TBODY></TABLE><BR>";

    h += "<Table width='100%'><Tr>";
    h += "      <TD width='25%' ><B>" + text(92) + "</B></TD>";
    h += "      <TD class='num' width='5%'>" + general(Ndep) + "</TD>";
    h += "      <TD width='5%'></TD>";
    h += "      <TD  width='25%'><B>" + text(93) + "</B></TD>";
    h += "      <TD  width='5%' class='num'>  " + general(ETbare) + "</TD>";
    h += "      <TD width='5%'></TD>";
    h += "      <TD  width='25%'><B>" + text(94) + "</B></TD>";
    h += "      <TD  width='5%' class='num'>  " + general(soilMWU) + "</TD>";
    h += "</tr><tr>";
    h += "      <TD  ><B>" + text(95) + "</B></TD>";
    h += "      <TD class='num'>" + general(soilCNMicro) + "</TD>";
    h += "      <TD ></TD>";
    h += "      <TD><B>" + text(96) + "</B></TD>";
    h += "      <TD class='num'>  " + general(soilAsDis) + "</TD>";
    h += "      <TD ></TD>";
    h += "      <TD><B>" + text(97) + "</B></TD>";
    h += "      <TD class='num'>  " + general(soilNFixCeil) + "</TD>";
    h += "</tr><tr>";
    h += "      <TD><B>" + text(98) + "</B></TD>";
    h += "      <TD class='num'>" + general(soilDenitr) + "</TD>";
    h += "      <TD ></TD>";
    h += "      <TD><B>" + text(99) + "</B></TD>";
    h += "      <TD class='num'>  " + general(soilNcontGW) + "</TD>";
    h += "      <TD ></TD>";
    h += "      <TD></TD>";
    h += "      <TD class='num'></TD>";
    h += "</tr></table>";
    return h;
}

// ---- Fertilization rows -------------------------------------------------------------------------

void clCropRotation::HTMLFillFertLines(ClCulture& cult, int16_t cultid, int& nextLetter, std::string& hfr1,
                                       std::string& hfr2, bool advanced) const
{
    if (!cult.hasFertilizations())
        return;
    const auto ferts = cult.Fertilizations();
    const int count = ferts->Count();
    for (int j = 1; j <= count; ++j) {
        const clFertilization& f = *ferts->Item(j);
        // The mineral fertilizer holds the amounts applied; any other its contents per 1000 kg.
        const bool mineral = f.fertid() == 0;
        const double n = mineral ? f.N() : double(f.N()) / 1000 * f.Amount;
        const double p = mineral ? f.P2O5() : double(f.P2O5()) / 1000 * f.Amount;
        const double k = mineral ? f.K2O() : double(f.K2O()) / 1000 * f.Amount;
        const std::string letter = "      <TD>" + htmlText(fertilizationLetter(nextLetter)) + "</TD>";
        const std::string name = "      <TD>" + fertilizationName(f) + "</TD>";
        const std::string culture = "      <TD>" + std::to_string(cultid) + "</TD>";

        hfr1 += "   <TR>" + letter + name + culture;
        hfr1 += "      <TD colspan='2'> " + weekDate(f.ApplWeek, f.ApplYear) + "</TD>";
        hfr1 += "      <TD class='num'></TD>";
        if (advanced)
            hfr1 += "      <TD class='num'></TD>";
        hfr1 += "      <TD class='num'></TD>";
        for (const double amount : {n, p, k})
            hfr1 += "      <TD class='num'>" + fixed(amount, 2) + "</TD>";
        hfr1 += "  </TR>";

        if (f.fertid() > 0) {
            hfr2 += "   <TR>" + letter + name + culture;
            hfr2 += "      <TD class='num'>" + fixed(f.Amount / 1000, 1) + "</TD>"; // tonnes per ha
            std::vector<float> values = {f.DryMatter, f.OrgMatter, f.NpercDM(), f.P2O5percDM(),
                                         f.K2OpercDM()};
            if (advanced) {
                values.push_back(f.nMin);
                values.push_back(f.IAGE);
            }
            for (const float v : values)
                hfr2 += "      <TD class='num'>" + fixed(v, 2) + "</TD>";
            hfr2 += "  </TR>";
        }
        ++nextLetter;
    }
}

// ---- The rotation, summary ----------------------------------------------------------------------

namespace {

// A part of a rotation table as a table of its own, its head rows in the table's head: a browser keeps
// the head on the page of the part's first rows, and a part that runs onto the next page shows its
// head there again, in a browser and in the program's own printing alike.
std::string headedTable(const std::string& head, const std::string& rows)
{
    return "<TABLE width='100%' cellspacing='0' border='1'><THEAD>" + head + "</THEAD><TBODY>" + rows +
           "</TBODY></TABLE>";
}

// The head of the fertilization part: ten columns, or eleven in the detailed table.
std::string fertilizationHead(bool advanced)
{
    std::string h = "  <TR>";
    h += "     <TD colspan='2'><B>" + text(34) + "</B></TD>";
    h += "     <TD class='chl'>  " + text(33) + "</TD>";
    h += std::string(advanced ? "     <TD class='chl' colspan='2'>  " : "     <TD class='chl'>  ") +
         text(35) + "</TD>";
    for (int i = 0; i < 3; ++i)
        h += "     <TD class='chr'>&nbsp;</TD>";
    for (const int k : {68, 69, 70})
        h += "     <TD class='chr'>" + text(k) + "<BR>[" + text(42) + "]</TD>";
    h += "  </TR>";
    return h;
}

// The head of the organic part. Its rows give N, P2O5 and K2O as percentages of the dry matter, and
// so do the heads.
std::string organicHead(bool advanced)
{
    std::string h = "  <TR>";
    h += "     <TD colspan='2'><B>" + text(36) + "</B></TD>";
    h += "     <TD class='chl'>  " + text(33) + "</TD>";
    h += "     <TD class='chr'>  ton/ha</TD>";
    h += "     <TD class='chr'>  " + text(37) + "</TD>";
    h += "     <TD class='chr'>  " + text(38) + "</TD>";
    for (const int k : {68, 69, 70})
        h += "     <TD class='chr'>" + text(k) + "<BR>[% " + text(64) + "]</TD>";
    if (advanced) {
        h += "     <TD class='chr'>" + text(85) + "<BR>[" + text(84) + "]</TD>";
        h += "     <TD class='chr'>  " + text(86) + "</TD>";
    } else {
        h += "     <TD class='chr'>&nbsp;</TD>";
    }
    h += "  </TR>";
    return h;
}

} // namespace

std::string clCropRotation::HTMLRotationSimple()
{
    const std::vector<std::string> names = appreciationNames();

    std::string cropHead = "  <TR>";
    cropHead += "     <TD colspan='2'><B>" + text(24) + "</B></TD>";
    cropHead += "     <TD>&nbsp;</TD>";
    cropHead += "     <TD class='chl' colspan='2'>  " + text(25) + "</TD>";
    cropHead += "     <TD class='chl' colspan='2'>  " + text(26) + "</TD>";
    for (const int k : {27, 28, 29})
        cropHead += "     <TD class='chr'>  " + text(k) + "</TD>";
    cropHead += "  </TR>";
    // The rows of the three parts.
    std::string crops, ferts, organic;

    int letter = 1;
    int16_t rowNr = 1;
    const int count = hasCultures() ? Cultures()->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        ClCulture& crop = *Cultures()->Item(i);
        const CropRecord record = GetCrop(crop.CropID());
        crops += "  <TR>";
        crops += "     <TD>" + std::to_string(rowNr) + "</TD>";
        crops += "     <TD>" + cropName(crop) + "</TD>";
        crops += "     <TD>  &nbsp;</TD>";
        crops += "     <TD colspan='2'>" + weekDate(crop.sowWeek(), crop.SowYear()) + "</TD>";
        crops += "     <TD colspan='2'>" + weekDate(crop.harvestWeek(), crop.harvestyear()) + "</TD>";
        crops += "     <TD class='num'>" + platform::localeText(crop.Produce) + "</TD>";
        // Only a crop with a standard irrigation can be irrigated; the answer is the straw answer's
        // "Ja" or "Nee", in the person's language.
        crops += "     <TD class='num'>";
        if (int(record.stdIrrSeason) + int(record.stdIrrSowing) > 0)
            crops += text(crop.Irrigated ? 20 : 21);
        crops += "     </TD>";
        crops += "     <TD class='num'>" + strawAnswer(crop) + "     </TD>";
        crops += "  </TR>";
        const int16_t cropNr = rowNr++;

        const int manures = crop.hasGreenManurings() ? crop.GreenManurings()->Count() : 0;
        for (int g = 1; g <= manures; ++g) {
            const ClCulture& gm = *crop.GreenManurings()->Item(g);
            crops += "  <TR" + italic + ">";
            crops += "     <TD" + italic + ">" + std::to_string(rowNr) + "</TD>";
            crops += "     <TD" + italic + ">&nbsp;&nbsp;&nbsp;" + cropName(gm) + "</TD>";
            crops += "     <TD></TD>";
            crops += "     <TD" + italic + " colspan='2'>&nbsp;&nbsp;&nbsp;" +
                     weekDate(gm.sowWeek(), gm.SowYear()) + "</TD>";
            crops += "     <TD" + italic + " colspan='2'>&nbsp;&nbsp;&nbsp;" +
                     weekDate(gm.harvestWeek(), gm.harvestyear()) + "</TD>";
            crops += "     <TD class='num'" + italic + ">" + appreciation(names, gm.Appreciation) + "</TD>";
            crops += "     <TD class='num'></TD>";
            crops += "     <TD>  &nbsp;</TD>";
            crops += "</TR>";
            ++rowNr;
        }
        HTMLFillFertLines(crop, cropNr, letter, ferts, organic, false);
    }

    // The spacer ends the part before the next one.
    const std::string spacer = "<TR><TD colspan='10'> &nbsp;</TD></TR>";
    return headedTable(cropHead, crops + spacer) + headedTable(fertilizationHead(false), ferts + spacer) +
           headedTable(organicHead(false), organic);
}

// ---- The rotation, detailed ---------------------------------------------------------------------

void clCropRotation::HTMLCultureRow(std::string& datesPart, std::string& yieldPart, std::string& plantPart,
                                    std::string& contentsPart, std::string& agePart, ClCulture& cult,
                                    int16_t rowNr) const
{
    const std::vector<std::string> names = appreciationNames();
    const bool crop = cult.cropType == 1;
    const std::string style = crop ? std::string() : italic;
    const auto number = [&style](double value, int decimals) {
        return "     <TD class='num'" + style + ">" + fixed(value, decimals) + "</TD>";
    };
    const std::string start = "<TR><TD " + style + ">" + std::to_string(rowNr) + "</TD><TD" + style +
                              " colspan='2'>" + (crop ? "" : "&nbsp;&nbsp;") + cropName(cult) + "</TD>";

    datesPart += start;
    const std::pair<int16_t, int16_t> dates[] = {{cult.sowWeek(), cult.SowYear()},
                                                 {cult.FcovWeek, cult.FcovYear},
                                                 {cult.ripeweek, cult.RipeYear},
                                                 {cult.harvestWeek(), cult.harvestyear()}};
    for (const auto& [week, year] : dates)
        datesPart += "     <TD colspan='2'" + style + ">" + weekDate(week, year) + "</TD>";
    datesPart += "  </TR>";

    yieldPart += start;
    yieldPart += crop ? "     <TD>  &nbsp;</TD>"
                      : "<TD" + style + ">" + appreciation(names, cult.Appreciation) + "</TD>";
    yieldPart += number(cult.Produce, 0);
    yieldPart += "     <TD class='num'" + style + ">" + strawAnswer(cult) + "     </TD>";
    yieldPart +=
        number(cult.RDepth, 0) + number(cult.ETMAX, 0) + number(cult.DMPerc, 0) + number(cult.NFIXi, 1);
    yieldPart += "     <TD></TD>";
    yieldPart += "  </TR>";

    plantPart += start;
    for (const float v :
         {cult.PLantQUANT, cult.PlantDMPerc(), cult.PlantNpercDM, cult.PLantP2O5, cult.PLantK2O})
        plantPart += number(v, 1);
    for (int i = 0; i < 3; ++i)
        plantPart += "     <TD></TD>";
    plantPart += "  </TR>";

    contentsPart += start;
    for (const float v : {cult.DMDistr->Prod, cult.DMDistr->Resi, cult.DMDistr->root, cult.NpercDM->Prod,
                          cult.NpercDM->Resi, cult.NpercDM->root, cult.P2O5perc->Prod, cult.P2O5perc->Resi})
        contentsPart += number(v, 2);
    contentsPart += "  </TR>";

    agePart += start;
    for (const float v :
         {cult.IAGE->Prod, cult.IAGE->Resi, cult.IAGE->root, cult.K2Operc->Prod, cult.K2Operc->Resi})
        agePart += number(v, 2);
    agePart += "     <TD class='num'></TD>";
    agePart += number(cult.Applied->Prod, 2) + number(cult.Applied->Resi, 2);
    agePart += "  </TR>";
}

std::string clCropRotation::HTMLRotationAdvanced()
{
    const std::string lead = "     <TD colspan='3'><B></B></TD>";
    const auto heads = [](std::initializer_list<int> texts) {
        std::string h;
        for (const int k : texts)
            h += "     <TD class='chr' colspan='1'>  " + text(k) + "</TD>";
        return h;
    };

    std::string datesHead = "  <TR>     <TD colspan='3'><B>" + text(24) + "</B></TD>";
    for (const int k : {25, 60, 61, 26})
        datesHead += "     <TD class='chl' colspan='2'>  " + text(k) + "</TD>";
    datesHead += "  </TR>";

    const std::string yieldHead =
        "  <TR>     <TD colspan='3'></TD>     <TD class='chr' colspan='1'>&nbsp;</TD>" +
        heads({27, 29, 62, 63, 64, 65}) + "     <TD colspan='1'></TD>  </TR>";

    std::string plantHead = "  <TR>" + lead +
                            "     <TD class='chl' style='border-bottom:none' colspan='8'>  " + text(66) +
                            "</TD>  </TR>";
    plantHead += "  <TR>" + lead + heads({67});
    for (const int k : {64, 68, 69, 70})
        plantHead += "     <TD class='chr' colspan='1'>% " + text(k) + "</TD>";
    plantHead += "     <TD colspan='3'></TD>  </TR>";

    const auto spanHeads = [&lead](int first, int second, int third) {
        return "  <TR>" + lead + "     <TD class='chl' colspan='3' style='border:none;'>  " + text(first) +
               "</TD>     <TD class='chl' colspan='3' style='border:none;'>  " + text(second) +
               "</TD>     <TD class='chl' colspan='2' style='border:none;'>  " + text(third) + "</TD>  </TR>";
    };
    const std::string contentsHead =
        spanHeads(71, 72, 73) + "  <TR>" + lead + heads({74, 75, 76, 74, 75, 76, 74, 75}) + "  </TR>";
    const std::string ageHead = spanHeads(79, 77, 78) + "  <TR>" + lead + heads({74, 75, 76, 74, 75}) +
                                "     <TD class='chr' colspan='1'>&nbsp;</TD>" + heads({74, 75}) + "  </TR>";

    // The rows of the seven parts.
    std::string dates, yield, plant, contents, age, ferts, organic;

    int letter = 1;
    int16_t rowNr = 1;
    const int count = hasCultures() ? Cultures()->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        ClCulture& crop = *Cultures()->Item(i);
        HTMLCultureRow(dates, yield, plant, contents, age, crop, rowNr);
        const int16_t cropNr = rowNr++;
        const int manures = crop.hasGreenManurings() ? crop.GreenManurings()->Count() : 0;
        for (int g = 1; g <= manures; ++g)
            HTMLCultureRow(dates, yield, plant, contents, age, *crop.GreenManurings()->Item(g), rowNr++);
        HTMLFillFertLines(crop, cropNr, letter, ferts, organic, true);
    }

    // The width row: its eleven cells give the tables of all parts the same columns.
    std::string widths = "<TR><TD width=4%>&nbsp;</TD><TD width='28%'>&nbsp;</TD><TD width='4%'>&nbsp;</TD>";
    for (int i = 0; i < 8; ++i)
        widths += "<TD width='8%'>&nbsp;</TD>";
    widths += "</TR>";

    // One table per part, the width row first in each head.
    const std::pair<std::string, const std::string*> parts[] = {
        {datesHead, &dates},          {yieldHead, &yield}, {plantHead, &plant},
        {contentsHead, &contents},    {ageHead, &age},     {fertilizationHead(true), &ferts},
        {organicHead(true), &organic}};
    std::string h;
    for (const auto& [head, rows] : parts)
        h += headedTable(widths + head, *rows);
    // An empty line keeps the irrigations' head off the frame of the last part.
    h += "<BR>" + Irrigations()->HTML(2);
    return h;
}
