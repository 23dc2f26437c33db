// GlobalControlsTest.cpp --- the shared helpers over choice lists, year and week choices and marks.
#include "settings/GlobalControls.h"

#include "QtPrint.h"
#include "settings/GlobalHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(GlobalControls, SelectingComboEntries)
{
    QComboBox combo;
    // A click handler counts selections; choosing by item data fires it once.
    int clicks = 0;
    onClick(&combo, [&] { ++clicks; });
    EXPECT_FALSE(SelectComboByItemData(&combo, 3)); // empty combo
    for (const char* t : {" zand ", "klei", "Klei"})
        addItem(&combo, QString::fromLatin1(t));
    setItemData(&combo, 1, 7);
    setItemData(&combo, 2, 7);
    // Entries 1 and 2 both carry 7, and the first one, index 1, is chosen.
    EXPECT_TRUE(SelectComboByItemData(&combo, 7));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // " zand " matches "zand  " because the blanks at both ends are ignored, selecting index 0.
    SelectComboByText(&combo, QStringLiteral("zand  "));
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectComboByText(&combo, QStringLiteral("KLEI")); // letter case counts
    // A failed text match clears the selection to -1.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(SelectComboByItemData(&combo, 99));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(GlobalControls, YearAndWeekChoices)
{
    QComboBox combo;
    // Without past years the list runs over the ten years after the given one, 2025 to 2034, and
    // the tag holds the first of them.
    FillYearCombo(&combo, false, 2024);
    ASSERT_EQ(combo.count(), 10);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(combo.itemText(9), QStringLiteral("2034"));
    EXPECT_EQ(tag(&combo), QStringLiteral("2025"));
    // With past years the list runs from 1995 to 2033, and the tag holds the given year 2024.
    FillYearCombo(&combo, true, 2024);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("1995"));
    EXPECT_EQ(combo.itemText(combo.count() - 1), QStringLiteral("2033"));
    EXPECT_EQ(tag(&combo), QStringLiteral("2024"));

    // Trailing blanks are dropped from the shown text while each entry keeps its data.
    FillWeekCombo(&combo, {{"begin januari      ", 1}, {"half maart ", 11}});
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("begin januari"));
    EXPECT_EQ(itemData(&combo, 1), 11);
}

TEST(GlobalControls, ListHitsMarksAndWidths)
{
    QListWidget list;
    list.resize(200, 300);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.show();
    const QRect second = list.visualItemRect(list.item(1));
    EXPECT_EQ(ListItemFromPoint(&list, second.center().x(), second.center().y()), 1);
    // Below the entries the result sets bit 16 and keeps the last row in the low bits: (1 << 16) |
    // 2 is 65538.
    EXPECT_EQ(ListItemFromPoint(&list, 5, 290), (1 << 16) | 2); // below the entries

    QLabel box;
    // Equal values leave the box white, and different values turn it yellow.
    MarkChanged(&box, 3.0, 3.0);
    EXPECT_EQ(backColor(&box), colorWhite);
    MarkChanged(&box, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(backColor(&box), colorYellow);

    QComboBox combo;
    QLabel sizer;
    addItem(&combo, QStringLiteral("kort"));
    addItem(&combo, QStringLiteral("een veel langere tekst"));
    // The sizer label measures the text; the combo must be at least the widest text plus 25 * 15 =
    // 375 twips.
    FitComboWidth(&combo, &sizer);
    sizer.setText(QStringLiteral("een veel langere tekst"));
    sizer.adjustSize();
    EXPECT_GE(twipsWidth(&combo), twipsWidth(&sizer) + 25 * 15);
    // Its widest entry stands whole beside the arrow the style draws.
    EXPECT_GE(combo.width(), combo.sizeHint().width());
    EXPECT_EQ(sizer.text(), QStringLiteral("een veel langere tekst")); // the last entry's text stays
}

} // namespace
