/*
 * Condenses the records of many games into statistics. Each summary makes one pass over the
 * records: per-game values are collected for a distribution, while counters add up over the run
 * and are turned into shares or rates once the pass is over. The figures for the JSON are rounded
 * as it is built, whereas a level's result keeps full precision. Nothing is kept between calls.
 */
#include "src/sim/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tile::Sim {

using nlohmann::ordered_json;

// Takes its own copy because it sorts: the percentiles and the maximum both rely on ascending
// order.
Distribution Distribution::Of(std::vector<double> values) {
    Distribution d;
    if (values.empty()) return d;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    // For 10, 20, 30, 40 and q = 0.9 the rank is 0.9 * 3 = 2.7, so the result lies 0.7 of the way
    // from 30 to 40: 37. The median has rank 1.5 and gives 25.
    auto at = [&values](double q) {
        const double rank = q * static_cast<double>(values.size() - 1);
        const size_t lo = static_cast<size_t>(std::floor(rank));
        // Clamped so that the top rank does not read past the end; a single value is its own
        // neighbour and comes back for every q.
        const size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
    };
    d.mean = sum / static_cast<double>(values.size());
    d.median = at(0.5);
    d.p10 = at(0.1);
    d.p90 = at(0.9);
    d.max = values.back();
    return d;
}

namespace {

ordered_json ToJson(const Distribution& d) {
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    return {{"mean", round2(d.mean)},
            {"median", round2(d.median)},
            {"p10", round2(d.p10)},
            {"p90", round2(d.p90)},
            {"max", round2(d.max)}};
}

// A fraction to four decimals: 1 of 3 gives 0.3333. A run without offers yields 0 instead of
// dividing by zero.
double Share(long part, long whole) {
    return whole > 0 ? std::round(static_cast<double>(part) * 10000 / whole) / 10000 : 0.0;
}

}  // namespace

ordered_json Summarize(const std::vector<GameRecord>& games) {
    std::vector<double> scores;
    std::vector<double> drops;
    long revives = 0;
    long capped = 0;
    long offers = 0;
    std::array<long, kBands> byBand{};
    std::array<long, kBands> deadByBand{};
    std::array<long, kPhases.size()> byPhase{};
    std::array<long, kPhases.size()> gamesByPhase{};
    for (const GameRecord& g : games) {
        scores.push_back(g.score);
        drops.push_back(g.drops);
        revives += g.revives;
        capped += g.capped;
        offers += g.offers;
        for (int b = 0; b < kBands; ++b) {
            byBand[b] += g.offersByBand[b];
            deadByBand[b] += g.deadByBand[b];
        }
        // A game's offers all count for its one phase, so long games weigh more in the phase
        // shares: games of 30 and 10 offers in two phases give 0.75 and 0.25, though each phase
        // has one game.
        byPhase[static_cast<size_t>(g.phase)] += g.offers;
        gamesByPhase[static_cast<size_t>(g.phase)] += 1;
    }
    // Created as objects so that they print as {} rather than null if nothing is added; keys keep
    // the order of insertion.
    ordered_json bandShare = ordered_json::object();
    ordered_json dead = ordered_json::object();
    for (int b = 0; b < kBands; ++b) {
        bandShare[std::to_string(b)] = Share(byBand[b], offers);
        dead[std::to_string(b)] = deadByBand[b];
    }
    ordered_json phaseShare = ordered_json::object();
    ordered_json phaseGames = ordered_json::object();
    for (Phase p : kPhases) {
        phaseShare[std::string(PhaseName(p))] = Share(byPhase[static_cast<size_t>(p)], offers);
        phaseGames[std::string(PhaseName(p))] = gamesByPhase[static_cast<size_t>(p)];
    }
    ordered_json summary;
    summary["games"] = games.size();
    summary["score"] = ToJson(Distribution::Of(scores));
    summary["drops"] = ToJson(Distribution::Of(drops));
    summary["revives_used"] = revives;
    summary["capped_games"] = capped;
    summary["offers"] = offers;
    summary["offer_share_by_band"] = bandShare;
    summary["offer_share_by_phase"] = phaseShare;
    summary["games_by_phase"] = phaseGames;
    summary["dead_offers_by_band"] = dead;
    return summary;
}

LevelResult SummarizeLevel(const std::vector<GameRecord>& games) {
    LevelResult r;
    std::vector<double> drops;
    for (const GameRecord& g : games) {
        ++r.games;
        // A lost game lowers the win rate but adds no drops: with 3 wins in 4 games the rate is
        // 0.75 and the distribution covers three values. Without a win it is all zero, so check
        // wins before reading it.
        if (!g.won) continue;
        ++r.wins;
        drops.push_back(g.drops);
    }
    r.winRate = r.games > 0 ? static_cast<double>(r.wins) / r.games : 0.0;
    r.dropsToWin = Distribution::Of(std::move(drops));
    return r;
}

}  // namespace Tile::Sim
