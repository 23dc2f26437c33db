// Nav.h --- the weekly nitrogen-availability series of a run, with its extremes for the charts.
#pragma once

#include "platform/Collection.h"
#include "results/clNAv.h"

#include <cstdint>
#include <memory>
#include <string_view>

class Nav {
public:
    // Appends a new week with every value 0, under `sKey` when it is not empty; the caller fills it.
    std::shared_ptr<clNAv> Add(std::string_view sKey = {});
    const std::shared_ptr<clNAv>& Item(int position) const { return items_.item(position); }
    const std::shared_ptr<clNAv>& Item(std::string_view key) const { return items_.item(key); }
    int32_t Count() const { return items_.count(); }
    void Remove(int position);
    void Remove(std::string_view key);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The largest of 0 and the values (never negative); MaxNmin over both layers together;
    // Minleach the smallest of 0 and the leaching values (never positive). Kept from the first
    // read until a week is added or removed: fill the weeks before reading an extreme.
    double MaxAv() const;
    double MaxUptake() const;
    double MaxNmin() const;
    double Maxleach() const;
    double Minleach() const;

private:
    void CalcExtremes() const;

    platform::Collection<clNAv> items_;
    mutable double maxAv_ = 0;
    mutable double maxUptake_ = 0;
    mutable double maxNmin_ = 0;
    mutable double maxLeach_ = 0;
    mutable double minLeach_ = 0;
    mutable bool extremesValid_ = false;
};
