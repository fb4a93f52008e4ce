#pragma once

#include <cstdint>
#include <vector>

#include "src/logic/BoardData.h"
#include "src/logic/ShapeData.h"

namespace Tile::Rules {

// The rows and columns a board has completed.
struct FullLines {
    std::vector<int> rows;
    std::vector<int> cols;
    int Count() const { return static_cast<int>(rows.size() + cols.size()); }
};

// What one clear took off the board.
struct ClearResult {
    int lines = 0;
    // Collectable item ids (101 and above) in clearing order: rows first, then columns; a cell
    // on a cleared row and a cleared column counts once.
    std::vector<int> items;
};

// Placing shapes and clearing completed lines: every full row and column goes at once.
class LineRules {
public:
    // Full lines of a board given by its filled cells (BoardMask layout by columns).
    static FullLines Find(uint64_t filledByColumns, int boardSize);
    // Sets the shape's cells to value with its box's top-left corner at (x, y); the caller has
    // checked that it fits. Returns the number of cells placed.
    static int Place(Logic::BoardData& board, const Logic::ShapeData& shape, int x, int y,
                     uint8_t value);
    static ClearResult Clear(Logic::BoardData& board);
    static int FilledCells(const Logic::BoardData& board);
};

}  // namespace Tile::Rules
