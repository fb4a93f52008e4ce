#pragma once

#include <vector>

#include "src/sim/Bot.h"

namespace Tile::Sim {

// Tries every order and place of the shapes in the tray, with the line clears between drops,
// and follows the plan whose end state is best by BoardEval (lines counted over the whole
// plan). A plan that places more shapes beats one that places fewer. The plan is kept while
// the board and tray are the ones it expects, so a tray costs one search.
class SearchBot final : public Bot {
public:
    std::optional<Move> Next(uint64_t filled, const Tray& tray) override;

private:
    struct Step {
        Move move;
        uint64_t before = 0;  // the board the move expects
    };
    void Plan(uint64_t filled, const Tray& tray);

    std::vector<Step> _plan;  // next step last
    Tray _tray{};
};

}  // namespace Tile::Sim
