/*
 * Limits line completion by a level from 1 to 3 that rises with the score. RandomShape raises the
 * level and runs the inherited offer, whose completion step calls the GetTryDropShape override
 * here and so passes over shapes graded above the level. Ids chosen without a trial, such as the
 * bars for long runs and the pool draws, are not checked against it.
 */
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
    // At most one step per offer: a score of 3000 at level 1 gives level 2 now and level 3 on the
    // next offer.
    if ((_diffLv == 2 && score >= _diffLimitScore2) ||
        (_diffLv == 1 && score >= _diffLimitScore1)) {
        ++_diffLv;
        engine::Log::Warning(
            fmt::format("Diff:{0} ({1}/{2})", _diffLv, _diffLimitScore1, _diffLimitScore2));
    }
    _grades = kNoneRead;
    struct Offering {
        bool& flag;
        explicit Offering(bool& f) : flag(f) { flag = true; }
        // Runs on an exception too, so the flag cannot stay set after the offer ends.
        ~Offering() { flag = false; }
    } offering(_offering);
    return RandomRuleV1::RandomShape(score, combo);
}

int RandomRuleV1Ex::CachedGrade(int id) {
    // A negative id becomes a huge unsigned value, so it bypasses the cache as well.
    if (!_offering || static_cast<unsigned>(id) >= static_cast<unsigned>(kGradeCacheSize))
        return _inputs.grades.Grade(id);
    int& grade = _grades[static_cast<size_t>(id)];
    if (grade == kNotRead) grade = _inputs.grades.Grade(id);
    return grade;
}

int RandomRuleV1Ex::GetTryDropShape(CellPos pos, const std::vector<int>& shapes, int tryDropId) {
    for (int id : shapes) {
        const int grade = CachedGrade(id);
        if (grade == IShapeGrades::kNoGrade) {
            engine::Log::Error(fmt::format("[RandomRuleV1Ex] No shape grade for id {0}", id));
            continue;
        }
        if (grade > _diffLv) continue;
        if (TryDropOrRelease(pos, ShapeDatas::Get(id), tryDropId)) return id;
    }
    return 0;
}

}  // namespace Tile::Logic
