// TranslationCheckTest.cpp --- the English of every window: the shipped translation files against the
// windows' own texts, the texts a window shows outside its file, captions that fit their controls
// and access keys that differ, each failure naming its window. Every window is reached by the walk
// from the main window with the example field open.
#include "../core/ScratchDir.h"
#include "WindowWalk.h"
#include "model/clCropRotation.h"
#include "platform/ChartCanvas.h"
#include "platform/FlexGrid.h"
#include "platform/FormRuntime.h"
#include "platform/TipWindow.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path shippedDir = fs::path(KAVREL_SOURCE_DIR) / "data" / "transl";

// Texts spelt alike in Dutch and English: names, words of both languages, units and chemical formulas.
// Texts without a letter besides their placeholders and texts of one character (symbols, markers, the
// arrows "é" and "ê" of the symbol font) are alike too.
const std::set<QString> spelledAlike = {
    QStringLiteral("Kavrel"),
    QStringLiteral("Help"),
    QStringLiteral("Index"),
    QStringLiteral("&Start"),
    QStringLiteral("Ok"),
    QStringLiteral("&Ok"),
    QStringLiteral("OK"),
    QStringLiteral("&OK"),
    QStringLiteral("Scenario"),
    QStringLiteral("&Scenario"),
    QStringLiteral("scenario"),
    QStringLiteral("Scenario 1"),
    QStringLiteral("Scenario 2"),
    QStringLiteral("Trend"),
    QStringLiteral("week"),
    QStringLiteral("Nitrogen"),
    QStringLiteral("kg/ha"),
    QStringLiteral("cm"),
    QStringLiteral("mm"),
    QStringLiteral("mg/l"),
    QStringLiteral("€/ha"),
    QStringLiteral("€/kg"),
    QStringLiteral("N: 0-40 kg"),
    QStringLiteral("N: > 40 kg"),
    QStringLiteral("pH"),
    QStringLiteral("P2O5"),
    QStringLiteral("K2O"),
    QStringLiteral("P<sub>2</sub>O<sub>5</sub>"),
    QStringLiteral("K<sub>2</sub>O"),
};

bool isAlike(const QString& text)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression placeholder(QStringLiteral(R"(\[[A-Z0-9_]+\])"));
    const QString t = text.trimmed();
    return !QString(t).remove(placeholder).contains(letter) || t.size() == 1 || spelledAlike.count(t) > 0;
}

// ---- What a window shows ------------------------------------------------------------------------

struct Text {
    QString path; // where in the window, the same in every language
    QString kind; // title, caption, menu, tab, tip, entry, heading
    QString text;
};

// A caption wider than its control, in pixels.
struct Misfit {
    QString path;
    QString text;
    int need = 0;
    int room = 0;
};

struct Snapshot {
    QString window;
    QString state;
    std::vector<Text> texts;
    std::vector<Misfit> misfits;
    std::vector<QString> keyClashes;
    // The current scenario's name and description: the person's own texts.
    std::set<QString> data;

    QString title() const { return state.isEmpty() ? window : window + QStringLiteral(" [") + state + ']'; }
};

// Whether an object lies in the window itself, not in another window or a window laid over it.
bool belongsTo(const QObject* o, const QWidget* window)
{
    for (; o; o = o->parent()) {
        if (o == window)
            return true;
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && !qobject_cast<const QMenu*>(w) && (qobject_cast<const platform::Form*>(w) || w->isWindow()))
            return false;
    }
    return false;
}

// A name for an object that does not depend on the language: its name and index, or its class and
// place among its siblings of that class.
QString segment(const QObject* o)
{
    if (!o->objectName().isEmpty()) {
        const int index = platform::controlIndex(o);
        return index >= 0 ? o->objectName() + QStringLiteral("(%1)").arg(index) : o->objectName();
    }
    int place = 0;
    if (const QObject* parent = o->parent())
        for (const QObject* sibling : parent->children()) {
            if (sibling == o)
                break;
            if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty())
                ++place;
        }
    return QString::fromLatin1(o->metaObject()->className()) + QStringLiteral("#%1").arg(place);
}

