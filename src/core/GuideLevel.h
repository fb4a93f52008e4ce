#pragma once

#include <vector>

#include "src/data/LevelData.h"
#include "src/logic/CellPos.h"

namespace Tile {

// A tutorial board: a prepared map, one shape in a fixed colour, and the one cell that must
// take the shape's first cell.
class GuideLevel : public LevelData {
public:
    int BaseScore = 0;
    int ShapeId = 0;
    int ShapeBlockId = 0;
    Logic::CellPos TargetPos;

    // The three boards, in order.
    static const std::vector<GuideLevel>& Boards();
};

}  // namespace Tile
