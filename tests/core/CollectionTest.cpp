// CollectionTest.cpp --- the 1-based keyed collection.
#include "platform/Collection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Collection;
using platform::CollectionError;

namespace {

// Two items share rank 3 and two share rank 1, so the sort test shows whether equal ranks keep
// their order.
struct Item {
    std::string name;
    int rank = 0;
};

std::vector<std::string> names(const Collection<Item>& c)
{
    std::vector<std::string> out;
    for (const auto& item : c)
        out.push_back(item->name);
    return out;
}

// Four items a to d; all have keys (ka, kc, kd) except b.
Collection<Item> sample()
{
    Collection<Item> c;
    c.add(std::make_shared<Item>(Item{"a", 3}), "ka");
    c.add(std::make_shared<Item>(Item{"b", 1}));
    c.add(std::make_shared<Item>(Item{"c", 3}), "kc");
    c.add(std::make_shared<Item>(Item{"d", 1}), "kd");
    return c;
}

} // namespace

TEST(Collection, AddsAtTheEndOrBeforeOrAfterAPosition)
{
    auto c = sample();
    // Before position 1 puts x first. After 5, the last position of 5 items, puts y at the end.
    // After 2 puts z right after a.
    c.add(std::make_shared<Item>(Item{"x"}), "", 1);
    c.add(std::make_shared<Item>(Item{"y"}), "", 0, 5);
    c.add(std::make_shared<Item>(Item{"z"}), "", 0, 2);
    EXPECT_EQ(names(c), (std::vector<std::string>{"x", "a", "z", "b", "c", "d", "y"}));
    EXPECT_EQ(c.count(), 7);
    // Position 9 lies beyond the 7 items, and "after -1" is below the first; both are refused.
    EXPECT_THROW(c.add(std::make_shared<Item>(), "", 9), CollectionError);
    EXPECT_THROW(c.add(std::make_shared<Item>(), "", 0, 0 - 1), CollectionError);
}

TEST(Collection, FindsItemsByPositionOrKeyInAnyCase)
{
    auto c = sample();
    EXPECT_EQ(c.item(1)->name, "a");
    // Key lookup ignores case. find gives the 1-based position, or 0 when the key is absent.
    EXPECT_EQ(c.item("KC")->name, "c");
    EXPECT_EQ(c.find("kd"), 4);
    EXPECT_EQ(c.find("zz"), 0);
    EXPECT_THROW(c.item(0), CollectionError);
    EXPECT_THROW(c.item(5), CollectionError);
    EXPECT_THROW(c.item("zz"), CollectionError);
    // A key that differs from ka only in case counts as a duplicate.
    EXPECT_THROW(c.add(std::make_shared<Item>(), "Ka"), CollectionError);
    EXPECT_EQ(c.count(), 4); // the refused add left nothing behind
}

TEST(Collection, RemovesByPositionOrKey)
{
    auto c = sample();
    c.remove("KA");
    // After removing a, position 2 holds c, leaving b and d, so kd moves to position 2.
    c.remove(2);
    EXPECT_EQ(names(c), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(c.find("kd"), 2);
    EXPECT_THROW(c.remove(3), CollectionError);
    EXPECT_THROW(c.remove("ka"), CollectionError);
}

TEST(Collection, SortIsStableKeepsObjectsAndDropsKeys)
{
    auto c = sample();
    const auto first = c.item(1);
    c.sort([](const Item& x, const Item& y) { return x.rank < y.rank; });
    // The rank-1 items keep their order (b before d), as do the rank-3 items (a before c).
    EXPECT_EQ(names(c), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(c.item(3), first); // the same object, not a copy
    EXPECT_EQ(c.find("ka"), 0);
    c.add(std::make_shared<Item>(), "ka"); // the key is free again
}

TEST(Collection, CloneMakesNewObjects)
{
    auto c = sample();
    auto copy = c.clone();
    ASSERT_EQ(copy.count(), 4);
    // The clone holds different objects, so changing one leaves the original unchanged. A given
    // factory builds each new object, and the keys are kept.
    EXPECT_NE(copy.item(1), c.item(1));
    copy.item("ka")->name = "changed";
    EXPECT_EQ(c.item("ka")->name, "a");
    auto custom = c.clone([](const Item& i) { return std::make_shared<Item>(Item{i.name + "'", i.rank}); });
    EXPECT_EQ(custom.item("kc")->name, "c'");
}
