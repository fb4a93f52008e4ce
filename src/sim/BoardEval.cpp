#include "src/sim/BoardEval.h"

#include "src/sim/BitBoard.h"

namespace Tile::Sim {

namespace {

// Bits per byte of a mask (each byte's count, 0 to 8, in that byte).
constexpr uint64_t ByteCounts(uint64_t x) {
    x -= x >> 1 & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + (x >> 2 & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}

// The sum of the bytes (each at most 255 / 8 counts may be added before this).
constexpr int SumBytes(uint64_t x) {
    return static_cast<int>(x * 0x0101010101010101ull >> 56);
}

}  // namespace

// Counted by hand: the build targets processors without a population-count instruction, where
// std::popcount becomes a library call that took most of a greedy decision.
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
    const uint64_t holes = empty & up & down & left & right;
    e.holes = holes ? SumBytes(ByteCounts(holes)) : 0;
    e.fragmentation = SumBytes(ByteCounts(empty & up) + ByteCounts(empty & down) +
                               ByteCounts(empty & left) + ByteCounts(empty & right));
    return e;
}

}  // namespace Tile::Sim
