/*
 * Exercises the board model that the shape rules ask about the current position: fill counts,
 * empty areas, and which shapes of a list can still be placed. A test hands a board to UpdateData
 * first, since the other queries answer from what that call took in. CheckShapes sorts ids into
 * two output lists under a time budget, and its clock and its choice of path are static switches.
 * The fixture therefore captures the log and resets the statics after each test. The weighing and
 * ordering of line records is checked separately, without a model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "src/logic/FillInfo.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"

namespace Tile::Logic {
namespace {

// The members are built before SetUp runs, so the sink already exists when it is installed. Log
// and LogicBoard settings are process-wide, and TearDown resets both so that a manual clock or
// debug logging does not reach the next test.
class LogicBoardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetSink(log); }
    void TearDown() override {
        engine::Log::ResetStatics();
        LogicBoard::ResetStatics();
    }
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    LogicBoard model{8};
};

TEST_F(LogicBoardTest, CountsAreDoubledFills) {
    BoardData board(8);
    model.UpdateData(board);
    EXPECT_EQ(model.fillCount(), 0);
    EXPECT_EQ(model.hCounts(), std::vector<int>(8, 0));
    EXPECT_EQ(model.vCounts(), std::vector<int>(8, 0));

    board.Data(0, 7) = 1;
    // The values 1, 200 and 101 all count as one filled cell; the stored number does not matter
    // here.
    board.Data(1, 7) = 200;
    board.Data(1, 2) = 101;
    model.UpdateData(board);
    // Each cell counts once for its row and once for its column, so three cells give 6 and a full
    // board 128. hCounts is indexed by y (row 7 holds two cells), vCounts by x (column 1 holds
    // two).
    EXPECT_EQ(model.fillCount(), 6);
    EXPECT_EQ(model.hCounts(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 2}));
    EXPECT_EQ(model.vCounts(), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0}));

    model.UpdateData(BoardData::fillFullData());
    EXPECT_EQ(model.fillCount(), 128);
}

TEST_F(LogicBoardTest, EmptyAreas) {
    BoardData board(8);
    model.UpdateData(board);
    auto areas = model.AnalyzeBoardState();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].Positions.size(), 64u);
    EXPECT_EQ(areas[0].StartPos, (CellPos{0, 0}));
    EXPECT_EQ(areas[0].Width(), 8);
    EXPECT_EQ(areas[0].Height(), 8);
    EXPECT_EQ(areas[0].ToString(), "EmptyArea. Pos:(0, 0) Size:8,8");

    board.Data(1, 1) = 3;
    model.UpdateData(board);
    areas = model.AnalyzeBoardState();
    ASSERT_EQ(areas.size(), 2u);
    // The first area spans 8 x 8, but its column 1 ends at the filled (1, 1): seven columns of 8
    // plus the single cell (1, 0) make 57. Width and height describe the span, not the number of
    // cells.
    EXPECT_EQ(areas[0].Positions.size(), 57u);
    EXPECT_EQ(areas[0].Width(), 8);
    EXPECT_EQ(areas[0].Height(), 8);
    // The six cells below the filled one are left for a second area. It is one column wide because
    // its neighbours already belong to the first area.
    EXPECT_EQ(areas[1].StartPos, (CellPos{1, 2}));
    EXPECT_EQ(areas[1].Positions.size(), 6u);
    EXPECT_EQ(areas[1].Positions.back(), (CellPos{1, 7}));
    EXPECT_EQ(areas[1].Width(), 1);
    EXPECT_EQ(areas[1].Height(), 6);

    model.UpdateData(BoardData::fillFullData());
    EXPECT_TRUE(model.AnalyzeBoardState().empty());
}

TEST_F(LogicBoardTest, ScanStopsAtTheFirstRowAndColumnRuns) {
    const BoardData board = Fixtures::BoardFromRows({
        "..#.....",
        "........",
        "#.......",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    model.UpdateData(board);
    // The scan marks the cells it takes in this grid, which is how a later scan knows to leave
    // them out.
    Grid<uint8_t> visited(8);
    const EmptyArea area = model.ScanEmptyArea(0, 0, visited);
    // Row run x 0..1, column run y 0..1; the rectangle is 2 x 2.
    EXPECT_EQ(area.Positions, (std::vector<CellPos>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(visited(1, 1));
    EXPECT_FALSE(visited(1, 2));
    // A start outside the board gives an empty area instead of reading past the grid.
    EXPECT_TRUE(model.ScanEmptyArea(9, 0, visited).Positions.empty());
    EmptyArea empty;
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
}

TEST_F(LogicBoardTest, CheckShapesSkipsTheSingleCellAndIgnoredIds) {
    model.UpdateData(BoardData::fillFullData());
    std::vector<int> can;
    // The stale 99 shows that the output lists are cleared first: a list that was only appended to
    // would end up with 42 entries.
    std::vector<int> cant = {99};
    model.CheckShapes(ShapeDatas::RandomAll, can, cant, nullptr);
    EXPECT_TRUE(can.empty());
    EXPECT_EQ(cant.size(), 41u);
    EXPECT_EQ(std::count(cant.begin(), cant.end(), 1), 0);

    BoardData board(8);
    board.Data(0, 0) = 1;
    model.UpdateData(board);
    const std::vector<int> ignore = {4, 20};
    // Id 1 stands at both ends and reaches neither list. Ids 4 and 20 are dropped by the ignore
    // list, which leaves 8 and 35; the call below without it brings both back.
    model.CheckShapes({1, 4, 8, 20, 35, 1}, can, cant, &ignore);
    EXPECT_EQ(can, (std::vector<int>{8, 35}));
    EXPECT_TRUE(cant.empty());
    model.CheckShapes({1, 4, 8, 20}, can, cant, nullptr);
    EXPECT_EQ(can, (std::vector<int>{4, 8, 20}));
}

TEST_F(LogicBoardTest, UnknownIdsAreLoggedAndLeftOut) {
    BoardData board(8);
    model.UpdateData(board);
    std::vector<int> can;
    std::vector<int> cant;
    // The unknown id sits in the middle to show that it is skipped without ending the run: 3 after
    // it is still tested.
    model.CheckShapes({2, 77, 3}, can, cant, nullptr);
    EXPECT_EQ(can, (std::vector<int>{2, 3}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Unknown shape id 77"));
}

// A plain function pointer serves as the clock, so its state has to be a global. The unit is
// nanoseconds, and each test using it must start it from 0.
int64_t g_now = 0;
int64_t ManualClock() {
    g_now += 11'000'000;  // every reading moves on 11 ms
    return g_now;
}

TEST_F(LogicBoardTest, BudgetCutsTheListsShort) {
    g_now = 0;
    LogicBoard::SetBudgetClock(&ManualClock);
    // The UseTime line is written only with debug logging on, and the last check below needs it.
    engine::Log::SetDebugEnabled(true);
    BoardData board(8);
    model.UpdateData(board);
    std::vector<int> can;
    std::vector<int> cant;
    // Three times the catalogue, so the list outlasts one stride.
    std::vector<int> ids;
    for (int round = 0; round < 3; ++round)
        ids.insert(ids.end(), ShapeDatas::RandomAll.begin(), ShapeDatas::RandomAll.end());
    model.CheckShapes(ids, can, cant, nullptr);
    // The first reading after the start, kBudgetStride ids in, is already over budget.
    static_assert(LogicBoard::kBudgetStride < 3 * 41);
    // The stride already tested is kept whole and the rest of the list is dropped. On an empty
    // board each of those ids fits, so the count equals the stride and the other list stays empty.
    EXPECT_EQ(can.size(), static_cast<size_t>(LogicBoard::kBudgetStride));
    EXPECT_EQ(can.front(), 2);
    EXPECT_TRUE(cant.empty());
    // The clock is read three times, at 11, 22 and 33 ms: start, budget check and end. The logged
    // time is 33 - 11 = 22.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "UseTime:22"));
}

TEST_F(LogicBoardTest, UseTimeLineOnlyWithDebugOn) {
    BoardData board(8);
    model.UpdateData(board);
    std::vector<int> can;
    std::vector<int> cant;
    model.CheckShapes(ShapeDatas::RandomAll, can, cant, nullptr);
    EXPECT_EQ(log->Count("UseTime:"), 0u);
    engine::Log::SetDebugEnabled(true);
    model.CheckShapes(ShapeDatas::RandomAll, can, cant, nullptr);
    EXPECT_EQ(log->Count("UseTime:"), 1u);
    EXPECT_EQ(can.size(), 41u);
}

TEST_F(LogicBoardTest, BoardOfAnotherSizeIsRefused) {
    BoardData small(4);
    model.UpdateData(small);
    // The model was built for 8 x 8, so a 4 x 4 board is not taken over and, with no earlier
    // board, the pointer stays null.
    EXPECT_EQ(model.boardData(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Board of size 4"));
}

TEST(FillInfo, WeightsOrderAndText) {
    struct Case {
        int space, serial;
        bool fill;
        int weight;
    };
    // Each pair differs only in the fill flag, which lowers the weight each time: 15 to 13, 6 to 2
    // and 7 to 1.
    for (const Case& c : {Case{3, 3, false, 15}, Case{3, 3, true, 13}, Case{5, 2, false, 6},
                          Case{5, 2, true, 2}, Case{2, 1, false, 7}, Case{2, 1, true, 1}}) {
        FillInfo info{true, {0, 0}, c.space, c.serial};
        info.ComputeWeight(c.fill);
        EXPECT_EQ(info.weight, c.weight) << c.space << "/" << c.serial << " fill " << c.fill;
    }
    const auto weighing = [](int weight) { return FillInfo{true, {0, 0}, 0, 0, weight}; };
    std::vector<FillInfo> infos = {weighing(6), weighing(15), weighing(13)};
    std::sort(infos.begin(), infos.end(),
              [](const FillInfo& a, const FillInfo& b) { return FillInfo::Comparison(a, b) < 0; });
    EXPECT_EQ(infos[0].weight, 15);
    EXPECT_EQ(infos[1].weight, 13);
    EXPECT_EQ(infos[2].weight, 6);
    EXPECT_EQ(FillInfo::Comparison(infos[0], infos[0]), 0);
    EXPECT_EQ(FillInfo::Comparison(infos[2], infos[0]), 1);
    const FillInfo row{true, {5, 7}, 3, 3};
    EXPECT_EQ(row.ToString(), "Pos:(5, 7) Space:3/3 isH:true ");
}

// Long lists take one pass over the catalogue where the processor can; the id-by-id path must
// give the same lists, in the same order, with the same warnings.
TEST_F(LogicBoardTest, OnePassAndIdByIdGiveTheSameLists) {
    engine::Random random(5);
    std::vector<int> backwards(ShapeDatas::RandomAll.rbegin(), ShapeDatas::RandomAll.rend());
    std::vector<int> mixed = ShapeDatas::RandomAll;
    // Mixes in unknown ids, a negative one, the single cell and two more ids from position 7 on,
    // so that a run of ordinary ids is broken in the middle of the list.
    mixed.insert(mixed.begin() + 7, {99, 1, -2, 50, 43, 1});
    mixed.insert(mixed.end(), backwards.begin(), backwards.end());
    // 99 is unknown as well as ignored, so the two paths must also agree on whether such an id is
    // warned about.
    const std::vector<int> ignore = {4, 99, 17};
    for (int round = 0; round < 600; ++round) {
        const BoardData board = Fixtures::BoardWithFill(random, random.Range(0, 65));
        model.UpdateData(board);
        // The list changes with round % 3 and the ignore list with round % 4, so every 12 rounds
        // each list is met both with and without ignored ids.
        const std::vector<int>& list = round % 3 == 0   ? ShapeDatas::RandomAll
                                       : round % 3 == 1 ? backwards
                                                        : mixed;
        const std::vector<int>* ignored = round % 4 == 0 ? &ignore : nullptr;
        std::vector<int> can[2];
        std::vector<int> cant[2];
        size_t warnings[2];
        for (int path = 0; path < 2; ++path) {
            LogicBoard::SetOnePassAllowed(path == 0);
            // The sink keeps lines from earlier rounds, so only the growth during this call is
            // counted.
            const size_t before = log->Count("Unknown shape id");
            model.CheckShapes(list, can[path], cant[path], ignored);
            warnings[path] = log->Count("Unknown shape id") - before;
        }
        ASSERT_EQ(can[0], can[1]) << round;
        ASSERT_EQ(cant[0], cant[1]) << round;
        ASSERT_EQ(warnings[0], warnings[1]) << round;
    }
}

}  // namespace
}  // namespace Tile::Logic