QString pathOf(const QObject* o, const QWidget* window)
{
    QStringList parts;
    for (; o && o != window; o = o->parent())
        parts.prepend(segment(o));
    return parts.join(QLatin1Char('/'));
}

// The text as shown: "&&" an ampersand, a single "&" marks the access key.
QString shownText(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// The access key of a caption, in lower case; empty for none.
QString accessKey(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                return caption.mid(i + 1, 1).toLower();
            ++i;
        }
    return {};
}

// Controls whose caption must fit on one line in the width they have: the room for the text inside
// the control, and what the text needs.
void measure(QWidget* w, Snapshot& s, const QWidget* window)
{
    if (!w->isVisibleTo(window) || w->width() <= 0)
        return;
    int need = 0, room = 0;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const auto* chartText = qobject_cast<platform::ChartText*>(w);
        if (label->wordWrap() || label->text().isEmpty() || (chartText && chartText->autoSize))
            return;
        text = label->text();
        if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
            need = label->sizeHint().width();
            room = label->width();
        } else {
            // Plain text is drawn in the contents rectangle, clipped at its edges.
            for (const QString& line : text.split(QLatin1Char('\n')))
                need = std::max(need, label->fontMetrics().horizontalAdvance(line));
            room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return;
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        const QStyle::SubElement contents = qobject_cast<QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
                                            : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                             : QStyle::SE_PushButtonContents;
        room = button->style()->subElementRect(contents, &option, button).width();
        need = button->fontMetrics().horizontalAdvance(shownText(text)) + (box ? 2 : 4);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return;
        text = group->title();
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = text;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        need = label.left() + group->fontMetrics().horizontalAdvance(shownText(text));
        room = group->width();
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            text += (i ? QStringLiteral(" | ") : QString()) + tabs->tabText(i);
        // The tabs side by side, each as wide as its text asks.
        need = tabs->sizeHint().width();
        room = tabs->width();
    } else {
        return;
    }
    if (need > room)
        s.misfits.push_back({pathOf(w, window), text, need, room});
}

// Every text of the window, its captions measured and its access keys compared.
Snapshot snapshot(const QString& name, const QString& state, QWidget* window)
{
    Snapshot s{name, state, {}, {}, {}, {}};
    if (CurrentRotation)
        for (const std::string& own : {CurrentRotation->RotationName, CurrentRotation->Description})
            s.data.insert(QString::fromStdString(own).trimmed());
    const auto add = [&](const QObject* o, const QString& suffix, const QString& kind, const QString& text) {
        if (!text.trimmed().isEmpty())
            s.texts.push_back({pathOf(o, window) + suffix, kind, text});
    };
    if (!window->windowTitle().isEmpty())
        s.texts.push_back({QString(), QStringLiteral("title"), window->windowTitle()});

    // Access keys of the controls that show, and of each menu's items.
    std::map<QString, QStringList> keys;
    std::vector<platform::TipWindow*> tipWindows;
    QList<QObject*> objects = window->findChildren<QObject*>();
    for (QObject* o : objects) {
        if (!belongsTo(o, window))
            continue;
        if (auto* tips = qobject_cast<platform::TipWindow*>(o))
            tipWindows.push_back(tips);
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            // A menu's title shows in the menu bar or the menu that holds it, never on a popup menu.
            if (!menu->menuAction()->associatedObjects().isEmpty())
                add(menu, {}, QStringLiteral("menu"), menu->title());
            std::map<QString, QStringList> menuKeys;
            const QList<QAction*> actions = menu->actions();
            for (int i = 0; i < actions.size(); ++i) {
                QAction* action = actions[i];
                if (action->isSeparator())
                    continue;
                const QString item = QStringLiteral("/item#%1").arg(i);
                add(menu, item, QStringLiteral("menu"), action->text());
                if (action->isVisible() && !accessKey(action->text()).isEmpty())
                    menuKeys[accessKey(action->text())].append(action->text());
            }
            for (const auto& [key, captions] : menuKeys)
                if (captions.size() > 1)
                    s.keyClashes.push_back(pathOf(menu, window) + QStringLiteral(": ") +
                                           captions.join(QStringLiteral(", ")));
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        add(w, QStringLiteral("/tip"), QStringLiteral("tip"), platform::toolTipText(w));
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w))
            caption = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w); group && group->isVisibleTo(window))
            caption = group->title(); // the title of a frame that never shows is no text of the window
        add(w, {}, QStringLiteral("caption"), caption);
        if (!qobject_cast<QLabel*>(w) && w->isVisibleTo(window) && !accessKey(caption).isEmpty())
            keys[accessKey(caption)].append(pathOf(w, window) + QStringLiteral(" \"") + caption + '"');
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, QStringLiteral("/tab#%1").arg(i), QStringLiteral("tab"), tabs->tabText(i));
                add(w, QStringLiteral("/tab#%1/tip").arg(i), QStringLiteral("tip"), tabs->tabToolTip(i));
            }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, QStringLiteral("/entry#%1").arg(i), QStringLiteral("entry"), combo->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, QStringLiteral("/entry#%1").arg(i), QStringLiteral("entry"), list->item(i)->text());
        if (auto* grid = qobject_cast<platform::FlexGrid*>(w))
            for (int r = 0; r < std::min(grid->FixedRows(), grid->Rows()); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    add(w, QStringLiteral("/heading#%1.%2").arg(r).arg(c), QStringLiteral("heading"),
                        grid->TextMatrix(r, c));
        measure(w, s, window);
    }
    for (platform::TipWindow* tips : tipWindows)
        for (QObject* o : objects)
            if (auto* w = qobject_cast<QWidget*>(o); w && tips->hasTool(w))
                add(w, QStringLiteral("/tool"), QStringLiteral("tip"), tips->toolText(w));
    for (const auto& [key, captions] : keys)
        if (captions.size() > 1)
            s.keyClashes.push_back(captions.join(QStringLiteral(", ")));
    return s;
}

