// HelpViewer.h --- the program's help: the HTML pages of the help folder in a window of their own,
// with a contents page, a search of all pages, topics by context id and F1 in every window.
#pragma once

#include "platform/Services.h"

#include <QObject>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

// The help folder: the pages in the folder that holds the help file, its contents page
// "index.html" and its map of context ids "topics.map" (one line per topic: the id, a tab and the
// page's file name).
class HelpFolder {
public:
    HelpFolder() = default;
    explicit HelpFolder(const QString& helpFile);

    const QString& folder() const { return folder_; }
    QString contentsPage() const;
    // The page of a context id; the contents page when the id has no page or its page is missing.
    QString topicPage(int contextId) const;
    // Whether a path names a file in the folder (or below it).
    bool holds(const QString& path) const;

    struct Hit {
        QString page;
        QString title;
    };
    // The pages whose text holds every word of `words`, in any letter case, ordered by title.
    std::vector<Hit> search(const QString& words) const;

private:
    QString folder_;
    std::map<int, QString> topics_;
};

// Shows the help folder's pages and nothing else: links and pictures outside it are not followed.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setFolder(const HelpFolder* folder) { folder_ = folder; }
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QUrl resolved(const QUrl& name) const;
    const HelpFolder* folder_ = nullptr;
};

// The help window: a page, buttons for the contents, back and forward, and a search of all pages.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // The window's own texts; none until they are given.
    void setTexts(const HelpTexts& texts);
    // The pages shown are those of the folder that holds `helpFile`.
    void setHelpFile(const QString& helpFile);
    void showContents();
    void showSearch();
    void showTopic(int contextId);
    // Searches all pages and lists those found; the first one is shown.
    void search(const QString& words);

    const HelpFolder& folder() const { return folder_; }
    // The path of the page shown; empty when none.
    QString currentPage() const;
    HelpBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return searchField_; }
    QListWidget* searchResults() const { return results_; }

private:
    void showPage(const QString& path);

    HelpFolder folder_;
    HelpTexts texts_;
    HelpBrowser* browser_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* find_ = nullptr;
    QLabel* searchCaption_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* results_ = nullptr;
};

// F1 in any window of the program opens the help at the topic of the focused control (helpContextFor),
// or at its contents when there is none. Works while it lives.
class HelpKey : public QObject {
    Q_OBJECT
public:
    HelpKey(std::function<std::string()> helpFile, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<std::string()> helpFile_;
};

} // namespace platform
