/*
 * Gathers cells one by one and keeps their bounding box current, so the width and height can be
 * read after any addition.
 */
#include "src/logic/EmptyArea.h"

#include <algorithm>

#include <fmt/format.h>

namespace Tile::Logic {

void EmptyArea::AddPosition(CellPos pos) {
    if (Positions.empty()) StartPos = pos;
    Positions.push_back(pos);
    minX = std::min(minX, pos.x);
    maxX = std::max(maxX, pos.x);
    minY = std::min(minY, pos.y);
    maxY = std::max(maxY, pos.y);
    // Both bounds are inclusive, hence the + 1: columns 2 to 4 give a width of 3.
    _width = maxX - minX + 1;
    _height = maxY - minY + 1;
}

std::string EmptyArea::ToString() const {
    return fmt::format("EmptyArea. Pos:{0} Size:{1},{2}", StartPos.ToString(), _width, _height);
}

}  // namespace Tile::Logic
