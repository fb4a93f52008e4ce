#pragma once

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/core/LevelData.h"
#include "src/sim/GameRecord.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"

namespace Tile::SimApp {

struct LevelRun {
    int level = 0;  // the level's number along the journey, from 1
    Sim::SimLevel data;
    Sim::LevelResult result;
};

// The level as the simulator plays it.
Sim::SimLevel SimLevelOf(const LevelData& level);

// The rules a journey level is played by for its curve: the rules of the remote settings now
// in force (their revive limit among them), a player past the novice games, as most journey
// players are, and a revive video that is not ready one time in ten, as the ad stand-ins fill.
Sim::SimRules JourneyPlayRules();

// Plays each level the options' number of games; every game has a seed of its own across
// the levels, and the first games of a level are the same whatever the number asked for, so a
// short run plays a part of a long one. progress sees the games of all levels together.
std::vector<LevelRun> RunLevels(Sim::SimRules rules, const std::vector<Sim::SimLevel>& levels,
                                int firstLevel, const Sim::RunOptions& options,
                                std::vector<Sim::GameRecord>* games);

nlohmann::ordered_json LevelsJson(int journeyId, const std::vector<LevelRun>& runs);

// The win rate of one level (its number along the journey from 1) over the options' games.
double LevelWinRate(const Sim::SimRules& rules, const Sim::SimLevel& level, int number,
                    const Sim::RunOptions& options);

}  // namespace Tile::SimApp
