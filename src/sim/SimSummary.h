#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/sim/GameRecord.h"
#include "src/sim/SimTally.h"

namespace Tile::Sim {

struct Distribution {
    double mean = 0;
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    double max = 0;
    double sd = 0;  // sample standard deviation

    // Percentiles by linear interpolation between the closest ranks; all zero when empty.
    static Distribution Of(std::vector<double> values);
    static Distribution OfSorted(const std::vector<int>& sorted);
    // Of the values 0, 1, 2, ... counted that many times each.
    static Distribution OfCounts(const std::array<int64_t, 65>& counts);
};

// The totals of a run: games, score and drop distributions, revives, offers by band and by
// phase, the offers of which no shape and of which some shape could not be placed, by band, the
// filled cells at dead ends, and each per-game figure's mean and standard deviation.
nlohmann::ordered_json Summarize(const SimTally& tally);

// A journey level's games: how many were won and the drops the wins took.
struct LevelResult {
    int games = 0;
    int wins = 0;
    double winRate = 0;
    Distribution dropsToWin;
};
LevelResult SummarizeLevel(const std::vector<GameRecord>& games);

}  // namespace Tile::Sim
