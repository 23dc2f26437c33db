// CalcNdyn.cpp --- the weekly soil water, organic-matter and nitrogen model and its repeat run.
//
// Units: amounts per hectare (kg OM/ha, kg N/ha), water in mm, depths and
// suctions in cm, time in weeks of years of 52 weeks. The state keeps 4-byte
// reals; every formula is evaluated in double and stored, so a weekly
// recurrence runs on the stored values as the model always has.
#include "CalcNdyn.h"

#include "MyProcs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kavrrun {

namespace {

double clampReal(double x, double lo, double hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Water held at suction h (cm) by a layer of thickness thl (cm), in mm.
double retentionWater(double thl, double smo, double gam, double h)
{
    const double lnh = std::log(h);
    return 10.0 * thl * smo * std::exp(-gam * lnh * lnh);
}

// Water content, suction and pF of a layer holding w mm (inverse retention curve).
void soilMoisture(double w, const TSoilLayer& layer, float& theta, float& suction, float& pF)
{
    theta = float(w / double(layer.THL) / 10.0);
    suction = float(std::exp(std::sqrt(std::log(double(layer.SMO) / double(theta)) / double(layer.GAM))));
    pF = float(std::log10(double(suction)));
}

// Decomposition moisture factor of a layer from its pF.
double moistureFactor(double pF)
{
    if (pF < 2.7)
        return 1.0;
    if (pF <= 4.21)
        return (4.21 - pF) / 1.51;
    return 0.0;
}

// Carbon fraction of topsoil organic matter of apparent age a (years).
double carbonFraction(double age)
{
    if (age <= 1.0)
        return 0.45;
    if (age >= 3.0)
        return 0.58;
    return 0.45 + 0.13 * (age - 1.0) / 2.0;
}

// Week k of an input's decay from week k - 1, in two halves: its apparent age and what is left of it,
// then, from the rate of that age (2.82 x age^-1.6, asked for only while organic matter is left), what
// decomposes. The weekly decay of a fast input can exceed what is left of it; it then decomposes
// wholly, with all its N, so that organic matter and organic N never go below zero.
void startWeek(const TTrackWeek& prev, TTrackWeek& cur, double factor)
{
    cur.Factor = float(factor);
    cur.Age = float(double(prev.Age) + double(cur.Factor) / 52.0);
    cur.OM = float(double(prev.OM) - double(prev.Decay));
    cur.N = float(double(prev.N) - double(prev.NMin));
}

double ageRate(float age)
{
    return std::pow(double(age), -1.6);
}

// The rates the decomposition of the run before on this thread asked for, call by call. A scenario's
// repeat run follows the same inputs as its first run, and from the weeks where their rate factors
// agree on, through the very same ages: most of its rates are there already. One is taken only for
// the same age, to the bit, for which pow gives the same rate, and only for a positive finite age,
// for which pow raises none of the errors the model checks.
class KnownAgeRates {
public:
    void restart() { next_ = 0; }

    double rate(float age)
    {
        const size_t k = next_++;
        if (k == known_.size()) {
            if (known_.empty())
                known_.reserve(size_t(1) << 15);
            known_.push_back({});
        }
        Known& known = known_[k];
        const uint32_t bits = std::bit_cast<uint32_t>(age);
        if (!(age > 0.0f && age <= std::numeric_limits<float>::max())) {
            known.bits = 0; // never an age taken from here
            return ageRate(age);
        }
        if (known.bits != bits) {
            known.bits = bits;
            known.rate = ageRate(age);
        }
        return known.rate;
    }

private:
    struct Known {
        uint32_t bits = 0; // of a positive age, 0 for none
        double rate = 0.0;
    };
    std::vector<Known> known_;
    size_t next_ = 0;
};

thread_local KnownAgeRates knownAgeRates;

[[gnu::always_inline]] inline void finishWeek(const TTrackWeek& prev, TTrackWeek& cur, double rate,
                                              double carbon, bool topsoil, double adm, double cnm)
{
    const double c = topsoil ? carbonFraction(cur.Age) : carbon;
    const double om = cur.OM;
    const double n = cur.N;
    double decay = 0.0;
    double nmin = 0.0;
    if (om != 0.0) {
        decay = 2.82 * rate * om / 52.0 * double(cur.Factor);
        if (om > 0.0 && decay >= om) {
            decay = om;
            nmin = n;
        } else {
            nmin = ((adm + 1.0) * n / om - adm * c / cnm) * decay;
            if (n >= 0.0 && nmin > n)
                nmin = n;
        }
    }
    cur.Decay = float(decay);
    cur.NMin = float(nmin);
    cur.NMinCum = float(double(prev.NMinCum) + double(cur.NMin));
}

void decayWeek(const TTrackWeek& prev, TTrackWeek& cur, double factor, double carbon, bool topsoil,
               double adm, double cnm)
{
    startWeek(prev, cur, factor);
    finishWeek(prev, cur, cur.OM != 0.0f ? ageRate(cur.Age) : 0.0, carbon, topsoil, adm, cnm);
}

// The weekly cumulative of N mineralised from inputs of one kind (1 to 6).
float* kindCumulative(TWeekState& w, int kind)
{
    switch (kind) {
    case 1:
        return &w.NMinCumKind1;
    case 2:
        return &w.NMinCumKind2;
    case 3:
        return &w.NMinCumKind3;
    case 4:
        return &w.NMinCumKind4;
    case 5:
        return &w.NMinCumResi;
    case 6:
        return &w.NMinCumGrMa;
    default:
        return nullptr;
    }
}

// The member of a week that holds the cumulative N mineralised from inputs of one kind (1 to 6).
float TWeekState::*kindMember(int kind)
{
    switch (kind) {
    case 1:
        return &TWeekState::NMinCumKind1;
    case 2:
        return &TWeekState::NMinCumKind2;
    case 3:
        return &TWeekState::NMinCumKind3;
    case 4:
        return &TWeekState::NMinCumKind4;
    case 5:
        return &TWeekState::NMinCumResi;
    default:
        return &TWeekState::NMinCumGrMa;
    }
}

// A week of a track added (sign +1) or subtracted (sign -1) to the week's sums, but for its kind's
// cumulative.
void addTrackWeekSums(TWeekState& w, const TTrackWeek& t, double sign)
{
    w.InputOM = float(w.InputOM + sign * t.OM);
    w.InputN = float(w.InputN + sign * t.N);
    w.OMDecay = float(w.OMDecay + sign * t.Decay);
    w.NMineral = float(w.NMineral + sign * t.NMin);
    w.NMineralCum = float(w.NMineralCum + sign * t.NMinCum);
}

// A week of a track added (sign +1) or subtracted (sign -1) to the week's sums.
void addTrackWeek(TWeekState& w, const TTrackWeek& t, int kind, double sign)
{
    addTrackWeekSums(w, t, sign);
    float* cum = kindCumulative(w, kind);
    *cum = float(*cum + sign * t.NMinCum);
}

// A track added or subtracted to the run totals and the end pools, from the organic matter of its first
// week and its end.
void addTrackEnd(ModelState& st, double om0, const TTrackWeek& end, int kind, double sign)
{
    const double endOM = end.OM;
    const double endN = end.N;
    const double endAge = end.Age;

    st.OMSupplied = float(st.OMSupplied + sign * om0);
    st.OMSuppliedBy[kind] = float(st.OMSuppliedBy[kind] + sign * om0);
    st.OMDecayed = float(st.OMDecayed + sign * (om0 - endOM));
    st.OMDecayedBy[kind] = float(st.OMDecayedBy[kind] + sign * (om0 - endOM));

    // Remainders of apparent age 6 years and over go to the old pool, from 2 years to the young one.
    const int p = endAge >= 6.0 ? 1 : (endAge >= 2.0 ? 2 : 3);
    const double poolOM = st.PoolOM[p];
    const double divisor = poolOM + sign * endOM;
    if (divisor != 0.0)
        st.PoolAge[p] = float((poolOM * st.PoolAge[p] + sign * endAge * endOM) / divisor);
    st.PoolOM[p] = float(poolOM + sign * endOM);
    st.PoolN[p] = float(st.PoolN[p] + sign * endN);
}

// Adds (sign +1) or subtracts (sign -1) the track of an input started in
// absolute week start to the weekly sums, the run totals and the end pools.
void applyTrack(ModelState& st, const TTrackWeek* track, int start, int kind, double sign)
{
    const int last = st.LastWeek + 1;
    for (int i = start; i <= last; ++i)
        addTrackWeek(st.WeekState[i - st.FirstWeek + 1], track[i - start + 1], kind, sign);
    addTrackEnd(st, track[1].OM, track[last - start + 1], kind, sign);
}

// A week of an application's mineral N: the week's input in its first week, the cumulatives from then
// on, that of the kind too unless the kind is below 1.
void addMineralWeek(TWeekState& w, bool firstWeek, int kind, double mineralN)
{
    if (firstWeek) {
        w.InputN = float(w.InputN + mineralN);
        w.NMineral = float(w.NMineral + mineralN);
    }
    w.NMineralCum = float(w.NMineralCum + mineralN);
    if (float* cum = kind >= 1 ? kindCumulative(w, kind) : nullptr)
        *cum = float(*cum + mineralN);
}

// The first entry of a track: the input as it enters the soil.
void startTrack(TTrackWeek& t0, float age0, float n0, float om0)
{
    t0 = TTrackWeek{};
    t0.Age = age0;
    t0.OM = om0;
    t0.N = n0;
}

// Adds or subtracts the track of kind (negative: subtracted) in absolute week start.
void addTrack(ModelState& st, const TTrackWeek* track, int start, int kind)
{
    if (kind >= 1)
        applyTrack(st, track, start, kind, +1.0);
    else
        applyTrack(st, track, start, -kind, -1.0);
}

// The mineral N of an application in absolute week start, to the weeks from then on.
void addMineralN(ModelState& st, int start, int kind, double mineralN)
{
    for (int i = start; i <= st.LastWeek + 1; ++i)
        addMineralWeek(st.WeekState[i - st.FirstWeek + 1], i == start, kind, mineralN);
}

// The inputs of the decomposition taken one by one: each followed to the end of the run and added
// before the next.
class InputsOneByOne {
public:
    explicit InputsOneByOne(ModelState& st) : st_(st) {}
    void track(int start, int kind, float age0, float n0, float om0)
    {
        TrackInput(st_, start, kind, age0, n0, om0);
    }
    void mineral(int start, int kind, double mineralN) { addMineralN(st_, start, kind, mineralN); }

private:
    ModelState& st_;
};

// The inputs of the decomposition followed side by side: up to TrackGroupSize tracks at a time, week
// by week, so that the weeks of one track, each waiting on the week before, overlap with those of the
// others. Each track is computed as on its own. Every week then receives the tracks, and the mineral N
// between them, in the order they came, and at the end the run totals and the pools receive the
// tracks in that order: every sum adds as when each input is added before the next is taken.
class InputsSideBySide {
public:
    explicit InputsSideBySide(ModelState& st) : st_(st) {}

    void track(int start, int kind, float age0, float n0, float om0)
    {
        Step& s = steps_[count_++];
        s = Step{};
        s.start = start;
        s.kind = kind >= 1 ? kind : -kind;
        s.sign = kind >= 1 ? 1.0 : -1.0;
        s.course = tracks_;
        startTrack(courses_[size_t(tracks_)].start, age0, n0, om0);
        if (++tracks_ == TrackGroupSize || count_ == steps_.size())
            flush();
    }
    void mineral(int start, int kind, double mineralN)
    {
        Step& s = steps_[count_++];
        s = Step{};
        s.start = start;
        s.kind = kind;
        s.mineralN = mineralN;
        if (count_ == steps_.size())
            flush();
    }

    // Follows the tracks taken so far and adds everything taken, in order.
    void flush()
    {
        if (count_ == 0)
            return;
        const int last = st_.LastWeek + 1;
        int first = last;
        for (size_t s = 0; s < count_; ++s)
            first = std::min(first, steps_[s].start);
        for (int from = first; from <= last; from += BlockWeeks)
            followBlock(from, std::min(last, from + BlockWeeks - 1));
        for (size_t s = 0; s < count_; ++s) {
            const Step& step = steps_[s];
            if (step.course >= 0) {
                const Course& c = courses_[size_t(step.course)];
                addTrackEnd(st_, c.firstOM, c.weeks[0], step.kind, step.sign);
            }
        }
        count_ = 0;
        tracks_ = 0;
    }

private:
    // Weeks are followed in blocks: the tracks side by side through a block, then each track's weeks
    // of the block added in turn, so that the sums of one week do not wait on each other either.
    static constexpr int BlockWeeks = 32;

    // An input's track, or mineral N when course is -1.
    struct Step {
        int start = 0;
        int kind = 0;      // 1 to 6; of mineral N below 1 when it goes to no kind's cumulative
        double sign = 1.0; // of a track: +1 added, -1 subtracted
        int course = -1;   // of a track: its course
        double mineralN = 0.0;
    };
    // A track's entry 0, and its weeks of the block being followed in weeks[1...], weeks[0] holding the
    // week before the block (after the last block: the end); the organic matter of its first week.
    struct Course {
        TTrackWeek start{};
        std::array<TTrackWeek, BlockWeeks + 1> weeks{};
        float firstOM = 0.0f;
    };

    // Absolute weeks from to to of every step.
    void followBlock(int from, int to)
    {
        const double rate = st_.SoilRate[1];
        const double adm = st_.ADM;
        const double cnm = st_.CNM;
        // The tracks among the steps, in order, and their courses.
        std::array<const Step*, TrackGroupSize> tracks{};
        std::array<Course*, TrackGroupSize> courses{};
        size_t count = 0;
        for (size_t s = 0; s < count_; ++s)
            if (steps_[s].course >= 0) {
                tracks[count] = &steps_[s];
                courses[count] = &courses_[size_t(steps_[s].course)];
                ++count;
            }
        std::array<double, TrackGroupSize> rates{};
        for (int i = from; i <= to; ++i) {
            const size_t b = size_t(i - from + 1);
            const double factor = double(st_.WeekState[i - st_.FirstWeek + 1].RateFactor1) * rate;
            // The ages and what is left, then the rates of the ages, whose calls, independent of each
            // other, overlap, then the rest.
            for (size_t t = 0; t < count; ++t)
                if (i >= tracks[t]->start)
                    startWeek(i == tracks[t]->start ? courses[t]->start : courses[t]->weeks[b - 1],
                              courses[t]->weeks[b], factor);
            for (size_t t = 0; t < count; ++t)
                if (i >= tracks[t]->start && courses[t]->weeks[b].OM != 0.0f)
                    rates[t] = knownAgeRates.rate(courses[t]->weeks[b].Age);
            for (size_t t = 0; t < count; ++t)
                if (i >= tracks[t]->start) {
                    Course& c = *courses[t];
                    finishWeek(i == tracks[t]->start ? c.start : c.weeks[b - 1], c.weeks[b], rates[t], 0.0,
                               true, adm, cnm);
                    if (i == tracks[t]->start)
                        c.firstOM = c.weeks[b].OM;
                }
        }
        for (size_t s = 0; s < count_; ++s) {
            const Step& step = steps_[s];
            const int first = std::max(from, step.start);
            TWeekState* const weeks = &st_.WeekState[size_t(first - st_.FirstWeek + 1)];
            if (step.course >= 0) {
                Course& c = courses_[size_t(step.course)];
                float TWeekState::*const cumulative = kindMember(step.kind);
                for (int i = first; i <= to; ++i) {
                    const TTrackWeek& t = c.weeks[size_t(i - from + 1)];
                    TWeekState& w = weeks[i - first];
                    addTrackWeekSums(w, t, step.sign);
                    w.*cumulative = float(w.*cumulative + step.sign * t.NMinCum);
                }
                if (step.start <= to)
                    c.weeks[0] = c.weeks[size_t(to - from + 1)];
            } else {
                for (int i = first; i <= to; ++i)
                    addMineralWeek(weeks[i - first], i == step.start, step.kind, step.mineralN);
            }
        }
    }

    ModelState& st_;
    std::array<Step, TrackGroupSize + 8> steps_{};
    std::array<Course, TrackGroupSize> courses_{};
    size_t count_ = 0;
    int tracks_ = 0;
};

// The organic matter a crop leaves in the soil after its harvest: product, residues and roots.
template <typename Inputs> void addCropResidues(ModelState& st, int crop, Inputs& inputs)
{
    TEngineCrop& c = st.Crops[crop];
    const int start = WeekIndex(c.YEAR, c.WEEK4) + 1;
    if (start < st.FirstWeek || start > st.LastWeek)
        return;
    const int kind = c.Code == 6 ? 6 : 5;
    auto startAge = [](float age) { return age <= 0.4f ? 0.4f : age; };
    auto leastN = [](double n) { return float(n < 0.1 ? 0.1 : n); };

    // 0.9: the organic-matter share of dry matter.
    const double prodOM = double(c.ProdDM) * 0.9 * c.Applied.Prod;
    if (c.Applied.Prod > 0 && prodOM > 0)
        inputs.track(start, kind, startAge(c.IAGE.Prod), leastN(double(c.Applied.Prod) * c.ProdN),
                     float(prodOM));
    const double resiOM = double(c.ResiDM) * 0.9 * c.Applied.Resi;
    if (c.Applied.Resi > 0 && resiOM > 0)
        inputs.track(start, kind, startAge(c.IAGE.Resi), leastN(double(c.Applied.Resi) * c.ResiN),
                     float(resiOM));
    // Roots always stay in the soil.
    const double rootOM = double(c.RootDM) * 0.9;
    if (rootOM > 0)
        inputs.track(start, kind, startAge(c.IAGE.Root), leastN(c.RootN), float(rootOM));
}

// What an application brings: its organic matter and N as tracks, its mineral N at once.
template <typename Inputs> void addApplication(ModelState& st, int slot, Inputs& inputs)
{
    TEngineApplication& a = st.Applications[slot];
    int kind = a.ACT;
    // The humus pools enter at the start of the run, whatever their year and week.
    const int start = a.ACT == 3 ? st.FirstWeek : WeekIndex(a.YR, a.WK);
    if (start < st.FirstWeek || start > st.LastWeek || kind < 1 || !(a.QUANT > 0))
        return;
    // The model knows kinds 1 to 6 only; another kind has no totals to go to.
    if (kind > 6)
        throw std::runtime_error("Application " + std::to_string(slot) + " (" + a.Name +
                                 ") has the unknown kind " + std::to_string(kind));

    if (a.NminPerc > a.NPercDM)
        a.NminPerc = a.NPercDM;

    const TApplicationN n = ApplicationN(a);
    const double mineralN = n.MineralN;
    if (!n.AllMineral) {
        const float age = a.IAGE < 0.4f ? 0.4f : a.IAGE;
        inputs.track(start, kind, age, float(n.OrganicN), float(n.OM));
        if (kind == 2) {
            // Material of kind 2 replaces old humus: the same matter is taken away, decomposed as old humus.
            kind = -2;
            const float oldAge = st.Applications[1].IAGE < 0.4f ? 0.4f : st.Applications[1].IAGE;
            inputs.track(start, kind, oldAge, float(n.OrganicN), float(n.OM));
        }
    }

    if (std::fabs(mineralN) < 0.00001)
        return;
    inputs.mineral(start, kind, mineralN);
}

// Summary of relative weeks f to l in the current slot; advances the slot and the next free week.
void sumPeriod(ModelState& st, int& slot, int& nextFree)
{
    TPeriodSummary& s = st.Summaries[slot];
    const int f = s.First;
    const int l = s.Last;
    const double n = l - f + 1;
    double rainIrr = 0, potET = 0, transp = 0, drainage = 0, nfix = 0, denit1 = 0, denit2 = 0;
    for (int r = f; r <= l; ++r) {
        const TWeekState& w = st.WeekState[r];
        rainIrr += double(w.Rain) + double(w.Irr);
        potET += w.PotET;
        transp += w.Transp;
        drainage += w.Drainage;
        nfix += w.NFix;
        denit1 += w.Denit1;
        denit2 += w.Denit2;
    }
    s.RainIrr = float(rainIrr);
    s.PotET = float(potET);
    s.Transp = float(transp);
    s.Drainage = float(drainage);
    s.NFix = float(nfix);
    s.Denit1 = float(denit1);
    s.Denit2 = float(denit2);
    s.DrainagePerWeek = float(s.Drainage / n);

    const TWeekState& a = st.WeekState[f - 1];
    const TWeekState& b = st.WeekState[l];
    s.NInput = float(double(b.NInputCum) - a.NInputCum);
    s.NDemand = float(double(b.NDemandCum) - a.NDemandCum);
    s.NUptake = float(double(b.UptakeCum) - a.UptakeCum);
    s.NLeach = float(double(b.LeachCum) - a.LeachCum);
    s.NMinKind[1] = float(double(b.NMinCumKind1) - a.NMinCumKind1);
    s.NMinKind[2] = float(double(b.NMinCumKind2) - a.NMinCumKind2);
    s.NMinKind[3] = float(double(b.NMinCumKind3) - a.NMinCumKind3);
    s.NMinKind[4] = float(double(b.NMinCumKind4) - a.NMinCumKind4);
    s.NMinKind[5] = float(double(b.NMinCumResi) - a.NMinCumResi);
    s.NMinKind[6] = float(double(b.NMinCumGrMa) - a.NMinCumGrMa);
    s.NMineral = float(double(b.NMineralCum) - a.NMineralCum);
    s.SubNMineral = float(double(b.SubNMineralCum) - a.SubNMineralCum);
    s.NLeachPerWeek = float(s.NLeach / n);
    s.NMineralPerWeek = float(s.NMineral / n);

    st.SummaryCount = slot;
    ++slot;
    nextFree = l + st.FirstWeek - 1 + 1;
}

// Selection sort by key; records equal in key may change their order when one is exchanged past them.
template <typename Record, typename KeyFn> void selectionSort(Record* records, int first, int last, KeyFn key)
{
    for (int i = first; i < last; ++i) {
        int minPos = i;
        int minKey = key(records[i]);
        for (int j = i + 1; j <= last; ++j) {
            const int k = key(records[j]);
            if (k < minKey) {
                minKey = k;
                minPos = j;
            }
        }
        if (minPos != i)
            std::swap(records[i], records[minPos]);
    }
}

} // namespace

void SortCropsByWeek(ModelState& st)
{
    if (st.NCrops < 2)
        return;
    selectionSort(st.Crops.data(), 1, st.NCrops, [](TEngineCrop& c) { return WeekIndex(c.YEAR, c.WEEK1); });
}

void CalcCropQuantities(ModelState& st)
{
    for (int i = 1; i <= st.NCrops; ++i) {
        TEngineCrop& c = st.Crops[i];
        c.ProdDM = float(double(c.PRODi) * c.DMPerc / 100.0);
        c.TotalDM = c.DMDistr.Prod > 0 ? float(double(c.ProdDM) / c.DMDistr.Prod) : 0.0f;
        c.ResiDM = float(double(c.TotalDM) * c.DMDistr.Resi);
        c.RootDM = float(double(c.TotalDM) * c.DMDistr.Root);
        c.ProdN = float(double(c.NPercDM.Prod) * c.ProdDM / 100.0);
        c.ResiN = float(double(c.NPercDM.Resi) * c.ResiDM / 100.0);
        c.RootN = float(double(c.NPercDM.Root) * c.RootDM / 100.0);
        c.PlantNPerc =
            float(double(c.DMDistr.Prod) * c.NPercDM.Prod + double(c.DMDistr.Resi) * c.NPercDM.Resi +
                  double(c.DMDistr.Root) * c.NPercDM.Root);
        c.PlantDM = float(double(c.QUANT) * c.PlantDMPerc / 100.0);
        c.PlantN = float(double(c.PlantDM) * c.PlantNPercDM / 100.0);
        c.NetNDemand = float(double(c.TotalDM) * c.PlantNPerc / 100.0 - c.PlantN);
    }
}

void SetRunWindow(ModelState& st)
{
    st.FirstWeek = WeekIndex(st.Year, st.Week);
    if (st.Weeks < 1)
        st.Weeks = 1;
    st.LastWeek = st.FirstWeek + st.Weeks - 1;
    const double phFactor = 1.0 / (1.0 + std::exp(-1.5 * (double(st.pH) - 4.0)));
    for (int l = 1; l <= 2; ++l) {
        const TSoilLayer& layer = st.Layers[l];
        // 16000 cm suction is pF 4.2, the wilting point.
        st.WiltWater[l] = float(retentionWater(layer.THL, layer.SMO, layer.GAM, 16000.0));
        st.InitWater[l] = float(retentionWater(layer.THL, layer.SMO, layer.GAM, layer.IFi));
        st.SoilRate[l] = float(phFactor * layer.Text);
    }
    st.NDepWeek = float(st.NDep / 52.0);
}

void SortApplicationsByWeek(ModelState& st)
{
    // The humus pools in slots 1 to 3 never move.
    if (st.NApps < 5)
        return;
    selectionSort(st.Applications.data(), 4, st.NApps,
                  [](TEngineApplication& a) { return WeekIndex(a.YR, a.WK); });
}

void CalcGroundwater(ModelState& st)
{
    if (st.GWTwk1 >= st.GWTwk2)
        st.GWTwk1 = st.GWTwk2 - 1;
    const TSoilLayer& l1 = st.Layers[1];
    const TSoilLayer& l2 = st.Layers[2];
    // The set points lie at least 5 cm below both layers.
    const double depth = double(l1.THL) + l2.THL;
    if (st.GWT1 <= depth)
        st.GWT1 = float(depth + 5);
    if (st.GWT2 <= depth)
        st.GWT2 = float(depth + 5);

    const double wk1 = st.GWTwk1, wk2 = st.GWTwk2;
    const double gwt1 = st.GWT1, gwt2 = st.GWT2, ngw1 = st.NGW1, ngw2 = st.NGW2;
    for (int m = st.FirstWeek; m <= st.LastWeek + 1; ++m) {
        TWeekState& w = st.WeekState[m - st.FirstWeek + 1];
        int t = m % 52;
        if (t == 0)
            t = 52;
        if (t < wk1) {
            const double f = (t + 52 - wk2) / (wk1 + 52 - wk2);
            w.GWT = float(gwt2 + f * (gwt1 - gwt2));
            w.NGW = float(ngw2 + f * (ngw1 - ngw2));
        } else if (t <= wk2) {
            const double f = (t - wk1) / (wk2 - wk1);
            w.GWT = float(gwt1 + f * (gwt2 - gwt1));
            w.NGW = float(ngw1 + f * (ngw2 - ngw1));
        } else {
            const double f = (t - wk2) / (wk1 + 52 - wk2);
            w.GWT = float(gwt2 + f * (gwt1 - gwt2));
            w.NGW = float(ngw2 + f * (ngw1 - ngw2));
        }
        // Distances (cm) of the layer middles above the groundwater.
        const double d1 = clampReal(double(w.GWT) - l1.THL / 2.0, 1, 100);
        w.EqWater1 = float(retentionWater(l1.THL, l1.SMO, l1.GAM, d1));
        const double e2 = double(w.GWT) - l1.THL - l2.THL / 2.0;
        const double d2 = clampReal(e2, 1, 100);
        w.EqWater2 = float(retentionWater(l2.THL, l2.SMO, l2.GAM, d2));
        w.CapRiseMax1 = float(std::min(21.0, 7.0 * std::exp((double(l1.CRc) - l1.THL / 2.0 - d2) / l1.CRx)));
        w.CapRiseMax2 = float(std::min(21.0, 7.0 * std::exp((double(l2.CRc) - e2) / l2.CRx)));
    }
}

void CalcCropCover(ModelState& st)
{
    for (int r = 1; r <= st.Weeks + 1; ++r) {
        TWeekState& w = st.WeekState[r];
        w.CropFactor = st.ETBare;
        w.RootDepth = 0;
        w.RootFrac1 = 1;
        w.PotET = float(double(st.ETBare) * w.ET0);
        w.NDemand = 0;
        w.NFix = 0;
    }
    const double thl1 = st.Layers[1].THL;
    for (int i = 1; i <= st.NCrops; ++i) {
        TEngineCrop& crop = st.Crops[i];
        const int s = WeekIndex(crop.YEAR, crop.WEEK1);
        const int c = WeekIndex(crop.YEAR, crop.WEEK2);
        const int p = WeekIndex(crop.YEAR, crop.WEEK3);
        const int h = WeekIndex(crop.YEAR, crop.WEEK4);
        if (s < st.FirstWeek || s > st.LastWeek || h < st.FirstWeek || h > st.LastWeek || s > h)
            continue;
        for (int j = s; j <= h; ++j) {
            TWeekState& w = st.WeekState[j - st.FirstWeek + 1];
            const double cover = j < c ? double(j - s) / double(c - s) : 1.0;
            // Rises from 0 at sowing to ETMAX at full cover, falls to half of it from ripening to harvest.
            const double factor =
                j > p ? crop.ETMAX * (1.0 - 0.5 * double(j - p) / double(h - p)) : crop.ETMAX * cover;
            w.CropFactor = float(std::max(double(w.CropFactor), factor));
            w.PotET = float(double(w.CropFactor) * w.ET0);
            w.RootDepth = float(std::max(double(w.RootDepth), crop.RDepth * cover));
            if (w.RootDepth > thl1) {
                const double below = (double(w.RootDepth) - thl1) / w.RootDepth;
                w.RootFrac1 = float(1.0 - below * below);
            }
        }
    }
}

void CalcWaterBalance(ModelState& st)
{
    const TSoilLayer& l1 = st.Layers[1];
    const TSoilLayer& l2 = st.Layers[2];
    const double wilt1 = st.WiltWater[1];
    const double wilt2 = st.WiltWater[2];

    TWeekState& w0 = st.WeekState[0];
    w0.Water1 = st.InitWater[1];
    w0.Water2 = st.InitWater[2];
    soilMoisture(w0.Water1, l1, w0.Theta1, w0.Suction1, w0.pF1);
    soilMoisture(w0.Water2, l2, w0.Theta2, w0.Suction2, w0.pF2);
    w0.Water1After = w0.Water1;
    w0.Water2After = w0.Water2;
    w0.BypassFrac1 = w0.BypassFrac2 = w0.Bypass1 = w0.Bypass2 = 0;
    w0.Infil1 = w0.Inflow2 = w0.Transp1 = w0.Transp2 = w0.Perc1 = w0.Perc2 = 0;
    w0.Flux12 = w0.Drainage = w0.TempFactor = w0.MoistFactor1 = w0.RateFactor1 = w0.RateFactor2 = 0;
    w0.Transp = 0;

    for (int r = 1; r <= st.Weeks + 1; ++r) {
        const TWeekState& p = st.WeekState[r - 1];
        TWeekState& w = st.WeekState[r];
        w.Water1 = float(double(p.Water1After) - p.Transp1 - p.Perc1);
        w.Water2 = float(double(p.Water2After) - p.Transp2 - p.Perc2);
        soilMoisture(w.Water1, l1, w.Theta1, w.Suction1, w.pF1);
        soilMoisture(w.Water2, l2, w.Theta2, w.Suction2, w.pF2);

        // Temperature factor of decomposition (°C), times 0.88.
        const double tc = w.Tc;
        double temp = 0.0;
        if (tc <= -1.0)
            temp = 0.0;
        else if (tc <= 9.0)
            temp = 0.1 * (tc + 1.0);
        else if (tc <= 27.0)
            temp = std::pow(2.0, (tc - 9.0) / 9.0);
        else
            temp = 4.0;
        w.TempFactor = float(temp * 0.88);
        w.MoistFactor1 = float(moistureFactor(w.pF1));
        w.RateFactor1 = float(double(w.TempFactor) * w.MoistFactor1);
        w.RateFactor2 = float(double(w.TempFactor) * moistureFactor(w.pF2));

        // Bypass flow at the surface.
        const double input = double(w.Rain) + w.Irr;
        w.BypassFrac1 = input > l1.FI ? l1.BPF : 0.0f;
        w.Bypass1 = float(input * w.BypassFrac1);
        w.Infil1 = float(input - w.Bypass1);

        // Capillary rise into layer 1, from what layer 2 holds above its wilting point.
        const double share1 = clampReal((double(w.pF1) - w.pF2) / 0.4, 0, 1);
        const double cap1 = std::min(double(w.CapRiseMax1) * share1, double(w.Water2) - wilt2);

        w.Water1After = float(double(w.Water1) + w.Infil1);

        // Transpiration from layer 1; a layer 2 drier than pF 2.7 leaves the whole demand to layer 1.
        const double red1 = w.pF1 <= 2.7 ? 1.0 : (4.21 - w.pF1) / 1.51;
        double transp1 = w.pF2 <= 2.7 ? double(w.PotET) * w.RootFrac1 * red1 : double(w.PotET) * red1;
        transp1 = std::min(transp1, double(w.Water1After) + cap1 - wilt1);
        w.Transp1 = float(transp1);

        // Matrix flow from layer 1 to layer 2 towards the equilibrium water.
        const double x = double(w.Water1After) + cap1 - w.Transp1 - w.EqWater1;
        w.Perc1 = float(x > 0 ? x - cap1 : (x < -cap1 ? -cap1 : x));
        w.Flux12 = float(double(w.Bypass1) + w.Perc1);

        // Bypass of layer 2 beyond the surface bypass (negative: part of Bypass1 stays in layer 2).
        w.BypassFrac2 = w.Flux12 > l2.FI ? l2.BPF : 0.0f;
        w.Bypass2 = float(double(w.Flux12) * w.BypassFrac2 - w.Bypass1);
        w.Inflow2 = float(double(w.Perc1) - w.Bypass2);

        // Capillary rise from the groundwater into layer 2; the groundwater is not depleted.
        const double share2 =
            clampReal((double(w.pF2) - std::log10(double(w.GWT) - l1.THL - l2.THL / 2.0)) / 0.4, 0, 1);
        const double cap2 = double(w.CapRiseMax2) * share2;

        w.Water2After = float(double(w.Water2) + w.Inflow2);

        double transp2 = w.pF2 <= 2.7 ? double(w.PotET) - w.Transp1
                                      : (double(w.PotET) - w.Transp1) * (4.21 - w.pF2) / 1.51;
        transp2 = std::min(transp2, (double(w.Water2After) + cap2 - wilt2) * (1.0 - w.RootFrac1));
        w.Transp2 = float(transp2);

        const double y = double(w.Water2After) + cap2 - w.Transp2 - w.EqWater2;
        w.Perc2 = float(y > 0 ? y - cap2 : (y < -cap2 ? -cap2 : y));

        w.Drainage = float(double(w.Bypass1) + w.Bypass2 + w.Perc2);
        w.Transp = float(double(w.Transp1) + w.Transp2);
    }
}

void ClearDecomposition(ModelState& st)
{
    for (int r = 0; r <= st.Weeks + 1; ++r) {
        TWeekState& w = st.WeekState[r];
        w.InputOM = w.InputN = w.OMDecay = w.NMineral = w.NMineralCum = 0;
        w.NMinCumKind1 = w.NMinCumKind2 = w.NMinCumKind3 = w.NMinCumKind4 = 0;
        w.NMinCumResi = w.NMinCumGrMa = 0;
    }
    st.OMSupplied = 0;
    st.OMDecayed = 0;
    st.OMSuppliedBy.fill(0);
    st.OMDecayedBy.fill(0);
    st.PoolOM.fill(0);
    st.PoolN.fill(0);
    st.PoolAge.fill(0);
}

void TrackInput(ModelState& st, int start, int kind, float age0, float n0, float om0)
{
    startTrack(st.Track[0], age0, n0, om0);
    const double rate = st.SoilRate[1];
    const double adm = st.ADM;
    const double cnm = st.CNM;
    for (int i = start; i <= st.LastWeek + 1; ++i) {
        const int k = i - start + 1;
        const TWeekState& w = st.WeekState[i - st.FirstWeek + 1];
        decayWeek(st.Track[k - 1], st.Track[k], double(w.RateFactor1) * rate, 0.0, true, adm, cnm);
    }
    addTrack(st, st.Track.data(), start, kind);
}

void AddCropResidues(ModelState& st, int crop)
{
    InputsOneByOne inputs(st);
    addCropResidues(st, crop, inputs);
}

TApplicationN ApplicationN(const TEngineApplication& a)
{
    TApplicationN n;
    const double dm = double(a.QUANT) * a.DMPerc;
    n.OM = dm * a.OMPercDM / 10000.0;
    const double totalN = dm * a.NPercDM / 10000.0;
    n.AllMineral = std::fabs(n.OM) < 0.001;
    if (n.AllMineral) {
        n.MineralN = totalN;
        return n;
    }
    n.MineralN = dm * std::min(a.NminPerc, a.NPercDM) / 10000.0;
    n.OrganicN = totalN - n.MineralN;
    // An organic input keeps a trace of organic N, so that it can be tracked.
    if (std::fabs(n.OrganicN) < 0.00001) {
        n.OrganicN = n.OrganicN >= 0 ? 0.00001 : -0.00001;
        n.MineralN -= n.OrganicN;
    }
    return n;
}

void AddApplication(ModelState& st, int slot)
{
    InputsOneByOne inputs(st);
    addApplication(st, slot, inputs);
}

void CalcDecomposition(ModelState& st)
{
    ClearDecomposition(st);
    knownAgeRates.restart();
    // About 10 KB: from the heap, where the program's memory is touched already, not new stack pages.
    const auto sideBySide = std::make_unique<InputsSideBySide>(st);
    InputsSideBySide& inputs = *sideBySide;
    try {
        for (int i = 1; i <= st.NCrops; ++i)
            addCropResidues(st, i, inputs);
        for (int i = 1; i <= st.NApps; ++i)
            addApplication(st, i, inputs);
    } catch (...) {
        // What came before the failing input counts, as if each had been added at once.
        inputs.flush();
        throw;
    }
    inputs.flush();
    for (int p = 1; p <= 3; ++p)
        if (st.PoolOM[p] == 0)
            st.PoolOM[p] = 1;
}

void CalcSubsoilPool(ModelState& st)
{
    for (int r = 0; r <= st.Weeks + 1; ++r) {
        TWeekState& w = st.WeekState[r];
        w.SubOM = w.SubN = w.SubOMDecay = w.SubNMineral = w.SubNMineralCum = 0;
    }
    if (st.LastWeek < st.FirstWeek || !(st.oOM2 > 0))
        return;

    TTrackWeek& t0 = st.Track[0];
    t0 = TTrackWeek{};
    t0.OM = st.oOM2 <= 1 ? 1.0f : st.oOM2;
    const double n0 = double(st.oOM2) * st.oNc2 / 100.0;
    t0.N = float(n0 < 0.1 ? 0.1 : n0);
    t0.Age = st.oAge2 <= 0.4f ? 0.4f : st.oAge2;

    const double rate = st.SoilRate[2];
    for (int i = st.FirstWeek; i <= st.LastWeek + 1; ++i) {
        const int k = i - st.FirstWeek + 1;
        decayWeek(st.Track[k - 1], st.Track[k], double(st.WeekState[k].RateFactor2) * rate, 0.58, false,
                  st.ADM, st.CNM);
        const TTrackWeek& t = st.Track[k];
        TWeekState& w = st.WeekState[k];
        w.SubOM = float(w.SubOM + double(t.OM));
        w.SubN = float(w.SubN + double(t.N));
        w.SubOMDecay = float(w.SubOMDecay + double(t.Decay));
        w.SubNMineral = float(w.SubNMineral + double(t.NMin));
        w.SubNMineralCum = float(w.SubNMineralCum + double(t.NMinCum));
    }
}

void CalcNDemand(ModelState& st)
{
    std::array<double, MaxWeeks + 2> weight{};
    for (int i = 1; i <= st.NCrops; ++i) {
        const TEngineCrop& crop = st.Crops[i];
        int year = crop.YEAR;
        const int s = WeekIndex(year, crop.WEEK1);
        const int c = WeekIndex(year, crop.WEEK2);
        const int p = WeekIndex(year, crop.WEEK3);
        const int h = WeekIndex(year, crop.WEEK4);
        if (s < st.FirstWeek || s > st.LastWeek || h < st.FirstWeek || h > st.LastWeek)
            continue;

        double sum = 0.0;
        for (int k = s; k <= h; ++k) {
            const TWeekState& w = st.WeekState[k - st.FirstWeek + 1];
            double m = 0.0;
            if (k > p)
                m = crop.ETMAX * (1.0 - 0.5 * double(k - p) / double(h - p));
            else if (k < c)
                m = crop.ETMAX * double(k - s) / double(c - s);
            else
                m = crop.ETMAX;
            // Growth is reduced when transpiration falls short of the potential.
            const double o = w.PotET > 0 ? (double(w.Transp1) + w.Transp2) / w.PotET : 1.0;
            if (o < st.MWU)
                m = m * o / st.MWU;
            const double wk = m * w.ET0;
            weight[k - s] = wk > 0 ? wk : 0.0;
            sum += weight[k - s];
        }

        const double perWeight = sum > 0 ? crop.NetNDemand / sum : 0.0;
        const double fixed = crop.NetNDemand > 0 ? std::min(1.0, double(crop.NFIXi) / crop.NetNDemand) : 0.0;
        for (int k = s; k <= h; ++k) {
            TWeekState& w = st.WeekState[k - st.FirstWeek + 1];
            const double demand = weight[k - s] * perWeight;
            w.NDemand = float(w.NDemand + demand);
            w.NFix = float(w.NFix + demand * fixed);
        }
    }
}

void CalcNitrogenBalance(ModelState& st)
{
    const TSoilLayer& l1 = st.Layers[1];
    const TSoilLayer& l2 = st.Layers[2];
    const double wilt1 = st.WiltWater[1];
    const double wilt2 = st.WiltWater[2];
    const double depWeek = st.NDepWeek;

    TWeekState& w0 = st.WeekState[0];
    w0.N1 = l1.NMIN;
    w0.N2 = l2.NMIN;
    w0.N1After = w0.N1;
    w0.N2After = w0.N2;
    w0.NBypass1 = w0.NBypass2 = w0.NInput1 = w0.NInput2 = w0.Uptake1 = w0.Uptake2 = 0;
    w0.Leach1 = w0.Leach2 = w0.NFlux12 = w0.NLeach = w0.Uptake = 0;
    w0.NDemandCum = w0.UptakeCum = w0.LeachCum = 0;
    w0.NInputCum = w0.AvailCum = float(double(w0.N1After) + w0.N2After);

    for (int r = 1; r <= st.Weeks + 1; ++r) {
        const TWeekState& p = st.WeekState[r - 1];
        TWeekState& w = st.WeekState[r];
        w.N1 = float(double(p.N1After) - p.Uptake1 - p.Leach1);
        w.N2 = float(double(p.N2After) - p.Uptake2 - p.Leach2);
        const double n1 = w.N1;
        const double n2 = w.N2;

        w.NBypass1 = float((double(w.NIrr) + depWeek) * w.BypassFrac1);
        w.NInput1 = float(double(w.NMineral) + w.NIrr + depWeek - w.NBypass1);

        // Fixation declines where layer 1 is rich in mineral N.
        if (n1 >= 2.0 * st.NFix0)
            w.NFix = 0;
        else if (n1 >= st.NFix0)
            w.NFix = float(double(w.NFix) * (2.0 - n1 / st.NFix0));

        w.Denit1 = n1 < st.DN0 ? 0.0f
                               : float(st.DNF / 1000.0 * w.OMDecay * (n1 - st.DN0) *
                                       (double(w.Water1) - wilt1) / (double(w.EqWater1) - wilt1));
        w.N1After = float(n1 + w.NInput1 - w.Denit1);

        // The demand not covered by fixation is divided between the layers by transpiration times N
        // concentration.
        const double need = double(w.NDemand) - w.NFix;
        double up1 =
            need /
            (double(w.Transp2) / (double(w.Transp1) + 0.001) * w.Water1 / w.Water2 * n2 / (n1 + 0.001) + 1.0);
        if (up1 > w.N1After)
            up1 = w.N1After < 0 ? 0.0 : double(w.N1After);
        w.Uptake1 = float(up1);

        double leach1 =
            w.Perc1 < 0 ? double(w.Perc1) / w.Water2 * n2 * l1.NLF : double(w.Perc1) / w.Water1 * n1 * l1.NLF;
        leach1 = std::min(leach1, (double(w.N1After) - w.Uptake1) * l1.NLF);
        w.Leach1 = float(leach1);
        w.NFlux12 = float(double(w.NBypass1) + w.Leach1);

        w.NBypass2 = w.Bypass2 >= 0 ? float(double(w.Bypass2) * n1 / w.Water1 * l1.NLF)
                                    : float(double(w.Bypass2) / w.Bypass1 * w.NBypass1);
        w.NInput2 = float(double(w.SubNMineral) + w.Leach1 - w.NBypass2);

        w.Denit2 = n2 < st.DN02 ? 0.0f
                                : float(st.DNF2 / 1000.0 * w.SubOMDecay * (n2 - st.DN02) *
                                        (double(w.Water2) - wilt2) / (double(w.EqWater2) - wilt2));
        w.N2After = float(n2 + w.NInput2 - w.Denit2);

        double up2 = need - w.Uptake1;
        if (up2 > w.N2After)
            up2 = w.N2After < 0 ? 0.0 : double(w.N2After);
        w.Uptake2 = float(up2);

        // Capillary rise brings groundwater N up: mm × mg N/l / 100 = kg N/ha.
        double leach2 =
            w.Perc2 < 0 ? double(w.Perc2) * w.NGW / 100.0 * l2.NLF : double(w.Perc2) / w.Water2 * n2 * l2.NLF;
        leach2 = std::min(leach2, (double(w.N2After) - w.Uptake2) * l2.NLF);
        w.Leach2 = float(leach2);

        w.NLeach = float(double(w.NBypass1) + w.NBypass2 + w.Leach2);
        w.Uptake = float(double(w.Uptake1) + w.Uptake2 + w.NFix);

        w.NInputCum = float(double(p.NInputCum) + w.NMineral + w.NIrr + depWeek + w.NFix + w.SubNMineral);
        w.NDemandCum = float(double(p.NDemandCum) + w.NDemand);
        w.UptakeCum = float(double(p.UptakeCum) + w.Uptake);
        w.LeachCum = float(double(p.LeachCum) + w.NLeach);
        w.AvailCum = float(double(p.AvailCum) + w.NMineral + w.NIrr + depWeek + w.NFix - w.NLeach - w.Denit1 +
                           w.SubNMineral - w.Denit2);
    }
}

void MakePeriodSummaries(ModelState& st)
{
    int nextFree = st.FirstWeek;
    int slot = 1;
    st.SummaryCount = 0;
    int i = 1;
    while (i <= st.NCrops) {
        TEngineCrop& crop = st.Crops[i];
        const int s = WeekIndex(crop.YEAR, crop.WEEK1);
        const int h = WeekIndex(crop.YEAR, crop.WEEK4);
        // Once a period has reached the last week, a later crop has no weeks left: a
        // period without weeks would divide by its zero length.
        if (s > st.LastWeek || h < nextFree || nextFree > st.LastWeek) {
            ++i;
            continue;
        }
        TPeriodSummary& sum = st.Summaries[slot];
        int end = h;
        if (s > nextFree) {
            // A gap before the crop; the same crop is visited again after it.
            sum.Name = "bare";
            end = s - 1;
        } else {
            sum.Name = crop.Name;
            ++i;
        }
        sum.First = nextFree - st.FirstWeek + 1;
        sum.Last = std::min(end, st.LastWeek) - st.FirstWeek + 1;
        sumPeriod(st, slot, nextFree);
    }
    if (nextFree <= st.LastWeek) {
        TPeriodSummary& sum = st.Summaries[slot];
        sum.Name = "bare";
        sum.First = nextFree - st.FirstWeek + 1;
        sum.Last = st.Weeks;
        sumPeriod(st, slot, nextFree);
    }
    TPeriodSummary& total = st.Summaries[slot];
    total.Name = "TOTAL";
    total.First = 1;
    total.Last = st.Weeks;
    sumPeriod(st, slot, nextFree);
}

void CalcKavrel(ModelState& st)
{
    clearMathErrors();
    SortCropsByWeek(st);
    CalcCropQuantities(st);
    checkMathErrors("CalcCropQuantities");
    SetRunWindow(st);
    checkMathErrors("SetRunWindow");
    SortApplicationsByWeek(st);
    CalcGroundwater(st);
    checkMathErrors("CalcGroundwater");
    CalcCropCover(st);
    checkMathErrors("CalcCropCover");
    CalcWaterBalance(st);
    checkMathErrors("CalcWaterBalance");
    CalcDecomposition(st);
    checkMathErrors("CalcDecomposition");
    CalcSubsoilPool(st);
    checkMathErrors("CalcSubsoilPool");
    CalcNDemand(st);
    checkMathErrors("CalcNDemand");
    CalcNitrogenBalance(st);
    checkMathErrors("CalcNitrogenBalance");
    MakePeriodSummaries(st);
    checkMathErrors("MakePeriodSummaries");
}

void DoRepeat(ModelState& st)
{
    // The old pool takes what keeps the total of the three pools at its start value.
    const double startTotal =
        double(st.Applications[1].QUANT) + st.Applications[2].QUANT + st.Applications[3].QUANT;
    const double youngFresh = double(st.PoolOM[2]) + st.PoolOM[3];
    if (youngFresh > startTotal) {
        // More young and fresh matter than the pools held at the start: a negative old pool
        // would enter the run as nothing and raise the total. Keep the total instead: no old
        // humus, the young and fresh pools scaled down to the start total with their N.
        const double scale = youngFresh > 0 ? std::max(0.0, startTotal) / youngFresh : 0.0;
        for (int p = 2; p <= 3; ++p) {
            st.PoolOM[p] = float(st.PoolOM[p] * scale);
            st.PoolN[p] = float(st.PoolN[p] * scale);
        }
        st.PoolOM[1] = 0;
        st.PoolN[1] = 0;
    } else {
        st.PoolOM[1] = float(startTotal - youngFresh);
    }

    const TWeekState& last = st.WeekState[st.Weeks];
    st.Layers[1].IFi = last.Suction1;
    st.Layers[1].NMIN = last.N1;
    st.Layers[2].IFi = last.Suction2;
    st.Layers[2].NMIN = last.N2;

    for (int p = 1; p <= 3; ++p) {
        TEngineApplication& a = st.Applications[p];
        a.QUANT = st.PoolOM[p];
        a.DMPerc = 100;
        a.OMPercDM = 100;
        a.NPercDM = a.QUANT != 0 ? float(double(st.PoolN[p]) / a.QUANT * 100.0) : 0.0f;
        a.IAGE = st.PoolAge[p];
    }
    CalcKavrel(st);
}

} // namespace kavrrun
