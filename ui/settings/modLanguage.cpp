// modLanguage.cpp --- translation of a window's or user control's texts from its translation file.
#include "settings/modLanguage.h"

#include "settings/Global.h"

#include <QTabBar>
#include <QWidget>

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The kind of a control: the first three letters of its name in upper case.
QString kindOf(const QString& name)
{
    return name.left(3).toUpper();
}

void translateTabs(QTabBar* tabs, const QString& name, TranslationFile& file, int language, int langCount)
{
    for (int i = 1; i <= tabs->count(); ++i) {
        tabs->setTabText(i - 1, qs(file.GetTranslation(utf8(name), "TBS", utf8(tabs->tabText(i - 1)), language,
                                                       langCount, i)));
        // A tab has no name of its own: its tooltip is keyed by the tab strip and typed "TBS_TT".
        const QString tip = tabs->tabToolTip(i - 1);
        if (!tip.trimmed().isEmpty())
            tabs->setTabToolTip(i - 1, qs(file.GetTranslation(utf8(name), "TBS_TT", utf8(tip), language,
                                                              langCount, i)));
    }
}

void translate(QWidget* window, const platform::Controls& controls, const QString& name,
               const std::string& translDir, int langCount, int language)
{
    if ((language == 0 && langCount < 0) || translDir.empty())
        return; // the built-in texts, or no translation folder known yet
    TranslationFile file = TranslationFile::open(translDir, utf8(name), langCount > 0);
    if (!file.hasRoot())
        return;
    if (langCount > 0)
        file.markAllUnused();

    if (window && !window->windowTitle().isEmpty())
        window->setWindowTitle(
            qs(file.GetTranslation("CAPTION", "FORM", utf8(window->windowTitle()), language, langCount, -1)));

    for (QObject* control : controls.all()) {
        const QString controlName = control->objectName();
        const int index = platform::controlIndex(control);
        const QString kind = kindOf(controlName);
        const bool captionAndTip = kind == QLatin1String("LBL") || kind == QLatin1String("BTN") ||
                                   kind == QLatin1String("FRM") || kind == QLatin1String("CHK") ||
                                   kind == QLatin1String("OPT") || kind == QLatin1String("CMD");
        if ((captionAndTip || kind == QLatin1String("MNU")) && platform::hasCaption(control)) {
            platform::setCaption(control, qs(file.GetTranslation(utf8(controlName), utf8(kind),
                                                                 utf8(platform::caption(control)), language,
                                                                 langCount, index)));
        }
        if (captionAndTip || kind == QLatin1String("INP"))
            TranslateToolTip(control, file, language, langCount, index);
        if (kind == QLatin1String("TBS"))
            if (auto* tabs = qobject_cast<QTabBar*>(control))
                translateTabs(tabs, controlName, file, language, langCount);
    }

    // A file that cannot be written leaves the window translated as far as it got; the next
    // refresh run tries again.
    if (langCount >= 0)
        file.save();
}

} // namespace

void TranslateToolTip(QObject* control, TranslationFile& file, int language, int langCount, int index)
{
    const QString tip = platform::toolTipText(control);
    if (tip.trimmed().isEmpty())
        return;
    const QString type = kindOf(control->objectName()) + QStringLiteral("_TT");
    platform::setToolTipText(control, qs(file.GetTranslation(utf8(control->objectName()), utf8(type), utf8(tip),
                                                             language, langCount, index)));
}

void TranslateForm(QWidget* window, const platform::Controls& controls, const std::string& translDir,
                   int langCount, int language)
{
    translate(window, controls, window->objectName(), translDir, langCount, language);
}

void TranslateForm(const platform::Controls& controls, const QString& name, const std::string& translDir,
                   int langCount, int language)
{
    translate(nullptr, controls, name, translDir, langCount, language);
}

void TranslateForm(QWidget* window, const platform::Controls& controls)
{
    TranslateForm(window, controls, translDir, langCount, ActiveLanguage);
}

void TranslateForm(const platform::Controls& controls, const QString& name)
{
    TranslateForm(controls, name, translDir, langCount, ActiveLanguage);
}
