// The mask-based board tests against the cell-by-cell oracle on many random boards.

#include <gtest/gtest.h>

#include "src/logic/BoardMask.h"
#include "src/logic/RandomRuleNew.h"
#include "src/logic/RandomRuleV1Ex.h"
#include "tests/src/logic/support/LogicOracle.h"
#include "tests/src/logic/support/RuleFixture.h"

namespace Tile::Logic {
namespace {

// Overrides the offer method with an empty result so that the shared base can be created by itself
// and its claim and line methods called directly.
class BaseRule : public RandomRule_Base {
public:
    using RandomRule_Base::RandomRule_Base;
    std::vector<int> RandomShape(int, int) override { return {}; }
};

// The order of areas and of the cells inside them has to match too. The size check returns from
// this helper at once, so the loop does not index past the shorter list; the caller carries on
// after a failure here.
void ExpectSameAreas(const std::vector<EmptyArea>& fast, const std::vector<EmptyArea>& oracle) {
    ASSERT_EQ(fast.size(), oracle.size());
    for (size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].Positions, oracle[i].Positions);
        EXPECT_EQ(fast[i].StartPos, oracle[i].StartPos);
        EXPECT_EQ(fast[i].Width(), oracle[i].Width());
        EXPECT_EQ(fast[i].Height(), oracle[i].Height());
    }
}

class OraclePropertyTest : public RuleFixture {};

// Bit x * 8 + y must move to y * 8 + x: the cell at x 1, y 2 goes from bit 10 to bit 17.
TEST_F(OraclePropertyTest, TransposeSwapsLayouts) {
    engine::Random rng(3);
    for (int i = 0; i < 1000; ++i) {
        // The two 31-bit draws fill bits 33..63 and 2..32 and the last draw bits 0..1, so the
        // parts do not overlap and each bit of the mask can be set.
        const uint64_t m = (static_cast<uint64_t>(rng.Range(0, INT_MAX)) << 33) ^
                           (static_cast<uint64_t>(rng.Range(0, INT_MAX)) << 2) ^ rng.Range(0, 4);
        uint64_t expected = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (m >> (x * 8 + y) & 1) expected |= 1ull << (y * 8 + x);
        ASSERT_EQ(BoardMask::Transpose(m), expected);
    }
}

TEST_F(OraclePropertyTest, BoardTestsMatchTheOracleOn100000Boards) {
    constexpr int kBoards = 100'000;
    engine::Random rng(20261223);
    LogicBoard fastModel(8);
    Oracle::OracleLogicBoard oracleModel(8);
    // Each side owns a generator with the same seed. One shared generator would hand the second
    // side different numbers.
    engine::Random fastRandom(1);
    engine::Random oracleRandom(1);
    BaseRule fast(fastRandom, fastModel, Inputs());
    Oracle::OracleRule<BaseRule> oracle(oracleRandom, oracleModel, Inputs());
    const std::vector<ShapeData>& shapes = ShapeDatas::Datas();
    std::vector<int> canA, cantA, canB, cantB;
    // Longer than one budget stride, so the verdicts gathered stride by stride must join in order.
    std::vector<int> longList = ShapeDatas::RandomAll;
    // Forwards, backwards and forwards again gives 123 ids, each shape three times and in changing
    // order.
    longList.insert(longList.end(), ShapeDatas::RandomAll.rbegin(), ShapeDatas::RandomAll.rend());
    longList.insert(longList.end(), ShapeDatas::RandomAll.begin(), ShapeDatas::RandomAll.end());
    static_assert(LogicBoard::kBudgetStride < 3 * 41);

    for (int b = 0; b < kBoards; ++b) {
        // Even boards get a chosen number of filled cells from 0 to 64, so nearly empty and nearly
        // full boards are covered; odd ones come from the fixture's own random boards.
        const BoardData sample =
            b % 2 ? Fixtures::RandomBoard(rng) : Fixtures::BoardWithFill(rng, rng.Range(0, 65));
        // Adds the board number to each failure message, including those raised inside the area
        // helper.
        SCOPED_TRACE(testing::Message() << "board " << b);
        fastModel.UpdateData(sample);
        oracleModel.UpdateData(sample);
        const Oracle::Counts counts = Oracle::Count(sample);
        ASSERT_EQ(fastModel.fillCount(), counts.fillCount);
        ASSERT_EQ(fastModel.hCounts(), counts.h);
        ASSERT_EQ(fastModel.vCounts(), counts.v);

        std::vector<int> ignore;
        // Up to three ids from 1..42 are ignored; in about half the rounds a null pointer is
        // passed instead, and the list is then not used.
        for (int k = rng.Range(0, 4); k > 0; --k) ignore.push_back(rng.Range(1, 43));
        const std::vector<int>* ignoreOrNull = rng.Range(0, 2) ? &ignore : nullptr;
        const std::vector<int>& ids = b % 3 == 0 ? longList : ShapeDatas::RandomAll;
        fastModel.CheckShapes(ids, canA, cantA, ignoreOrNull);
        Oracle::CheckShapes(sample, ids, canB, cantB, ignoreOrNull);
        ASSERT_EQ(canA, canB);
        ASSERT_EQ(cantA, cantB);

        for (const ShapeData& shape : shapes) {
            ASSERT_EQ(sample.CheckCanDrop(shape), Oracle::CanDrop(sample, shape)) << shape.shapeId;
            // The bounds keep the shape inside the board: with sizeX 3, x runs over 0..5. Here
            // only overlap with filled cells decides the answer.
            const int x = rng.Range(0, 9 - shape.sizeX);
            const int y = rng.Range(0, 9 - shape.sizeY);
            ASSERT_EQ(sample.CheckCanDrop(x, y, shape), Oracle::CanDropAt(sample, x, y, shape));
        }
        if (b % 4 == 0)
            ExpectSameAreas(fastModel.AnalyzeBoardState(), oracleModel.AnalyzeBoardState());

        // Trial claims, then the line records and the dead-shape search over them.
        fast.ClearTryDrop(0);
        // Both rule objects live through all the boards, so they are cleared in the same way
        // before new claims are made.
        oracle.ClearTryDrop(0);
        for (int t = rng.Range(0, 6); t > 0; --t) {
            const ShapeData& shape = shapes[rng.Range(0, 50)];
            // Positions cover the whole board whatever the shape's size, so some claims overlap or
            // run over the edge and both sides must give the same answer.
            const CellPos pos{rng.Range(0, 8), rng.Range(0, 8)};
            const int id = rng.Range(0, 4);
            ASSERT_EQ(fast.TryDrop(pos, shape, id), oracle.TryDrop(pos, shape, id));
            // About one claim in three is followed by clearing its id, so later claims meet cells
            // that were taken and then released.
            if (rng.Range(0, 3) == 0) {
                fast.ClearTryDrop(id);
                oracle.ClearTryDrop(id);
            }
        }
        ASSERT_EQ(fast.tryDropData(), oracle.tryDropData());
        const int score = rng.Range(0, 3000);
        // Half the boards use a limit of 3, the rest a value from 0 to 8.
        const int limitVal = rng.Range(0, 2) ? 3 : rng.Range(0, 9);
        fast.ComputeData(score, limitVal);
        oracle.ComputeData(score, limitVal);
        // ComputeData works on the claims left above, so the line records are compared only after
        // tryDropData is known to agree.
        ASSERT_EQ(fast.lstFillInfo(), oracle.lstFillInfo());
        if (b % 4 == 1) {
            std::vector<int> poolA = ShapeDatas::RandomKill;
            // The search takes its pool by reference and may change it, so each side gets a copy
            // and ShapeDatas::RandomKill stays as it was. The copies are compared afterwards.
            std::vector<int> poolB = poolA;
            engine::Random::SetClockSeedOverride(true, b);
            const int deadA = fast.GetCantDropShape(poolA);
            // The clock seed is set again so that the second search starts from the same seed as
            // the first, not from wherever the first one left off.
            engine::Random::SetClockSeedOverride(true, b);
            const int deadB = oracle.GetCantDropShape(poolB);
            ASSERT_EQ(deadA, deadB);
            ASSERT_EQ(poolA, poolB);
        }
    }
}

