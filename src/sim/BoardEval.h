#pragma once

#include <bit>
#include <cstdint>

#include "src/sim/BitBoard.h"

namespace Tile::Sim {

// How good a board is after a move, compared in order: more lines cleared, then fewer holes
// (empty cells closed in on all four sides by blocks or the wall), then less fragmentation
// (the sides of empty cells that touch a block or the wall: the perimeter of the empty area,
// which grows as the space breaks up into small pieces).
struct BoardEval {
    int placed = 0;  // shapes placed, for plans that cannot place them all
    int lines = 0;
    int holes = 0;
    int fragmentation = 0;

    // In the header: the search bot counts millions of boards per second.
    static BoardEval Of(uint64_t filled, int lines, int placed = 1) {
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

    // Strictly better.
    bool operator>(const BoardEval& o) const {
        if (placed != o.placed) return placed > o.placed;
        if (lines != o.lines) return lines > o.lines;
        if (holes != o.holes) return holes < o.holes;
        return fragmentation < o.fragmentation;
    }
};

}  // namespace Tile::Sim
