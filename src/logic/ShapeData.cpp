/*
 * Stores a shape's cells and derives its row, column and board masks from them. SetData rebuilds
 * every mask from scratch, so clearing a cell works as well as filling one; code that writes datas
 * directly bypasses this.
 */
#include "src/logic/ShapeData.h"

#include <cstddef>

#include "src/logic/BoardMask.h"

namespace Tile::Logic {

ShapeData::ShapeData(int shapeId_, int sizeX_, int sizeY_)
    : shapeId(shapeId_),
      sizeX(sizeX_),
      sizeY(sizeY_),
      datas(static_cast<size_t>(sizeX_) * sizeY_),
      bitDataH(sizeY_),
      bitDataV(sizeX_) {}

void ShapeData::SetData(int x, int y, uint8_t value) {
    datas[x + y * sizeX] = value;
    RebuildMasks();
}

void ShapeData::RebuildMasks() {
    cellMask = 0;
    cellOffsets.clear();
    for (int y = 0; y < sizeY; ++y) bitDataH[y] = 0;
    for (int x = 0; x < sizeX; ++x) bitDataV[x] = 0;
    for (int y = 0; y < sizeY; ++y) {
        for (int x = 0; x < sizeX; ++x) {
            if (!HaveData(x, y)) continue;
            // In a row three cells wide, x = 0 sets bit 2 (value 4) and x = 2 sets bit 0.
            bitDataH[y] |= static_cast<uint8_t>(1u << (sizeX - 1 - x));
            bitDataV[x] |= static_cast<uint8_t>(1u << (sizeY - 1 - y));
            // Cells beyond the board mask's range have no bit there, so they appear only in the
            // row and column masks.
            if (x < BoardMask::kMaxSize && y < BoardMask::kMaxSize) {
                cellMask |= 1ull << BoardMask::Bit(x, y);
                cellOffsets.push_back(static_cast<uint8_t>(BoardMask::Bit(x, y)));
            }
        }
    }
}

}  // namespace Tile::Logic
