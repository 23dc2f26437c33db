// modLanguage.cpp --- translation of a window's or user control's texts from its translation file.
#include "settings/modLanguage.h"

#include "settings/Global.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTabBar>
#include <QTranslator>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

constexpr const char* kindProperty = "kvTranslationKind";

// The kind of a control: the first three letters of its name in upper case, unless it was given one.
QString kindOf(const QObject* control)
{
    const QVariant given = control->property(kindProperty);
    return given.isValid() ? given.toString() : control->objectName().left(3).toUpper();
}

// One translatable text of a control. Each keeps the text it was built with and the text the last
// translation showed, so that a later translation (after a change of language, also back to the
// built-in language) starts from the built-in text, while a text the program set since stands as
// the new built-in one.
struct TextSlot {
    QObject* holder = nullptr;
    QByteArray key;
    std::function<QString()> get;
    std::function<void(const QString&)> set;

    QString builtIn() const
    {
        const QString current = get();
        const QVariant built = holder->property("kvBuiltIn" + key);
        const QVariant shown = holder->property("kvShown" + key);
        if (built.isValid() && shown.isValid() && shown.toString() == current)
            return built.toString();
        holder->setProperty("kvBuiltIn" + key, current);
        return current;
    }
    void show(const QString& text) const
    {
        set(text);
        holder->setProperty("kvShown" + key, text);
    }
    // Back to the built-in text, when a translation put the present one there.
    void restore() const
    {
        const QVariant built = holder->property("kvBuiltIn" + key);
        const QVariant shown = holder->property("kvShown" + key);
        if (built.isValid() && shown.isValid() && shown.toString() == get())
            show(built.toString());
    }
};

TextSlot captionSlot(QObject* control)
{
    return {control, "Caption", [control] { return platform::caption(control); },
            [control](const QString& t) { platform::setCaption(control, t); }};
}

TextSlot toolTipSlot(QObject* control)
{
    return {control, "Tip", [control] { return platform::toolTipText(control); },
            [control](const QString& t) { platform::setToolTipText(control, t); }};
}

TextSlot tabSlot(QTabBar* tabs, int i)
{
    return {tabs, "Tab" + QByteArray::number(i), [tabs, i] { return tabs->tabText(i - 1); },
            [tabs, i](const QString& t) { tabs->setTabText(i - 1, t); }};
}

TextSlot tabTipSlot(QTabBar* tabs, int i)
{
    return {tabs, "TabTip" + QByteArray::number(i), [tabs, i] { return tabs->tabToolTip(i - 1); },
            [tabs, i](const QString& t) { tabs->setTabToolTip(i - 1, t); }};
}

void translateSlot(const TextSlot& slot, TranslationFile& file, const QString& key, const QString& type,
                   int language, int langCount, int index)
{
    slot.show(qs(file.GetTranslation(utf8(key), utf8(type), utf8(slot.builtIn()), language, langCount, index)));
}

bool isCaptionKind(const QString& kind)
{
    return kind == QLatin1String("LBL") || kind == QLatin1String("BTN") || kind == QLatin1String("FRM") ||
           kind == QLatin1String("CHK") || kind == QLatin1String("OPT") || kind == QLatin1String("CMD");
}

// Every text slot a window's translation touches, with its key, type and index.
void forEachSlot(QWidget* window, const platform::Controls& controls,
                 const std::function<void(const TextSlot&, const QString&, const QString&, int, bool)>& visit)
{
    if (window && !window->windowTitle().isEmpty())
        visit({window, "Caption", [window] { return window->windowTitle(); },
               [window](const QString& t) { window->setWindowTitle(t); }},
              QStringLiteral("CAPTION"), QStringLiteral("FORM"), -1, false);
    for (QObject* control : controls.all()) {
        const QString name = control->objectName();
        const int index = platform::controlIndex(control);
        const QString kind = kindOf(control);
        if ((isCaptionKind(kind) || kind == QLatin1String("MNU")) && platform::hasCaption(control))
            visit(captionSlot(control), name, kind, index, false);
        if (isCaptionKind(kind) || kind == QLatin1String("INP"))
            visit(toolTipSlot(control), name, kind + QStringLiteral("_TT"), index, true);
        if (kind == QLatin1String("TBS"))
            if (auto* tabs = qobject_cast<QTabBar*>(control))
                for (int i = 1; i <= tabs->count(); ++i) {
                    visit(tabSlot(tabs, i), name, QStringLiteral("TBS"), i, false);
                    // A tab has no name of its own: its tooltip is keyed by the tab strip.
                    visit(tabTipSlot(tabs, i), name, QStringLiteral("TBS_TT"), i, true);
                }
    }
}

void translate(QWidget* window, const platform::Controls& controls, const QString& name,
               const std::string& translDir, int langCount, int language)
{
    if (language == 0 && langCount < 0) {
        // The built-in texts, without a file; texts of an earlier translation go back to them.
        forEachSlot(window, controls, [](const TextSlot& slot, const QString&, const QString&, int, bool) {
            slot.restore();
        });
        return;
    }
    if (translDir.empty())
        return; // no translation folder known yet
    TranslationFile file = TranslationFile::open(translDir, utf8(name), langCount > 0);
    if (!file.hasRoot())
        return;
    if (langCount > 0)
        file.markAllUnused();

    forEachSlot(window, controls,
                [&](const TextSlot& slot, const QString& key, const QString& type, int index, bool tooltip) {
                    // A blank tooltip is no text to translate.
                    if (tooltip && slot.get().trimmed().isEmpty())
                        return;
                    translateSlot(slot, file, key, type, language, langCount, index);
                });

    // A file that cannot be written leaves the window translated as far as it got; the next
    // refresh run tries again.
    if (langCount >= 0)
        file.save();
}

} // namespace

void TranslateToolTip(QObject* control, TranslationFile& file, int language, int langCount, int index)
{
    const TextSlot slot = toolTipSlot(control);
    if (slot.get().trimmed().isEmpty())
        return;
    translateSlot(slot, file, control->objectName(), kindOf(control) + QStringLiteral("_TT"), language, langCount,
                  index);
}

void setTranslationKind(QObject* control, const QString& kind)
{
    control->setProperty(kindProperty, kind);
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

void SetToolkitLanguage(int language)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (language != 0)
        return;
    auto dutch = std::make_unique<QTranslator>();
    if (dutch->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(dutch.get());
        installed = std::move(dutch);
    }
}
