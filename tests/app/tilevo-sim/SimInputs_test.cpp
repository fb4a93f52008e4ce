/*
 * Writes small JSON player files to a temporary folder and reads them back, checking given fields,
 * defaults for omitted ones and the refusal of an unknown key.
 */
#include "app/tilevo-sim/SimInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/engine/platform/TempFolder.h"

namespace {

// The unnamed stream closes at the end of its statement, so the text is on disk before the path is
// returned. A second call in the same folder replaces the first file.
std::filesystem::path Write(const std::filesystem::path& dir, const std::string& text) {
    const auto file = dir / "player.json";
    std::ofstream(file) << text;
    return file;
}

TEST(SimInputs, APlayerFileSetsEveryFieldOfTheRecordAndTheTwoCounts) {
    engine::testing::TempFolder dir;
    // The numbers all differ, so a value read into another number's field fails a check below.
    const auto p = Tile::SimApp::ReadPlayerFile(Write(dir.Path(), R"({
        "BestScore": 6000, "PlayCount": 30, "ClassicCount": 21, "ClassicNoBestNum": 4,
        "ClassicEasyNum": 1, "isHardMode": true, "ClassicNormalNum": 5, "ClassicHardNum": 2,
        "allPlayCount": 40, "continuousLoginDays": 3})"));
    EXPECT_EQ(p.BestScore, 6000);
    EXPECT_EQ(p.PlayCount, 30);
    EXPECT_EQ(p.ClassicCount, 21);
    EXPECT_EQ(p.ClassicNoBestNum, 4);
    EXPECT_EQ(p.ClassicEasyNum, 1);
    EXPECT_TRUE(p.isHardMode);
    EXPECT_EQ(p.ClassicNormalNum, 5);
    EXPECT_EQ(p.ClassicHardNum, 2);
    EXPECT_EQ(p.allPlayCount, 40);
    EXPECT_EQ(p.continuousLoginDays, 3);
}

TEST(SimInputs, APlayerFileLeavesWhatItOmitsAtANewPlayersValues) {
    engine::testing::TempFolder dir;
    // BestScore is given to show that a partial file is still applied.
    const auto p = Tile::SimApp::ReadPlayerFile(Write(dir.Path(), R"({"BestScore": 800})"));
    EXPECT_EQ(p.BestScore, 800);
    EXPECT_EQ(p.ClassicCount, 0);
    EXPECT_FALSE(p.isHardMode);
    EXPECT_EQ(p.allPlayCount, 0);
    // What only a save holds is not the simulator's to read.
    EXPECT_THROW(Tile::SimApp::ReadPlayerFile(Write(dir.Path(), R"({"GuideIndex": 2})")),
                 std::exception);
}

}  // namespace
