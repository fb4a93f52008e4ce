#pragma once

#include "engine/core/Random.h"
#include "src/sim/Bot.h"

namespace Tile::Sim {

// A person at the board, from careless (skill 0) to attentive (skill 1). At each drop:
// - what is seen: the first shape in tray order that fits, and each further one that fits
//   with the chance `skill` (a careless player looks at one shape, an attentive one at all);
// - what is done: the best place of the seen shapes by BoardEval, except that with the chance
//   of a slip, (1 - skill) squared, any place of a seen shape, drawn evenly.
// At skill 1 this is greedy over the whole tray; at 0 a random drop of the first shape.
class PlayerBot final : public Bot {
public:
    PlayerBot(double skill, uint32_t seed);
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override;

private:
    double _skill;
    double _slip;
    engine::Random _random;
};

}  // namespace Tile::Sim
