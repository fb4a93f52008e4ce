#pragma once

#include <map>
#include <optional>

#include "engine/core/Random.h"

namespace Tile::Rules {

// An item an offered shape carries on one of its cells.
struct ShapeItem {
    int itemId = 0;
    int cell = 0;  // index among the shape's filled cells
};

// How a journey level is won: a score level by reaching its target score, a collect level by
// clearing as many of each item as its targets ask.
class JourneyRules {
public:
    static bool ScoreTargetReached(int score, int targetScore) { return score >= targetScore; }
    // One collected item off a target's count; true when that target has just been met.
    static bool TakeItem(int& count) {
        if (count <= 0) return false;
        return --count == 0;
    }
    // In a collect level every offered shape carries one of the items still asked for, on a
    // random cell: the item first, then the cell, drawn from random.
    static std::optional<ShapeItem> PickShapeItem(const std::map<int, int>& openItems, int cells,
                                                  engine::Random& random);
};

}  // namespace Tile::Rules
