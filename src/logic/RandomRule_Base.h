#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "src/logic/CellPos.h"
#include "src/logic/FillInfo.h"
#include "src/logic/Grid.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/RuleInputs.h"
#include "src/logic/ShapeData.h"

namespace Tile::Logic {

// Machinery shared by the shape generators: the trial grid, the nearly complete lines, line
// completion, the random pickers, the search for a shape that fits nowhere and the score bands.
class RandomRule_Base {
public:
    RandomRule_Base(engine::Random& random, LogicBoard& logicBoard, RuleInputs inputs);
    virtual ~RandomRule_Base() = default;

    virtual std::vector<int> RandomShape(int score, int combo) = 0;
    virtual void ResetLimit(float rate);
    virtual void MakeCanDrop(std::vector<int>& shapes, int count, int tryDropId, bool clear);
    virtual int GetTryDropShape(CellPos pos, const std::vector<int>& shapes, int tryDropId);

    // Rebuilds and sorts the nearly complete lines.
    virtual void ComputeData(int score, int limitVal);
    // Claims the shape's cells with tryDropId; a failure keeps the claims made before it.
    virtual bool TryDrop(CellPos pos, const ShapeData& shapeData, int tryDropId);
    // 0 releases every claim.
    virtual void ClearTryDrop(int tryDropId);
    // TryDrop, and on failure ClearTryDrop of the same number (a null shape fails); what a
    // line-completion trial does with each id.
    virtual bool TryDropOrRelease(CellPos pos, const ShapeData* shapeData, int tryDropId);

    int GetRandomShape(const std::vector<int>& pool);
    int GetRandomShape_Pop(std::vector<int>& pool);
    int GetRandomShape_CanDrop(const std::vector<int>& pool);
    // Shuffles shapes in place, then returns the first id that fits at no free, unclaimed
    // corner; 0 when every id fits somewhere.
    virtual int GetCantDropShape(std::vector<int>& shapes);

    int boardSize() const { return _logicBoard.boardSize(); }
    const std::vector<FillInfo>& lstFillInfo() const { return _lstFillInfo; }
    const Grid<int>& tryDropData() const { return _tryDropData; }
    int limitScore1() const { return _limitScore1; }
    int limitScore2() const { return _limitScore2; }
    int limitScore3() const { return _limitScore3; }
    int limitScore4() const { return _limitScore4; }

    // Coming offers in the top band that skip the dead-shape step; shared by all generators of
    // a thread.
    static thread_local int _ignoreDeadNum;
    static void ResetStatics();

    // The score band 0 to 4 of the thresholds.
    int Band(int score) const;

protected:
    // Orders records by weight, highest first, the way the line list has always been ordered.
    static void SortFillInfos(std::vector<FillInfo>& infos);
    // The threshold factor of a rate, with the debug line; journey tells the mode.
    float LimitFactor(float rate, bool journey) const;
    // Appends draws from the pool until the list holds 3 ids.
    void TopUp(std::vector<int>& shapes, const std::vector<int>& pool);
    // Pops non-fitting ids of RandomAll, then fitting ones, until the list holds 3 ids.
    void DeadShapeStep(std::vector<int>& shapes);
    // "IgoneDeadNum" handling of the top band; true when the dead-shape step is skipped.
    bool SkipDeadShapeStep();
    // Cells claimed in the trial grid, by columns.
    uint64_t claimedMask() const { return _claimedMask; }

    engine::Random& _random;
    LogicBoard& _logicBoard;
    RuleInputs _inputs;
    Grid<int> _tryDropData;
    std::vector<FillInfo> _lstFillInfo;
    int _limitScore1 = 1000;
    int _limitScore2 = 2000;
    int _limitScore3 = 3000;
    int _limitScore4 = 4000;

private:
    // Trial numbers below this keep a mask of their cells, so releasing one reads no grid.
    static constexpr unsigned kTrackedIds = 16;

    void Claim(uint64_t cells, int tryDropId);
    void ReleaseClaims(int tryDropId);

    uint64_t _claimedMask = 0;
    std::array<uint64_t, kTrackedIds> _claimsById{};
};

// A float product truncated toward zero, clamped to the int range (NaN gives 0).
int TruncateToInt(float value);

}  // namespace Tile::Logic
