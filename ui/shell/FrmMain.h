// FrmMain.h --- the main window of Kavrel.
#pragma once

#include "platform/FormRuntime.h"
#include "shell/FrmMainTexts.h"

#include <QMainWindow>

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    platform::Controls& controls() { return controls_; }
    // The hidden message texts lblMsg, LblDataClassMsg and LblCommDlg.
    const FrmMainTexts& texts() const { return texts_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Controls controls_;
    FrmMainTexts texts_{this, controls_};
};
