/*
 * Pins the game rules as plain functions, without a scene or host: scoring and combos, the
 * difficulty at the start, revives, line clearing and journey targets. Most tests compare literal
 * inputs with literal results, placing values on both sides of a threshold. Where a rule draws
 * random numbers, a second generator in the same state repeats the expected draws, which checks
 * their order and number as well as the result.
 */
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "src/logic/BoardMask.h"
#include "src/logic/ShapeDatas.h"
#include "src/rules/JourneyRules.h"
#include "src/rules/LineRules.h"
#include "src/rules/ReviveRules.h"
#include "src/rules/ScoreRules.h"
#include "src/rules/StartRules.h"

namespace {

using namespace Tile::Rules;
using Tile::Logic::BoardData;

TEST(ScoreRulesTest, ClearScoreByLinesComboAndMode) {
    struct Case {
        int lines, combo;
        bool classic;
        int score;
    };
    // In classic games the table score is multiplied by combo + 1: two lines at combo 1 give 30 *
    // 2 = 60, three at combo 2 give 60 * 3 = 180, and one at combo 5 gives 10 * 6 = 60.
    const Case cases[] = {
        {1, 0, true, 10},  {2, 0, true, 30},  {3, 0, true, 60},
        {6, 0, true, 210}, {9, 0, true, 210},  // more lines than the table keep its last score
        {2, 1, true, 60},  {3, 2, true, 180}, {1, 5, true, 60},
        {2, 3, false, 30},  // journeys do not multiply
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreRules::ClearScore(c.lines, c.combo, c.classic), c.score)
            << c.lines << " lines, combo " << c.combo << (c.classic ? " classic" : " journey");
}

TEST(ScoreRulesTest, ComboOutlivesOneRefillAndClosesAtTheSecond) {
    // Starts as true so that the false expected below proves AfterRefill writes the flag even when
    // there is no combo to close.
    bool closed = true;
    EXPECT_EQ(ScoreRules::AfterRefill({0, 0}, closed).comboNum, 0);
    EXPECT_FALSE(closed);

    // A clear raises the combo from 1 to 2 and sets the refill count back to 0, which gives the
    // combo a full allowance again.
    ComboState combo = ScoreRules::AfterClear({1, 1});
    EXPECT_EQ(combo.comboNum, 2);
    EXPECT_EQ(combo.comboDropNum, 0);
    combo = ScoreRules::AfterRefill(combo, closed);
    EXPECT_FALSE(closed);
    EXPECT_EQ(combo.comboNum, 2);
    EXPECT_EQ(combo.comboDropNum, 1);
    combo = ScoreRules::AfterRefill(combo, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(combo.comboNum, 0);
    EXPECT_EQ(combo.comboDropNum, 0);
}

TEST(ScoreRulesTest, AllClearAndBestScoreBelongToTheirModes) {
    EXPECT_TRUE(ScoreRules::IsAllClear(true, 0));
    EXPECT_FALSE(ScoreRules::IsAllClear(true, 1));
    EXPECT_FALSE(ScoreRules::IsAllClear(false, 0));
    EXPECT_TRUE(ScoreRules::RaisesBest(true, 100, 101));
    // Equalling the best score does not raise it; the new score must be higher.
    EXPECT_FALSE(ScoreRules::RaisesBest(true, 100, 100));
    EXPECT_FALSE(ScoreRules::RaisesBest(false, 100, 500));
}

// The expected rates use the same curve as the rule, so the table checks which wave position is
// chosen. Two points of the curve itself are pinned at the end of the test.
float Curve(float t) {
    return StartRules::DefaultRateCurve(t);
}

TEST(StartRulesTest, PhaseAndRateOfEachKindOfPlayer) {
    const Tile::RandomRuleCfg rule;  // novices up to 2 games, wave 0.3, easy from 4000
    struct Case {
        const char* what;
        StartInputs in;
        EasyType type;
        float rate;
        float lastRateVal;
    };
    // A normal game moves the last wave position on by 0.13 and wraps past 1: 0.5 becomes 0.63,
    // and 0.95 becomes 1.08, then 0.08. A novice gets the fixed 0.3 whatever the last position
    // was, and the easy phase leaves the position where it stood.
    const Case cases[] = {
        {"novice", {true, 0, 0, 2, 0.7f}, EasyType::Novice, Curve(0.3f) + 1, 0.3f},
        {"normal walks the wave", {true, 0, 0, 3, 0.5f}, EasyType::Normal, Curve(0.63f) + 1, 0.63f},
        {"the wave wraps", {true, 0, 0, 3, 0.95f}, EasyType::Normal, Curve(0.08f) + 1, 0.08f},
        {"easy phase from the best score",
         {true, 5500, 1, 9, 0.2f},
         EasyType::BestEasy,
         1.5f,
         0.2f},
        {"easy phase never below the wave",
         {true, 1000, 1, 9, 0.5f},
         EasyType::BestEasy,
         Curve(0.5f) + 1,
         0.5f},
        {"journeys have no easy phase",
         {false, 5500, 1, 9, 0.5f},
         EasyType::Normal,
         Curve(0.63f) + 1,
         0.63f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartPhase p = StartRules::ChoosePhase(c.in, rule, StartRules::DefaultRateCurve,
                                                     StartRules::kRateOffset);
        EXPECT_EQ(p.easyType, c.type);
        // Compared with a tolerance because float sums such as 0.95 + 0.13 - 1 do not land exactly
        // on 0.08.
        EXPECT_NEAR(p.rate, c.rate, 1e-5);
        EXPECT_NEAR(p.lastRateVal, c.lastRateVal, 1e-5);
    }
    EXPECT_NEAR(Curve(0.5f), 0.3f, 1e-6);
    EXPECT_NEAR(Curve(0), 0.0f, 1e-6);
}

TEST(StartRulesTest, HardModeAtStartAndInUse) {
    Tile::HardModeCfg hard;
    EXPECT_EQ(StartRules::HardModeAtStart(hard, 3), HardModeStart::Keep);
    EXPECT_EQ(StartRules::HardModeAtStart(hard, 0), HardModeStart::Reset);
    // Being disabled outranks the remaining count: the same 3 that gave Keep above now gives
    // SwitchOff.
    hard.enabled = false;
    EXPECT_EQ(StartRules::HardModeAtStart(hard, 3), HardModeStart::SwitchOff);
    // The limit is exclusive, so 1 is not enough and 2 is. The config is still disabled here,
    // which shows that UseHardMode goes by its first argument and the limit, not by the enabled
    // flag.
    hard.valueX = 1;
    EXPECT_FALSE(StartRules::UseHardMode(true, 1, hard));
    EXPECT_TRUE(StartRules::UseHardMode(true, 2, hard));
    EXPECT_FALSE(StartRules::UseHardMode(false, 9, hard));
}

TEST(StartRulesTest, DefaultBoardOnlyForExperiencedPlayersAndOneDraw) {
    struct Case {
        bool classicDefault;
        int classicCount, best;
        bool uses;
    };
    // Both thresholds are inclusive, at 3 games and a best score of 3000. Each of the other rows
    // breaks one condition while the rest hold.
    const Case cases[] = {{true, 3, 3000, true},
                          {true, 2, 3000, false},
                          {true, 3, 2999, false},
                          {false, 9, 9000, false}};
    for (const Case& c : cases)
        EXPECT_EQ(StartRules::UsesDefaultBoard(c.classicDefault, c.classicCount, c.best), c.uses)
            << c.classicCount << " games, best " << c.best;

    engine::Random random(4);
    // The same seed gives the same sequence, so the twin predicts each draw.
    engine::Random twin(4);
    EXPECT_EQ(StartRules::PickDefaultBoard(5, random), twin.Range(0, 5));
    // Without boards nothing is drawn, so the draws after it stay those of the scene.
    EXPECT_FALSE(StartRules::PickDefaultBoard(0, random));
    // The generators agree here only if the first pick took exactly one number and the empty pick
    // took none.
    EXPECT_EQ(random.Range(0, 1000), twin.Range(0, 1000));
}

TEST(ReviveRulesTest, LimitAndVideo) {
    int asked = 0;
    // Counts how often it is asked and says no, so a refusal can be told apart from a question
    // never put.
    auto ready = [&asked] {
        ++asked;
        return false;
    };
    EXPECT_TRUE(ReviveRules::CanRevive(0, 2, ready));  // the first revive needs no ready video
    EXPECT_FALSE(ReviveRules::CanRevive(2, 2, ready));
    EXPECT_EQ(asked, 0) << "the video is asked only when it decides";
    EXPECT_FALSE(ReviveRules::CanRevive(1, 2, ready));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ReviveRules::CanRevive(40, 0, [] { return true; }));  // 0: no limit
}

// Builds a board from eight strings of eight characters, top row first: a dot is empty, a digit is
// its own value, and letters are items from 101 up, so B becomes 102. Strings are indexed by row
// first, the board by column first.
BoardData Board(const char* rows[8]) {
    BoardData board(8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = rows[y][x];
            board.Data(x, y) = c == '.'   ? 0
                               : c >= 'A' ? static_cast<uint8_t>(101 + c - 'A')
                                          : static_cast<uint8_t>(c - '0');
        }
    return board;
}

TEST(LineRulesTest, FullRowsAndColumnsClearTogetherAndItemsCountOnce) {
    const char* rows[8] = {"1111A111", "1......1", "2......1", "B.......",
                           "1.......", "1.......", "1.......", "11111111"};
    BoardData board = Board(rows);
    const FullLines full = LineRules::Find(Tile::Logic::BoardMask::Occupancy(board), 8);
    EXPECT_EQ(full.rows, (std::vector<int>{0, 7}));
    EXPECT_EQ(full.cols, (std::vector<int>{0}));
    // The full lines must be known before any cell is emptied. Clearing rows 0 and 7 first would
    // leave gaps in column 0 at both ends, and the count would be 2 instead of 3.
    const ClearResult cleared = LineRules::Clear(board);
    EXPECT_EQ(cleared.lines, 3);
    EXPECT_EQ(cleared.items, (std::vector<int>{101, 102}));  // A on row 0, B on column 0
    EXPECT_EQ(LineRules::FilledCells(board), 2);             // column 7's cells of rows 1 and 2
    EXPECT_EQ(board.Data(7, 1), 1);
    EXPECT_EQ(LineRules::Clear(board).lines, 0);
}

TEST(LineRulesTest, PlaceSetsOnlyTheShapeCells) {
    Tile::Logic::ShapeDatas::Init();
    BoardData board(8);
    for (const auto& shape : Tile::Logic::ShapeDatas::Datas()) {
        board.Clear();
        // 8 minus the size is the last position that fits: a shape three cells wide goes to x = 5
        // and covers 5 to 7, so an offset error would show at the edge.
        const int cells = LineRules::Place(board, shape, 8 - shape.sizeX, 8 - shape.sizeY, 3);
        EXPECT_EQ(cells, static_cast<int>(shape.cellOffsets.size())) << "shape " << shape.shapeId;
        // The shape's mask is anchored at the top left corner, so shifting it by the bit of the
        // target cell gives the occupancy expected there.
        EXPECT_EQ(Tile::Logic::BoardMask::Occupancy(board),
                  shape.cellMask << Tile::Logic::BoardMask::Bit(8 - shape.sizeX, 8 - shape.sizeY))
            << "shape " << shape.shapeId;
    }
}

TEST(JourneyRulesTest, TargetsAndItemsOnShapes) {
    EXPECT_TRUE(JourneyRules::ScoreTargetReached(220, 220));
    EXPECT_FALSE(JourneyRules::ScoreTargetReached(219, 220));

    // TakeItem counts down in place and returns true just for the take that reaches zero: 2 to 1
    // is false, 1 to 0 is true, and at 0 nothing changes.
    int count = 2;
    EXPECT_FALSE(JourneyRules::TakeItem(count));
    EXPECT_TRUE(JourneyRules::TakeItem(count)) << "the second of two meets the target";
    EXPECT_FALSE(JourneyRules::TakeItem(count)) << "a met target takes no more";
    EXPECT_EQ(count, 0);

    engine::Random random(8);
    // With no open item, or no cell to carry it, there is no pick.
    EXPECT_FALSE(JourneyRules::PickShapeItem({}, 4, random));
    EXPECT_FALSE(JourneyRules::PickShapeItem({{101, 2}}, 0, random));
    const std::map<int, int> open = {{101, 3}, {104, 1}, {106, 2}};
    for (int i = 0; i < 50; ++i) {
        // Copied afresh in each round, so the twin repeats the very draws the call is about to
        // make.
        engine::Random twin = random;
        const auto item = JourneyRules::PickShapeItem(open, 5, random);
        ASSERT_TRUE(item);
        // The item is drawn first, then the cell, as the scene always drew them.
        auto it = open.begin();
        // The map is ordered by id, so draws 0, 1 and 2 mean 101, 104 and 106. The mapped counts
        // do not weight the choice.
        std::advance(it, twin.Range(0, 3));
        EXPECT_EQ(item->itemId, it->first);
        EXPECT_EQ(item->cell, twin.Range(0, 5));
    }
}

}  // namespace
