#pragma once

#include <bit>
#include <cstdint>

#include "src/logic/ShapeData.h"

namespace Tile::Sim {

// An 8 x 8 board as one mask of filled cells, by columns (bit x * 8 + y, BoardMask.h), with
// the placement and line clear the bots try thousands of times per decision.
namespace BitBoard {

inline constexpr uint64_t kTopRow = 0x0101010101010101ull;     // y = 0 of every column
inline constexpr uint64_t kBottomRow = 0x8080808080808080ull;  // y = 7
inline constexpr uint64_t kLeftColumn = 0x00000000000000FFull;
inline constexpr uint64_t kRightColumn = 0xFF00000000000000ull;

// The cells of a shape with its box's top-left corner at the anchor bit.
inline uint64_t Cells(const Logic::ShapeData& shape, int anchor) {
    return shape.cellMask << anchor;
}

// Corners at which the shape fits among the filled cells.
inline uint64_t Fits(const Logic::ShapeData& shape, uint64_t filled) {
    return shape.FitAnchors(8, ~filled);
}

struct Lines {
    uint64_t cells = 0;  // of every full row and column
    int count = 0;
};

// The full rows and columns, without a loop: a row is full when every column byte has its bit,
// a column when its byte is all ones.
inline Lines FullLines(uint64_t filled) {
    uint64_t rows = filled & filled >> 32;
    rows &= rows >> 16;
    rows &= rows >> 8;
    rows &= 0xFF;
    uint64_t cols = filled & filled >> 4;
    cols &= cols >> 2;
    cols &= cols >> 1;
    cols &= kTopRow;
    if ((rows | cols) == 0) return {};
    return {cols * 0xFF | rows * kTopRow, std::popcount(rows) + std::popcount(cols)};
}

}  // namespace BitBoard

}  // namespace Tile::Sim
