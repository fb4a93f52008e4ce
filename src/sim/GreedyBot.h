#pragma once

#include "src/sim/Bot.h"

namespace Tile::Sim {

// Takes the shapes in tray order and drops the first that fits at its best place by
// BoardEval; ties go to the first place in column order.
class GreedyBot final : public Bot {
public:
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override;
};

}  // namespace Tile::Sim