// ---- The walks, made once for all the checks ----------------------------------------------------

struct Walks {
    std::vector<Snapshot> english;
    std::vector<Snapshot> dutch;
    QString missed;
};

std::vector<Snapshot> walk(const fs::path& work, int language, QString& missed)
{
    windowwalk::WalkSettings settings;
    settings.programDir = KAVREL_PROGRAM_DIR;
    settings.workDir = (work / ("walk" + std::to_string(language))).string();
    settings.translDir = (fs::path(KAVREL_PROGRAM_DIR) / "transl").string();
    settings.language = language;
    fs::create_directories(settings.workDir);
    std::vector<Snapshot> seen;
    missed +=
        windowwalk::walkWindows(settings, [&](const QString& name, const QString& state, QWidget* window) {
            seen.push_back(snapshot(name, state, window));
        });
    return seen;
}

class TranslationCheck : public ::testing::Test {
protected:
    static void TearDownTestSuite() { walks_.reset(); }
    // The walks in English and in Dutch, made once, when a check first asks for them.
    static const Walks& walks()
    {
        if (!walks_) {
            walks_ = std::make_unique<Walks>();
            ScratchDir scratch("kavrel_translcheck");
            walks_->english = walk(scratch.path(), 1, walks_->missed);
            walks_->dutch = walk(scratch.path(), 0, walks_->missed);
        }
        return *walks_;
    }

private:
    static inline std::unique_ptr<Walks> walks_;
};

// ---- The files against the windows ----------------------------------------------------------------

struct Entry {
    QString key;
    QString type;
    QString dutch;
    QString english;
    bool unused = false;
};

std::vector<Entry> entries(const fs::path& file)
{
    std::vector<Entry> out;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return out;
    for (pugi::xml_node e : doc.document_element().children()) {
        if (e.type() != pugi::node_element)
            continue;
        out.push_back({QString::fromUtf8(e.name()), QString::fromUtf8(e.attribute("txt_type").value()),
                       QString::fromUtf8(e.child("lang_0").text().get()),
                       QString::fromUtf8(e.child("lang_1").text().get()), bool(e.attribute("unused"))});
    }
    return out;
}

