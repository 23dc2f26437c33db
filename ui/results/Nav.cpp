// Nav.cpp --- the weekly nitrogen-availability series and its cached extremes.
#include "results/Nav.h"

std::shared_ptr<clNAv> Nav::Add(std::string_view sKey)
{
    auto week = std::make_shared<clNAv>();
    items_.add(week, sKey);
    // The new week's values are still 0 here, so an extreme read before the caller fills it gets
    // cached from that week and stays until the next Add or Remove.
    extremesValid_ = false;
    return week;
}

void Nav::Remove(int position)
{
    items_.remove(position);
    extremesValid_ = false;
}

void Nav::Remove(std::string_view key)
{
    items_.remove(key);
    extremesValid_ = false;
}

double Nav::MaxAv() const
{
    CalcExtremes();
    return maxAv_;
}

double Nav::MaxUptake() const
{
    CalcExtremes();
    return maxUptake_;
}

double Nav::MaxNmin() const
{
    CalcExtremes();
    return maxNmin_;
}

double Nav::Maxleach() const
{
    CalcExtremes();
    return maxLeach_;
}

double Nav::Minleach() const
{
    CalcExtremes();
    return minLeach_;
}

void Nav::CalcExtremes() const
{
    if (extremesValid_)
        return;
    // Starting from 0 keeps the maxima at least 0 and Minleach at most 0: leaching of 3 and 5
    // gives Minleach 0, and -2 and 4 gives -2.
    maxAv_ = maxUptake_ = maxLeach_ = maxNmin_ = minLeach_ = 0;
    for (const auto& w : items_) {
        if (w->Avail > maxAv_)
            maxAv_ = w->Avail;
        if (w->Leach > maxLeach_)
            maxLeach_ = w->Leach;
        if (w->Leach < minLeach_)
            minLeach_ = w->Leach;
        if (w->Uptake > maxUptake_)
            maxUptake_ = w->Uptake;
        // Both layers share one running maximum: lower 40 and upper 60 give MaxNmin 60.
        if (w->NminLower > maxNmin_)
            maxNmin_ = w->NminLower;
        if (w->NminUpper > maxNmin_)
            maxNmin_ = w->NminUpper;
    }
    extremesValid_ = true;
}
