#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "src/sim/Bot.h"
#include "src/sim/GameRecord.h"
#include "src/sim/SimRules.h"
#include "src/sim/SimTally.h"

namespace Tile::Sim {

struct RunOptions {
    int games = 1000;
    // The index of the first game, so that runs of several levels give each game its own seed.
    int firstGame = 0;
    BotConfig bot = BotKind::Greedy;
    uint32_t seed = 1;
    int jobs = 1;
    bool keepTrace = false;
    // When given, every game, offer and dead end of the run is added to it (on each worker's
    // own tally, merged into this one at the end).
    SimTally* tally = nullptr;
    // Called on the calling thread now and then with the games finished so far.
    std::function<void(int done, int total)> progress;
};

// Builds the shape catalogue and takes the machine's speed out of the offers: the
// classification's time budget guards the game's frame, and a simulation must not depend on
// how loaded the machine is. Once per process, before any game.
void PrepareProcess();

// The seed of game `index` of a run: a mix of both, so neighbouring runs do not share games.
uint32_t GameSeed(uint32_t runSeed, int index);

// Takes each game as it ends, on the worker thread that played it, with its number in the run
// (from 0, without firstGame). Called from several threads at once.
using GameSink = std::function<void(int index, GameRecord&& record)>;

// Plays the games on `jobs` worker threads, each game to the sink; what the games do does not
// depend on the number of threads, only the order in which the sink sees them. The shape
// catalogue must be built before the call.
void PlayGames(const SimRules& rules, const RunOptions& options, const GameSink& sink);

// PlayGames with the records back in game order.
std::vector<GameRecord> RunGames(const SimRules& rules, const RunOptions& options);

}  // namespace Tile::Sim
