#pragma once

#include <cstdint>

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

    static BoardEval Of(uint64_t filled, int lines, int placed = 1);

    // Strictly better.
    bool operator>(const BoardEval& o) const {
        if (placed != o.placed) return placed > o.placed;
        if (lines != o.lines) return lines > o.lines;
        if (holes != o.holes) return holes < o.holes;
        return fragmentation < o.fragmentation;
    }
};

}  // namespace Tile::Sim
