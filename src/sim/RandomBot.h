#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Random.h"
#include "src/sim/Bot.h"

namespace Tile::Sim {

// The pick-th of the places in fits (by slot: the corners each slot's shape fits at), counted
// slot by slot and corner by corner; pick is below their number.
Move NthPlace(const std::array<uint64_t, 3>& fits, int pick);

// A legal drop chosen uniformly among every slot and place that fits.
class RandomBot final : public Bot {
public:
    explicit RandomBot(uint32_t seed) : _random(seed) {}
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override;

private:
    engine::Random _random;
};

}  // namespace Tile::Sim
