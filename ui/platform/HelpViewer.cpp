// HelpViewer.cpp --- the program's help window over the pages of the help folder.
#include "platform/HelpViewer.h"

#include "platform/FormRuntime.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {
// The contents page, which topicPage also falls back to.
const QString contentsName = QStringLiteral("index.html");
// The map file the constructor reads: one topic per line, as a number, a tab and a page path
// relative to the help folder.
const QString mapName = QStringLiteral("topics.map");

// Resolves links and ".." steps; gives an empty text for a path that does not exist, which holds()
// then treats as outside the folder.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

// ---- The folder --------------------------------------------------------------------------------

HelpFolder::HelpFolder(const QString& helpFile) : folder_(QFileInfo(helpFile).absolutePath())
{
    // The folder is the help file's own directory. With no readable map, topics_ stays empty and
    // every topic falls back to the contents page.
    QFile map(QDir(folder_).filePath(mapName));
    if (!map.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(map.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line with no tab, or with the tab first, has no number and is skipped.
        // "12\tprint.html" gives id 12 and page "print.html". trimmed() also drops a "\r" left by
        // Windows line ends.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).trimmed().toInt(&ok);
        const QString page = line.mid(tab + 1).trimmed();
        // A line whose number does not parse, or whose page is empty, is dropped.
        if (ok && !page.isEmpty())
            topics_.emplace(id, page);
    }
}

QString HelpFolder::contentsPage() const
{
    return QDir(folder_).filePath(contentsName);
}

// An unknown id, or a mapped page that is missing or lies outside the folder (such as
// "../x.html"), gives the contents page.
QString HelpFolder::topicPage(int contextId) const
{
    const auto topic = topics_.find(contextId);
    if (topic != topics_.end()) {
        const QString page = QDir(folder_).filePath(topic->second);
        if (holds(page))
            return page;
    }
    return contentsPage();
}

// Both sides are made canonical, so a path is judged by where it really leads. The added "/" keeps
// a sibling folder "help2" from passing as inside "help". Only an existing regular file counts.
bool HelpFolder::holds(const QString& path) const
{
    const QString file = canonical(path);
    const QString folder = canonical(folder_);
    return !file.isEmpty() && !folder.isEmpty() && QFileInfo(file).isFile() &&
           file.startsWith(folder + QLatin1Char('/'));
}

std::vector<HelpFolder::Hit> HelpFolder::search(const QString& words) const
{
    // Words are split at runs of white space; a query of only spaces finds nothing.
    const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::vector<Hit> hits;
    if (wanted.isEmpty())
        return hits;
    const QDir dir(folder_);
    // Only the folder's own .htm and .html files are searched, in name order; subfolders are not.
    const QStringList pages =
        dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& name : pages) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument page;
        // The page is parsed as UTF-8 HTML so that tags and markup do not match. Every word must
        // occur as a substring in any letter case: "print page" finds a page with "Printing" and
        // "pages".
        page.setHtml(QString::fromUtf8(file.readAll()));
        const QString text = page.toPlainText();
        const bool found = std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) {
            return text.contains(w, Qt::CaseInsensitive);
        });
        if (!found)
            continue;
        // The page's <title>, or its file name when it has none.
        QString title = page.metaInformation(QTextDocument::DocumentTitle).trimmed();
        if (title.isEmpty())
            title = name;
        hits.push_back({dir.filePath(name), title});
    }
    // Hits are ordered by title with the locale's collation, not by file name.
    QCollator collator;
    std::sort(hits.begin(), hits.end(),
              [&](const Hit& a, const Hit& b) { return collator.compare(a.title, b.title) < 0; });
    return hits;
}

// ---- The browser -------------------------------------------------------------------------------

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are not handed to the system browser; every navigation goes through doSetSource.
    setOpenExternalLinks(false);
}

QUrl HelpBrowser::resolved(const QUrl& name) const
{
    // A relative link is taken against the page shown: "b.html" from help/a.html becomes
    // help/b.html.
    return name.isRelative() ? source().resolved(name) : name;
}

// Images and style sheets as well as pages load only from inside the folder. Anything else, or
// anything at all before setFolder, gives an empty value, so the resource stays missing.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = resolved(name);
    if (!folder_ || !url.isLocalFile() || !folder_->holds(url.toLocalFile()))
        return {};
    return QTextBrowser::loadResource(type, url);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // A refused link leaves the page shown and the history as they were.
    const QUrl url = resolved(name);
    // A link within the page shown, or to another page of the folder; nothing else.
    if (folder_ && url.isLocalFile() && folder_->holds(url.toLocalFile()))
        QTextBrowser::doSetSource(url, type);
}

