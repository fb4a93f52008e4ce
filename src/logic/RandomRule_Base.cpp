/*
 * Supplies the steps the generators combine into an offer: ComputeData lists the lines worth
 * completing, MakeCanDrop picks a shape for each through trial placements, and the pickers fill
 * the remaining slots. Trial placements are claims, held three ways: a number per cell in
 * _tryDropData, one mask of all claimed cells, and a mask for each small trial number. These must
 * change together, since fit tests read the masks while MakeCanDrop reads the grid. Claims survive
 * from call to call, so an offer starts with ClearTryDrop(0) and only then computes its lines.
 */
#include "src/logic/RandomRule_Base.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/logic/BoardMask.h"
#include "src/logic/DebugLine.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

thread_local int RandomRule_Base::_ignoreDeadNum = 0;

int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

RandomRule_Base::RandomRule_Base(engine::Random& random, LogicBoard& logicBoard, RuleInputs inputs)
    : _random(random),
      _logicBoard(logicBoard),
      _inputs(inputs),
      _tryDropData(logicBoard.boardSize()) {}

// A setting of zero or less leaves the rate as it is: rate 1.5 gives 0.75 with a setting of 0.5,
// and 1.5 with a setting of 0.
float RandomRule_Base::LimitFactor(float rate, bool journey) const {
    const float d =
        journey ? _inputs.settings.diffRateJourney() : _inputs.settings.diffRateClassic();
    DebugLine("Rate:{0}|{1}", rate, d);
    return d > 0 ? d * rate : rate;
}

void RandomRule_Base::ResetLimit(float rate) {
    const bool journey = _inputs.game.isJourneyMode();
    const float f = LimitFactor(rate, journey);
    // With f = 1.5, journey thresholds are 300, 600, 900 and 1200; otherwise they are 1500, 3000,
    // 4500 and 6000.
    const float unit = journey ? 200.0f : 1000.0f;
    _limitScore1 = TruncateToInt(f * unit);
    _limitScore2 = TruncateToInt(f * (2 * unit));
    _limitScore3 = TruncateToInt(f * (3 * unit));
    _limitScore4 = TruncateToInt(f * (4 * unit));
}

// A score equal to a threshold belongs to the band above it: with the default limits 999 is band
// 0, 1000 is band 1 and 4000 is band 4.
int RandomRule_Base::Band(int score) const {
    if (score < _limitScore1) return 0;
    if (score < _limitScore2) return 1;
    if (score < _limitScore3) return 2;
    if (score < _limitScore4) return 3;
    return 4;
}

// Callers write the grid cells themselves and never pass number 0. The unsigned cast sends
// negative numbers past kTrackedIds, so they get no mask of their own.
void RandomRule_Base::Claim(uint64_t cells, int tryDropId) {
    _claimedMask |= cells;
    if (static_cast<unsigned>(tryDropId) < kTrackedIds) _claimsById[tryDropId] |= cells;
}

bool RandomRule_Base::TryDrop(CellPos pos, const ShapeData& shapeData, int tryDropId) {
    const int n = boardSize();
    // Must come before the shift: the mask has 8 bits per column whatever the board size, so a
    // shape reaching past the edge would spill into the next column or off the mask.
    if (pos.x < 0 || pos.y < 0 || pos.x + shapeData.sizeX > n || pos.y + shapeData.sizeY > n)
        return false;
    const uint64_t blocked = _logicBoard.occupancy() | _claimedMask;
    const int shift = BoardMask::Bit(pos.x, pos.y);
    if ((blocked & (shapeData.cellMask << shift)) == 0) {
        for (uint8_t offset : shapeData.cellOffsets) {
            const int bit = shift + offset;
            // Bit 19 is grid cell (2, 3). With number 0 this writes zeros over zeros and claims
            // nothing, which makes the call a plain fit test.
            _tryDropData(bit / 8, bit % 8) = tryDropId;
        }
        if (tryDropId != 0) Claim(shapeData.cellMask << shift, tryDropId);
        return true;
    }
    // The cells before the first blocked one keep their claims, in row order.
    uint64_t claimed = 0;
    for (uint8_t offset : shapeData.cellOffsets) {
        const int bit = shift + offset;
        if (blocked >> bit & 1) break;
        _tryDropData(bit / 8, bit % 8) = tryDropId;
        claimed |= 1ull << bit;
    }
    if (tryDropId != 0 && claimed != 0) Claim(claimed, tryDropId);
    return false;
}

