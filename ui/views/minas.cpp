// minas.cpp --- the MINAS view: the balance as a table, the allowed losses and levy rates it takes, and
// the two soil marks of each column that exclude each other.
#include "views/minas.h"

#include "controls/inputVal.h"
#include "platform/VbNumbers.h"
#include "results/clMinas.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/GlobalHelpers.h"
#include "settings/modLanguage.h"
#include "views/BalanceTable.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <cmath>

using namespace balancetable;

namespace {

// Rows of a column with the index of their caption in LblRowHdr.
struct Row {
    // Index into LblRowHdr; captions 2, 8 and 10 are left for the first column's €/ha, the levy
    // line and the second column's €/ha.
    int caption;
    const char* text;
};
// A row's position here is its row number in the cell indices 100 * scenario + row, so scenario
// 2's N surplus is LabelN(204).
const Row rows[] = {{0, "Aanvoer met mest"},     {1, "Stikstofbinding"},    {3, "Totaal aanvoer"},
                    {4, "Afvoer met produkten"}, {5, "Berekend overschot"}, {6, "Toegestaan verlies"},
                    {7, "Plaatsingsruimte"}};
// levyRow is one past the last row, so the levy line sits directly under the allowed-room row.
constexpr int surplusRow = 4;
constexpr int allowedRow = 5;
constexpr int roomRow = 6;
constexpr int levyRow = 7; // the line of the levies, under the rows

// The levy rates in the order of inpCost: per kg N up to 40 kg surplus, per kg N above it, per kg P2O5.
float* const rates[] = {&NFine0to40, &NFine40up, &PFine};
// inpMaxLoss(0..3): leaching-sensitive sand, nature area, other soils (kg N/ha), P2O5 (kg/ha).
const char* const lossTexts[] = {"kg N/ha (uitsp. gev. zandgronden)", "kg N/ha (natuurterrein)",
                                 "kg N /ha (overige gronden)", "kg P2O5 /ha "};
// Indices into lossTexts and inpMaxLoss alike.
constexpr int lossSens = 0;
constexpr int lossNature = 1;
constexpr int lossOther = 2;
constexpr int lossP = 3;

// Design, in twips.
constexpr double captionLeft = 120;
constexpr double captionWidth = 2100;
constexpr double columnsLeft[] = {2280, 0}; // scenario 1's columns; scenario 2's within its panel
constexpr double panelLeft = 4020;
constexpr double panelWidth = 2040;
constexpr double pricesLeft = 6180;
constexpr double designWidth = 9375;
// Also the height of the panel that holds scenario 2's column.
constexpr double designHeight = 3375;
// Shared by the levy-rate and allowed-loss inputs.
constexpr double inputHeight = 285;

// Creates an inputVal registered in controls under name and index, with the design's type 2, the
// given decimals and a range from 0 to 1000, and places it in twips.
inputVal* numericInput(platform::Controls& controls, QWidget* parent, const QString& name, int index,
                       int decimals, double left, double top, double width)
{
    auto* in = new inputVal(parent);
    controls.add(in, name, index);
    InputValDesign design;
    design.InputValType = 2;
    design.NoDecs = decimals;
    design.Min = 0;
    design.Max = 1000;
    in->loadDesign(design);
    platform::setTwipsGeometry(in, left, top, width, inputHeight);
    return in;
}

// Reads back, through ValLocale, a number that this view wrote as a cell's caption.
double localeNumber(const QLabel* cell)
{
    std::string text = cell->text().toStdString();
    return ValLocale(text);
}

// Clamped to the int16 range before cint, so an input of 40000 gives 32767 instead of overflowing.
std::int16_t wholeValue(const inputVal* in)
{
    const double v = std::clamp(in->numericValue(), -32768.0, 32767.0);
    return platform::cint(v);
}

} // namespace

// The view is sized to its design in twips before the controls are built; translation then finds
// them under the form name "minas".
minas::minas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("minas"));
    setFont(platform::programFont());
    platform::setTwipsGeometry(this, 0, 0, designWidth, designHeight);
    setAutoFillBackground(true);
    createControls();
    TranslateForm(controls_, QStringLiteral("minas"));

    // No result is set yet, so no levy is computed.
    InitPrices();
    for (int i = 0; i < 4; ++i)
        inpMaxLoss(i)->setDefaultValue(InputValRules::missingValue);
}

minas::~minas() = default;

