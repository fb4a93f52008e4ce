#pragma once

#include <cstdint>

#include "src/sim/Bot.h"
#include "src/sim/GameRecord.h"
#include "src/sim/SimRules.h"

namespace Tile::Sim {

// Plays one classic game with the game's own rules, the way the game scene plays it when it
// opens: the scene's shared random generator becomes a generator seeded with seed, and the
// generators that the game seeds from the clock take seed, seed + 1, ... on this thread. So a
// game repeats on any thread, and the scene run with the same seed draws the same offers.
// Revives are taken while the limit allows, by a player who always watches the video.
GameRecord PlayGame(const SimRules& rules, uint32_t seed, Bot& bot, bool keepTrace = false);

// The shape generators' state of the calling thread back to a fresh process's.
void ResetOfferState();

}  // namespace Tile::Sim