// TryDropOrRelease calls ReleaseClaims directly, so an override of this method does not affect its
// releases.
void RandomRule_Base::ClearTryDrop(int tryDropId) {
    ReleaseClaims(tryDropId);
}

void RandomRule_Base::ReleaseClaims(int tryDropId) {
    if (tryDropId == 0) {
        _tryDropData.Fill(0);
        _claimedMask = 0;
        _claimsById.fill(0);
        return;
    }
    // Only claimed cells hold a non-zero number; the common numbers keep their own mask.
    uint64_t cells = 0;
    if (static_cast<unsigned>(tryDropId) < kTrackedIds) {
        cells = std::exchange(_claimsById[tryDropId], 0);
    } else {
        // Each step drops the lowest set bit, so only claimed cells are looked up in the grid.
        for (uint64_t claimed = _claimedMask; claimed != 0; claimed &= claimed - 1) {
            const int bit = std::countr_zero(claimed);
            if (_tryDropData(bit / 8, bit % 8) == tryDropId) cells |= 1ull << bit;
        }
    }
    // A cell has one owner, because TryDrop refuses claimed cells, so this frees nothing held
    // under another number.
    _claimedMask &= ~cells;
    for (; cells != 0; cells &= cells - 1) {
        const int bit = std::countr_zero(cells);
        _tryDropData(bit / 8, bit % 8) = 0;
    }
}

bool RandomRule_Base::TryDropOrRelease(CellPos pos, const ShapeData* shapeData, int tryDropId) {
    const int n = boardSize();
    if (shapeData && pos.x >= 0 && pos.y >= 0 && pos.x + shapeData->sizeX <= n &&
        pos.y + shapeData->sizeY <= n &&
        ((_logicBoard.occupancy() | _claimedMask) &
         (shapeData->cellMask << BoardMask::Bit(pos.x, pos.y))) == 0)
        return TryDrop(pos, *shapeData, tryDropId);
    // A failed trial's own claims go with the release, so they are never made. Most trials
    // fail with nothing claimed under their number, which needs no release at all.
    const bool nothingClaimed = tryDropId != 0 && static_cast<unsigned>(tryDropId) < kTrackedIds &&
                                _claimsById[tryDropId] == 0;
    // Number 0 does reach the release, so a failed trial with 0 wipes every claim.
    if (!nothingClaimed) ReleaseClaims(tryDropId);
    return false;
}

// The first id in list order that fits wins, so the order of a list is its preference. The
// winner's claims stay; 0 means none fitted.
int RandomRule_Base::GetTryDropShape(CellPos pos, const std::vector<int>& shapes, int tryDropId) {
    for (int id : shapes)
        if (TryDropOrRelease(pos, ShapeDatas::Get(id), tryDropId)) return id;
    return 0;
}