// The placeholders of a message: bracketed words ("[FILE]", "{DIR}"), words of one capital letter
// repeated ("YYYY", "XXX") and the line breaks "#".
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\[[A-Z0-9_]+\]|\{[A-Z0-9_]+\}|\b([A-Z])\1{2,}\b|#)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

// What is wrong with one file: every entry of the windows without its English, and every entry
// of the file that no window has.
QStringList checkFile(const QString& window, const std::vector<Entry>& fresh,
                      const std::vector<Entry>& shipped)
{
    QStringList problems;
    const auto said = [&](const Entry& e, const QString& what) {
        problems.append(QStringLiteral("%1: %2 (%3) \"%4\": %5").arg(window, e.key, e.type, e.dutch, what));
    };
    std::map<std::pair<QString, QString>, const Entry*> byKey;
    for (const Entry& e : shipped)
        byKey.emplace(std::pair(e.key, e.type), &e);
    std::set<std::pair<QString, QString>> used;
    for (const Entry& e : fresh) {
        used.insert({e.key, e.type});
        const auto it = byKey.find({e.key, e.type});
        if (it == byKey.end()) {
            said(e, QStringLiteral("no English entry"));
            continue;
        }
        const Entry& s = *it->second;
        if (s.dutch != e.dutch)
            said(e, QStringLiteral("the file holds an older Dutch text \"%1\"").arg(s.dutch));
        else if (e.dutch.trimmed().isEmpty())
            ; // nothing to translate: a menu separator, a caption the program fills
        else if (s.english.trimmed().isEmpty())
            said(e, QStringLiteral("no English text"));
        else if (s.english == e.dutch && !isAlike(e.dutch))
            said(e, QStringLiteral("the English is the Dutch"));
        else if (placeholders(s.english) != placeholders(e.dutch))
            said(e, QStringLiteral("the English \"%1\" has other placeholders").arg(s.english));
        if (s.unused)
            said(e, QStringLiteral("marked unused"));
    }
    for (const Entry& s : shipped)
        if (!used.count({s.key, s.type}))
            said(s, QStringLiteral("no window uses it"));
    return problems;
}

TEST_F(TranslationCheck, EveryWindowIsReached)
{
    EXPECT_TRUE(walks().missed.isEmpty()) << walks().missed.toStdString();
}

