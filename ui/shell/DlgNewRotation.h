// DlgNewRotation.h --- the dialog that asks the name and description of a new scenario or field, or
// changes those of the current one.
#pragma once

#include "platform/FormRuntime.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class MultiLineTextBox;
}

class DlgNewRotation : public platform::Form {
    Q_OBJECT
public:
    // `Edit` false: OK makes a new scenario (rotType 0) or field (rotType 1) the current one. `Edit`
    // true: OK renames the current scenario and changes its description, in memory only.
    DlgNewRotation(bool Edit, std::int32_t rotType, QWidget* owner = nullptr);

    // Whether a name may be given to a scenario: shorter than 127 characters and without any of
    // \ / : * ? " < > |.
    static bool isValidName(const QString& name);

    QLabel* Lbl1 = nullptr;
    QLineEdit* TxtName = nullptr;
    QLabel* Lbl2 = nullptr;
    platform::MultiLineTextBox* TxtDescription = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // Tells why the name is refused; the focus goes back to it.
    void refuseName();
    void TxtName_LostFocus();
    void cmdOk_Click();

    bool Edit = false;
    std::int32_t rotType = 0;
};
