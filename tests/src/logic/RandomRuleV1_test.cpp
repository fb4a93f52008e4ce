/*
 * Checks which three shapes the rule offers for a board and a score. After the rule has drawn, the
 * tests repeat its draws on twin from the expected pools and compare the ids. Both sides must draw
 * equally often, with the same ranges and in the same order, since one draw more or less shifts
 * what follows. Further tests cover the score limits and, for the Ex rule, the climbing level and
 * the shape grades.
 */
#include <gtest/gtest.h>

#include <climits>

#include "src/logic/RandomRuleV1Ex.h"
#include "tests/src/logic/support/LogicOracle.h"
#include "tests/src/logic/support/RuleFixture.h"

namespace Tile::Logic {
namespace {

class RandomRuleV1Test : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        model.UpdateData(board);
    }
    // Uses up one number of twin. The size is passed as the excluded upper bound, so the index
    // stays valid; the pool must not be empty.
    int Draw(const std::vector<int>& pool) {
        return pool[twin.Range(0, static_cast<int>(pool.size()))];
    }
    // Draws without replacement: the chosen id leaves the caller's pool, and the rest keep their
    // order so that the next index picks the same id as in the rule.
    int Pop(std::vector<int>& pool) {
        const int id = Draw(pool);
        pool.erase(std::find(pool.begin(), pool.end(), id));
        return id;
    }
    // Eight cells on the diagonal: fillCount 16 and no line with three cells.
    static BoardData Diagonal() {
        BoardData b(8);
        for (int i = 0; i < 8; ++i) b.Data(i, i) = 1;
        return b;
    }
    RandomRuleV1 rule{random, model, Inputs()};
};

TEST_F(RandomRuleV1Test, EmptyBoardOffersFillComplexFill) {
    const std::vector<int> offer = rule.RandomShape(0, 0);
    const int a = Draw(ShapeDatas::RandomFill);
    const int b = Draw(ShapeDatas::RandomComplex);
    const int c = Draw(ShapeDatas::RandomFill);
    EXPECT_EQ(offer, (std::vector<int>{a, b, c}));
}

TEST_F(RandomRuleV1Test, BottomRowOfFiveIsCompletedByTheBar) {
    Load(Fixtures::BoardFromRows({"........", "........", "........", "........", "........",
                                  "........", "........", "#####..."}));
    // fillCount is twice the number of filled cells: five cells give 10 here, as eight give 16 on
    // the diagonal.
    ASSERT_EQ(model.fillCount(), 10);
    const std::vector<int> offer = rule.RandomShape(0, 0);
    const int first = Draw(ShapeDatas::RandomFill);
    twin.Range(0, 100);  // the clear flip
    const int last = Draw(ShapeDatas::RandomFill);
    // Id 4, the bar of three, closes the three free cells. It takes no pool draw, yet the flip
    // uses up a number, so twin must make it before the last draw.
    EXPECT_EQ(offer, (std::vector<int>{first, 4, last}));
}

TEST_F(RandomRuleV1Test, MiddleBandsInEveryStrategy) {
    Load(Diagonal());
    for (int mode : {0, 1, 2, 3, 7}) {
        // twin is not restarted between modes, so an extra draw in one mode would also break those
        // after it.
        RandomRuleV1::modeType = mode;
        // B3: two complex draws, then the top-up.
        std::vector<int> offer = rule.RandomShape(3500, 0);
        const int a = Draw(ShapeDatas::RandomComplex);
        const int b = Draw(ShapeDatas::RandomComplex);
        const int c = Draw(ShapeDatas::RandomNormal);
        EXPECT_EQ(offer, (std::vector<int>{a, b, c})) << "mode " << mode;
        // B2 with no line to complete: one complex draw and two top-up draws.
        offer = rule.RandomShape(2500, 0);
        const int d = Draw(ShapeDatas::RandomComplex);
        const int e = Draw(ShapeDatas::RandomNormal);
        const int f = Draw(ShapeDatas::RandomNormal);
        EXPECT_EQ(offer, (std::vector<int>{d, e, f})) << "mode " << mode;
    }
}

TEST_F(RandomRuleV1Test, FittingFillUpOfModeThree) {
    Load(Diagonal());
    RandomRuleV1::modeType = 2;
    const std::vector<int> offer = rule.RandomShape(0, 0);
    std::vector<int> can;
    std::vector<int> cant;
    Oracle::CheckShapes(board, ShapeDatas::RandomComplex, can, cant, nullptr);
    // Three ids are taken from can without putting any back, so it must hold at least three.
    ASSERT_GE(can.size(), 3u);
    const int a = Pop(can);
    const int b = Pop(can);
    const int c = Pop(can);
    EXPECT_EQ(offer, (std::vector<int>{a, b, c}));
}

