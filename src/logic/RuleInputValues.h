#pragma once

#include <optional>
#include <vector>

#include "src/logic/RuleInputs.h"

namespace Tile::Logic {

// Plain values behind the input interfaces. They start at the remote settings' built-in
// defaults and serve the facade until the game's own sources are attached.
struct RuleSettingsValues final : IRuleSettings {
    float diffRateClassicValue = 1.0f;
    float diffRateJourneyValue = 1.0f;
    int weightFillValValue = 32;
    int limit1FillValValue = 32;
    int limit2FillValValue = 40;
    std::optional<int> roleTypeValue = 3;
    int afterReviveIgnoreDeadValue = 5;
    int bestLimitRuleTypeValue = 1;

    float diffRateClassic() const override { return diffRateClassicValue; }
    float diffRateJourney() const override { return diffRateJourneyValue; }
    int weightFillVal() const override { return weightFillValValue; }
    int limit1FillVal() const override { return limit1FillValValue; }
    int limit2FillVal() const override { return limit2FillValValue; }
    std::optional<int> roleType() const override { return roleTypeValue; }
    int afterReviveIgnoreDead() const override { return afterReviveIgnoreDeadValue; }
    int bestLimitRuleType() const override { return bestLimitRuleTypeValue; }
};

struct GameInputValues final : IGameInputs {
    bool journey = false;
    bool newBestScore = false;
    bool hardMode = false;

    bool isJourneyMode() const override { return journey; }
    bool getNewBestScore() const override { return newBestScore; }
    bool useHardMode() const override { return hardMode; }
};

struct ShapeGradeValues final : IShapeGrades {
    std::vector<ShapeGrade> rows;

    int Grade(int shapeId) const override {
        // Tables list their ids in order from 1, so the row of an id usually sits at its index.
        if (shapeId >= 1 && static_cast<size_t>(shapeId) <= rows.size() &&
            rows[shapeId - 1].id == shapeId)
            return rows[shapeId - 1].diff;
        for (const ShapeGrade& row : rows)
            if (row.id == shapeId) return row.diff;
        return kNoGrade;
    }
    std::vector<ShapeGrade> Rows() const override { return rows; }
};

}  // namespace Tile::Logic
