// frmStartup.h --- the splash and about window: the program's name and version, a word of caution,
// where to learn more, and once, at its first closing, a tip on the list preselection.
#pragma once

#include "platform/FormRuntime.h"

class QLabel;
class QPushButton;

// Shown modeless over the main window at start and from the help menu. A click on its surface or
// its button unloads it (closes and deletes it); when another window becomes the active one it only
// hides, and stays loaded to be shown again.
class frmStartup : public platform::Form {
    Q_OBJECT
public:
    explicit frmStartup(QWidget* owner = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Lbl3 = nullptr;
    QLabel* LblName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblversion = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Lbl4 = nullptr;
    QLabel* LblContact = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblTip = nullptr;
    QLabel* LblMsg = nullptr; // hidden: the version's tip, "[VERSION]" for the version
    QLabel* LblOk = nullptr;  // hidden: the button's caption in the about window

    // Closes the window through its unload, as its button does.
    void unload();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void createControls();
    void loadPictures();
    void Form_Unload();

    // True from the start of the unload: the tip's message box taking the activation hides nothing.
    bool unloading_ = false;
};