TEST_F(RandomRuleV1Test, TopBandOfModeOneDrawsFillComplexAndADeadShape) {
    BoardData b = Diagonal();
    for (int i = 0; i < 6; ++i) b.Data(7 - i, i) = 2;  // 13 cells: fillCount 26
    b.Data(7, 0) = 2;
    Load(b);
    ASSERT_GE(model.fillCount(), 25);
    RandomRuleV1::modeType = 0;
    const std::vector<int> offer = rule.RandomShape(4000, 0);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[0], Draw(ShapeDatas::RandomFill));
    EXPECT_EQ(offer[1], Draw(ShapeDatas::RandomComplex));
    std::vector<int> kill = {6, 7, 8, 9, 18, 21, 25, 27, 31, 33, 35, 36, 37, 38};
    Oracle::OracleRule<RandomRuleV1> reference(twin, model, Inputs());
    engine::Random::SetClockSeedOverride(true, 900);
    // The reference works on twin, so its search uses up numbers and has to come after the first
    // two draws.
    const int dead = reference.GetCantDropShape(kill);
    // A result of 0 means no dead shape was found. The extra draw is made just in that case, as
    // the rule then fills the slot from the normal pool.
    EXPECT_EQ(offer[2], dead > 0 ? dead : Draw(ShapeDatas::RandomNormal));
}

TEST_F(RandomRuleV1Test, RevivedGamesSkipTheDeadShapeStepForAWhile) {
    engine::Log::SetDebugEnabled(true);
    Load(Diagonal());
    RandomRule_Base::_ignoreDeadNum = 2;
    // The counter is logged before it is lowered: 2, then 1. Both offers are three plain normal
    // draws, and the third offer finds 0 and logs nothing.
    for (int expected : {2, 1}) {
        const std::vector<int> offer = rule.RandomShape(5000, 0);
        EXPECT_TRUE(log->Contains(fmt::format("IgoneDeadNum:{0}", expected)));
        const int a = Draw(ShapeDatas::RandomNormal);
        const int b = Draw(ShapeDatas::RandomNormal);
        const int c = Draw(ShapeDatas::RandomNormal);
        EXPECT_EQ(offer, (std::vector<int>{a, b, c}));
    }
    log->Clear();
    rule.RandomShape(5000, 0);
    EXPECT_EQ(RandomRule_Base::_ignoreDeadNum, 0);
    EXPECT_FALSE(log->Contains("IgoneDeadNum"));
}

TEST_F(RandomRuleV1Test, NothingFitsGivesTwoDeadIdsAndATopUp) {
    BoardData b = BoardData::fillFullData();
    b.Data(2, 5) = 0;
    Load(b);
    const std::vector<int> offer = rule.RandomShape(5000, 0);
    // With one free cell just the one-cell shape fits, id 1, which the copy leaves out. Pop keeps
    // the two dead ids from being the same entry.
    std::vector<int> dead(ShapeDatas::RandomAll.begin() + 1, ShapeDatas::RandomAll.end());
    const int a = Pop(dead);
    const int c = Pop(dead);
    const int d = Draw(ShapeDatas::RandomNormal);
    EXPECT_EQ(offer, (std::vector<int>{a, c, d}));
    EXPECT_NE(offer[0], 1);
    EXPECT_NE(offer[1], 1);
}

TEST_F(RandomRuleV1Test, ResetLimitInClassicAndHardMode) {
    settings.diffRateClassicValue = 0;
    rule.ResetLimit(2.0f);
    EXPECT_EQ(std::vector<int>(
                  {rule.limitScore1(), rule.limitScore2(), rule.limitScore3(), rule.limitScore4()}),
              (std::vector<int>{2000, 4000, 6000, 8000}));
    // Hard mode halves the first three limits, such as 2000 to 1000, and leaves the fourth at
    // 8000.
    game.hardMode = true;
    rule.ResetLimit(2.0f);
    EXPECT_EQ(std::vector<int>(
                  {rule.limitScore1(), rule.limitScore2(), rule.limitScore3(), rule.limitScore4()}),
              (std::vector<int>{1000, 2000, 3000, 8000}));
    game.journey = true;
    rule.ResetLimit(2.0f);
    EXPECT_EQ(rule.limitScore1(), 400) << "journey thresholds ignore hard mode";
    EXPECT_EQ(rule.limitScore4(), 1600);
}

