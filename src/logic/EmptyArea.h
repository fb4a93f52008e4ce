#pragma once

#include <climits>
#include <string>
#include <vector>

#include "src/logic/CellPos.h"

namespace Tile::Logic {

// A group of empty cells found by the board analysis.
class EmptyArea {
public:
    CellPos StartPos;
    std::vector<CellPos> Positions;
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;
    int maxY = INT_MIN;

    int Width() const { return _width; }
    int Height() const { return _height; }

    void AddPosition(CellPos pos);
    std::string ToString() const;

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace Tile::Logic
