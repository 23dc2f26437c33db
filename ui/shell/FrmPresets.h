// FrmPresets.h --- the list preselection "Instellingen": which crops, green manures and fertilizers
// the editors' menus offer, and the deletion of the user's own fertilizers.
#pragma once

#include "controls/cTooltip.h"
#include "platform/FormRuntime.h"

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
namespace platform {
class TabStrip;
}

// Four tabs: crops, green manures and list fertilizers, each checked item offered by the menus and
// each unchecked one left out (the exclusion settings), and the own fertilizers, of which the checked
// ones can be deleted. A tab's choice is stored when the tab is left and at OK; OK also writes the
// settings and the own fertilizers. Modeless.
class FrmPresets : public platform::Form {
    Q_OBJECT
public:
    explicit FrmPresets(QWidget* owner = nullptr);

    platform::TabStrip* tbsTabs = nullptr;
    QWidget* PicList = nullptr;
    QListWidget* LstSelect = nullptr;
    QPushButton* CmdAll = nullptr;
    QPushButton* CmdNothing = nullptr;
    QPushButton* CmdReverse = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* CmdOk = nullptr;
    QLabel* lblMsg(int index) const;

    // The key of the tab whose items the list shows; empty before the first fill.
    const QString& CurrentTab() const { return currentTab; }

    // The window's tooltips: the own fertilizer under the mouse.
    cTooltip tooltips;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FillList(bool saveFirst);
    bool SaveSelection();
    void SetSelection(std::int16_t mode);
    void tbsTabs_Click();
    void cmdDel_Click();
    void CmdOk_Click();
    void LstSelect_MouseMove(int x, int y);
    // The exclusion setting of a tab; nullptr for the own fertilizers.
    static std::string* exclusionSetting(const QString& key);

    QString currentTab;
    bool fillingList = false;
};
