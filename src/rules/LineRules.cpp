/*
 * Places shapes on a board and removes its completed lines, using a 64-bit occupancy mask for the
 * tests and the board's own cells for the changes. Clear collects the full lines before it empties
 * anything, so a row and a column that cross both count.
 */
#include "src/rules/LineRules.h"

#include <bit>

#include "src/logic/BoardMask.h"

namespace Tile::Rules {

using Logic::BoardMask::Line;
using Logic::BoardMask::LineBits;

FullLines LineRules::Find(uint64_t filledByColumns, int boardSize) {
    FullLines lines;
    const uint32_t full = LineBits(boardSize);
    // Once transposed, rows can be read with the same Line helper as columns.
    const uint64_t byRows = Logic::BoardMask::Transpose(filledByColumns);
    for (int y = 0; y < boardSize; ++y)
        if ((Line(byRows, y) & full) == full) lines.rows.push_back(y);
    for (int x = 0; x < boardSize; ++x)
        if ((Line(filledByColumns, x) & full) == full) lines.cols.push_back(x);
    return lines;
}

int LineRules::Place(Logic::BoardData& board, const Logic::ShapeData& shape, int x, int y,
                     uint8_t value) {
    int cells = 0;
    for (int sy = 0; sy < shape.sizeY; ++sy)
        for (int sx = 0; sx < shape.sizeX; ++sx)
            if (shape.HaveData(sx, sy)) {
                board.Data(x + sx, y + sy) = value;
                ++cells;
            }
    return cells;
}

ClearResult LineRules::Clear(Logic::BoardData& board) {
    const int n = board.boardSize();
    ClearResult result;
    const FullLines full = Find(Logic::BoardMask::Occupancy(board), n);
    result.lines = full.Count();
    if (result.lines == 0) return result;
    auto take = [&](int x, int y) {
        uint8_t& cell = board.Data(x, y);
        // Values from 1 to 100 are cleared without being reported.
        if (cell > 100) result.items.push_back(cell);
        // Emptying the cell at once means the column pass reads 0 at a crossing and does not
        // collect its item again.
        cell = 0;
    };
    for (int y : full.rows)
        for (int x = 0; x < n; ++x) take(x, y);
    for (int x : full.cols)
        for (int y = 0; y < n; ++y) take(x, y);
    return result;
}

int LineRules::FilledCells(const Logic::BoardData& board) {
    return std::popcount(Logic::BoardMask::Occupancy(board));
}

}  // namespace Tile::Rules
