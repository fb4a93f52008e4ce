/*
 * Builds an offer of three shape ids, filling the slots from pools sorted by the grade each shape
 * has in the shape table. The constructor fills the pools once. Each offer then drops the old
 * trial claims, recomputes the nearly complete lines and lets the score band choose the mix, with
 * a line-completing shape possible in the two lowest bands. The claims must go first, because
 * claimed cells count as blocked when the lines are computed.
 */
#include "src/logic/RandomRuleNew.h"

#include <climits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "src/logic/DebugLine.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

RandomRuleNew::RandomRuleNew(engine::Random& random, LogicBoard& logicBoard, RuleInputs inputs)
    : RandomRule_Base(random, logicBoard, inputs) {
    for (const ShapeGrade& row : inputs.grades.Rows()) {
        if (!ShapeDatas::Get(row.id)) {
            engine::Log::Error(
                fmt::format("[RandomRuleNew] Shape table id {0} is not a shape", row.id));
            continue;
        }
        if (row.diff == 1) _Normal1.push_back(row.id);
        if (row.diff == 2) _Normal2.push_back(row.id);
        if (row.diff == 3) _Normal3.push_back(row.id);
    }
    std::vector<int>* pools[] = {&_Normal1, &_Normal2, &_Normal3};
    for (int grade = 1; grade <= 3; ++grade) {
        std::vector<int>& pool = *pools[grade - 1];
        if (!pool.empty()) continue;
        engine::Log::Error(
            fmt::format("[RandomRuleNew] No shape of grade {0}; drawing from RandomNormal", grade));
        // Takes a copy, so the pool is not left empty; an empty one would make each draw log an
        // error and return shape 1.
        pool = ShapeDatas::RandomNormal;
    }
}

const std::vector<int>& RandomRuleNew::normal(int grade) const {
    return grade == 1 ? _Normal1 : grade == 2 ? _Normal2 : _Normal3;
}

int RandomRuleNew::Percent() {
    return _random.Range(0, INT_MAX) % 100;
}

std::vector<int> RandomRuleNew::RandomShape(int score, int /*combo*/) {
    std::vector<int> shapes;
    ClearTryDrop(0);
    ComputeData(score, 3);
    if (engine::Log::DebugEnabled())
        for (const EmptyArea& area : _logicBoard.AnalyzeBoardState())
            DebugLine("{0}", area.ToString());

    const int band = Band(score);
    switch (band) {
        case 0: {
            // Adds one id at most, so the two graded draws below still keep the offer at three.
            MakeCanDrop(shapes, 1, 1, false);
            const int r = Percent();
            if (r < 10) {
                shapes.push_back(GetRandomShape(_Normal3));
                shapes.push_back(GetRandomShape(_Normal2));
            } else if (r < 30) {
                shapes.push_back(GetRandomShape(_Normal2));
            }
            TopUp(shapes, _Normal1);
            break;
        }
        case 1: {
            // Rolls 0 to 19 try a completion and add grades 3 and 1, 20 to 29 a completion and
            // grade 1, 30 to 49 a completion alone; from 50 on all three ids are grade 2.
            const int r = Percent();
            if (r < 50) {
                MakeCanDrop(shapes, 1, 1, false);
                if (r < 20) {
                    shapes.push_back(GetRandomShape(_Normal3));
                    shapes.push_back(GetRandomShape(_Normal1));
                } else if (r < 30) {
                    shapes.push_back(GetRandomShape(_Normal1));
                }
            }
            TopUp(shapes, _Normal2);
            break;
        }
        case 2:
        case 3: {
            const int r = Percent();
            const int second = band == 2 ? 40 : 30;
            if (r < 10) {
                shapes.push_back(GetRandomShape(_Normal1));
                shapes.push_back(GetRandomShape(_Normal2));
            } else if (r < second) {
                shapes.push_back(GetRandomShape(_Normal2));
            }
            TopUp(shapes, band == 2 ? _Normal3 : ShapeDatas::RandomComplex);
            break;
        }
        default:
            if (!SkipDeadShapeStep()) DeadShapeStep(shapes);
            break;
    }
    // Has work only in the top band: a skipped dead-shape step leaves the list empty, and all
    // three ids are drawn here.
    TopUp(shapes, ShapeDatas::RandomNormal);
    return shapes;
}

}  // namespace Tile::Logic
