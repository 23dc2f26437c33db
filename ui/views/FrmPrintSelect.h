// FrmPrintSelect.h --- the choice of the report's parts: the general data in summary or detail, and
// the four result parts; OK writes the report.
#pragma once

#include "platform/FormRuntime.h"
#include "results/PrintReport.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmPrintSelect : public platform::Form {
    Q_OBJECT
public:
    // Writes the report of the parts chosen; true when it was written.
    using MakeReport = std::function<bool(const ReportChoices&)>;

    // Opens with every part chosen, the general data in summary. For a scenario (rotationType 0) the
    // summary is the only form, and its options are hidden.
    FrmPrintSelect(std::int32_t rotationType, MakeReport makeHtml, QWidget* owner = nullptr);

    // The parts as the boxes and options stand: a result box counts only when it is checked.
    ReportChoices Choices() const;
    // Whether OK has written the report, which the preview then shows.
    bool ReportWritten() const { return written_; }

    QCheckBox* ChkResult(int index) const;

    QLabel* LblDescr = nullptr;
    QCheckBox* Chkrotation = nullptr;
    QRadioButton* OptRotSummary = nullptr;
    QRadioButton* OptRotFull = nullptr;
    QCheckBox* ChkAllResults = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdOk = nullptr;

private:
    void createControls();
    void ChkAllResults_Click();
    void ChkResult_Click();
    void CmdOk_Click();

    MakeReport makeHtml_;
    // Set while one box's handler sets the others.
    bool Updating = false;
    bool written_ = false;
};
