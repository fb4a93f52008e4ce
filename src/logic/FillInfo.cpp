#include "src/logic/FillInfo.h"

#include <fmt/format.h>

namespace Tile::Logic {

void FillInfo::ComputeWeight(bool fill) {
    // 8 is the line length the weights were tuned for, whatever the board size.
    weight = (space == serialSpace ? 10 : 0) + (fill ? serialSpace : 8 - serialSpace);
}

int FillInfo::Comparison(const FillInfo& a, const FillInfo& b) {
    if (a.weight > b.weight) return -1;
    if (a.weight < b.weight) return 1;
    return 0;
}

std::string FillInfo::ToString() const {
    return fmt::format("Pos:{0} Space:{1}/{2} isH:{3} ", startPos.ToString(), serialSpace, space,
                       isH);
}

}  // namespace Tile::Logic
