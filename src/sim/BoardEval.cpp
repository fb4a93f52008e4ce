#include "src/sim/BoardEval.h"

#include <bit>

#include "src/sim/BitBoard.h"

namespace Tile::Sim {

BoardEval BoardEval::Of(uint64_t filled, int lines, int placed) {
    using namespace BitBoard;
    const uint64_t empty = ~filled;
    // For every cell: is its neighbour on that side a block or the wall?
    const uint64_t up = filled << 1 | kTopRow;
    const uint64_t down = filled >> 1 | kBottomRow;
    const uint64_t left = filled << 8 | kLeftColumn;
    const uint64_t right = filled >> 8 | kRightColumn;
    BoardEval e;
    e.placed = placed;
    e.lines = lines;
    e.holes = std::popcount(empty & up & down & left & right);
    e.fragmentation = std::popcount(empty & up) + std::popcount(empty & down) +
                      std::popcount(empty & left) + std::popcount(empty & right);
    return e;
}

}  // namespace Tile::Sim
