// FrmLangSelect.cpp --- the language and country dialog, with the choices of the settings file.
#include "settings/FrmLangSelect.h"

#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/cliniFile.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

// The key names of a section in file order.
std::vector<std::string> sectionKeys(const std::string& path, const std::string& section)
{
    cliniFile ini;
    ini.setPath(path);
    ini.setSection(section);
    ini.setDefault({});
    std::vector<std::string> keys;
    const std::string all = ini.INISection();
    size_t from = 0;
    // The text is split at NUL characters: "a\0b\0\0" gives a and b. Empty pieces are dropped, and
    // the test after the loop keeps a last piece that has no closing NUL.
    for (size_t at = all.find('\0'); at != std::string::npos; at = all.find('\0', from)) {
        if (at > from)
            keys.push_back(all.substr(from, at - from));
        from = at + 1;
    }
    if (from < all.size())
        keys.push_back(all.substr(from));
    return keys;
}

std::string upper(std::string s)
{
    // The cast through unsigned char keeps std::toupper defined for bytes above 127.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// formLoad runs at the end because it fills and measures the frames, the index-0 options and the
// button made here.
FrmLangSelect::FrmLangSelect(QWidget* owner) : platform::Form(QStringLiteral("FrmLangSelect"), owner)
{
    setWindowTitle(QStringLiteral("Kavrel"));
    platform::setTwipsGeometry(this, 0, 0, 4500, 2400);

    // Shown before any language is chosen: the frames say what they hold in both.
    FrameLang = addControl<QGroupBox>(QStringLiteral("FrameLang"));
    platform::setCaption(FrameLang, QStringLiteral("Taal / Language"));
    platform::setTwipsGeometry(FrameLang, 120, 120, 2040, 700);
    // Index 0 of the OptLang array exists from the start; loadOption adds the other indexes and
    // places them relative to it.
    auto* lang0 = addControl<QRadioButton>(QStringLiteral("OptLang"), FrameLang, 0);
    lang0->setText(QStringLiteral("Nederlands"));
    platform::setTwipsGeometry(lang0, 120, 300, 1800, 255);

    FrameCountry = addControl<QGroupBox>(QStringLiteral("FrameCountry"));
    platform::setCaption(FrameCountry, QStringLiteral("Land / Country"));
    platform::setTwipsGeometry(FrameCountry, 2280, 120, 2040, 700);
    auto* country0 = addControl<QRadioButton>(QStringLiteral("OptCountry"), FrameCountry, 0);
    country0->setText(QStringLiteral("Nederland"));
    platform::setTwipsGeometry(country0, 120, 300, 1800, 255);

    Frame1 = addControl<QGroupBox>(QStringLiteral("Frame1"));
    platform::setTwipsGeometry(Frame1, 120, 920, 4200, 600);
    CmdOk = addControl<QPushButton>(QStringLiteral("CmdOk"), Frame1);
    // Read in both languages: "OK" as every English window has it.
    CmdOk->setText(QStringLiteral("&OK"));
    CmdOk->setDefault(true);
    platform::setTwipsGeometry(CmdOk, 2880, 180, 1200, 360);
    platform::onClickButton(CmdOk, [this] { cmdOkClick(); });

    formLoad();
}

QRadioButton* FrmLangSelect::OptLang(int index) const
{
    return controls().get<QRadioButton>(QStringLiteral("OptLang"), index);
}

QRadioButton* FrmLangSelect::OptCountry(int index) const
{
    return controls().get<QRadioButton>(QStringLiteral("OptCountry"), index);
}

// Reuses an option already at that index or loads a new one. It then sets its top 1.3 times the
// height of option 0 below y and moves y to that top: with y 300 and height 255 the new top is
// 631.5 twips. It returns nullptr, leaving y unchanged, when the option can be neither found nor
// loaded.
QRadioButton* FrmLangSelect::loadOption(const QString& array, int index, double& y)
{
    auto* first = controls().get<QRadioButton>(array, 0);
    auto* option = controls().get<QRadioButton>(array, index);
    if (!option)
        option = controls().load<QRadioButton>(array, index);
    if (!option)
        return nullptr;
    platform::setTwipsTop(option, y + 1.3 * platform::twipsHeight(first));
    option->setVisible(true);
    y = platform::twipsTop(option);
    return option;
}

void FrmLangSelect::formLoad()
{
    // At the first start the dialog comes before LoadSettings has set IniPath.
    iniPath_ = SettingsFilePath();
    cliniFile ini;

    double y = platform::twipsTop(OptLang(0));
    for (const std::string& key : sectionKeys(iniPath_, "languages")) {
        double number = 0;
        // The range 0 to 32767 also keeps the 16-bit cint below from overflowing.
        if (!platform::parseLocaleNumber(key, number) || number < 0 || number > 32767)
            continue; // "active" and anything else that is not a language number
        const int k = platform::cint(number);
        // Key 0 names option 0, which already exists. Every other number becomes the option at
        // that index, so an option's index is the language number that ActiveLanguage takes.
        QRadioButton* option = k > 0 ? loadOption(QStringLiteral("OptLang"), k, y) : OptLang(0);
        if (option)
            option->setText(QString::fromStdString(ini.GetSetting(iniPath_, "languages", key)));
    }
    const double optionHeight = platform::twipsHeight(OptLang(0));
    // The frame ends 1.3 option heights below the last option's top: one language at top 300 gives
    // 300 + 331.5 = 631.5 twips.
    platform::setTwipsHeight(FrameLang, y + 1.3 * optionHeight);
    // Kept to decide which frame reaches lower when Frame1 is placed.
    const double lastLanguageTop = y;

    for (const QString& array : {QStringLiteral("OptLang"), QStringLiteral("OptCountry")})
        for (int i : controls().indexes(array)) {
            auto* option = controls().get<QRadioButton>(array, i);
            if (array == QLatin1String("OptLang"))
                platform::onClickOption(option, [i] { ActiveLanguage = static_cast<std::int16_t>(i); });
        }
    // Both -1 (none chosen) and a number with no loaded option fall back to option 0.
    QRadioButton* chosenLanguage = OptLang(ActiveLanguage == -1 ? 0 : ActiveLanguage);
    (chosenLanguage ? chosenLanguage : OptLang(0))->setChecked(true);

    y = platform::twipsTop(OptCountry(0));
    // Countries take the options in turn wherever "active" stands among them, so that no option
    // is left without a country code.
    int placed = 0;
    for (const std::string& code : sectionKeys(iniPath_, "countries")) {
        if (upper(code) == "ACTIVE")
            continue;
        // placed counts the options already filled, so the n-th country takes index n whatever its
        // key. A failed load skips that key without using up an index.
        QRadioButton* option = placed > 0 ? loadOption(QStringLiteral("OptCountry"), placed, y) : OptCountry(0);
        if (!option)
            continue;
        ++placed;
        // The tag holds the country code, which the click handler below copies into ActiveCountry.
        platform::setTag(option, QString::fromStdString(code));
        option->setText(QString::fromStdString(ini.GetSetting(iniPath_, "countries", code)));
    }
    platform::setTwipsHeight(FrameCountry, y + 1.3 * optionHeight);
    const double lastCountryTop = y;

    QRadioButton* chosenCountry = nullptr;
    for (int i : controls().indexes(QStringLiteral("OptCountry"))) {
        auto* option = OptCountry(i);
        platform::onClickOption(option, [option] { ActiveCountry = platform::tag(option).toStdString(); });
        // The first option whose code equals ActiveCountry exactly, case included, is the one
        // checked; with no match, option 0 is checked.
        if (!chosenCountry && platform::tag(option).toStdString() == ActiveCountry)
            chosenCountry = option;
    }
    (chosenCountry ? chosenCountry : OptCountry(0))->setChecked(true);

    // Frame1 goes 100 twips under whichever frame has its last option lower; on a tie,
    // FrameCountry is used.
    const QGroupBox* above = lastLanguageTop > lastCountryTop ? FrameLang : FrameCountry;
    platform::setTwipsTop(Frame1, platform::twipsTop(above) + platform::twipsHeight(above) + 100);
    // The dialog ends 350 twips below Frame1's bottom and is centred only once its height is
    // final.
    platform::setTwipsHeight(this, platform::twipsTop(Frame1) + platform::twipsHeight(Frame1) + 350);
    platform::centreOnScreen(this);
}

void FrmLangSelect::cmdOkClick()
{
    cliniFile ini;
    // Writes the values the click handlers left; accept then ends the dialog.
    ini.SaveSetting(iniPath_, "languages", "active", static_cast<int>(ActiveLanguage));
    ini.SaveSetting(iniPath_, "countries", "active", ActiveCountry);
    accept();
}

void ShowLanguageDialog()
{
    // The dialog is built on the stack with no owner, so it is destroyed when this function
    // returns after showModal.
    FrmLangSelect dialog;
    dialog.showModal();
}
