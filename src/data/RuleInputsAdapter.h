#pragma once

#include "src/logic/RuleInputs.h"

namespace Tile {

// The shape generators' inputs, read live from the remote settings, the shape table and the
// game state hub.
class CloudRuleSettings final : public Logic::IRuleSettings {
public:
    float diffRateClassic() const override;
    float diffRateJourney() const override;
    int weightFillVal() const override;
    int limit1FillVal() const override;
    int limit2FillVal() const override;
    std::optional<int> roleType() const override;
    int afterReviveIgnoreDead() const override;
    int bestLimitRuleType() const override;
};

class HubGameInputs final : public Logic::IGameInputs {
public:
    bool isJourneyMode() const override;
    bool getNewBestScore() const override;
    bool useHardMode() const override;
};

class TableShapeGrades final : public Logic::IShapeGrades {
public:
    int Grade(int shapeId) const override;
    std::vector<Logic::ShapeGrade> Rows() const override;
};

// Hands the three sources to the generator facade; they take effect at its next Init.
void AttachRuleInputs();

}  // namespace Tile
