// HelpViewerTest.cpp --- the help on a small folder of pages: topics by context id, the contents,
// the search, only the folder's pages, F1 from the focused control, and closing.
#include "platform/HelpViewer.h"

#include "platform/FormRuntime.h"
#include "platform/QtServices.h"
#include "platform/ScriptedServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// The test pages live in their own folder next to the `.chm` name. A `HelpFolder` built from that
// name is expected to read pages from the `.chm`'s folder, as `topicPage` returns full paths
// inside `pages`.
const QString pages = QStringLiteral(KAVREL_TEST_DATA_DIR) + QStringLiteral("/help/pages");
const QString helpFile = pages + QStringLiteral("/kavrel.chm");

// Full path of a test page, in the same form `topicPage` returns, so the two can be compared with
// `EXPECT_EQ`.
QString page(const QString& name)
{
    return QDir(pages).filePath(name);
}

// Only the file name of the page on show, so the checks do not depend on where the test data
// folder lies.
QString shown(const HelpViewer& viewer)
{
    return QFileInfo(viewer.currentPage()).fileName();
}

// Context ids map to pages, and three kinds of id fall back to the contents page `index.html`: an
// id whose page is missing, one whose page lies outside the folder, and one not in the map.
TEST(HelpFolder, TopicsByContextIdAndTheContentsForAnyOther)
{
    const HelpFolder folder(helpFile);
    struct Case {
        int id;
        QString page;
    };
    const Case cases[] = {
        {1, QStringLiteral("bodem.html")},  {9, QStringLiteral("metingen.html")},
        {11, QStringLiteral("index.html")}, // its page is missing
        {12, QStringLiteral("index.html")}, // its page lies outside the folder
        {99, QStringLiteral("index.html")}, // not in the map
    };
    // The id is streamed with each failure, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(folder.topicPage(c.id), page(c.page)) << c.id;
}

TEST(HelpFolder, TheShippedHelpIsWholeAndStaysInItsFolder)
{
    const HelpFolder shipped(QStringLiteral(KAVREL_PROGRAM_DIR) + QStringLiteral("/help/kavrel.chm"));
    // `ASSERT` ends the test here, because every later check compares against or reads from this
    // folder.
    ASSERT_TRUE(shipped.holds(shipped.contentsPage()));
    // Every context id a window sets has a page of its own: the steps of the main window, the list
    // preselection, the measurements and the views of the results window.
    std::set<QString> seen;
    // `EXPECT_NE` catches an id that falls back to the contents. `seen.insert(...).second` is
    // false when a page was already given to an earlier id, so no two ids may share a page.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 9, 11, 2000, 2001, 2002, 2003, 2004, 2007, 2008}) {
        const QString page = shipped.topicPage(id);
        EXPECT_NE(page, shipped.contentsPage()) << id;
        EXPECT_TRUE(seen.insert(page).second) << id;
    }

    const QDir dir(shipped.folder());
    // Group 2 captures the quoted value of an `href` or `src` attribute, in any case of the
    // attribute name. Only double-quoted values are matched.
    const QRegularExpression reference(QStringLiteral("(href|src)\\s*=\\s*\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    std::set<QString> linkedFromContents;
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        // No shipped page may carry a script element.
        EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << name.toStdString();
        for (auto it = reference.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(2);
            // Only pages of the folder itself: no scheme, no other host, no way out of the folder.
            EXPECT_FALSE(target.contains(QLatin1Char(':')) || target.startsWith(QStringLiteral("//")) ||
                         target.contains(QStringLiteral("..")))
                << name.toStdString() << ": " << target.toStdString();
            // The anchor is cut off before the file is looked up, so `bodem.html#top` is checked
            // as `bodem.html`.
            const QString path = dir.filePath(target.section(QLatin1Char('#'), 0, 0));
            EXPECT_TRUE(QFileInfo::exists(path) && shipped.holds(path))
                << name.toStdString() << ": " << target.toStdString();
            // Links from the contents are kept as written, for the check below that every other
            // page can be reached from the contents.
            if (name == QStringLiteral("index.html"))
                linkedFromContents.insert(target);
        }
    }
    // Each page apart from `index.html` must appear among the link targets of `index.html`,
    // compared by file name as linked.
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (name == QStringLiteral("index.html"))
            continue;
        EXPECT_TRUE(linkedFromContents.count(name)) << name.toStdString() << " is not in the contents";
    }

    // The search finds the pages by their own words.
    struct Case {
        QString words;
        QString page;
    };
    const Case cases[] = {
        {QStringLiteral("REMOTEHOST remotepath"), QStringLiteral("instellingen.html")},
        {QStringLiteral("Denitrificatie ondergrond"), QStringLiteral("res-mineralenbalans.html")},
        {QStringLiteral("aanvoer afbraak gewasresten"), QStringLiteral("res-os-balans.html")},
    };
    // Hits are compared by full path. `any_of` allows other pages to be found as well, as long as
    // the expected one is among them.
    for (const Case& c : cases) {
        const auto hits = shipped.search(c.words);
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const HelpFolder::Hit& h) {
            return h.page == dir.filePath(c.page);
        })) << c.words.toStdString();
    }
}

