// dlgSoil.h --- the soil dialog "Bodemgegevens": the soil of the current scenario or field, for a
// field with its groundwater, rooting depth, advanced process parameters and calibration marks.
#pragma once

#include "platform/FormRuntime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class clCropRotation;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class inputVal;
namespace platform {
class Line;
}

// Filled from CurrentRotation when it opens; OK writes back what the person changed and leaves every
// other value as it was stored. The measurement buttons open the grid on the field's own lists,
// which it changes whatever button then closes the dialog.
class dlgSoil : public platform::Form {
    Q_OBJECT
public:
    // `showSoilInfo` refreshes the main window's soil summary; OK calls it after storing the values.
    explicit dlgSoil(QWidget* owner = nullptr, std::function<void()> showSoilInfo = {});

    // The soil types of the soil list into both type lists.
    void FillLists();
    // Lays the window out for a scenario or a field, the advanced part and the calibration state,
    // and centres it on its owner.
    void setRotationType();
    // Fills every control from CurrentRotation, with the standards of a new scenario as defaults.
    void setValues();
    // Writes back into CurrentRotation what the person changed since setValues.
    void saveValues();

    // The advanced part is wanted (a field only).
    bool showAdvanced = false;

    // The numeric input of that name (inpTopSoilThickness, inppH, ...); nullptr for another name.
    inputVal* input(const QString& name) const;
    QLabel* lblMsg(int index) const;
    QLabel* LabelCal(int index) const;

    QGroupBox* FrmTopSoil = nullptr;
    QWidget* PicTopsoilAdvanced = nullptr;
    QGroupBox* FrmSubSoil = nullptr;
    QWidget* picSubSoilAdvanced = nullptr;
    QWidget* FrmAdvanced = nullptr;
    QGroupBox* FrmtopSoilAdv = nullptr;
    QGroupBox* FrmIage = nullptr;
    QGroupBox* FrmSubSoilAdv = nullptr;
    QGroupBox* Frm = nullptr;
    QComboBox* CboTopSoil = nullptr;
    QComboBox* CboSubSoil = nullptr;
    QComboBox* cboTopSoilThickness = nullptr;
    QCheckBox* ChkDroughtSens = nullptr;
    QLabel* lblCal = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;
    QPushButton* CmdOrg = nullptr;
    QPushButton* CmdNmin = nullptr;
    QPushButton* CmdAdvanced = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdOk = nullptr;

private:
    void createControls();
    // Takes what the controls show as what the scenario holds: OK stores only what differs from it.
    void rememberShown();
    // The eleven inputs a calibration sets, filled again from the field.
    void refillCalibrated();
    // The line that names what keeps the current scenario's soil incomplete.
    std::string incompleteLine() const;

    void CmdOk_Click();
    void CmdNmin_Click();
    void CmdOrg_Click();
    void CmdAdvanced_Click();
    void CboTopSoil_Click();
    void inpTopSoilThickness_AfterLeave();

    std::function<void()> showSoilInfo_;
    // What setValues showed in the lists and the check box.
    int shownTopSoil_ = -1;
    int shownSubSoil_ = -1;
    int shownThickness_ = -1;
    int shownDrought_ = 0;
    // The topsoil type selected before the present one: a new choice is compared with it.
    std::int32_t previousTopSoil_ = 0;
};

// The soil dialog's caption and the line in which it names what keeps the soil of `rotation`
// incomplete, in the active language, without the dialog being open; empty for a complete soil.
std::string IncompleteSoilText(clCropRotation& rotation);