// Sheet places every label, cell, mark and rule into controls_, where the accessors below find
// them by name and index.
void minas::createControls()
{
    Sheet sheet{controls_};
    for (int row = 0; row < int(std::size(rows)); ++row)
        sheet.label(this, QStringLiteral("LblRowHdr"), rows[row].caption, QString::fromUtf8(rows[row].text),
                    captionLeft, rowTop(row), captionWidth);
    sheet.label(this, QStringLiteral("LblRowHdr"), 8, QStringLiteral("Kosten door overschrijding:"),
                captionLeft, rowTop(levyRow), captionWidth);
    sheet.note(this, captionLeft, captionWidth);
    // Scenario 2's column lives in this panel, so hiding the panel hides all of that column's
    // cells, marks and boxes at once.
    PicBal2 = sheet.panel(this, panelLeft, panelWidth, designHeight);

    for (int s = 1; s <= 2; ++s) {
        // Scenario 1 is placed on the view itself at 2280; scenario 2 at 0 inside the panel, which
        // starts at 4020.
        QWidget* on = s == 1 ? static_cast<QWidget*>(this) : PicBal2;
        const double left = columnsLeft[s - 1];
        const double right = columnLeft(left, 1) + columnWidth;
        // The titles start hidden; showTitlesFor in SetScenario decides when they show.
        sheet
            .label(on, QStringLiteral("LblTitle"), s, QStringLiteral("Scenario %1").arg(s), left, 0,
                   right - left, Qt::AlignHCenter)
            ->hide();
        // Column heads 0 and 1 belong to scenario 1, 2 and 3 to scenario 2; head 4 is used by the
        // third levy rate.
        sheet.head(on, QStringLiteral("LblColHdr"), 2 * (s - 1), QStringLiteral("N"), columnLeft(left, 0));
        sheet.head(on, QStringLiteral("LblColHdr"), 2 * (s - 1) + 1,
                   QStringLiteral("P<sub>2</sub>O<sub>5</sub>"), columnLeft(left, 1));
        for (int row = 0; row < int(std::size(rows)); ++row) {
            // Cells 100 to 106 for scenario 1 and 200 to 206 for scenario 2, in both LabelN and
            // LabelP.
            sheet.value(on, QStringLiteral("LabelN"), 100 * s + row, columnLeft(left, 0), rowTop(row));
            sheet.value(on, QStringLiteral("LabelP"), 100 * s + row, columnLeft(left, 1), rowTop(row));
        }
        // Row 2 reads as rows 0 + 1, row 4 as row 2 - row 3, row 6 as row 5 - row 4.
        const int marks = 5 * (s - 1);
        // Marks 0 to 4 for scenario 1 and 5 to 9 for scenario 2: one plus beside N of row 1, minus
        // signs beside rows 3 and 5 in both columns.
        sheet.mark(on, marks, QStringLiteral("+"), columnLeft(left, 0), rowTop(1));
        for (int k = 0; k < 2; ++k) {
            sheet.mark(on, marks + 1 + k, QStringLiteral("-"), columnLeft(left, k), rowTop(3));
            sheet.mark(on, marks + 3 + k, QStringLiteral("-"), columnLeft(left, k), rowTop(5));
        }
        sheet.rule(on, QStringLiteral("Line2"), s, left, columnLeft(left, 2), ruleUnderHeads);
        for (int k = 0; k < 3; ++k)
            sheet.rule(on, QStringLiteral("Line1"), 10 * s + k, left, columnLeft(left, 2),
                       ruleUnder(1 + 2 * k));

        // The levy cell spans both element columns, from N's left edge to P's right edge.
        QLabel* cost = sheet.value(on, QStringLiteral("LabelCost"), s, columnLeft(left, 0), rowTop(levyRow));
        platform::setTwipsWidth(cost, right - columnLeft(left, 0));
        sheet.label(on, QStringLiteral("LblRowHdr"), s == 1 ? 2 : 10, QStringLiteral("€/ha"), right + 45,
                    rowTop(levyRow), 450);

        // Scenario 1's boxes carry the captions, which reach under the panel of scenario 2; its boxes,
        // on the same lines, have none.
        const char* const captions[] = {"Uitspoelingsgevoelige zandgrond volgens Minas", "Natuurgebied"};
        const QString names[] = {QStringLiteral("ChkLeachSens"), QStringLiteral("ChkReserve")};
        for (int k = 0; k < 2; ++k) {
            auto* box = new QCheckBox(on);
            controls_.add(box, names[k], s);
            // The two boxes of a column sit on lines under the levy line, one row height apart.
            const double top = rowTop(levyRow + 1) + 60 + k * rowHeight;
            if (s == 1) {
                box->setText(QString::fromUtf8(captions[k]));
                platform::setTwipsGeometry(box, captionLeft, top,
                                           panelLeft + columnLeft(columnsLeft[1], 1) - 300, rowHeight);
            } else {
                platform::setTwipsGeometry(box, columnLeft(left, 1) + columnWidth - 270, top, 270, rowHeight);
            }
        }
        // Each column's boxes call their handler with the column's number, which picks that
        // column's cells.
        platform::onClick(ChkLeachSens(s), [this, s] { ChkLeachSens_Click(s); });
        platform::onClick(ChkReserve(s), [this, s] { ChkReserve_Click(s); });
    }

    // Over the panel, which paints nothing there.
    ChkLeachSens(1)->raise();
    ChkReserve(1)->raise();

    // The levy rates and the allowed losses.
    QLabel* prices = sheet.label(this, QStringLiteral("LblPriceHdr"), -1,
                                 QStringLiteral("Heffingen bij overschrijden plaatsingsruimte:"), pricesLeft,
                                 0, designWidth - pricesLeft);
    prices->setWordWrap(true);
    platform::setTwipsHeight(prices, 2 * rowHeight);
    const char* const priceTexts[] = {"N: 0-40 kg", "N: > 40 kg"};
    // Three rate lines at 540, 840 and 1140 twips; the third, the P2O5 rate, takes column head 4
    // as its caption instead of a price label.
    for (int i = 0; i < 3; ++i) {
        const double top = 540 + i * 300;
        if (i < 2)
            sheet.label(this, QStringLiteral("LblPrice"), i, QString::fromUtf8(priceTexts[i]), pricesLeft,
                        top, 1200);
        else
            sheet
                .head(this, QStringLiteral("LblColHdr"), 4, QStringLiteral("P<sub>2</sub>O<sub>5</sub>"),
                      pricesLeft, top)
                ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        inputVal* in =
            numericInput(controls_, this, QStringLiteral("inpCost"), i, 2, pricesLeft + 1260, top - 15, 735);
        sheet.label(this, QStringLiteral("LblPriceUnit"), i, QStringLiteral("€/kg"), pricesLeft + 2055, top,
                    600);
        // The flags AfterLeave passes are left as they are.
        connect(in, &inputVal::AfterLeave, this, [this, i](bool&, bool&) { inpCost_AfterLeave(i); });
    }
    sheet.label(this, QStringLiteral("LblLossHdr"), -1, QStringLiteral("Toegestane verliezen"), pricesLeft,
                1500, designWidth - pricesLeft);
    // Four loss lines at 1800, 2100, 2400 and 2700 twips, in the order of lossTexts.
    for (int i = 0; i < 4; ++i) {
        const double top = 1800 + i * 300;
        inputVal* in =
            numericInput(controls_, this, QStringLiteral("inpMaxLoss"), i, 0, pricesLeft, top - 15, 615);
        sheet.label(this, QStringLiteral("LblLoss"), i, QString::fromUtf8(lossTexts[i]), pricesLeft + 675,
                    top, designWidth - pricesLeft - 675);
        // The losses are shared by both columns, so leaving any one of them recomputes both.
        connect(in, &inputVal::BeforeLeave, this, [this](bool&) { inpMaxLoss_BeforeLeave(); });
    }
}

