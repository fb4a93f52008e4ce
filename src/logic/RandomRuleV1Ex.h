#pragma once

#include <array>
#include <limits>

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
    // The grades the running offer has read, by id: the table cannot change during one, and
    // each trial would otherwise ask it through a virtual call. Outside an offer every read
    // goes to the table.
    static constexpr int kGradeCacheSize = 64;
    static constexpr int kNotRead = std::numeric_limits<int>::max();
    static constexpr std::array<int, kGradeCacheSize> kNoneRead = [] {
        std::array<int, kGradeCacheSize> none{};
        none.fill(kNotRead);
        return none;
    }();
    int CachedGrade(int id);
    std::array<int, kGradeCacheSize> _grades = kNoneRead;
    bool _offering = false;

    int _diffLv = 1;
    int _diffLimitScore1 = 1000;
    int _diffLimitScore2 = 2500;
};

}  // namespace Tile::Logic
