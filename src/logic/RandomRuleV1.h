#pragma once

#include <vector>

#include "src/logic/RandomRule_Base.h"

namespace Tile::Logic {

// The line-completing generator, with four strategies for a crowded board.
class RandomRuleV1 : public RandomRule_Base {
public:
    using RandomRule_Base::RandomRule_Base;

    // The crowded-board strategy; shared by the generators of this family on a thread.
    static thread_local int modeType;
    static void ResetStatics();

    std::vector<int> RandomShape(int score, int combo) override;
    void ResetLimit(float rate) override;

    using RandomRule_Base::MakeCanDrop;
    // The completion step on the offer being built: one pass, and with again a second pass over
    // the lines recomputed around the first pass's claims.
    void MakeCanDrop(int count, bool clear, bool again);

private:
    void RandomMode_1();
    void RandomMode_1_1();
    // RandomMode_1 and RandomMode_1_1 differ only in whether a full board completes lines with
    // small shapes.
    void CompleteOrKill(bool smallShapesWhenFull);
    void RandomMode_3();
    void RandomMode_1_3();
    // Bands B2 and B3, the same in every strategy.
    void MiddleBands(int band);
    // Band B4 of RandomMode_1 and RandomMode_1_1.
    void FillThenKill();
    void FittingFillUp();
    int BoardFill() const { return _logicBoard.fillCount(); }

    int _score = 0;
    std::vector<int> _shapes;
};

}  // namespace Tile::Logic
