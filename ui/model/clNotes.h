// clNotes.h --- the ordered notes of a culture.
#pragma once

#include "model/clNote.h"
#include "platform/Collection.h"

#include <memory>
#include <string_view>

class clNotes {
public:
    std::shared_ptr<clNotes> Clone() const;
    // By date; notes of one date keep their order; keys are dropped.
    void Sort();
    // One new note per `note` child, in document order. XmlReadError at the first whose date cannot be
    // read, naming it by its number among the `note` children.
    void setXML(pugi::xml_node element);
    void getXML(pugi::xml_node parent, int16_t level) const;

    std::shared_ptr<clNote> Add(std::string_view sKey = {}, std::shared_ptr<clNote> note = nullptr);
    const std::shared_ptr<clNote>& Item(int position) const { return items_.item(position); }
    const std::shared_ptr<clNote>& Item(std::string_view key) const { return items_.item(key); }
    int32_t Count() const { return items_.count(); }
    void Remove(int position) { items_.remove(position); }
    void Remove(std::string_view key) { items_.remove(key); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    platform::Collection<clNote> items_;
};
