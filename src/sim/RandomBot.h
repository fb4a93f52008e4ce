#pragma once

#include "engine/core/Random.h"
#include "src/sim/Bot.h"

namespace Tile::Sim {

// A legal drop chosen uniformly among every slot and place that fits.
class RandomBot final : public Bot {
public:
    explicit RandomBot(uint32_t seed) : _random(seed) {}
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override;

private:
    engine::Random _random;
};

}  // namespace Tile::Sim
