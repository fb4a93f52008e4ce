#include "src/logic/RandomRuleV1Ex.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

void RandomRuleV1Ex::ResetLimit(float rate) {
    RandomRuleV1::ResetLimit(rate);
    _diffLv = 1;
    _diffLimitScore1 = 1000;
    _diffLimitScore2 = 2500;
}

std::vector<int> RandomRuleV1Ex::RandomShape(int score, int combo) {
    if ((_diffLv == 2 && score >= _diffLimitScore2) ||
        (_diffLv == 1 && score >= _diffLimitScore1)) {
        ++_diffLv;
        engine::Log::Warning(
            fmt::format("Diff:{0} ({1}/{2})", _diffLv, _diffLimitScore1, _diffLimitScore2));
    }
    return RandomRuleV1::RandomShape(score, combo);
}

int RandomRuleV1Ex::GetTryDropShape(CellPos pos, const std::vector<int>& shapes, int tryDropId) {
    for (int id : shapes) {
        const std::optional<int> diff = _inputs.grades.Diff(id);
        if (!diff) {
            engine::Log::Error(fmt::format("[RandomRuleV1Ex] No shape grade for id {0}", id));
            continue;
        }
        if (*diff > _diffLv) continue;
        if (TryDropOrRelease(pos, ShapeDatas::Get(id), tryDropId)) return id;
    }
    return 0;
}

}  // namespace Tile::Logic
