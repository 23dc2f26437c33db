// clCultures.cpp --- the culture collection: insertion, sorting, counts and the engine's split copy.
#include "model/clCultures.h"

#include "model/clFertilizations.h"
#include "platform/VbNumbers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"

#include <vector>

// With a Position from 1 to Count the collection is rebuilt: the entries before the Position are
// deep-copied, then newCult is added, then the rest are copied. None of them keep a key. Any other
// Position appends newCult under sKey. The culture always takes this collection's rotationType,
// whatever it held before.
std::shared_ptr<ClCulture> clCultures::Add(std::string_view sKey, int16_t Position,
                                           std::shared_ptr<ClCulture> newCult)
{
    if (!newCult)
        newCult = std::make_shared<ClCulture>();
    newCult->rotationType = rotationType;
    if (Position >= 1 && Position <= Count()) {
        platform::Collection<ClCulture> rebuilt;
        for (int i = 1; i < Position; ++i)
            rebuilt.add(Item(i)->Clone(true, true));
        rebuilt.add(newCult);
        for (int i = Position; i <= Count(); ++i)
            rebuilt.add(Item(i)->Clone(true, true));
        items_ = std::move(rebuilt);
    } else
        items_.add(newCult, sKey);
    return newCult;
}

void clCultures::Sort()
{
    items_.sort([](const ClCulture& a, const ClCulture& b) { return a.SowYear() < b.SowYear(); });
}

void clCultures::SortBySowingDate()
{
    // The absolute week (52 weeks a year) orders the dates as the rest of the program counts them, also
    // a stored week outside 1 to 52.
    items_.sort([](const ClCulture& a, const ClCulture& b) { return a.absSowWeek() < b.absSowWeek(); });
}

void clCultures::AddFertilization(ClCulture& culture, int16_t fertid, int16_t week, int16_t year,
                                  double factor)
{
    // setFertid fills the fertilizer's list values and resets the date. This is why the year and
    // week are set after it, and why the factor scales the list's standard amount.
    auto f = culture.Fertilizations()->Add();
    f->setFertid(fertid);
    f->ApplYear = year;
    f->ApplWeek = week;
    f->Amount = f->Amount * factor;
}

std::shared_ptr<clCultures> clCultures::Clone(bool splitUpGrass) const
{
    auto copy = std::make_shared<clCultures>();
    copy->rotationType = rotationType;
    // Each cut period is added at position P. While the copy still has fewer entries than P, that
    // append is an ordinary one. So the periods gather in order at positions 1..P.
    int16_t periodsAdded = 0; // P: cut periods stand ahead of the other copies until the sort
    int16_t grassYears = 0;   // G: consecutive grass years
    for (const auto& c : items_) {
        if (!splitUpGrass || !c->isGrass()) {
            // A non-grass entry breaks the run, so the ploughing factor counts only grass years in
            // a row.
            grassYears = 0;
            copy->Add({}, 0, c->Clone(true, true));
            continue;
        }
        ++grassYears;
        const CropRecord rec = GetCrop(c->CropID());
        const auto schedule = GrassSchedule(rec.grassPhase, c->sowWeek(), c->harvestWeek());
        const int k = int(schedule.size());
        if (k == 0) {
            // No cut period fits this grass: it goes to the engine whole, as one culture.
            copy->Add({}, 0, c->Clone(true, true));
            continue;
        }
        const int m = k - 1;
        const bool lastCutIncorporated = c->isGrassPlow() && c->grassLastAsAppl;
        // Example: a schedule of three periods (k=3, m=2) with Produce 9000 and
        // grassLastAsApplProduce 3000. When the last cut is ploughed in, the first two periods get
        // (9000-3000)/2 = 3000 each and the last gets 3000. Otherwise each of the three gets
        // 9000/3 = 3000. NFIXi is always split evenly.
        for (int i = 0; i <= m; ++i) {
            auto d = c->Clone(i == 0, i == 0);
            const auto& period = schedule[size_t(i)];
            d->setSowWeek(period[0]);
            d->FcovWeek = period[1];
            d->setHarvestWeek(period[3]);
            d->ripeweek = period[2];
            if (lastCutIncorporated) {
                if (i == m) {
                    d->Produce = c->grassLastAsApplProduce;
                    d->Applied->Prod = 1.0f;
                } else {
                    d->Produce = (c->Produce - c->grassLastAsApplProduce) / m;
                    d->Applied->Prod = 0;
                }
            } else {
                d->Produce = c->Produce / k;
                d->Applied->Prod = 0;
            }
            d->NFIXi = float(double(c->NFIXi) / k);
            ++periodsAdded;
            copy->Add({}, periodsAdded, d);
        }
        // Inserting copies every other entry: the last period is the entry at position P.
        const std::shared_ptr<ClCulture> last = copy->Item(periodsAdded);
        // Example: no ploughing or sowing limit gives weeks 10 to 43, so length 34 and step 11.
        // The factor is 1.0 for usage 1 and 0.5 for usage 2. Fertilization 30 is then added three
        // times to the last period, in weeks 21, 32 and 43.
        if (c->grassUsage == 1 || c->grassUsage == 2) {
            const int16_t endWeek =
                c->isGrassPlow() && c->harvestWeek() < 43 ? c->harvestWeek() : int16_t(43);
            const int16_t startWeek = c->isGrassSow() && c->FcovWeek > 10 ? c->FcovWeek : int16_t(10);
            const int length = endWeek + 1 - startWeek;
            // A grazing season of no length (harvested before it starts) grazes nothing.
            if (length > 0) {
                const int step = length / 3;
                const double factor = (c->grassUsage == 2 ? 0.5 : 1.0) * double(float(double(length) / 34));
                for (int j = 1; j <= 3; ++j)
                    AddFertilization(*last, 30, int16_t(startWeek + j * step), last->SowYear(), factor);
            }
        }
        if (c->isGrassPlow()) {
            // The factor for fertilizations 31 and 32 grows with the run of consecutive grass
            // years, up to 3.
            if (grassYears > 3)
                grassYears = 3;
            AddFertilization(*last, 31, last->harvestWeek(), last->harvestyear(), grassYears);
            AddFertilization(*last, 32, last->harvestWeek(), last->harvestyear(), grassYears);
        }
    }
    // The sort keeps entries of one sowing year in their order, so the cut periods at the front
    // move only to their own year.
    copy->Sort();
    return copy;
}

bool clCultures::IsCropHarvestedInWeek(int32_t week) const
{
    for (const auto& c : items_) {
        // Both entries and their green manurings are compared by absolute harvest week, not by the
        // week within a year.
        if (c->AbsHArvWeek() == week)
            return true;
        if (c->hasGreenManurings())
            for (const auto& gm : *c->GreenManurings())
                if (gm->AbsHArvWeek() == week)
                    return true;
    }
    return false;
}

int16_t clCultures::noOfFerts() const
{
    // The sum is kept in 32 bits and narrowed only once, by platform::cint.
    int32_t n = 0;
    for (const auto& c : items_)
        n += c->Fertilizations()->Count();
    return platform::cint(n);
}

int16_t clCultures::noOfGrMans() const
{
    int32_t n = 0;
    for (const auto& c : items_)
        n += c->GreenManurings()->Count();
    return platform::cint(n);
}
