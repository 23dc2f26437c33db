// TabStrip.h --- a row of tabs, each with a key and a tag of the program's own.
#pragma once

#include <QTabBar>

namespace platform {

// Tabs count from 1 as the windows address them; the key finds a tab again.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int Count() const { return count(); }
    // Adds a tab at the end; returns its number.
    int addTab(const QString& caption, const QString& key = {}, const QString& tag = {});
    QString tabKey(int tab) const;
    QString tabTag(int tab) const;
    void setTabTag(int tab, const QString& tag);
    // The number of the tab with this key; 0 when none has it.
    int tabByKey(const QString& key) const;
    // The selected tab's number; 0 when there is none.
    int selectedTab() const { return currentIndex() + 1; }
    void setSelectedTab(int tab) { setCurrentIndex(tab - 1); }
};

} // namespace platform
