// FrmPrintPreview.h --- the print preview: the report with its pictures, printed through the print
// dialog or saved with its pictures elsewhere.
#pragma once

#include "controls/clResize.h"
#include "platform/FormRuntime.h"

#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;
namespace platform {
class Line;
}

class FrmPrintPreview : public platform::Form {
    Q_OBJECT
public:
    // Shows the report file `reportPath`, its pictures beside it; "Opslaan" proposes `proposedName`
    // for the copy. Takes its last size and place from the settings file.
    FrmPrintPreview(const std::string& reportPath, const std::string& proposedName, QWidget* owner = nullptr);

    // Hidden texts: the messages of a failed print (0), of printing that is not possible now (1) and of
    // a failed save (2).
    QLabel* LblErr(int index) const;

    QTextBrowser* WebBrowser1 = nullptr;
    platform::Line* Line1 = nullptr;
    platform::Line* Line2 = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrint = nullptr;

    // Closing by any way keeps the window's size and place in the settings file.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void cmdPrint_Click();
    void CmdSave_Click();
    void tell(int message, const std::string& why = {});

    std::string reportPath_;
    std::string proposedName_;
    clResize Resizer;
};
