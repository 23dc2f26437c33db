// FrmMainTexts.h --- the main window's hidden message texts: lblMsg, LblCommDlg, LblDataClassMsg and
// LblHelp.
#pragma once

#include "platform/FormRuntime.h"
#include "settings/MessageTexts.h"

#include <QString>

// Four hidden label arrays on the main window, registered in its control collection so that they
// are translated with it. Texts are read at each use, so a new language shows at once.
class FrmMainTexts : public MessageTexts {
public:
    FrmMainTexts(QWidget* parent, platform::Controls& controls);
    FrmMainTexts(const FrmMainTexts&) = delete;
    FrmMainTexts& operator=(const FrmMainTexts&) = delete;

    // The caption of element `index`, as it stands ("#" not yet a line break); empty for an
    // index outside the array.
    QString lblMsg(int index) const;
    // Element `index` of LblHelp: the texts the main window hands to the help window.
    QString helpText(int index) const;
    std::string dataClassMsg(int k) const override;
    std::string commDlg(int k) const override;

private:
    QString text(const QString& array, int index) const;

    platform::Controls& controls_;
};
