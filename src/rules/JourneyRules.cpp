/*
 * Draws which open item an offered shape carries, and on which cell.
 */
#include "src/rules/JourneyRules.h"

#include <iterator>

namespace Tile::Rules {

std::optional<ShapeItem> JourneyRules::PickShapeItem(const std::map<int, int>& openItems, int cells,
                                                     engine::Random& random) {
    // Returning before any draw leaves the random sequence as it was.
    if (openItems.empty() || cells <= 0) return std::nullopt;
    auto it = openItems.begin();
    // The upper bound must be exclusive, or the iterator could reach end().
    std::advance(it, random.Range(0, static_cast<int>(openItems.size())));
    const int itemId = it->first;
    return ShapeItem{itemId, random.Range(0, cells)};
}

}  // namespace Tile::Rules
