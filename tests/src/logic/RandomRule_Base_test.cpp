/*
 * Checks the shape-picking base rule on small hand-made boards: which nearly complete lines it
 * records and in what order, how it claims cells for shapes it tries, which shapes it offers, and
 * where its score thresholds lie. Tests load a board into the shared model, run ComputeData where
 * line records are needed, and read the result through the rule's accessors. Claims persist
 * between calls, so they must be released before the same cells can be tried afresh. Where chance
 * decides, the expected value comes from a second generator with the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/src/logic/support/RuleFixture.h"

namespace Tile::Logic {
namespace {

class BaseRule : public RandomRule_Base {
public:
    using RandomRule_Base::RandomRule_Base;
    std::vector<int> RandomShape(int, int) override { return {}; }
};

class RandomRuleBaseTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        // The rule is built on the model, not the board, so a direct edit of board needs another
        // UpdateData before it counts.
        model.UpdateData(board);
    }
    int Claimed() const {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) n += rule.tryDropData()(x, y) != 0;
        return n;
    }
    // The rule sees later changes to settings, game and model, so a test can alter them and simply
    // compute again.
    BaseRule rule{random, model, Inputs()};
};

const std::vector<std::string_view> kRow7Five = {
    "........", "........", "........", "........", "........", "........", "........", "#####...",
};

TEST_F(RandomRuleBaseTest, EmptyBoardHasNoNearlyCompleteLines) {
    // The second argument is the fewest filled cells a line needs: with 3 no empty line qualifies,
    // while 0 would record all sixteen.
    rule.ComputeData(0, 3);
    EXPECT_TRUE(rule.lstFillInfo().empty());
}

TEST_F(RandomRuleBaseTest, RowOfFiveGivesOneRecordWeightedByFill) {
    Load(Fixtures::BoardFromRows(kRow7Five));
    rule.ComputeData(0, 3);
    ASSERT_EQ(rule.lstFillInfo().size(), 1u);
    const FillInfo& info = rule.lstFillInfo()[0];
    EXPECT_TRUE(info.isH);
    EXPECT_EQ(info.startPos, (CellPos{5, 7}));
    EXPECT_EQ(info.space, 3);
    EXPECT_EQ(info.serialSpace, 3);
    // At score 0 the fill term lowers the weight from 15 to 13; the two cases below switch that
    // term off, once by score and once by setting.
    EXPECT_EQ(info.weight, 13);
    rule.ComputeData(1000, 3);  // score at the first threshold: no fill
    EXPECT_EQ(rule.lstFillInfo()[0].weight, 15);
    settings.weightFillValValue = 8;  // fillCount 10 is above it: no fill
    rule.ComputeData(0, 3);
    EXPECT_EQ(rule.lstFillInfo()[0].weight, 15);
}

TEST_F(RandomRuleBaseTest, FirstRunOfARowWithGaps) {
    Load(Fixtures::BoardFromRows({"........", "........", "........", "#.#.####", "........",
                                  "........", "........", "........"}));
    // Row 3 is empty at x = 1 and x = 3, so space is 2, but serialSpace measures just the first
    // unbroken run, one cell long. Score 5000 is past the first threshold and gives 7; at score 0
    // the fill term takes off 6.
    rule.ComputeData(5000, 3);
    ASSERT_EQ(rule.lstFillInfo().size(), 1u);
    EXPECT_EQ(rule.lstFillInfo()[0].startPos, (CellPos{1, 3}));
    EXPECT_EQ(rule.lstFillInfo()[0].space, 2);
    EXPECT_EQ(rule.lstFillInfo()[0].serialSpace, 1);
    EXPECT_EQ(rule.lstFillInfo()[0].weight, 7);
    rule.ComputeData(0, 3);
    EXPECT_EQ(rule.lstFillInfo()[0].weight, 1);
}

TEST_F(RandomRuleBaseTest, ClaimedCellsStopRunsButStillCountAsSpace) {
    Load(Fixtures::BoardFromRows(kRow7Five));
    ASSERT_TRUE(rule.TryDrop({5, 7}, *ShapeDatas::Get(1), 3));
    // The claim on (5, 7) changes no board cell: space still counts x = 5, 6 and 7, while the run
    // now begins at 6 and has length 2.
    rule.ComputeData(5000, 3);
    ASSERT_EQ(rule.lstFillInfo().size(), 1u);
    EXPECT_EQ(rule.lstFillInfo()[0].startPos, (CellPos{6, 7}));
    EXPECT_EQ(rule.lstFillInfo()[0].space, 3);
    EXPECT_EQ(rule.lstFillInfo()[0].serialSpace, 2);
}

TEST_F(RandomRuleBaseTest, ThreeRecordsMayReverseEqualWeights) {
    // Column 0 and row 4 each open with a run of four empty cells, column 7 with a single gap at
    // row 1. All three have exactly the minimum of three filled cells.
    Load(Fixtures::BoardFromRows({".......#", "........", ".......#", "........", "#....#.#",
                                  "#.......", "#.......", "........"}));
    rule.ComputeData(5000, 3);
    const auto& infos = rule.lstFillInfo();
    ASSERT_EQ(infos.size(), 3u);
    // Scan order is column 0 (4), row 4 (4), column 7 (7); the swap network moves column 7 to
    // the front and leaves row 4 before column 0.
    EXPECT_EQ(infos[0].startPos, (CellPos{7, 1}));
    EXPECT_EQ(infos[0].weight, 7);
    EXPECT_EQ(infos[1].startPos, (CellPos{1, 4}));
    EXPECT_TRUE(infos[1].isH);
    EXPECT_EQ(infos[2].startPos, (CellPos{0, 0}));
}

TEST_F(RandomRuleBaseTest, OtherLengthsKeepScanOrderForEqualWeights) {
    Load(Fixtures::BoardFromRows({"###.....", "###.....", "###.....", "........", "........",
                                  "........", "........", "........"}));
    rule.ComputeData(5000, 3);
    const auto& infos = rule.lstFillInfo();
    ASSERT_EQ(infos.size(), 6u);  // rows 0..2 and columns 0..2, all weight 13
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(infos[2 * i].isH);
        EXPECT_EQ(infos[2 * i].startPos, (CellPos{3, i}));
        EXPECT_FALSE(infos[2 * i + 1].isH);
        EXPECT_EQ(infos[2 * i + 1].startPos, (CellPos{i, 3}));
    }
}

TEST_F(RandomRuleBaseTest, FailedTrialKeepsEarlierClaimsUntilReleased) {
    // Shape 10 meets the filled cell (1, 1) only after claiming its three other cells, and TryDrop
    // does not undo them. The caller has to release the id, or those cells go on blocking later
    // trials.
    board.Data(1, 1) = 1;
    model.UpdateData(board);
    EXPECT_FALSE(rule.TryDrop({0, 0}, *ShapeDatas::Get(10), 4));
    EXPECT_EQ(rule.tryDropData()(0, 0), 4);
    EXPECT_EQ(rule.tryDropData()(1, 0), 4);
    EXPECT_EQ(rule.tryDropData()(0, 1), 4);
    EXPECT_EQ(Claimed(), 3);
    EXPECT_FALSE(rule.TryDrop({1, 0}, *ShapeDatas::Get(2), 0)) << "claimed cells block";
    rule.ClearTryDrop(4);
    EXPECT_EQ(Claimed(), 0);
    EXPECT_TRUE(rule.TryDrop({1, 0}, *ShapeDatas::Get(2), 0));
    EXPECT_EQ(Claimed(), 0) << "id 0 claims nothing";
    // A shape that would pass the right or bottom edge is refused before any cell is claimed,
    // unlike one that meets a filled cell midway.
    EXPECT_FALSE(rule.TryDrop({7, 0}, *ShapeDatas::Get(2), 5));
    EXPECT_FALSE(rule.TryDrop({0, 7}, *ShapeDatas::Get(3), 5));
    EXPECT_EQ(Claimed(), 0);
}

TEST_F(RandomRuleBaseTest, ClearTryDropByIdOrAll) {
    ASSERT_TRUE(rule.TryDrop({0, 0}, *ShapeDatas::Get(2), 1));
    ASSERT_TRUE(rule.TryDrop({0, 1}, *ShapeDatas::Get(2), 2));
    // Shape 2 lies flat, so the two trials hold separate rows; releasing id 1 leaves the claim of
    // id 2 in place. Passing 0 releases all ids.
    rule.ClearTryDrop(1);
    EXPECT_EQ(rule.tryDropData()(0, 0), 0);
    EXPECT_EQ(rule.tryDropData()(0, 1), 2);
    EXPECT_TRUE(rule.TryDrop({0, 0}, *ShapeDatas::Get(2), 3));
    rule.ClearTryDrop(0);
    EXPECT_EQ(Claimed(), 0);
}

TEST_F(RandomRuleBaseTest, RowRunOfOneAboveAFilledCellFindsTheDiagonal) {
    board.Data(3, 5) = 1;
    model.UpdateData(board);
    // The filled cell (3, 5) lies directly below the anchor. Shape 15 covers (3, 4) and (4, 5) and
    // so passes beside it; once (4, 5) is filled too, no member fits and the answer is 0.
    EXPECT_EQ(rule.GetTryDropShape({3, 4}, ShapeDatas::RandomH1, 5), 15);
    EXPECT_EQ(rule.tryDropData()(3, 4), 5);
    EXPECT_EQ(rule.tryDropData()(4, 5), 5);
    EXPECT_EQ(Claimed(), 2) << "failed members were released";
    board.Data(4, 5) = 1;
    model.UpdateData(board);
    // The claim on (3, 4) from the first search must go, or the second would fail for that reason
    // alone.
    rule.ClearTryDrop(0);
    EXPECT_EQ(rule.GetTryDropShape({3, 4}, ShapeDatas::RandomH1, 5), 0);
    EXPECT_EQ(Claimed(), 0);
}

TEST_F(RandomRuleBaseTest, LongRunsTakeBarsWithoutClaims) {
    Load(Fixtures::BoardFromRows({"........", "........", "........", "........", "........",
                                  "........", "........", "####...."}));
    rule.ComputeData(0, 3);
    std::vector<int> shapes;
    // This call must draw no random number, since twin makes its first draw only afterwards and
    // has to match the next call.
    rule.MakeCanDrop(shapes, 3, 1, true);
    EXPECT_EQ(shapes, (std::vector<int>{6}));
    EXPECT_EQ(Claimed(), 0);

    // Without clear a coin flip first tries the three-wide list, where only 4 fits the bottom row.
    const int r = twin.Range(0, 100);
    shapes.clear();
    rule.MakeCanDrop(shapes, 3, 1, false);
    EXPECT_EQ(shapes, (std::vector<int>{r % 2 == 0 ? 4 : 6}));
    EXPECT_EQ(Claimed(), r % 2 == 0 ? 3 : 0);
}

TEST_F(RandomRuleBaseTest, MakeCanDropStopsAtCount) {
    Load(Fixtures::BoardFromRows({"#####...", "#####...", "#####...", "........", "........",
                                  "........", "........", "........"}));
    rule.ComputeData(0, 3);
    ASSERT_GE(rule.lstFillInfo().size(), 3u);
    std::vector<int> shapes = {2};
    rule.MakeCanDrop(shapes, 2, 1, false);
    EXPECT_EQ(shapes.size(), 2u);
    rule.ClearTryDrop(0);
    shapes = {2, 2, 2};
    rule.MakeCanDrop(shapes, 2, 1, false);
    EXPECT_GT(shapes.size(), 3u) << "a list already past count only grows";
}

TEST_F(RandomRuleBaseTest, RunsOutsideOneToFiveAreLogged) {
    rule.ComputeData(0, 0);  // every line of the empty board, run 8
    ASSERT_EQ(rule.lstFillInfo().size(), 16u);
    std::vector<int> shapes;
    // The shape lists cover runs of 1 to 5, so each of these records costs one log line and adds
    // nothing.
    rule.MakeCanDrop(shapes, 3, 1, false);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(log->Count("Error SerialSpace:8"), 16u);
}

TEST_F(RandomRuleBaseTest, ThresholdsFromTheRate) {
    struct Case {
        bool journey;
        float classic, journeyRate, rate;
        int l1, l2, l3, l4;
    };
    // The first threshold is 1000 in classic and 200 in journey, times the rate, times the mode's
    // setting unless that is 0: 200 * 1.2 * 1.5 = 360, but 200 * 2.0 = 400 with a setting of 0.
    // The others are two, three and four times the first.
    for (const Case& c : {Case{false, 0, 1, 1.5f, 1500, 3000, 4500, 6000},
                          Case{true, 1, 1.2f, 1.5f, 360, 720, 1080, 1440},
                          Case{false, 2, 1, 0.5f, 1000, 2000, 3000, 4000},
                          Case{true, -1, 0, 2.0f, 400, 800, 1200, 1600}}) {
        game.journey = c.journey;
        settings.diffRateClassicValue = c.classic;
        settings.diffRateJourneyValue = c.journeyRate;
        rule.ResetLimit(c.rate);
        EXPECT_EQ(rule.limitScore1(), c.l1);
        EXPECT_EQ(rule.limitScore2(), c.l2);
        EXPECT_EQ(rule.limitScore3(), c.l3);
        EXPECT_EQ(rule.limitScore4(), c.l4);
    }
    engine::Log::SetDebugEnabled(true);
    game.journey = false;
    settings.diffRateClassicValue = 0;
    rule.ResetLimit(1.5f);
    EXPECT_TRUE(log->Contains("Rate:1.5|0"));
    // A product beyond int is held at the largest int, and a NaN rate gives 0.
    rule.ResetLimit(1e30f);
    EXPECT_EQ(rule.limitScore4(), std::numeric_limits<int>::max());
    rule.ResetLimit(std::nanf(""));
    EXPECT_EQ(rule.limitScore1(), 0);
}

// Each threshold opens its band and the score one below stays in the band before, with the
// thresholds of construction and with those of a reset.
TEST_F(RandomRuleBaseTest, EachThresholdOpensItsBand) {
    const auto expectBands = [this] {
        const int limits[] = {rule.limitScore1(), rule.limitScore2(), rule.limitScore3(),
                              rule.limitScore4()};
        for (int band = 1; band <= 4; ++band) {
            const int limit = limits[band - 1];
            SCOPED_TRACE("threshold " + std::to_string(band) + " at " + std::to_string(limit));
            EXPECT_EQ(rule.Band(limit - 1), band - 1);
            EXPECT_EQ(rule.Band(limit), band);
        }
        EXPECT_EQ(rule.Band(0), 0);
    };
    {
        SCOPED_TRACE("as constructed");
        EXPECT_EQ(rule.limitScore1(), 1000);
        expectBands();
    }
    settings.diffRateClassicValue = 0;
    rule.ResetLimit(1.5f);
    {
        SCOPED_TRACE("after a reset");
        EXPECT_EQ(rule.limitScore1(), 1500);
        expectBands();
    }
}

TEST_F(RandomRuleBaseTest, DeadShapeOnASingleEmptyCellIsTheFirstShuffledId) {
    Load(BoardData::fillFullData());
    board.Data(4, 4) = 0;
    model.UpdateData(board);
    std::vector<int> pool = ShapeDatas::RandomKill;
    std::vector<int> expected = pool;
    engine::Random shuffler(900);  // the clock seed the fixture fixes
    // Repeats the back-to-front shuffle that GetCantDropShape applies to the pool with a
    // clock-seeded generator. With one empty cell no shape in the list fits, so the first shuffled
    // id is the answer.
    for (int n = static_cast<int>(expected.size()); n >= 2; --n)
        std::swap(expected[shuffler.Range(0, n)], expected[n - 1]);
    EXPECT_EQ(rule.GetCantDropShape(pool), expected.front());
    EXPECT_EQ(pool, expected) << "the caller's pool is reordered";
}

TEST_F(RandomRuleBaseTest, DeadShapeSearchOnAnEmptyBoardFindsNothing) {
    std::vector<int> pool = ShapeDatas::RandomKill;
    EXPECT_EQ(rule.GetCantDropShape(pool), 0);
}

TEST_F(RandomRuleBaseTest, DeadShapeNeedsAFreeCornerCell) {
    // 16 (.X/X.) fits only with its empty corner over a filled cell, so it counts as dead.
    Load(Fixtures::BoardFromRows({"#.######", ".#######", "########", "########", "########",
                                  "########", "########", "########"}));
    std::vector<int> pool = {16};
    // CheckCanDrop accepts the shape at (0, 0), since its cells (1, 0) and (0, 1) are empty; the
    // search passes over that place because (0, 0) itself is filled.
    EXPECT_TRUE(board.CheckCanDrop(*ShapeDatas::Get(16)));
    EXPECT_EQ(rule.GetCantDropShape(pool), 16);
}

TEST_F(RandomRuleBaseTest, RandomPickers) {
    std::vector<int> pool = {5, 9, 5};
    const int drawn = pool[twin.Range(0, 3)];
    EXPECT_EQ(rule.GetRandomShape_Pop(pool), drawn);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), drawn), drawn == 5 ? 1 : 0);
    // An empty pool falls back to shape 1 with an error log, whereas a pool where nothing fits
    // answers 0.
    EXPECT_EQ(rule.GetRandomShape({}), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "empty pool"));
    Load(BoardData::fillFullData());
    EXPECT_EQ(rule.GetRandomShape_CanDrop(ShapeDatas::RandomAll), 0);
    board.Data(0, 0) = 0;
    board.Data(1, 0) = 0;
    model.UpdateData(board);
    EXPECT_EQ(rule.GetRandomShape_CanDrop(ShapeDatas::RandomAll), 2);
}

}  // namespace
}  // namespace Tile::Logic
