#pragma once

#include "src/logic/RandomRuleV1.h"

namespace Tile::Logic {

// The generator of play: a difficulty level that climbs with the score limits which shapes may
// complete lines.
class RandomRuleV1Ex : public RandomRuleV1 {
public:
    using RandomRuleV1::RandomRuleV1;

    std::vector<int> RandomShape(int score, int combo) override;
    void ResetLimit(float rate) override;
    int GetTryDropShape(CellPos pos, const std::vector<int>& shapes, int tryDropId) override;

    int diffLv() const { return _diffLv; }

private:
    int _diffLv = 1;
    int _diffLimitScore1 = 1000;
    int _diffLimitScore2 = 2500;
};

}  // namespace Tile::Logic