// ---- The window --------------------------------------------------------------------------------

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    resize(860, 640);

    contents_ = new QPushButton(this);
    back_ = new QPushButton(this);
    forward_ = new QPushButton(this);
    searchButton_ = new QPushButton(this);
    for (QPushButton* b : {contents_, back_, forward_, searchButton_})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(searchButton_);
    buttons->addStretch();

    searchPanel_ = new QWidget(this);
    searchField_ = new QLineEdit(searchPanel_);
    find_ = new QPushButton(searchPanel_);
    find_->setAutoDefault(false);
    results_ = new QListWidget(searchPanel_);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(searchField_);
    fieldRow->addWidget(find_);
    auto* panel = new QVBoxLayout(searchPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    searchCaption_ = new QLabel(searchPanel_);
    panel->addWidget(searchCaption_);
    panel->addLayout(fieldRow);
    panel->addWidget(results_);
    // The search panel stays hidden until showSearch or search opens it.
    searchPanel_->hide();

    browser_ = new HelpBrowser(this);
    // The browser keeps a pointer to folder_. setHelpFile assigns into that same member, so the
    // pointer stays valid when the help file changes.
    browser_->setFolder(&folder_);
    auto* split = new QSplitter(this);
    split->addWidget(searchPanel_);
    split->addWidget(browser_);
    // The page side takes the extra width when the window grows.
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split);

    connect(contents_, &QPushButton::clicked, this, [this] { showContents(); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    // There is no history yet; the two connections above enable the buttons as the history grows.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(searchButton_, &QPushButton::clicked, this, [this] { showSearch(); });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { search(searchField_->text()); });
    connect(find_, &QPushButton::clicked, this, [this] { search(searchField_->text()); });
    // Choosing a result shows its page. The "nothing found" line carries no page and is ignored.
    // search() selects row 0, which shows the first hit this way.
    connect(results_, &QListWidget::currentRowChanged, this, [this](int row) {
        const QListWidgetItem* item = results_->item(row);
        if (item && !item->data(Qt::UserRole).toString().isEmpty())
            showPage(item->data(Qt::UserRole).toString());
    });
}

void HelpViewer::setTexts(const HelpTexts& texts)
{
    // Kept for the noHelp and nothingFound texts used later.
    texts_ = texts;
    const auto qs = [](const std::string& s) { return QString::fromStdString(s); };
    setWindowTitle(qs(texts.title));
    contents_->setText(qs(texts.contents));
    back_->setText(qs(texts.back));
    forward_->setText(qs(texts.forward));
    searchButton_->setText(qs(texts.search));
    find_->setText(qs(texts.find));
    searchCaption_->setText(qs(texts.searchCaption));
}

void HelpViewer::setHelpFile(const QString& helpFile)
{
    const HelpFolder folder(helpFile);
    // The same folder keeps its results. A new folder clears the old results, whose pages belong
    // elsewhere, while the page shown stays.
    if (folder.folder() == folder_.folder())
        return;
    folder_ = folder;
    results_->clear();
}

QString HelpViewer::currentPage() const
{
    const QUrl source = browser_->source();
    // Empty while the browser shows the noHelp text or nothing.
    return source.isLocalFile() ? source.toLocalFile() : QString();
}

void HelpViewer::showPage(const QString& path)
{
    // A page outside the folder or missing shows the noHelp text, with [DIR] replaced by the
    // folder in native separators. The history is cleared first, so Back cannot lead back to a
    // page of another folder.
    if (folder_.holds(path)) {
        browser_->setSource(QUrl::fromLocalFile(path));
    } else {
        browser_->clearHistory();
        browser_->setPlainText(
            QString::fromStdString(texts_.noHelp)
                .replace(QLatin1String("[DIR]"), QDir::toNativeSeparators(folder_.folder())));
    }
    // The window is shown and raised in both cases.
    show();
    bringToFront(this);
}

void HelpViewer::showContents()
{
    showPage(folder_.contentsPage());
}

void HelpViewer::showTopic(int contextId)
{
    showPage(folder_.topicPage(contextId));
}

void HelpViewer::showSearch()
{
    searchPanel_->show();
    // A window opened by search for the first time shows the contents beside the panel.
    if (browser_->source().isEmpty())
        showContents();
    show();
    bringToFront(this);
    searchField_->setFocus();
    searchField_->selectAll();
}

void HelpViewer::search(const QString& words)
{
    searchPanel_->show();
    searchField_->setText(words);
    // Results are replaced on each search, never added to.
    results_->clear();
    const auto hits = folder_.search(words);
    for (const auto& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, results_);
        item->setData(Qt::UserRole, hit.page);
    }
    if (hits.empty())
        new QListWidgetItem(QString::fromStdString(texts_.nothingFound), results_);
    else
        results_->setCurrentRow(0);
}

// ---- F1 ----------------------------------------------------------------------------------------

HelpKey::HelpKey(std::function<std::string()> helpFile, QObject* parent)
    : QObject(parent), helpFile_(std::move(helpFile))
{
    // An application-wide filter sees F1 before any control does, whatever window has the focus.
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only plain F1 is taken; Shift+F1, Ctrl+F1 and key presses sent to non-widget objects pass
    // on.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget)
        return QObject::eventFilter(watched, event);
    // The key goes to the focused control (or its window when none has the focus).
    const int id = helpContextFor(widget);
    // The help file is asked for at each press, so a change of file takes effect at once. A
    // control without a topic (id 0) opens the contents.
    services().showHelp(id > 0 ? HelpCommand::Topic : HelpCommand::Contents, helpFile_(), id);
    // Consuming the key keeps the control from handling F1 itself.
    return true;
}

} // namespace platform