TEST_F(RandomRuleV1Test, ResetLimitCopiesTheRoleType) {
    settings.roleTypeValue = 1;
    rule.ResetLimit(1.0f);
    EXPECT_EQ(RandomRuleV1::modeType, 1);
    settings.roleTypeValue = std::nullopt;
    rule.ResetLimit(1.0f);
    EXPECT_EQ(RandomRuleV1::modeType, 1) << "no record keeps the last value";
}

TEST_F(RandomRuleV1Test, BeatingTheBestMovesEveryCrowdedOfferToTheTopBand) {
    Load(Diagonal());
    game.newBestScore = true;
    // With a new best score the fourth limit moves to one below the score, and follows it on the
    // next offer: 1200 gives 1199, 1300 gives 1299.
    rule.RandomShape(1200, 0);
    EXPECT_EQ(rule.limitScore4(), 1199);
    rule.RandomShape(1300, 0);
    EXPECT_EQ(rule.limitScore4(), 1299);
    settings.bestLimitRuleTypeValue = 0;
    rule.ResetLimit(1.0f);
    rule.RandomShape(1300, 0);
    EXPECT_EQ(rule.limitScore4(), 4000);
}

class RandomRuleV1ExTest : public RuleFixture {
protected:
    RandomRuleV1Ex rule{random, model, Inputs()};
};

TEST_F(RandomRuleV1ExTest, LevelClimbsOneStepPerOffer) {
    model.UpdateData(board);
    rule.RandomShape(999, 0);
    EXPECT_EQ(rule.diffLv(), 1);
    EXPECT_FALSE(log->Contains("Diff:"));
    rule.RandomShape(1000, 0);
    EXPECT_EQ(rule.diffLv(), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Diff:2 (1000/2500)"));
    // 5000 is past 2500 and lifts level 2 to 3, which is the top: 9000 changes nothing and adds no
    // third log line.
    rule.RandomShape(5000, 0);
    EXPECT_EQ(rule.diffLv(), 3);
    rule.RandomShape(9000, 0);
    EXPECT_EQ(rule.diffLv(), 3);
    EXPECT_EQ(log->Count("Diff:"), 2u);
    rule.ResetLimit(1.0f);
    EXPECT_EQ(rule.diffLv(), 1);
}

// The level climbs at 1000 and at 2500, not one point before, on a new generator and on one
// reset in the middle of its climb.
TEST_F(RandomRuleV1ExTest, LevelsClimbAtTheirLimitsNotBefore) {
    model.UpdateData(board);
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "after a reset at level 3" : "as constructed");
        if (reset) {
            // Both passes use the same rule object. The first leaves it at level 3, so without the
            // reset the step at 999 would not find level 1.
            rule.RandomShape(3000, 0);
            ASSERT_EQ(rule.diffLv(), 3);
            rule.ResetLimit(1.0f);
        }
        const std::pair<int, int> steps[] = {{999, 1}, {1000, 2}, {2499, 2}, {2500, 3}};
        for (const auto& [score, level] : steps) {
            rule.RandomShape(score, 0);
            EXPECT_EQ(rule.diffLv(), level) << "score " << score;
        }
    }
}

TEST_F(RandomRuleV1ExTest, GradesLimitLineCompletion) {
    Load(Fixtures::BoardFromRows({"........", "........", "........", "........", "........",
                                  "........", "........", "#####..."}));
    // Grade of 4 (XXX) is 1 by size; 17 and the 3 x 3 shapes are above level 1.
    EXPECT_EQ(rule.GetTryDropShape({5, 7}, ShapeDatas::RandomH3, 1), 4);
    rule.ClearTryDrop(0);
    // Without a grade row for 4 the completing shape is refused: the call returns 0 and logs an
    // error, rather than letting the shape pass as easy.
    grades.rows.erase(std::remove_if(grades.rows.begin(), grades.rows.end(),
                                     [](const ShapeGrade& g) { return g.id == 4; }),
                      grades.rows.end());
    EXPECT_EQ(rule.GetTryDropShape({5, 7}, ShapeDatas::RandomH3, 1), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No shape grade for id 4"));
    // On a free board the level decides: 35 (grade 3) waits for level 3.
    Load(BoardData(8));
    rule.ClearTryDrop(0);
    EXPECT_EQ(rule.GetTryDropShape({0, 0}, {35, 10, 2}, 1), 2);
    // Score 1000 lifts the level to 2. 35 is still too hard, but 10, passed over at level 1, is
    // now taken ahead of 2, which comes later in the list.
    rule.RandomShape(1000, 0);
    rule.ClearTryDrop(0);
    EXPECT_EQ(rule.GetTryDropShape({0, 0}, {35, 10, 2}, 1), 10);
}

}  // namespace
}  // namespace Tile::Logic
