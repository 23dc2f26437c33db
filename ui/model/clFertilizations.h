// clFertilizations.h --- ordered collection of fertilizations (of a culture, or the user's presets).
#pragma once

#include "model/clFertilization.h"
#include "platform/Collection.h"

#include <memory>
#include <string_view>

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
    // One new fertilization per `fertilization` child, kept even when read only in part.
    void setXML(pugi::xml_node cultnode);
    void getXML(pugi::xml_node cultnode, int16_t indent) const;

private:
    platform::Collection<clFertilization> items_;
};
