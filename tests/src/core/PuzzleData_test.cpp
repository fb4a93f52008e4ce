/*
 * Checks how a puzzle picture is stored, queried and loaded. A small hand-made picture covers the
 * cell queries and the JSON form, then goes through the whole resource path: JSON text,
 * encryption, decryption, Base64 decoding and size check. The loading tests feed damaged input at
 * successive stages of that path and expect an empty puzzle plus a log line, so a caller tests
 * empty() and catches no exception.
 */
#include "src/core/PuzzleData.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/persistence/Base64.h"
#include "src/persistence/SimpleEncrypt.h"
#include "tests/src/core/support/CoreEnv.h"

namespace {

using Tile::PuzzleData;

PuzzleData ThreeByTwo() {
    PuzzleData p(3, 2);
    // Cells run row by row from the top: the upper row is 1 1 0 and the lower row 1 1 1, so the
    // cell at index y * 3 + x is (x, y).
    p.data = {1, 1, 0, 1, 1, 1};
    return p;
}

TEST(PuzzleDataTest, OutlineFlagsOfTheThreeByTwoPicture) {
    // An edge is open when the neighbour is empty or outside the picture. Cell (2,1) has the hole
    // above it and borders on the right and below, giving 2 + 4 + 8 = 14.
    const PuzzleData p = ThreeByTwo();
    struct Cell {
        int x, y, flag;
    };
    // 1 left, 2 top, 4 right, 8 bottom open.
    for (const Cell& c : {Cell{0, 0, 1 + 2}, Cell{1, 0, 2 + 4}, Cell{0, 1, 1 + 8}, Cell{1, 1, 8},
                          Cell{2, 1, 2 + 4 + 8}})
        EXPECT_EQ(p.GetOutlineFlag(c.x, c.y), c.flag) << c.x << "," << c.y;
    EXPECT_EQ(p.GetData(-1, 0), 0);
    EXPECT_EQ(p.GetData(3, 1), 0);
    EXPECT_EQ(p.GetData(0, 2), 0);
    EXPECT_EQ(p.PieceCount(), 5);
}

TEST(PuzzleDataTest, ResourceFormCarriesTheBytesAsBase64) {
    const PuzzleData p = ThreeByTwo();
    const nlohmann::json j = p;
    EXPECT_EQ(j["sizeX"], 3);
    // The length 6 is needed because the third byte is zero; without it the string would end after
    // two bytes.
    EXPECT_EQ(j["data"], FrameWork::Base64::Encode(std::string("\x01\x01\x00\x01\x01\x01", 6)));
    const PuzzleData back =
        PuzzleData::LoadFormEncryptStr(FrameWork::SimpleEncrypt::EncryptStr(j.dump()));
    EXPECT_EQ(back.sizeX, 3);
    EXPECT_EQ(back.sizeY, 2);
    EXPECT_EQ(back.data, p.data);
}

class PuzzleLoadTest : public CoreEnvTest {};

// A packaging fault gives an empty puzzle and one error line naming what failed.
TEST_F(PuzzleLoadTest, BrokenResourcesGiveAnEmptyPuzzleAndOneLine) {
    const auto cipher = [](const nlohmann::json& j) {
        return FrameWork::SimpleEncrypt::EncryptStr(j.dump());
    };
    // Six cells fit 3 x 2 but not the 8 that 4 x 2 needs, so the same data serves both the size
    // mismatch and the missing sizeY case.
    const std::string six = FrameWork::Base64::Encode(std::string(6, '\x01'));
    struct Case {
        std::string text;
        const char* says;
    };
    for (const Case& c :
         {Case{"not cipher text", "cannot decipher"},
          Case{cipher({{"sizeX", 4}, {"sizeY", 2}, {"data", six}}), "6 cells, not 4 x 2"},
          Case{cipher({{"sizeX", 3}, {"data", six}}), "sizeY"},
          Case{cipher({{"sizeX", 3}, {"sizeY", 2}, {"data", "**"}}), "not Base64"}}) {
        const PuzzleData p = PuzzleData::LoadFormEncryptStr(c.text);
        EXPECT_TRUE(p.empty()) << c.says;
        // The log is not cleared between cases, so a phrase must belong to its own case for this
        // check to mean anything.
        EXPECT_TRUE(LogHas(c.says)) << c.says;
    }
    EXPECT_TRUE(PuzzleData::LoadFromResoure("missing_picture").empty());
    EXPECT_TRUE(LogHas("Puzzle/missing_picture"));
}

TEST_F(PuzzleLoadTest, ShippedPicturesLoad) {
    const PuzzleData heart = PuzzleData::LoadFromResoure("heart");
    EXPECT_EQ(heart.sizeX, 11);
    EXPECT_GE(heart.PieceCount(), 30);
}

}  // namespace
