// clResultReport.cpp --- the report's table of the mineral balances of a run: actual, refined and
// flat-rate MINAS, with the allowed losses, placement room and levy.
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "platform/VbNumbers.h"
#include "results/clResult.h"

#include <cmath>
#include <string>

namespace {

// The value rounded to a whole number, a half to the even neighbour; "0" for a value that rounds to
// nothing, whatever its sign.
std::string whole(double value)
{
    const double r = std::nearbyint(value);
    if (r == 0)
        return "0";
    if (!std::isfinite(r) || std::fabs(r) >= 1e15)
        return platform::localeText(r);
    return std::to_string(static_cast<long long>(r));
}

std::string valueCell(double value)
{
    return "      <Td class='num'>" + whole(value) + "</TD>";
}

const std::string emptyHeadCell = "      <td>&nbsp;</td>";
const std::string blankCell = "      <Td class='num'>&nbsp;</TD>";
const std::string emptyCell = "      <Td class='num'></TD>";

std::string rowLabel(int k)
{
    return "      <Td><b>" + DataClassText(k) + "</b></TD>";
}

std::string wideRowLabel(int k)
{
    return "      <Td colspan = 3><b>" + DataClassText(k) + "</b></TD>";
}

std::string row(const std::string& cells)
{
    return "   <tr>" + cells + "   </tr>";
}

} // namespace

std::string clResult::HTMLBalances(bool /*leachsens*/) const
{
    const clMinBal& a = *minbal_;
    const clMinas& r = *MinasReal_;
    const clMinas& f = *MinasForf_;
    const clCropRotation& s = *parent;

    // The two head rows in the table's head, which stays with the rows under it.
    std::string h = "<table width='100%' cellspacing='0'><THEAD>";
    h += row(emptyHeadCell + "      <td colspan =3 align='right'><b>" + DataClassText(100) + "</b></td>" +
             "      <td colspan =2 align='right'><b>" + DataClassText(101) + "</b></td>" +
             "      <td colspan =2 align='right'><b>" + DataClassText(102) + "</b></td>");
    std::string heads = emptyHeadCell + "      <td class = 'chr'>" + DataClassText(68) + "</td>";
    for (const int k : {69, 70, 68, 69, 68, 69})
        heads += "      <td class = 'chr' >" + DataClassText(k) + "</td>";
    h += row(heads) + "</THEAD><TBODY>";

    // The MINAS values come rounded to one decimal; their sums are made of those, in single precision.
    const auto cells = [](std::initializer_list<double> values) {
        std::string c;
        for (const double v : values)
            c += valueCell(v);
        return c;
    };
    h += row(rowLabel(103) + cells({a.NAppl, a.PAppl, a.KAppl, r.NAppl(), r.PAppl(), f.NAppl(), f.PAppl()}));
    h += row(rowLabel(104) + valueCell(a.NFix) + blankCell + blankCell + valueCell(r.NFix()) + blankCell +
             valueCell(f.NFix()) + blankCell);
    h += row(rowLabel(105) + cells({a.Ndep, a.PDep, a.KDep}) + emptyCell + blankCell + emptyCell + blankCell);
    const float rSupply = r.NAppl() + r.NFix();
    const float fSupply = f.NAppl() + f.NFix();
    h += row(rowLabel(106) + cells({a.NAppl + a.NFix + a.Ndep, a.PAppl + a.PDep, a.KAppl + a.KDep, rSupply,
                                    r.PAppl(), fSupply, f.PAppl()}));
    h += row(rowLabel(107) +
             cells({a.NHarv, a.PHarv, a.KHarv, r.NRemoval(), r.Premoval(), f.NRemoval(), f.Premoval()}));
    // The actual surplus from the terms above, not the engine's own, as the results window shows it.
    h += row(rowLabel(108) +
             cells({a.NSurplus(), a.PSurplus(), a.KSurplus(), rSupply - r.NRemoval(),
                    r.PAppl() - r.Premoval(), fSupply - f.NRemoval(), f.PAppl() - f.Premoval()}));
    h += row(rowLabel(109) + valueCell(a.NDen) + "      <Td class='num' colspan = 6>&nbsp;</td>");
    h += row(rowLabel(110) + valueCell(a.Nleach) + "      <Td class='num' colspan = 6>&nbsp;</TD>");
    h += row(rowLabel(111) + "      <Td class='num'>" + platform::localeText(a.NoIncr, 15) + "</TD>" +
             "      <Td class='num' colspan = 6>&nbsp;</TD>");

    // The same allowed losses stand under both MINAS balances.
    const int16_t allowedN = s.IsSensSoil ? s.MaxNLeachSens : s.IsNature ? s.MaxNLeachNature : s.MaxNleach;
    const int16_t allowedP = s.MaxPLeach;
    const float roomNR = float(allowedN) - (r.NAppl() + r.NFix() - r.NRemoval());
    const float roomPR = float(allowedP) - (r.PAppl() - r.Premoval());
    const float roomNF = float(allowedN) - (f.NAppl() + f.NFix() - f.NRemoval());
    const float roomPF = float(allowedP) - (f.PAppl() - f.Premoval());
    h += row(emptyHeadCell + wideRowLabel(112) +
             cells({double(allowedN), double(allowedP), double(allowedN), double(allowedP)}));
    h += row(emptyHeadCell + wideRowLabel(113) + cells({roomNR, roomPR, roomNF, roomPF}));
    h += row(emptyHeadCell + wideRowLabel(114) + valueCell(GetMinasCost(-roomNR, -roomPR)) +
             "      <Td class='num' >&nbsp;</td>" + valueCell(GetMinasCost(-roomNF, -roomPF)) +
             "      <Td class='num' >&nbsp;</td>");
    const std::string particulars = s.IsSensSoil ? DataClassText(116) : s.IsNature ? DataClassText(117) : "";
    h += row(emptyHeadCell + wideRowLabel(115) + "      <Td class='num'>" + particulars + "</TD>" +
             "      <Td class='num' colspan='3'>&nbsp;</td>");
    h += "</TBODY></TABLE>";
    return h;
}