// ---- Controls -------------------------------------------------------------------------------------

QLabel* minas::cell(char element, int index) const
{
    // Any element other than 'N' or 'P' yields nullptr.
    if (element != 'N' && element != 'P')
        return nullptr;
    return controls_.get<QLabel>(element == 'N' ? QStringLiteral("LabelN") : QStringLiteral("LabelP"), index);
}

QLabel* minas::LabelCost(int scenario) const
{
    return controls_.get<QLabel>(QStringLiteral("LabelCost"), scenario);
}

QCheckBox* minas::ChkLeachSens(int scenario) const
{
    return controls_.get<QCheckBox>(QStringLiteral("ChkLeachSens"), scenario);
}

QCheckBox* minas::ChkReserve(int scenario) const
{
    return controls_.get<QCheckBox>(QStringLiteral("ChkReserve"), scenario);
}

inputVal* minas::inpCost(int index) const
{
    return controls_.get<inputVal>(QStringLiteral("inpCost"), index);
}

inputVal* minas::inpMaxLoss(int index) const
{
    return controls_.get<inputVal>(QStringLiteral("inpMaxLoss"), index);
}

// ---- Allowed losses -------------------------------------------------------------------------------

std::int16_t minas::MaxNleach() const
{
    // The other soils' loss, input 2, clamped and rounded to a whole number; the three getters
    // below read inputs 0, 1 and 3 the same way.
    return wholeValue(inpMaxLoss(lossOther));
}

