/*
 * Builds offers around completing nearly full lines, and changes its approach once the board holds
 * 14 filled cells. Below that, RandomShape mixes filling shapes with completions itself; from
 * there on modeType picks a strategy, which splits by score band and ends by topping up the list.
 * The score and the growing offer are kept in _score and _shapes, which RandomShape sets afresh
 * before the helpers append to them. ResetLimit sets the thresholds behind the bands.
 */
#include "src/logic/RandomRuleV1.h"

#include "engine/core/StaticResets.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

thread_local int RandomRuleV1::modeType = 3;

// modeType is per thread, so this restores the default on the calling thread only.
void RandomRuleV1::ResetStatics() {
    modeType = 3;
}

void RandomRuleV1::ResetLimit(float rate) {
    // Read before the mode test, so journey play takes it too; without a role type the last
    // modeType stays.
    if (const auto role = _inputs.settings.roleType()) modeType = *role;
    if (_inputs.game.isJourneyMode()) {
        RandomRule_Base::ResetLimit(rate);
        return;
    }
    const float f = LimitFactor(rate, false);
    // Hard mode pins the first three thresholds while the fourth still follows the rate: with f =
    // 2, band 3 runs from 3000 to 7999.
    if (_inputs.game.useHardMode()) {
        _limitScore1 = 1000;
        _limitScore2 = 2000;
        _limitScore3 = 3000;
    } else {
        _limitScore1 = TruncateToInt(f * 1000.0f);
        _limitScore2 = TruncateToInt(f * 2000.0f);
        _limitScore3 = TruncateToInt(f * 3000.0f);
    }
    _limitScore4 = TruncateToInt(f * 4000.0f);
}

std::vector<int> RandomRuleV1::RandomShape(int score, int /*combo*/) {
    _score = score;
    _shapes.clear();
    ClearTryDrop(0);
    ComputeData(score, modeType == 1 ? 4 : 3);
    // Puts the top threshold just under the score, so 3500 counts as band 4 once it has passed the
    // other three. The change outlasts this offer, until ResetLimit or another new best replaces
    // it.
    if (_inputs.settings.bestLimitRuleType() > 0 && _inputs.game.getNewBestScore())
        _limitScore4 = score - 1;

    if (BoardFill() >= 14) {
        switch (modeType) {
            case 3:
                RandomMode_1_3();
                break;
            case 2:
                RandomMode_3();
                break;
            case 1:
                RandomMode_1_1();
                break;
            default:
                RandomMode_1();
                break;
        }
        return _shapes;
    }

    _shapes.push_back(GetRandomShape(ShapeDatas::RandomFill));
    if (BoardFill() >= 10)
        MakeCanDrop(2, _random.Range(0, 100) % 2 == 0, true);
    else if (BoardFill() >= 3)
        MakeCanDrop(1, _random.Range(0, 100) % 2 == 0, true);
    if (_shapes.size() == 1) _shapes.push_back(GetRandomShape(ShapeDatas::RandomComplex));
    if (_shapes.size() == 2) _shapes.push_back(GetRandomShape(ShapeDatas::RandomFill));
    return _shapes;
}

void RandomRuleV1::MakeCanDrop(int count, bool clear, bool again) {
    RandomRule_Base::MakeCanDrop(_shapes, count, 1, clear);
    if (static_cast<int>(_shapes.size()) >= count || !again) return;
    // The first pass's claims now count as blocked, so a line starts at its first unclaimed gap.
    // The limit is 3 even when modeType 1 began with 4, which lets emptier lines in.
    ComputeData(_score, 3);
    // Numbered from 1 again: a failed trial here also releases a first-pass claim of its number.
    RandomRule_Base::MakeCanDrop(_shapes, count, 1, clear);
    // From the first threshold on the list may stay short, and the strategies leave the rest to
    // TopUp.
    if (static_cast<int>(_shapes.size()) >= count || _score >= _limitScore1) return;
    for (int i = static_cast<int>(_shapes.size()); i < count; ++i)
        _shapes.push_back(GetRandomShape(ShapeDatas::RandomSimple));
}