// A page is found only if it holds every word, in any letter case, including non-ASCII letters as
// in `ÉÉN`. One word without a page (`regenworm`) gives no hits, and so does a query of only
// blanks.
TEST(HelpFolder, SearchFindsAllWordsInAnyCase)
{
    const HelpFolder folder(helpFile);
    struct Case {
        QString words;
        QStringList titles;
    };
    const Case cases[] = {
        {QStringLiteral("organische STOF"), {QStringLiteral("Bodem"), QStringLiteral("Metingen")}},
        {QStringLiteral("n-MIN"), {QStringLiteral("Metingen")}},
        {QStringLiteral("ÉÉN"), {QStringLiteral("Metingen")}},
        {QStringLiteral("organische regenworm"), {}},
        {QStringLiteral("  "), {}},
    };
    for (const Case& c : cases) {
        QStringList titles;
        for (const auto& hit : folder.search(c.words))
            titles << hit.title;
        // The whole list of titles is compared, so both the hits and their order must match.
        EXPECT_EQ(titles, c.titles) << c.words.toStdString();
    }
}

// Links out of the folder are refused by a relative path upward, by another scheme and by an
// absolute path. Each attempt leaves `bodem.html` on show.
TEST(HelpViewer, ShowsOnlyTheFoldersPages)
{
    HelpViewer viewer;
    viewer.setHelpFile(helpFile);
    viewer.showTopic(1);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(shown(viewer), QStringLiteral("bodem.html"));
    for (const char* link : {"../buiten.html", "http://example.com/", "/etc/hostname"}) {
        viewer.browser()->setSource(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(shown(viewer), QStringLiteral("bodem.html")) << link;
    }
    // A resource outside the folder is not loaded: an invalid `QVariant` comes back.
    EXPECT_FALSE(viewer.browser()
                     ->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("../buiten.html")))
                     .isValid());
    // A relative link to a page of the folder is followed.
    viewer.browser()->setSource(QUrl(QStringLiteral("metingen.html")));
    EXPECT_EQ(shown(viewer), QStringLiteral("metingen.html"));
    viewer.showContents();
    EXPECT_EQ(shown(viewer), QStringLiteral("index.html"));

    // The search is driven as a person would, by typing and pressing Return. With a single hit,
    // the test expects that page to be shown as well as listed.
    viewer.showSearch();
    QTest::keyClicks(viewer.searchField(), QStringLiteral("N-Min"));
    QTest::keyClick(viewer.searchField(), Qt::Key_Return);
    ASSERT_EQ(viewer.searchResults()->count(), 1);
    EXPECT_EQ(viewer.searchResults()->item(0)->text(), QStringLiteral("Metingen"));
    EXPECT_EQ(shown(viewer), QStringLiteral("metingen.html"));
}