// A line qualifies by its filled cells on the board alone, while its gaps also leave out claimed
// cells. A line that is full, or whose gaps are all claimed, has no free bit and is skipped. With
// free cells 1, 3 and 4 the record starts at cell 1.
void RandomRule_Base::ComputeData(int score, int limitVal) {
    _lstFillInfo.clear();
    const int n = boardSize();
    const uint32_t line = BoardMask::LineBits(n);
    const uint64_t blockedColumns = _logicBoard.occupancy() | _claimedMask;
    const uint64_t blockedRows = BoardMask::Transpose(blockedColumns);
    const std::vector<int>& hCounts = _logicBoard.hCounts();
    const std::vector<int>& vCounts = _logicBoard.vCounts();
    for (int i = 0; i < n; ++i) {
        if (hCounts[i] >= limitVal) {
            const uint32_t free = ~BoardMask::Line(blockedRows, i) & line;
            if (free != 0) {
                const int x = std::countr_zero(free);
                _lstFillInfo.push_back({true, {x, i}, n - hCounts[i], BoardMask::RunFrom(free, x)});
            }
        }
        if (vCounts[i] >= limitVal) {
            const uint32_t free = ~BoardMask::Line(blockedColumns, i) & line;
            if (free != 0) {
                const int y = std::countr_zero(free);
                _lstFillInfo.push_back(
                    {false, {i, y}, n - vCounts[i], BoardMask::RunFrom(free, y)});
            }
        }
    }
    // Must be settled before the sort, which orders by the weights computed with this flag.
    const bool fill =
        score < _limitScore1 && _logicBoard.fillCount() <= _inputs.settings.weightFillVal();
    for (FillInfo& info : _lstFillInfo) info.ComputeWeight(fill);
    SortFillInfos(_lstFillInfo);
}

// With weights 1, 1, 2 for A, B, C, the three-record network swaps A with C and ends as C, B, A,
// whereas the insertion sort below would give C, A, B. The order decides which line is completed
// first, so a library sort could change the offers.
void RandomRule_Base::SortFillInfos(std::vector<FillInfo>& infos) {
    const auto swapIfGreater = [&infos](size_t i, size_t j) {
        if (FillInfo::Comparison(infos[i], infos[j]) > 0) std::swap(infos[i], infos[j]);
    };
    if (infos.size() == 3) {
        // Three records go through a compare-and-swap network, which may reverse two records
        // of equal weight; every other length keeps equal weights in scan order.
        swapIfGreater(0, 1);
        swapIfGreater(0, 2);
        swapIfGreater(1, 2);
        return;
    }
    for (size_t i = 1; i < infos.size(); ++i) {
        FillInfo moving = infos[i];
        size_t j = i;
        for (; j > 0 && FillInfo::Comparison(infos[j - 1], moving) > 0; --j)
            infos[j] = infos[j - 1];
        infos[j] = moving;
    }
}

void RandomRule_Base::MakeCanDrop(std::vector<int>& shapes, int count, int tryDropId, bool clear) {
    using Pools = ShapeDatas;
    for (const FillInfo& info : _lstFillInfo) {
        const CellPos pos = info.startPos;
        // An earlier shape in this pass, or in a previous one, already covers the line's first
        // gap.
        if (_tryDropData(pos.x, pos.y) > 0) continue;
        const bool h = info.isH;
        int id = 0;
        switch (info.serialSpace) {
            case 1:
                id = GetTryDropShape(pos,
                                     clear ? (h ? Pools::RandomH1_Clear : Pools::RandomV1_Clear)
                                           : (h ? Pools::RandomH1 : Pools::RandomV1),
                                     tryDropId);
                break;
            case 2:
                id = GetTryDropShape(pos,
                                     clear ? (h ? Pools::RandomH2_Clear : Pools::RandomV2_Clear)
                                           : (h ? Pools::RandomH2 : Pools::RandomV2),
                                     tryDropId);
                break;
            case 3:
                id = GetTryDropShape(pos, h ? Pools::RandomH3 : Pools::RandomV3, tryDropId);
                break;
            case 4:
            case 5: {
                // Long runs take a bar, which claims no trial cells; without clear a coin flip
                // first tries the three-wide list.
                const int bar = info.serialSpace == 4 ? (h ? 6 : 7) : (h ? 8 : 9);
                if (!clear && _random.Range(0, 100) % 2 == 0)
                    id = GetTryDropShape(pos, h ? Pools::RandomH3 : Pools::RandomV3, tryDropId);
                if (id == 0) id = bar;
                break;
            }
            default:
                engine::Log::Warning(fmt::format("Error SerialSpace:{0}", info.serialSpace));
                break;
        }
        if (id > 0) {
            shapes.push_back(id);
            // Moves on only after a success, so each chosen shape keeps its own number and a later
            // failed trial cannot release it.
            ++tryDropId;
            // count is the length of the whole list: with one id present and a count of 2, one
            // more ends the loop.
            if (static_cast<int>(shapes.size()) == count) return;
        }
    }
}

