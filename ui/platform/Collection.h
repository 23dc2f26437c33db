// Collection.h --- the 1-based keyed collection the data model's collection classes are built on.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A position or key that names no item, or a key given twice.
struct CollectionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Items in insertion order, positions counted from 1, each optionally under a unique text key (keys
// match in any letter case, as the old platform's collections did). Items are shared: the classes of
// the data model are reference objects, so the same object may sit in several collections.
template <class T> class Collection {
public:
    using Pointer = std::shared_ptr<T>;

private:
    // Declared ahead of the iterator that names it.
    struct Entry {
        Pointer item;
        std::string key;
    };

public:
    // Adds an item, under `key` when it is not empty, at the end, or before or after the item at a
    // 1-based position (give at most one of them). Throws CollectionError for a key already in use or
    // a position that names no item.
    void add(Pointer item, std::string_view key = {}, int before = 0, int after = 0)
    {
        if (!key.empty() && find(key) != 0)
            throw CollectionError("key already in the collection: " + std::string(key));
        if (before != 0 && after != 0)
            throw CollectionError("both before and after given");
        std::size_t at = entries_.size();
        if (before != 0)
            at = checked(before) - 1;
        else if (after != 0)
            at = checked(after);
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                        Entry{std::move(item), std::string(key)});
    }

    int count() const { return static_cast<int>(entries_.size()); }

    // The item at a 1-based position, or under a key; CollectionError when there is none.
    const Pointer& item(int position) const { return entries_[checked(position) - 1].item; }
    const Pointer& item(std::string_view key) const
    {
        int at = find(key);
        if (at == 0)
            throw CollectionError("no item under the key " + std::string(key));
        return entries_[at - 1].item;
    }

    // 1-based position of the item under a key, 0 when there is none.
    int find(std::string_view key) const
    {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].key.empty() && sameKey(entries_[i].key, key))
                return static_cast<int>(i) + 1;
        return 0;
    }
    bool contains(std::string_view key) const { return find(key) != 0; }

    // The key of the item at a position (empty when it has none).
    const std::string& keyAt(int position) const { return entries_[checked(position) - 1].key; }

    void remove(int position)
    {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(checked(position) - 1));
    }
    void remove(std::string_view key)
    {
        int at = find(key);
        if (at == 0)
            throw CollectionError("no item under the key " + std::string(key));
        remove(at);
    }
    void clear() { entries_.clear(); }

    // Stable selection by repeated minimum: the first remaining item is taken unless a later one is
    // strictly smaller by `less`. Keeps the same objects and drops every key.
    void sort(const std::function<bool(const T&, const T&)>& less)
    {
        std::vector<Entry> rest = std::move(entries_);
        entries_.clear();
        while (!rest.empty()) {
            std::size_t min = 0;
            for (std::size_t i = 1; i < rest.size(); ++i)
                if (less(*rest[i].item, *rest[min].item))
                    min = i;
            entries_.push_back(Entry{std::move(rest[min].item), {}});
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(min));
        }
    }

    // A new collection of new objects, made by `copy` (by default T's copy constructor; give the
    // class's own deep copy when T holds shared children), under the same keys.
    Collection clone(const std::function<Pointer(const T&)>& copy = {}) const
    {
        Collection result;
        for (const auto& e : entries_)
            result.entries_.push_back(Entry{copy ? copy(*e.item) : std::make_shared<T>(*e.item), e.key});
        return result;
    }

    // Iteration over the items, first to last.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pointer;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pointer*;
        using reference = const Pointer&;
        const_iterator() = default;
        reference operator*() const { return it_->item; }
        pointer operator->() const { return &it_->item; }
        const_iterator& operator++()
        {
            ++it_;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto old = *this;
            ++it_;
            return old;
        }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }

    private:
        friend class Collection;
        explicit const_iterator(typename std::vector<typename Collection::Entry>::const_iterator it) : it_(it)
        {}
        typename std::vector<typename Collection::Entry>::const_iterator it_{};
    };
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

private:
    static bool sameKey(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
    }
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    std::size_t checked(int position) const
    {
        if (position < 1 || position > count())
            throw CollectionError("no item at position " + std::to_string(position));
        return static_cast<std::size_t>(position);
    }

    std::vector<Entry> entries_;
};

} // namespace platform