TEST(HelpViewer, TheServiceOpensOneWindowAndClosesIt)
{
    QtServices services;
    // The texts are passed in a fixed order. The first becomes the window title, `[DIR]` in the
    // eighth is replaced by the folder, and the last is shown when nothing is found.
    services.setHelpTexts({"Help", "Contents", "Back", "Forward", "Search", "Find", "Search all pages:",
                           "No help in [DIR]", "Nothing found"});
    services.showHelp(HelpCommand::Topic, helpFile.toStdString(), 9);
    HelpViewer* viewer = nullptr;
    // The help window is found among the top-level widgets. If several are visible, the last one
    // listed is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<HelpViewer*>(w); v && v->isVisible())
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(shown(*viewer), QStringLiteral("metingen.html"));
    // The window speaks the texts it was handed, and new texts reach it while it is open.
    const auto buttons = [viewer] {
        QStringList texts;
        for (const QPushButton* b : viewer->findChildren<QPushButton*>())
            texts << b->text();
        texts.sort();
        return texts.join(QLatin1Char(','));
    };
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(buttons(), QStringLiteral("Back,Contents,Find,Forward,Search"));
    // A search without hits lists the "nothing found" text as its one item.
    viewer->search(QStringLiteral("onvindbaar"));
    EXPECT_EQ(viewer->searchResults()->item(0)->text(), QStringLiteral("Nothing found"));
    // New texts handed over while the window is open must reach it at once: the title and the
    // buttons change without reopening.
    services.setHelpTexts({"Kavrel Help", "Inhoud", "Terug", "Vooruit", "Zoeken", "Zoek",
                           "Zoeken in alle pagina's:", "Geen help gevonden in [DIR]", "Niets gevonden"});
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kavrel Help"));
    EXPECT_EQ(buttons(), QStringLiteral("Inhoud,Terug,Vooruit,Zoek,Zoeken"));
    // A folder without pages says so, with the folder in its place.
    services.showHelp(HelpCommand::Contents, (QDir::tempPath() + QStringLiteral("/geen/kavrel.chm")).toStdString());
    EXPECT_EQ(viewer->browser()->toPlainText(),
              QStringLiteral("Geen help gevonden in ") + QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/geen")));
    // After the empty folder, a good help file brings the contents back in the same window.
    services.showHelp(HelpCommand::Contents, helpFile.toStdString());
    EXPECT_EQ(shown(*viewer), QStringLiteral("index.html"));
    // `CloseAll` hides the open help window.
    services.showHelp(HelpCommand::CloseAll);
    EXPECT_FALSE(viewer->isVisible());
}

TEST(HelpKey, F1OpensTheTopicOfTheFocusedControlOrItsWindow)
{
    ScriptedServices scripted;
    Form main(QStringLiteral("FrmMain"));
    setHelpContextId(&main, 1);
    // `HelpKey` on the main form asks for help with the file given by this function. Every
    // recorded request must carry that path as its text.
    HelpKey key([] { return helpFile.toStdString(); }, &main);
    auto* onMain = main.addControl<QLineEdit>(QStringLiteral("TxtMain"));
    // A window laid over the main window as its child, without a topic of its own.
    auto* laidOver = new Form(QStringLiteral("DlgFieldCrop"), &main);
    laidOver->setWindowFlags(Qt::Widget);
    auto* onLaidOver = laidOver->addControl<QLineEdit>(QStringLiteral("TxtCrop"));
    // A window of its own with topic 9, one of its controls with topic 11.
    Form grid(QStringLiteral("frmDataGrid"), &main);
    setHelpContextId(&grid, 9);
    // The line edit inside `Frame1` has no id, and neither has the frame, so its F1 must find the
    // grid form's topic 9. `TxtOwn` must use its own 11 instead.
    auto* frame = grid.addControl<QWidget>(QStringLiteral("Frame1"));
    auto* inFrame = new QLineEdit(frame);
    auto* ownTopic = grid.addControl<QLineEdit>(QStringLiteral("TxtOwn"));
    setHelpContextId(ownTopic, 11);

    struct Case {
        QWidget* focus;
        HelpCommand command;
        int id;
    };
    const Case cases[] = {
        {onMain, HelpCommand::Topic, 1},
        {onLaidOver, HelpCommand::Contents, 0},
        {inFrame, HelpCommand::Topic, 9},
        {ownTopic, HelpCommand::Topic, 11},
    };
    for (const Case& c : cases) {
        QTest::keyClick(c.focus, Qt::Key_F1);
        // `ASSERT` guards `back()` below, which must not run on an empty list.
        ASSERT_FALSE(scripted.helpAsked().empty());
        const auto asked = scripted.helpAsked().back();
        EXPECT_EQ(asked.help, c.command) << c.id;
        EXPECT_EQ(asked.contextId, c.id);
        EXPECT_EQ(asked.text, helpFile.toStdString());
    }
    // Each F1 press gives exactly one request. Shift+F1 must add none.
    EXPECT_EQ(scripted.helpAsked().size(), 4u);
    QTest::keyClick(onMain, Qt::Key_F1, Qt::ShiftModifier); // not the help key
    EXPECT_EQ(scripted.helpAsked().size(), 4u);
}

} // namespace
