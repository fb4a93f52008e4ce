#pragma once

#include <cstdint>
#include <memory>

#include "src/sim/Bot.h"
#include "src/sim/GameRecord.h"
#include "src/sim/SimRules.h"

namespace Tile::Sim {

class GameInPlay;
class SimTally;

// One game, a drop at a time (PlayGame below plays it to the end). Only one game may
// be in progress on a thread: the generators' state is the thread's.
class SimGame {
public:
    // A tally, when given, sees each offer and dead end as they happen (the record keeps counts).
    SimGame(const SimRules& rules, uint32_t seed, bool keepTrace = false,
            SimTally* tally = nullptr);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // One drop by the bot with its line clear and, when the tray empties, the next offer; a dead
    // end first takes a revive while the limit allows. False once the game is over.
    bool Step(Bot& bot);
    // The record, final once Step returned false.
    GameRecord TakeRecord();

private:
    std::unique_ptr<GameInPlay> _game;
};

// Plays one game (classic, or the journey level of the rules) with the game's own rules, the way
// the game scene plays it when it opens: the scene's shared random generator becomes a generator
// seeded with seed, and the generators that the game seeds from the clock take seed, seed + 1, ...
// on this thread. So a game repeats on any thread, and a script that reseeds with the same seed
// right before its start (the script step "reseed") makes the scene draw the same offers.
// Revives are taken while the limit allows and a video is ready (rules.noVideoChance), by a
// player who always watches it.
GameRecord PlayGame(const SimRules& rules, uint32_t seed, Bot& bot, bool keepTrace = false,
                    SimTally* tally = nullptr);

}  // namespace Tile::Sim
