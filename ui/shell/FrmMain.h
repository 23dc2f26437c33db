// FrmMain.h --- the main window of Kavrel.
#pragma once

#include <QMainWindow>

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
