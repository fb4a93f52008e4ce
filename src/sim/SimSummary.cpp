/*
 * Turns a finished tally, or a list of level games, into the numbers that get reported. Sorted
 * scores, sorted drops and counted cell values all pass through one rank-based routine, which asks
 * a callback for the value at each rank, so the mean, percentiles and deviation are worked out the
 * same way for each. The tally is only read, and the results go into JSON that keeps its keys in
 * insertion order. Rounding happens only as the JSON is built, while the distributions themselves
 * hold full precision.
 */
#include "src/sim/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tile::Sim {

using nlohmann::ordered_json;

namespace {

// The distribution of n values in ascending order, value(k) being the one of rank k.
template <typename ValueAt>
Distribution FromRanks(int64_t n, ValueAt value) {
    Distribution d;
    if (n <= 0) return d;
    // With 5 values, q = 0.1 gives rank 0.4, so the result lies four tenths of the way from value
    // 0 to value 1. Capping hi at n - 1 keeps a single value, or the last rank, from reading past
    // the end.
    auto at = [&](double q) {
        const double rank = q * static_cast<double>(n - 1);
        const int64_t lo = static_cast<int64_t>(std::floor(rank));
        const int64_t hi = std::min(lo + 1, n - 1);
        const double low = value(lo);
        return low + (value(hi) - low) * (rank - static_cast<double>(lo));
    };
    double sum = 0;
    for (int64_t k = 0; k < n; ++k) sum += value(k);
    d.mean = sum / static_cast<double>(n);
    double spread = 0;
    for (int64_t k = 0; k < n; ++k) spread += (value(k) - d.mean) * (value(k) - d.mean);
    // Dividing by n - 1 needs at least two values; a single one reports a deviation of 0.
    d.sd = n > 1 ? std::sqrt(spread / static_cast<double>(n - 1)) : 0.0;
    d.median = at(0.5);
    d.p10 = at(0.1);
    d.p90 = at(0.9);
    d.max = value(n - 1);
    return d;
}

}  // namespace

Distribution Distribution::Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return FromRanks(static_cast<int64_t>(values.size()),
                     [&values](int64_t k) { return values[static_cast<size_t>(k)]; });
}

// The caller must pass ascending values: the order is not checked, and both the percentiles and
// the maximum depend on it.
Distribution Distribution::OfSorted(const std::vector<int>& sorted) {
    return FromRanks(static_cast<int64_t>(sorted.size()), [&sorted](int64_t k) {
        return static_cast<double>(sorted[static_cast<size_t>(k)]);
    });
}

// Works out ranks straight from the counters, without expanding them into a list. Counts {2, 0, 3}
// stand for 0, 0, 2, 2, 2, so rank 1 gives 0 and rank 2 skips the empty slot and gives 2.
Distribution Distribution::OfCounts(const std::array<int64_t, 65>& counts) {
    int64_t n = 0;
    for (int64_t c : counts) n += c;
    // Ranks are asked for in ascending order, so the walk over the counts goes forward only,
    // restarting when a rank goes back (the percentiles after the sums).
    size_t value = 0;
    int64_t below = 0;  // values under `value`
    // The walk cannot run off the array: each rank asked for is below n, the total of all counts.
    return FromRanks(n, [&](int64_t k) {
        if (k < below) {
            value = 0;
            below = 0;
        }
        while (below + counts[value] <= k) below += counts[value++];
        return static_cast<double>(value);
    });
}

namespace {

double Round2(double v) {
    return std::round(v * 100) / 100;
}

ordered_json ToJson(const Distribution& d) {
    return {{"mean", Round2(d.mean)}, {"median", Round2(d.median)}, {"p10", Round2(d.p10)},
            {"p90", Round2(d.p90)},   {"max", Round2(d.max)},       {"sd", Round2(d.sd)}};
}

// A fraction to four decimals, so 1 of 3 gives 0.3333. A zero whole gives 0 instead of a NaN,
// which JSON cannot hold.
double Share(int64_t part, int64_t whole) {
    return whole > 0
               ? std::round(static_cast<double>(part) * 10000 / static_cast<double>(whole)) / 10000
               : 0.0;
}

ordered_json ByBand(const std::array<int64_t, kBands>& counts) {
    ordered_json j = ordered_json::object();
    for (int b = 0; b < kBands; ++b) j[std::to_string(b)] = counts[static_cast<size_t>(b)];
    return j;
}

}  // namespace

ordered_json Summarize(const SimTally& tally) {
    const int64_t offers = tally.Of(Figure::Offers).sum;
    ordered_json bandShare = ordered_json::object();
    std::array<int64_t, kBands> byBand{};
    // Stepping from Band0Offers by b relies on the band figures being consecutive in the enum, in
    // band order.
    for (int b = 0; b < kBands; ++b) {
        byBand[static_cast<size_t>(b)] =
            tally.Of(static_cast<Figure>(static_cast<int>(Figure::Band0Offers) + b)).sum;
        bandShare[std::to_string(b)] = Share(byBand[static_cast<size_t>(b)], offers);
    }
    ordered_json phaseShare = ordered_json::object();
    ordered_json phaseGames = ordered_json::object();
    for (Phase p : kPhases) {
        const size_t i = static_cast<size_t>(p);
        // A game's offers are all credited to that game's one phase, so this is the share of
        // offers drawn in games of the phase.
        phaseShare[std::string(PhaseName(p))] = Share(tally.OffersByPhase()[i], offers);
        phaseGames[std::string(PhaseName(p))] = tally.GamesByPhase()[i];
    }
    ordered_json perGame = ordered_json::object();
    // For figures that are 0 or 1 per game, such as Capped and Won, the mean is the fraction of
    // games.
    for (int f = 0; f < kFigures; ++f) {
        const Moments& m = tally.Of(static_cast<Figure>(f));
        perGame[FigureName(static_cast<Figure>(f))] = {
            {"mean", std::round(m.Mean() * 10000) / 10000},
            {"sd", std::round(m.Sd() * 10000) / 10000}};
    }
    ordered_json summary;
    summary["games"] = tally.Games();
    summary["score"] = ToJson(Distribution::OfSorted(tally.SortedScores()));
    summary["drops"] = ToJson(Distribution::OfSorted(tally.SortedDrops()));
    summary["revives_used"] = tally.Of(Figure::Revives).sum;
    summary["capped_games"] = tally.Of(Figure::Capped).sum;
    summary["offers"] = offers;
    summary["offer_share_by_band"] = bandShare;
    summary["offer_share_by_phase"] = phaseShare;
    summary["games_by_phase"] = phaseGames;
    summary["dead_offers_by_band"] = ByBand(tally.DeadByBand());
    summary["unplaceable_offers_by_band"] = ByBand(tally.UnplaceableByBand());
    summary["dead_end_filled_cells"] = ToJson(Distribution::OfCounts(tally.DeadEndCells()));
    summary["per_game"] = perGame;
    return summary;
}

LevelResult SummarizeLevel(const std::vector<GameRecord>& games) {
    LevelResult r;
    std::vector<double> drops;
    for (const GameRecord& g : games) {
        ++r.games;
        if (!g.won) continue;
        ++r.wins;
        drops.push_back(g.drops);
    }
    r.winRate = r.games > 0 ? static_cast<double>(r.wins) / r.games : 0.0;
    r.dropsToWin = Distribution::Of(std::move(drops));
    return r;
}

}  // namespace Tile::Sim