void minas::setMaxNleach(std::int16_t value)
{
    inpMaxLoss(lossOther)->setValue(double(value));
}

std::int16_t minas::MaxNLeachSens() const
{
    return wholeValue(inpMaxLoss(lossSens));
}

void minas::setMaxNLeachSens(std::int16_t value)
{
    inpMaxLoss(lossSens)->setValue(double(value));
}

std::int16_t minas::MaxNLeachNature() const
{
    return wholeValue(inpMaxLoss(lossNature));
}

void minas::setMaxNLeachNature(std::int16_t value)
{
    inpMaxLoss(lossNature)->setValue(double(value));
}

std::int16_t minas::MaxPLeach() const
{
    return wholeValue(inpMaxLoss(lossP));
}

void minas::setMaxPLeach(std::int16_t value)
{
    inpMaxLoss(lossP)->setValue(double(value));
}

// ---- Filling --------------------------------------------------------------------------------------

void minas::SetScenario(std::int16_t scenario, const QString&, const clMinas* balance,
                        std::shared_ptr<clResult> result)
{
    // Any scenario number other than 1 or 2 is ignored.
    if (scenario != 1 && scenario != 2)
        return;
    // Each call replaces the one result that SetCosts uses for the levies of both columns.
    mvarResult = std::move(result);
    showTitlesFor(controls_, PicBal2, scenario);

    const int base = 100 * scenario;
    const auto set = [&](char element, int row, const QString& text) {
        cell(element, base + row)->setText(text);
    };
    if (balance) {
        // The balance's values come rounded to one decimal; the rows add their whole numbers.
        const clMinas& m = *balance;
        // Totals are built from whole() of each value, not from the values, so rows 2 and 4 are
        // computed from whole numbers.
        std::int32_t tN = whole(m.NAppl()), tP = whole(m.PAppl());
        set('N', 0, wholeText(m.NAppl()));
        set('P', 0, wholeText(m.PAppl()));
        set('N', 1, wholeText(m.NFix()));
        set('P', 1, {});
        tN += whole(m.NFix());
        set('N', 2, QString::number(tN));
        set('P', 2, QString::number(tP));
        set('N', 3, wholeText(m.NRemoval()));
        set('P', 3, wholeText(m.Premoval()));
        tN -= whole(m.NRemoval());
        tP -= whole(m.Premoval());
        set('N', surplusRow, QString::number(tN));
        set('P', surplusRow, QString::number(tP));
    } else {
        // Without a balance every row of the column is emptied, so SetTotals finds an empty
        // surplus and clears the room.
        for (int row = 0; row < int(std::size(rows)); ++row)
            for (char element : {'N', 'P'})
                set(element, row, {});
    }
    // The room must be written before SetCosts reads it back.
    SetTotals(scenario);
    SetCosts();
}

void minas::SetTotals(std::int16_t scenario)
{
    if (scenario != 1 && scenario != 2)
        return;
    const int base = 100 * scenario;
    // The surplus is read before the emptiness check; without a balance it is not used further.
    QLabel* surplusN = cell('N', base + surplusRow);
    double sN = localeNumber(surplusN);
    double sP = localeNumber(cell('P', base + surplusRow));

    // The N loss allowed on leaching-sensitive sand, in a nature area, or on other soils: the text as
    // typed, so that a loss being entered counts at once.
    const int loss = ChkLeachSens(scenario)->isChecked() ? lossSens
                     : ChkReserve(scenario)->isChecked() ? lossNature
                                                         : lossOther;
    // The box checked first decides: leaching-sensitive sand before nature area, else other soils.
    const QString allowedN = inpMaxLoss(loss)->LiteralText();
    const QString allowedP = inpMaxLoss(lossP)->LiteralText();
    cell('N', base + allowedRow)->setText(allowedN);
    cell('P', base + allowedRow)->setText(allowedP);
    // A column without a balance has no room either.
    if (surplusN->text().isEmpty()) {
        cell('N', base + roomRow)->clear();
        cell('P', base + roomRow)->clear();
        return;
    }
    // Room is the allowed loss minus the surplus: with a surplus of 180 and 140 allowed, sN
    // becomes 40 and the room shows the whole text of -40.
    sN -= platform::val(allowedN.toStdString());
    sP -= platform::val(allowedP.toStdString());
    cell('N', base + roomRow)->setText(wholeText(-sN));
    cell('P', base + roomRow)->setText(wholeText(-sP));
}

