// FrmLangSelect.h --- the language and country dialog, with the choices of the settings file.
#pragma once

#include "platform/FormRuntime.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// Offers the languages of section "languages" and the countries of section "countries" of the
// settings file. A choice takes effect at once (ActiveLanguage, ActiveCountry); OK stores it.
// The dialog itself is not translated.
class FrmLangSelect : public platform::Form {
    Q_OBJECT
public:
    explicit FrmLangSelect(QWidget* owner = nullptr);

    QGroupBox* FrameLang = nullptr;
    QGroupBox* FrameCountry = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* CmdOk = nullptr;
    QRadioButton* OptLang(int index) const;
    QRadioButton* OptCountry(int index) const;

private:
    void formLoad();
    QRadioButton* loadOption(const QString& array, int index, double& y);
    void cmdOkClick();

    std::string iniPath_;
};

// Shows the dialog modally without an owner; LoadSettings calls it on a first start.
void ShowLanguageDialog();
