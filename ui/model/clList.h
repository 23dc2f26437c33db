// clList.h --- a titled series of dated items: measurements of a field, irrigations of a culture.
#pragma once

#include "model/clListItem.h"
#include "platform/Collection.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class clList {
public:
    // Configuration, set once by the owner of the list.
    bool CanBeEmpty1 = false;
    bool CanBeEmpty2 = false;
    std::string CaptionXtraPrintCol; // caption of an extra first report column; empty for none
    std::string title;
    std::string rowTitle;
    std::string title1;
    std::string title2; // empty: the series shows one value
    std::string dimension1;
    std::string dimension2;
    double min1 = 0;
    double max1 = 0;
    double min2 = 0;
    double max2 = 0;
    int16_t numDecs1 = 0;
    int16_t numDecs2 = 0;
    std::string xmlTitle;
    std::string xmlRowTitle;
    std::string xmlTitle1;
    std::string xmlTitle2;

    std::shared_ptr<clListItem> Add(std::string_view sKey = {},
                                    std::shared_ptr<clListItem> newItem = nullptr);
    const std::shared_ptr<clListItem>& Item(int position) const { return items_.item(position); }
    const std::shared_ptr<clListItem>& Item(std::string_view key) const { return items_.item(key); }
    int32_t Count() const { return items_.count(); }
    void Remove(int position) { items_.remove(position); }
    void Remove(std::string_view key) { items_.remove(key); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void clear() { items_.clear(); }

    // By absolute week; items of one week keep their order; keys are dropped.
    void Sort();
    // Sorts, then removes every item of a year before `year`.
    void deleteItemsBefore(int16_t year);
    // Largest or smallest of value 1 or 2 over the items; missing values take no part.
    // 0 for an empty list, a list of missing values only, or another index.
    double maxValue(int valIdx) const;
    double minValue(int valIdx) const;
    // The hover text of the item at a 1-based position; empty beyond the last.
    std::string Tooltip(int id) const;
    // The report table in `Cols` side-by-side columns (at least 1).
    std::string HTML(int Cols) const;

    // The series element, or an empty node when the list has no items.
    pugi::xml_node getXML(pugi::xml_node parent, int16_t indent) const;
    // Appends one item per row element; XmlReadError for a row without date or value
    // attributes, or whose date is no whole number of 16 bits (the rows read before stay). The reason
    // names the row by `rowTitle` and its number among the rows of the element.
    bool setXML(pugi::xml_node element);

    // Configuration and copies of the items, without keys.
    std::shared_ptr<clList> Clone() const;

private:
    platform::Collection<clListItem> items_;
};
