/*
 * Checks how a board stores its cells, saves and loads them as JSON, and decides whether a shape
 * fits. Cells are addressed as Data(x, y) with y growing downwards; 0 is an open cell and a
 * nonzero value a filled one. The fit test comes in two forms, at one position and anywhere on the
 * board, and both must respect filled cells and the edges of the board's own size. One test
 * replaces the process-wide log sink and has to put it back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/logic/BoardData.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"

namespace Tile::Logic {
namespace {

TEST(BoardData, FillFullPatternIsReadRowByRowFromTheTop) {
    const BoardData& full = BoardData::fillFullData();
    ASSERT_EQ(full.boardSize(), 8);
    EXPECT_EQ(full.Data(0, 0), 3);
    EXPECT_EQ(full.Data(5, 0), 1);
    EXPECT_EQ(full.Data(4, 2), 5);
    EXPECT_EQ(full.Data(2, 3), 7);
    EXPECT_EQ(full.Data(7, 4), 6);
    EXPECT_EQ(full.Data(3, 6), 4);
    EXPECT_EQ(full.Data(7, 7), 2);
    EXPECT_EQ(Fixtures::Filled(full), 64);
}

TEST(BoardData, SavedFormListsColumnsAndRoundTrips) {
    BoardData board(8);
    board.Data(1, 0) = 5;
    board.Data(7, 6) = 101;
    const nlohmann::json j = board;
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.at("boardSize"), 8);
    ASSERT_EQ(j.at("Data").size(), 8u);
    EXPECT_EQ(j["Data"][1][0], 5);  // inner array i is column x = i
    EXPECT_EQ(j["Data"][7][6], 101);
    // The 5 was stored at x 1, y 0; had the saved form listed rows first, it would turn up here
    // instead of at [1][0].
    EXPECT_EQ(j["Data"][0][1], 0);
    EXPECT_EQ(j.get<BoardData>().Data, board.Data);
}

TEST(BoardData, MalformedSavedFormsThrowJsonErrors) {
    // In order: no cells at all, one column missing, a short second column, 256 and -1 just
    // outside the range of a byte, size 9 with no columns, and text in place of a number.
    const char* cases[] = {
        R"({"boardSize": 8})",
        R"({"boardSize": 2, "Data": [[0, 0]]})",
        R"({"boardSize": 2, "Data": [[0, 0], [0]]})",
        R"({"boardSize": 2, "Data": [[0, 0], [0, 256]]})",
        R"({"boardSize": 2, "Data": [[0, 0], [0, -1]]})",
        R"({"boardSize": 9, "Data": []})",
        R"({"boardSize": 2, "Data": [[0, "x"], [0, 0]]})",
    };
    for (const char* text : cases) {
        BoardData board(8);
        // The 4 marks the old contents, so a load that writes cells before it has checked the
        // whole text would be caught.
        board.Data(0, 0) = 4;
        EXPECT_THROW(nlohmann::json::parse(text).get_to(board), nlohmann::json::exception) << text;
        EXPECT_EQ(board.Data(0, 0), 4) << "a failed load leaves the board as it was: " << text;
    }
}

TEST(BoardData, UnsupportedSizeFallsBackToEightWithALogLine) {
    auto sink = std::make_shared<engine::CaptureLogSink>();
    engine::Log::SetSink(sink);
    BoardData board(12);
    EXPECT_EQ(board.boardSize(), 8);
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Unsupported board size 12"));
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this reset and later
    // tests do not log into this sink.
    engine::Log::ResetStatics();
}

TEST(BoardData, SinglePositionFitTest) {
    const BoardData board = Fixtures::BoardFromRows({
        "#.......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......#",
    });
    const ShapeData& square = *ShapeDatas::Get(10);
    EXPECT_FALSE(board.CheckCanDrop(0, 0, square));
    EXPECT_TRUE(board.CheckCanDrop(1, 0, square));
    // The square covers x 6..7 and y 5..6, ending just above the filled (7, 7); one row lower it
    // would take that cell in.
    EXPECT_TRUE(board.CheckCanDrop(6, 5, square));
    EXPECT_FALSE(board.CheckCanDrop(6, 6, square));
    EXPECT_FALSE(board.CheckCanDrop(7, 0, square)) << "leaves the board";
    EXPECT_FALSE(board.CheckCanDrop(-1, 0, square));
    // 16 (.X/X.) leaves its top-left cell open, so it fits over the filled corner.
    EXPECT_TRUE(board.CheckCanDrop(0, 0, *ShapeDatas::Get(16)));
}

TEST(BoardData, AnywhereFitTestAndClear) {
    BoardData board = BoardData::fillFullData();
    for (const ShapeData& shape : ShapeDatas::Datas()) EXPECT_FALSE(board.CheckCanDrop(shape));
    // One open cell in a full board leaves room for the single-cell shape 1 and nothing larger.
    board.Data(3, 3) = 0;
    EXPECT_TRUE(board.CheckCanDrop(*ShapeDatas::Get(1)));
    EXPECT_FALSE(board.CheckCanDrop(*ShapeDatas::Get(2)));
    board.Clear();
    EXPECT_EQ(Fixtures::Filled(board), 0);
    for (const ShapeData& shape : ShapeDatas::Datas()) EXPECT_TRUE(board.CheckCanDrop(shape));
    // The board is empty by now, so only the width of 9 against 8 columns can refuse this shape.
    ShapeData tooWide(99, 9, 1);
    EXPECT_FALSE(board.CheckCanDrop(tooWide));
}

TEST(BoardData, SmallBoardsKeepTheirBounds) {
    BoardData board(3);
    EXPECT_TRUE(board.CheckCanDrop(*ShapeDatas::Get(35)));
    EXPECT_FALSE(board.CheckCanDrop(*ShapeDatas::Get(6)));
    // With the centre taken, shape 35 has no place left on 3 x 3, while shape 4 still fits along
    // an edge.
    board.Data(1, 1) = 1;
    EXPECT_FALSE(board.CheckCanDrop(*ShapeDatas::Get(35)));
    EXPECT_TRUE(board.CheckCanDrop(*ShapeDatas::Get(4)));
    EXPECT_FALSE(board.CheckCanDrop(*ShapeDatas::Get(40)));
}

}  // namespace
}  // namespace Tile::Logic
