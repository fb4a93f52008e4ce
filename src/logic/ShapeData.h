#pragma once

#include <cstdint>
#include <vector>

#include "src/logic/BoardMask.h"

namespace Tile::Logic {

// One catalogue shape: its bounding box, cells and precomputed masks.
class ShapeData {
public:
    ShapeData(int shapeId, int sizeX, int sizeY);

    int shapeId;
    int sizeX;
    int sizeY;
    std::vector<uint8_t> datas;     // cell (x, y) at x + y * sizeX
    std::vector<uint8_t> bitDataH;  // per row, leftmost cell in the highest bit
    std::vector<uint8_t> bitDataV;  // per column, top cell in the highest bit

    // Filled cells with the box at (0, 0), board mask layout by columns (BoardMask.h), and the
    // bit offsets of those cells in the order rows top to bottom, cells left to right.
    uint64_t cellMask = 0;
    std::vector<uint8_t> cellOffsets;

    uint8_t GetData(int x, int y) const { return datas[x + y * sizeX]; }
    bool HaveData(int x, int y) const { return GetData(x, y) != 0; }

    // Sets one cell and keeps the masks in step.
    void SetData(int x, int y, uint8_t value);

    // Top-left corners on a board of the given size where every filled cell lands on a bit of
    // `free` (a by-columns mask).
    uint64_t FitAnchors(int boardSize, uint64_t free) const {
        uint64_t fits = BoardMask::Anchors(boardSize, sizeX, sizeY);
        for (uint8_t offset : cellOffsets) fits &= free >> offset;
        return fits;
    }

private:
    void RebuildMasks();
};

}  // namespace Tile::Logic
