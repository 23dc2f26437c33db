// minas.h --- one MINAS balance of a run as a table in kg/ha per year, with the allowed losses, the
// placement room and the levy, for one scenario or beside a comparison scenario; the levy rates, the
// allowed losses and each column's soil marks can be changed in it.
#pragma once

#include "platform/FormRuntime.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class clMinas;
class clResult;
class inputVal;

// Its texts are translated as "minas". The value cells are LabelN and LabelP with index
// 100 x scenario + row (rows 0 to 6: supply with fertilizers, fixation, total supply, removal,
// surplus, allowed loss, placement room) and the levies LabelCost(1, 2); scenario 2's cells, title,
// levy and check boxes lie on the panel PicBal2. Each column has the boxes ChkLeachSens(s) and
// ChkReserve(s); inpCost(0..2) hold the levy rates and inpMaxLoss(0..3) the allowed losses.
class minas : public QWidget {
    Q_OBJECT
public:
    explicit minas(QWidget* parent = nullptr);
    ~minas() override;

    // Fills the column of scenario 1 or 2 (other numbers fill nothing) from the balance, then its
    // allowed loss and placement room and both levies. No balance leaves the column's cells empty.
    // The titles show exactly when scenario 2 is filled, which shows its panel. The name is not shown.
    void SetScenario(std::int16_t scenario, const QString& Name, const clMinas* balance,
                     std::shared_ptr<clResult> result);
    // The levies of both columns from their placement rooms, with two decimals.
    void SetCosts();
    // The column's allowed loss, as typed in the input its boxes choose, and its placement room.
    void SetTotals(std::int16_t scenario);
    // Checks or clears the column's box as a click on it would, events included; a box set to the
    // state it has raises nothing.
    void SetLeachSens(std::int16_t scenario, bool value);
    void SetReserve(std::int16_t scenario, bool value);
    // The levy rates from the settings, then the levies.
    void InitPrices();
    void HideScenario2();

    // The allowed losses, kg/ha. Writing one recomputes nothing.
    std::int16_t MaxNleach() const;
    void setMaxNleach(std::int16_t value);
    std::int16_t MaxNLeachSens() const;
    void setMaxNLeachSens(std::int16_t value);
    std::int16_t MaxNLeachNature() const;
    void setMaxNLeachNature(std::int16_t value);
    std::int16_t MaxPLeach() const;
    void setMaxPLeach(std::int16_t value);

    platform::Controls& controls() { return controls_; }
    // A value cell: 'N' or 'P' and its index (100 x scenario + row); nullptr for none.
    QLabel* cell(char element, int index) const;
    QLabel* LabelCost(int scenario) const;
    QCheckBox* ChkLeachSens(int scenario) const;
    QCheckBox* ChkReserve(int scenario) const;
    inputVal* inpCost(int index) const;
    inputVal* inpMaxLoss(int index) const;

    QWidget* PicBal2 = nullptr;

signals:
    // A column's box changed: the scenario and the box's new state. When a click clears the other box
    // of the column, the host hears of the cleared one first.
    void LeachSensChanged(std::int16_t Index, bool Value);
    void ReserveChanged(std::int16_t Index, bool Value);
    // A levy rate's input was left; the setting holds its value already.
    void PricesChanged();

private:
    void createControls();
    void ChkLeachSens_Click(int scenario);
    void ChkReserve_Click(int scenario);
    void inpCost_AfterLeave(int index);
    void inpMaxLoss_BeforeLeave();

    platform::Controls controls_;
    std::shared_ptr<clResult> mvarResult;
    bool mvarPricesBusy = false;
};