TEST_F(TranslationCheck, EveryTextOfTheWindowsHasItsEnglishInTheShippedFiles)
{
    ScratchDir scratch("kavrel_translrefresh");
    windowwalk::WalkSettings settings;
    settings.programDir = KAVREL_PROGRAM_DIR;
    settings.workDir = (scratch.path() / "work").string();
    settings.translDir = (scratch.path() / "transl").string();
    settings.refresh = true;
    fs::create_directories(settings.workDir);
    fs::create_directories(settings.translDir);
    ASSERT_EQ(windowwalk::walkWindows(settings, {}), QString());

    QStringList problems;
    std::set<std::string> made;
    for (const auto& file : fs::directory_iterator(settings.translDir)) {
        if (file.path().extension() != ".xml")
            continue;
        made.insert(file.path().filename().string());
        const QString window = QString::fromStdString(file.path().stem().string());
        problems += checkFile(window, entries(file.path()), entries(shippedDir / file.path().filename()));
    }
    EXPECT_GE(made.size(), 15u) << "the walk wrote too few files";
    for (const auto& file : fs::directory_iterator(shippedDir))
        if (!made.count(file.path().filename().string()))
            problems.append(QStringLiteral("%1: no window or user control of that name")
                                .arg(QString::fromStdString(file.path().filename().string())));
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts without English:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

// ---- Texts outside the files ----------------------------------------------------------------------

// The names of the reference lists that are the same in Dutch and English (region and station names
// have one name for every language): data, not texts of the windows.
std::set<QString> listNamesAlike()
{
    std::set<QString> names;
    const auto alike = [&](const ListNames& n) {
        if (n[0] == n[1])
            names.insert(QString::fromStdString(n[0]).trimmed());
    };
    for (const CropRecord& r : CropTable)
        alike(r.cropName);
    for (const SoilRecord& r : SoilTable)
        alike(r.soilName);
    for (const WeekRecord& r : WeekTable)
        alike(r.weekName);
    for (const FertilizerRecord& r : FertilizerTable)
        alike(r.fertName);
    for (const RegionRecord& r : RegionTable) {
        names.insert(QString::fromStdString(r.regionName).trimmed());
        names.insert(QString::fromStdString(r.stationName).trimmed());
    }
    return names;
}

// What is left of a text once the texts its window shows in Dutch in every language are taken out,
// each only as whole words.
QString withoutFixedTexts(const QString& window, QString text)
{
    for (const FixedText& fixed : FixedTexts) {
        if (QLatin1String(fixed.window.data(), qsizetype(fixed.window.size())) != window)
            continue;
        const QString dutch = QString::fromUtf8(fixed.text.data(), qsizetype(fixed.text.size()));
        text.remove(QRegularExpression(QStringLiteral("(?<!\\p{L})") + QRegularExpression::escape(dutch) +
                                       QStringLiteral("(?!\\p{L})")));
    }
    return text.trimmed();
}

TEST(FixedTexts, AreTakenOutAsWholeWordsOfTheirOwnWindowOnly)
{
    EXPECT_EQ(withoutFixedTexts(QStringLiteral("DlgNewRotation"), QStringLiteral("Nieuw scenario")),
              QString());
    EXPECT_EQ(withoutFixedTexts(QStringLiteral("FrmMain"), QStringLiteral("Bouwvoor: Zand")),
              QStringLiteral("Zand"));
    // Another window's, and a fixed word inside a longer one, stay.
    EXPECT_EQ(withoutFixedTexts(QStringLiteral("FrmMain"), QStringLiteral("Nieuw scenario")),
              QStringLiteral("Nieuw scenario"));
    EXPECT_EQ(withoutFixedTexts(QStringLiteral("FrmPresets"), QStringLiteral("gewassen")),
              QStringLiteral("gewassen"));
}

TEST_F(TranslationCheck, NoTextOfAWindowStaysDutchInEnglish)
{
    const auto& english = walks().english;
    const auto& dutch = walks().dutch;
    ASSERT_EQ(english.size(), dutch.size());
    const std::set<QString> data = listNamesAlike();
    QStringList problems;
    for (std::size_t i = 0; i < english.size(); ++i) {
        ASSERT_EQ(english[i].title(), dutch[i].title());
        std::map<std::pair<QString, QString>, QString> dutchTexts;
        for (const Text& t : dutch[i].texts)
            dutchTexts[{t.path, t.kind}] = t.text;
        for (const Text& t : english[i].texts) {
            const auto it = dutchTexts.find({t.path, t.kind});
            if (it == dutchTexts.end() || it->second != t.text)
                continue;
            const QString text = t.text.trimmed();
            if (isAlike(text) || data.count(text) || english[i].data.count(text))
                continue;
            // The known Dutch of the window, and what is left beside it.
            const QString rest = withoutFixedTexts(english[i].window, text);
            if (rest.isEmpty() || isAlike(rest) || data.count(rest) || english[i].data.count(rest))
                continue;
            problems.append(
                QStringLiteral("%1: %2 %3 \"%4\"").arg(english[i].title(), t.kind, t.path, t.text));
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts the same in English as in Dutch:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

// ---- Captions that fit, access keys that differ ---------------------------------------------------

TEST_F(TranslationCheck, EveryCaptionFitsItsControlInEnglish)
{
    QStringList problems;
    for (const Snapshot& s : walks().english)
        for (const Misfit& m : s.misfits)
            problems.append(QStringLiteral("%1: %2 \"%3\" needs %4 pixels, has %5")
                                .arg(s.title(), m.path, m.text)
                                .arg(m.need)
                                .arg(m.room));
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " captions wider than their controls:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TranslationCheck, AccessKeysDifferWithinEachWindowAndMenuInEnglish)
{
    QStringList problems;
    for (const Snapshot& s : walks().english)
        for (const QString& clash : s.keyClashes)
            problems.append(s.title() + QStringLiteral(": ") + clash);
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " access keys taken twice:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