// Whole offers of both generators, fast and cell by cell, with the same seeds.
template <typename Rule>
void CompareOffers(RuleInputs inputs, uint32_t seed, int boards) {
    engine::Random rng(seed);
    LogicBoard fastModel(8);
    Oracle::OracleLogicBoard oracleModel(8);
    // Equal seeds keep the two generators in step only while both sides draw equally often, so one
    // extra draw in an offer also shows up in later offers.
    engine::Random fastRandom(seed);
    engine::Random oracleRandom(seed);
    Rule fast(fastRandom, fastModel, inputs);
    Oracle::OracleRule<Rule> oracle(oracleRandom, oracleModel, inputs);
    for (int b = 0; b < boards; ++b) {
        SCOPED_TRACE(testing::Message() << "board " << b);
        // Board 0 is included, so both rules have a limit set before their first offer.
        if (b % 50 == 0) {
            const float rate = rng.Range(0.3f, 2.5f);
            fast.ResetLimit(rate);
            oracle.ResetLimit(rate);
        }
        // The mode is static and read by both rules, so it is chosen once, before either of them
        // runs.
        RandomRuleV1::modeType = rng.Range(0, 5);
        const BoardData board =
            b % 2 ? Fixtures::RandomBoard(rng) : Fixtures::BoardWithFill(rng, rng.Range(0, 65));
        const int score = rng.Range(0, 6000);
        const int ignoreDead = rng.Range(0, 3) == 0 ? 1 : 0;
        fastModel.UpdateData(board);
        oracleModel.UpdateData(board);
        // Both runs start from the same shared state: the skip count and the kill pool's order.
        const std::vector<int> killOrder = ShapeDatas::RandomKill;
        RandomRule_Base::_ignoreDeadNum = ignoreDead;
        engine::Random::SetClockSeedOverride(true, 7 * b);
        const std::vector<int> a = fast.RandomShape(score, 0);
        // Keeps the pool order the fast run left behind, then puts the old order back for the
        // oracle. The oracle must return the same offer and also leave the pool in this same
        // order.
        const std::vector<int> killAfter = ShapeDatas::RandomKill;
        ShapeDatas::RandomKill = killOrder;
        // The first run may have used up the skip count, so it is set again; otherwise the oracle
        // could take a different branch.
        RandomRule_Base::_ignoreDeadNum = ignoreDead;
        engine::Random::SetClockSeedOverride(true, 7 * b);
        const std::vector<int> o = oracle.RandomShape(score, 0);
        ASSERT_EQ(a, o) << "score " << score << " mode " << RandomRuleV1::modeType;
        ASSERT_EQ(ShapeDatas::RandomKill, killAfter);
    }
}

TEST_F(OraclePropertyTest, WholeOffersMatchTheOracle) {
    // Offers reorder the shared pools, so they are reset before each generator and the second
    // comparison does not depend on the first.
    ShapeDatas::ResetStatics();
    CompareOffers<RandomRuleV1Ex>(Inputs(), 11, 20'000);
    ShapeDatas::ResetStatics();
    CompareOffers<RandomRuleNew>(Inputs(), 12, 10'000);
}

}  // namespace
}  // namespace Tile::Logic
