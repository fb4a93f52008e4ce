#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "src/logic/Grid.h"

namespace Tile::Logic {

class ShapeData;

// The cell values of a square board: 0 is empty, any other value fills the cell.
class BoardData {
public:
    // Sizes outside 1..8 are logged and replaced by 8: the analysis keeps a board in 64 bits.
    explicit BoardData(int size = 8);

    Grid<uint8_t> Data;

    int boardSize() const { return _boardSize; }

    // A fixed 8 x 8 colour pattern for the full-board picture.
    static const BoardData& fillFullData();

    void Clear();
    // Whether every filled cell of the shape lands on an empty cell with the box's top-left
    // corner at (x, y). A box that leaves the board answers false.
    bool CheckCanDrop(int x, int y, const ShapeData& shapeData) const;
    // Whether the shape fits anywhere on the board.
    bool CheckCanDrop(const ShapeData& shapeData) const;

private:
    int _boardSize = 8;
};

// Saved form: {"Data": [[column 0, y = 0..], ...], "boardSize": n}.
void to_json(nlohmann::json& j, const BoardData& board);
// Throws nlohmann::json::exception with a readable message on a malformed board.
void from_json(const nlohmann::json& j, BoardData& board);

}  // namespace Tile::Logic
