#pragma once

#include "src/logic/RuleInputs.h"

namespace Tile {

// The shape generators' inputs that the remote settings and the shape table give; the game and
// the simulator read them alike.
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

class TableShapeGrades final : public Logic::IShapeGrades {
public:
    int Grade(int shapeId) const override;
    std::vector<Logic::ShapeGrade> Rows() const override;
};

}  // namespace Tile
