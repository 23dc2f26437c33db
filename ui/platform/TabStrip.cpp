// TabStrip.cpp --- a row of tabs, each with a key and a tag of the program's own.
#include "platform/TabStrip.h"

#include <QVariantMap>

namespace platform {

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {}

int TabStrip::addTab(const QString& caption, const QString& key, const QString& tag)
{
    // QTabBar counts from 0, so the returned number is index + 1; the key and the tag are kept
    // together in the tab's data map.
    const int index = QTabBar::addTab(caption);
    setTabData(index, QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("tag"), tag}});
    return index + 1;
}

QString TabStrip::tabKey(int tab) const
{
    // A number out of range, such as 0, gives empty data and so an empty key.
    return tabData(tab - 1).toMap().value(QStringLiteral("key")).toString();
}

QString TabStrip::tabTag(int tab) const
{
    return tabData(tab - 1).toMap().value(QStringLiteral("tag")).toString();
}

void TabStrip::setTabTag(int tab, const QString& tag)
{
    if (tab < 1 || tab > count())
        return;
    QVariantMap data = tabData(tab - 1).toMap();
    data.insert(QStringLiteral("tag"), tag);
    setTabData(tab - 1, data);
}

int TabStrip::tabByKey(const QString& key) const
{
    // A linear scan from tab 1: with duplicate keys the lowest-numbered tab wins, and an empty key
    // matches a tab added without one.
    for (int i = 1; i <= count(); ++i)
        if (tabKey(i) == key)
            return i;
    return 0;
}

} // namespace platform
