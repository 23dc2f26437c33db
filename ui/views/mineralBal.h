// mineralBal.h --- the actual mineral balance of a run as a table of N, P2O5 and K2O in kg/ha per year,
// for one scenario or side by side with a comparison scenario.
#pragma once

#include "platform/FormRuntime.h"

#include <QWidget>
#include <cstdint>

class QLabel;
struct clMinBal;

// Its texts are translated as "mineralBal": the row captions LblRowHdr(0..8), the column heads
// LblColHdr, the titles LblTitle(1, 2) and the note LblNote. The value cells are LabelN, LabelP and
// labelK with index 100 x scenario + row (P and K up to row 5); scenario 2's cells, heads and title
// lie on the panel PicBal2.
class mineralBal : public QWidget {
    Q_OBJECT
public:
    explicit mineralBal(QWidget* parent = nullptr);

    // Fills the cells of scenario 1 or 2 (other numbers fill nothing) with the balance rounded to whole
    // kg, an exact half to the even number; row 3 is the sum of the rounded rows above it and row 5
    // the surplus as the run gives it. No balance leaves the cells empty. The titles show exactly
    // when scenario 2 is filled, which shows its panel. The name is not shown.
    void SetScenario(std::int16_t scenario, const QString& Name, const clMinBal* minbal);
    void HideScenario2();

    platform::Controls& controls() { return controls_; }
    // A value cell: "N", "P" or "K" and its index (100 x scenario + row); nullptr for none.
    QLabel* cell(char element, int index) const;

    QWidget* PicBal2 = nullptr;

private:
    platform::Controls controls_;
};
