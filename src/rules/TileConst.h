#pragma once

#include <algorithm>
#include <array>

namespace Tile {

class TileConst {
public:
    // Line score by lines cleared in one move, minus 1.
    static constexpr std::array<int, 6> breakLineScores = {10, 30, 60, 100, 150, 210};

    static int LineScore(int lines) {
        const int index = std::clamp(lines, 1, static_cast<int>(breakLineScores.size())) - 1;
        return breakLineScores[static_cast<size_t>(index)];
    }
};

}  // namespace Tile
