/*
 * Checks the paired comparison of two runs, as numbers and as CSV text, on score lists small
 * enough to work out by hand.
 */
#include "app/tilevo-sim/SimCompare.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Tile::SimApp::GameValues;

// Each score goes in slot 0, the index the tests pass to Paired; the braces zero the other slots.
std::vector<GameValues> Games(std::initializer_list<int> scores) {
    std::vector<GameValues> games;
    for (int s : scores) {
        GameValues v{};
        v[0] = s;
        games.push_back(v);
    }
    return games;
}

// Paired by game: a constant difference has no spread, however much the games differ.
TEST(SimCompareTest, PairedDifferencesAndTheirInterval) {
    const auto paired = Tile::SimApp::Paired(Games({100, 5000, 900}), Games({90, 4990, 890}), 0);
    EXPECT_DOUBLE_EQ(paired.difference, 10);
    EXPECT_DOUBLE_EQ(paired.low, 10);
    EXPECT_DOUBLE_EQ(paired.high, 10);

    // Differences 1, 2, 3: mean 2, standard deviation 1, three games.
    const auto spread = Tile::SimApp::Paired(Games({1, 2, 3}), Games({0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(spread.meanA, 2);
    EXPECT_DOUBLE_EQ(spread.meanB, 0);
    EXPECT_NEAR(spread.high - spread.difference, 1.959964 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(spread.difference - spread.low, 1.959964 / std::sqrt(3.0), 1e-9);

    // The half-width 1.959964 / sqrt(3) is 1.1316, so the row's interval runs from 2 - 1.1316 =
    // 0.8684 to 3.1316.
    const std::string csv = Tile::SimApp::CompareCsv(Games({1, 2, 3}), Games({0, 0, 0}));
    EXPECT_NE(csv.find("score,2.0000,0.0000,2.0000,0.8684,3.1316\n"), std::string::npos) << csv;
}

}  // namespace
