// mineralBal.cpp --- the balance table: its labels laid out as an addition, and filling them.
#include "views/mineralBal.h"

#include "platform/Shapes.h"
#include "results/clMinBal.h"
#include "settings/modLanguage.h"
#include "views/BalanceTable.h"

#include <QLabel>

using namespace balancetable;

namespace {

// Rows 0 to 5 have three cells, rows 6 to 8 an N cell only.
const char* const rowCaptions[] = {
    "Aanvoer mest",     "Stikstofbinding",    "Depositie",      "Totaal aanvoer",
    "Afvoer produkten", "Berekend overschot", "Denitrificatie", "Uitspoeling / denitrificatie ondergrond",
    "Opbouw org. stof"};
constexpr int rowCount = 9;
constexpr int threeCellRows = 6;

const char* const heads[] = {"N", "P<sub>2</sub>O<sub>5</sub>", "K<sub>2</sub>O"};
const char* const cellNames[] = {"LabelN", "LabelP", "labelK"};

// Design, in twips: a scenario's columns start at its left edge (right of the captions for scenario 1,
// within its panel for scenario 2).
constexpr double captionLeft = 120;
constexpr double captionWidth = 2760;
constexpr double columnsLeft[] = {3000, 120};
constexpr double panelLeft = 5880;
constexpr double panelWidth = 3000;
constexpr double designHeight = 3375;

} // namespace

mineralBal::mineralBal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mineralBal"));
    setFont(platform::programFont());
    platform::setTwipsGeometry(this, 0, 0, panelLeft + panelWidth, designHeight);
    setAutoFillBackground(true);

    Sheet sheet{controls_};
    for (int row = 0; row < rowCount; ++row)
        sheet.label(this, QStringLiteral("LblRowHdr"), row, QString::fromUtf8(rowCaptions[row]), captionLeft,
                    rowTop(row), captionWidth);
    sheet.note(this, captionLeft, captionWidth);
    PicBal2 = sheet.panel(this, panelLeft, panelWidth, designHeight);

    for (int s = 1; s <= 2; ++s) {
        QWidget* on = s == 1 ? static_cast<QWidget*>(this) : PicBal2;
        const double left = columnsLeft[s - 1];
        QLabel* title = sheet.label(on, QStringLiteral("LblTitle"), s, QStringLiteral("Scenario %1").arg(s),
                                    left, 0, columnLeft(0, 2) + columnWidth, Qt::AlignHCenter);
        title->hide();
        for (int c = 0; c < 3; ++c) {
            sheet.head(on, QStringLiteral("LblColHdr"), 3 * (s - 1) + c, QString::fromUtf8(heads[c]),
                       columnLeft(left, c));
            for (int row = 0; row < (c == 0 ? rowCount : threeCellRows); ++row)
                sheet.value(on, QString::fromLatin1(cellNames[c]), 100 * s + row, columnLeft(left, c),
                            rowTop(row));
            // Row 3 reads as the sum of the rows above it, row 5 as row 3 less row 4.
            sheet.mark(on, 6 * (s - 1) + c, QStringLiteral("+"), columnLeft(left, c), rowTop(2));
            sheet.mark(on, 6 * (s - 1) + 3 + c, QStringLiteral("-"), columnLeft(left, c), rowTop(4));
        }
        const double right = columnLeft(left, 3);
        sheet.rule(on, QStringLiteral("Line2"), s, left, right, ruleUnderHeads);
        sheet.rule(on, QStringLiteral("Line1"), 10 * s, left, right, ruleUnder(2));
        sheet.rule(on, QStringLiteral("Line1"), 10 * s + 1, left, right, ruleUnder(4));
    }

    TranslateForm(controls_, QStringLiteral("mineralBal"));
}

QLabel* mineralBal::cell(char element, int index) const
{
    const int c = element == 'N' ? 0 : element == 'P' ? 1 : element == 'K' ? 2 : -1;
    return c < 0 ? nullptr : controls_.get<QLabel>(QString::fromLatin1(cellNames[c]), index);
}

void mineralBal::SetScenario(std::int16_t scenario, const QString&, const clMinBal* minbal)
{
    if (scenario != 1 && scenario != 2)
        return;
    showTitlesFor(controls_, PicBal2, scenario);

    const int base = 100 * scenario;
    const auto set = [&](char element, int row, const QString& text) {
        cell(element, base + row)->setText(text);
    };
    if (!minbal) {
        for (int row = 0; row < rowCount; ++row)
            for (char element : {'N', 'P', 'K'})
                if (QLabel* l = cell(element, base + row))
                    l->clear();
        return;
    }
    const clMinBal& b = *minbal;
    // The totals add the rounded values, so that the column adds up as shown.
    std::int32_t tN = whole(b.NAppl), tP = whole(b.PAppl), tK = whole(b.KAppl);
    set('N', 0, wholeText(b.NAppl));
    set('P', 0, wholeText(b.PAppl));
    set('K', 0, wholeText(b.KAppl));
    set('N', 1, wholeText(b.NFix));
    set('P', 1, {});
    set('K', 1, {});
    tN += whole(b.NFix);
    set('N', 2, wholeText(b.Ndep));
    set('P', 2, wholeText(b.PDep));
    set('K', 2, wholeText(b.KDep));
    tN += whole(b.Ndep);
    tP += whole(b.PDep);
    tK += whole(b.KDep);
    set('N', 3, QString::number(tN));
    set('P', 3, QString::number(tP));
    set('K', 3, QString::number(tK));
    set('N', 4, wholeText(b.NHarv));
    set('P', 4, wholeText(b.PHarv));
    set('K', 4, wholeText(b.KHarv));
    // The surplus from the unrounded terms, as the report gives it: it may differ by 1 from row 3 less
    // row 4, whose values are rounded each.
    set('N', 5, wholeText(b.NSurplus()));
    set('P', 5, wholeText(b.PSurplus()));
    set('K', 5, wholeText(b.KSurplus()));
    set('N', 6, wholeText(b.NDen));
    set('N', 7, wholeText(b.Nleach));
    set('N', 8, wholeText(b.NoIncr));
}

void mineralBal::HideScenario2()
{
    PicBal2->hide();
}
