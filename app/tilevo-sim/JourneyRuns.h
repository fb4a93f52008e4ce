#pragma once

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/sim/GameRecord.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"

namespace Tile::SimApp {

struct LevelRun {
    int level = 0;  // the level's number along the journey, from 1
    Sim::SimLevel data;
    Sim::LevelResult result;
};

// Plays each level the options' number of games; every game has a seed of its own across
// the levels. progress sees the games of all levels together.
std::vector<LevelRun> RunLevels(Sim::SimRules rules, const std::vector<Sim::SimLevel>& levels,
                                int firstLevel, const Sim::RunOptions& options,
                                std::vector<Sim::GameRecord>* games);

nlohmann::ordered_json LevelsJson(int journeyId, const std::vector<LevelRun>& runs);

// `tilevo-levels validate --simulate N`: every level of every shipped journey N times with the
// search bot, one line per level with its win rate. 0 when it ran, 2 when the content cannot be
// loaded.
int SimulateShippedJourneys(int games, std::ostream& out, std::ostream& err);

}  // namespace Tile::SimApp
