#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "src/sim/GameRecord.h"

namespace Tile::Sim {

struct Distribution {
    double mean = 0;
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    double max = 0;

    // Percentiles by linear interpolation between the closest ranks; all zero when empty.
    static Distribution Of(std::vector<double> values);
};

// The totals of a run: games, score and drop distributions, revives, offers by band and by
// phase, and the offers of which no shape could be placed, by band.
nlohmann::ordered_json Summarize(const std::vector<GameRecord>& games);

// A journey level's games: how many were won and the drops the wins took.
struct LevelResult {
    int games = 0;
    int wins = 0;
    double winRate = 0;
    Distribution dropsToWin;
};
LevelResult SummarizeLevel(const std::vector<GameRecord>& games);

}  // namespace Tile::Sim