int RandomRule_Base::GetRandomShape(const std::vector<int>& pool) {
    if (pool.empty()) {
        engine::Log::Error("[RandomRule] Draw from an empty pool; using shape 1");
        return 1;
    }
    return pool[_random.Range(0, static_cast<int>(pool.size()))];
}

int RandomRule_Base::GetRandomShape_Pop(std::vector<int>& pool) {
    const int id = GetRandomShape(pool);
    const auto it = std::find(pool.begin(), pool.end(), id);
    // Removes one entry only, so an id listed twice can be drawn again. On an empty pool there is
    // nothing to erase and the caller gets shape 1.
    if (it != pool.end()) pool.erase(it);
    return id;
}

int RandomRule_Base::GetRandomShape_CanDrop(const std::vector<int>& pool) {
    std::vector<int> canDrop;
    std::vector<int> cantDrop;
    // Trial claims are not passed on, so the fit is judged on the board alone. Id 1 is skipped
    // there and cannot be returned.
    _logicBoard.CheckShapes(pool, canDrop, cantDrop, nullptr);
    if (canDrop.empty()) return 0;
    return canDrop[_random.Range(0, static_cast<int>(canDrop.size()))];
}

int RandomRule_Base::GetCantDropShape(std::vector<int>& shapes) {
    const int n = boardSize();
    const uint64_t free = ~(_logicBoard.occupancy() | _claimedMask) & BoardMask::Anchors(n, 1, 1);
    // A generator of its own, so the shuffle does not advance _random and shift the draws that
    // follow.
    engine::Random shuffler;
    for (int count = static_cast<int>(shapes.size()); count >= 2; --count) {
        // Swaps a random entry among the first count into the last of those places, then shrinks
        // the range; a single entry needs no swap.
        const int k = shuffler.Range(0, count);
        std::swap(shapes[k], shapes[count - 1]);
    }
    for (int id : shapes) {
        const ShapeData* shape = ShapeDatas::Get(id);
        if (shape && (shape->FitAnchors(n, free) & free) == 0) return id;
    }
    return 0;
}

// Draws do not check for fit or repeats, so an offer can hold the same id twice. A list already at
// three or more is unchanged.
void RandomRule_Base::TopUp(std::vector<int>& shapes, const std::vector<int>& pool) {
    while (shapes.size() < 3) shapes.push_back(GetRandomShape(pool));
}

// Expects room for two ids, as they are added without looking at the length. From an empty list
// with one non-fitting id, the offer gets that id and up to two fitting ones. It can end short
// when the lists run out, so callers top up afterwards.
void RandomRule_Base::DeadShapeStep(std::vector<int>& shapes) {
    std::vector<int> canDrop;
    std::vector<int> cantDrop;
    _logicBoard.CheckShapes(ShapeDatas::RandomAll, canDrop, cantDrop, &shapes);
    if (!cantDrop.empty()) {
        shapes.push_back(GetRandomShape_Pop(cantDrop));
        if (!cantDrop.empty()) shapes.push_back(GetRandomShape_Pop(cantDrop));
    }
    const int missing = 3 - static_cast<int>(shapes.size());
    for (int i = 0; i < missing; ++i)
        if (!canDrop.empty()) shapes.push_back(GetRandomShape_Pop(canDrop));
}

// Each call that returns true uses up one skip, so it belongs only where the step would otherwise
// run: a count of 2 spares two offers and the third gets the step.
bool RandomRule_Base::SkipDeadShapeStep() {
    if (_ignoreDeadNum <= 0) return false;
    DebugLine("IgoneDeadNum:{0}", _ignoreDeadNum);
    --_ignoreDeadNum;
    return true;
}

void RandomRule_Base::ResetStatics() {
    _ignoreDeadNum = 0;
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::RandomRule_Base);