void minas::SetCosts()
{
    // Without a result, or while InitPrices is setting the rates, the levies are left as they are.
    if (!mvarResult || mvarPricesBusy)
        return;
    for (int s = 1; s <= 2; ++s) {
        const double roomN = localeNumber(cell('N', 100 * s + roomRow));
        const double roomP = localeNumber(cell('P', 100 * s + roomRow));
        // The negated room is the surplus above the allowed loss: a room of -40 asks the levy for
        // 40 kg N.
        const double levy = mvarResult->GetMinasCost(-roomN, -roomP);
        // The levy is written with two decimals in the locale's form.
        LabelCost(s)->setText(QString::fromStdString(platform::localeFixed(levy, 2)));
    }
}

void minas::InitPrices()
{
    // Any SetCosts reached while the rate inputs are configured does nothing; the levies are
    // computed once afterwards.
    mvarPricesBusy = true;
    // Each rate input is configured from its rate setting, in the order of rates.
    for (int i = 0; i < 3; ++i)
        ConfigureInput(inpCost(i), *rates[i], *rates[i], 1000, 0);
    mvarPricesBusy = false;
    SetCosts();
}

void minas::HideScenario2()
{
    // Only the panel is hidden; scenario 1's boxes stay shown, since they lie on the view itself.
    PicBal2->hide();
}

// ---- Soil marks -----------------------------------------------------------------------------------

void minas::SetLeachSens(std::int16_t scenario, bool value)
{
    // A scenario number other than 1 or 2 changes nothing.
    if (QCheckBox* box = scenario == 1 || scenario == 2 ? ChkLeachSens(scenario) : nullptr)
        box->setChecked(value);
}

void minas::SetReserve(std::int16_t scenario, bool value)
{
    if (QCheckBox* box = scenario == 1 || scenario == 2 ? ChkReserve(scenario) : nullptr)
        box->setChecked(value);
}

// A column's two boxes never stay checked together: the box just checked clears the other one, whose
// own handling runs first.
void minas::ChkLeachSens_Click(int scenario)
{
    const auto s = std::int16_t(scenario);
    // When both boxes are checked, the reserve box is cleared and its signal sent before the
    // leaching-sensitive one, so listeners see the cleared box first.
    if (ChkReserve(s)->isChecked() && ChkLeachSens(s)->isChecked()) {
        ChkReserve(s)->setChecked(false);
        emit ReserveChanged(s, ChkReserve(s)->isChecked());
    }
    // The allowed row and room are updated before the host hears of the change, and the levies
    // after it.
    SetTotals(s);
    emit LeachSensChanged(s, ChkLeachSens(s)->isChecked());
    SetCosts();
}

void minas::ChkReserve_Click(int scenario)
{
    const auto s = std::int16_t(scenario);
    // The same order as ChkLeachSens_Click, with the roles of the two boxes swapped.
    if (ChkReserve(s)->isChecked() && ChkLeachSens(s)->isChecked()) {
        ChkLeachSens(s)->setChecked(false);
        emit LeachSensChanged(s, ChkLeachSens(s)->isChecked());
    }
    SetTotals(s);
    emit ReserveChanged(s, ChkReserve(s)->isChecked());
    SetCosts();
}

// ---- Inputs ---------------------------------------------------------------------------------------

// Every leave, also without a change: the setting takes the value, the levies follow, the host hears.
void minas::inpCost_AfterLeave(int index)
{
    *rates[index] = static_cast<float>(inpCost(index)->numericValue());
    // The levies use the new rate right away; the host is told after they have been recomputed.
    SetCosts();
    emit PricesChanged();
}

void minas::inpMaxLoss_BeforeLeave()
{
    // Both columns, because the allowed losses apply to each of them; the levies follow from the
    // new room.
    SetTotals(1);
    SetTotals(2);
    SetCosts();
}
