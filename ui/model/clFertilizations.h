// clFertilizations.h --- ordered collection of fertilizations (of a culture, or the user's presets).
#pragma once

#include "model/clFertilization.h"
#include "platform/Collection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A `fertilization` element that could not be read.
struct UnreadFertilization {
    int index = 0;      // its number among the `fertilization` elements read, from 1
    std::string name;   // its `name` attribute as the file writes it
    std::string reason; // why, in the person's language
};

class clFertilizations {
public:
    std::shared_ptr<clFertilization> Add(std::string_view sKey = {},
                                         std::shared_ptr<clFertilization> fert = nullptr);
    const std::shared_ptr<clFertilization>& Item(int position) const { return items_.item(position); }
    const std::shared_ptr<clFertilization>& Item(std::string_view key) const { return items_.item(key); }
    int32_t Count() const { return items_.count(); }
    void Remove(int position) { items_.remove(position); }
    void Remove(std::string_view key) { items_.remove(key); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // By the date of the application week; equal dates keep their order; keys are dropped.
    void Sort();
    // One new fertilization per `fertilization` child, in document order. One that cannot be read is
    // left out and returned, so that the caller decides: a culture gives up its file, the own-fertilizer
    // list keeps the others.
    std::vector<UnreadFertilization> setXML(pugi::xml_node cultnode);
    void getXML(pugi::xml_node cultnode, int16_t indent) const;

private:
    platform::Collection<clFertilization> items_;
};