void RandomRuleV1::MiddleBands(int band) {
    if (band == 2) {
        MakeCanDrop(1, false, true);
        _shapes.push_back(GetRandomShape(ShapeDatas::RandomComplex));
    } else {
        _shapes.push_back(GetRandomShape(ShapeDatas::RandomComplex));
        _shapes.push_back(GetRandomShape(ShapeDatas::RandomComplex));
    }
}

void RandomRuleV1::FillThenKill() {
    _shapes.push_back(GetRandomShape(ShapeDatas::RandomFill));
    _shapes.push_back(GetRandomShape(ShapeDatas::RandomComplex));
    if (BoardFill() >= 25) {
        // Gives 0 when no listed shape is found that fits nowhere; the slot is then left to TopUp.
        const int id = GetCantDropShape(ShapeDatas::RandomKill);
        if (id > 0) _shapes.push_back(id);
    }
}

void RandomRuleV1::RandomMode_1() {
    CompleteOrKill(true);
}

void RandomRuleV1::RandomMode_1_1() {
    CompleteOrKill(false);
}

void RandomRuleV1::CompleteOrKill(bool smallShapesWhenFull) {
    const int band = Band(_score);
    const IRuleSettings& settings = _inputs.settings;
    switch (band) {
        case 0:
            MakeCanDrop(3, smallShapesWhenFull && BoardFill() > settings.limit1FillVal(), true);
            break;
        case 1:
            MakeCanDrop(2, smallShapesWhenFull && BoardFill() > settings.limit2FillVal(), true);
            break;
        case 2:
        case 3:
            MiddleBands(band);
            break;
        default:
            FillThenKill();
            break;
    }
    TopUp(_shapes, ShapeDatas::RandomNormal);
}

void RandomRuleV1::RandomMode_3() {
    const int band = Band(_score);
    switch (band) {
        case 0:
            // One pass only, so MakeCanDrop adds no RandomSimple ids and open slots go first to
            // complex shapes that fit.
            MakeCanDrop(3, BoardFill() > _inputs.settings.limit1FillVal(), false);
            if (_shapes.size() <= 2) FittingFillUp();
            break;
        case 1:
            MakeCanDrop(2, BoardFill() > _inputs.settings.limit2FillVal(), true);
            break;
        case 2:
        case 3:
            MiddleBands(band);
            break;
        default:
            // Unlike RandomMode_1_3, this neither consults nor uses up _ignoreDeadNum.
            DeadShapeStep(_shapes);
            break;
    }
    TopUp(_shapes, band == 0 ? ShapeDatas::RandomSimple : ShapeDatas::RandomNormal);
}

void RandomRuleV1::RandomMode_1_3() {
    const int band = Band(_score);
    switch (band) {
        case 0:
            MakeCanDrop(3, false, true);
            break;
        case 1:
            MakeCanDrop(2, false, true);
            break;
        case 2:
        case 3:
            MiddleBands(band);
            break;
        default:
            if (!SkipDeadShapeStep()) DeadShapeStep(_shapes);
            break;
    }
    TopUp(_shapes, ShapeDatas::RandomNormal);
}

void RandomRuleV1::FittingFillUp() {
    std::vector<int> canDrop;
    std::vector<int> cantDrop;
    // Ids already in the offer are left out. If too few others fit, the list stays short and TopUp
    // finishes it.
    _logicBoard.CheckShapes(ShapeDatas::RandomComplex, canDrop, cantDrop, &_shapes);
    const int missing = 3 - static_cast<int>(_shapes.size());
    for (int i = 0; i < missing; ++i)
        if (!canDrop.empty()) _shapes.push_back(GetRandomShape_Pop(canDrop));
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::RandomRuleV1);
