#pragma once

#include <vector>

#include "src/logic/RandomRule_Base.h"

namespace Tile::Logic {

// The grade-pool generator: draws from the shape table's grades 1 to 3 by score band.
class RandomRuleNew : public RandomRule_Base {
public:
    RandomRuleNew(engine::Random& random, LogicBoard& logicBoard, RuleInputs inputs);

    std::vector<int> RandomShape(int score, int combo) override;

    const std::vector<int>& normal(int grade) const;

private:
    int Percent();

    std::vector<int> _Normal1;
    std::vector<int> _Normal2;
    std::vector<int> _Normal3;
};

}  // namespace Tile::Logic
