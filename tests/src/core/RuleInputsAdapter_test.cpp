/*
 * Checks that the adapters which feed the rule code pass on the current state of the remote
 * settings, the game hub and the shape table. Each test changes or reads the source directly and
 * then asks the adapter for the same value.
 */
#include "src/data/RuleInputsAdapter.h"
#include "src/core/HubGameInputs.h"

#include <gtest/gtest.h>

#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbShapeList.h"
#include "tests/src/core/support/CoreEnv.h"

namespace {

class RuleInputsAdapterTest : public CoreEnvTest {};

TEST_F(RuleInputsAdapterTest, SettingsAreReadLiveFromTheRemoteRecords) {
    // Created before the settings change, so an adapter that copied them at construction would
    // fail below.
    Tile::CloudRuleSettings settings;
    Tile::CloudConfig::SetdiffRateClassic(1.25f);
    Tile::CloudConfig::randomRuleCfg().limit2FillVal = 44;
    Tile::CloudConfig::randomRuleCfg().roleType = 2;
    Tile::CloudConfig::bestLimitCfg().ruleType = 0;
    EXPECT_FLOAT_EQ(settings.diffRateClassic(), 1.25f);
    EXPECT_EQ(settings.limit2FillVal(), 44);
    EXPECT_EQ(settings.roleType(), 2);
    EXPECT_EQ(settings.bestLimitRuleType(), 0);
}

TEST_F(RuleInputsAdapterTest, GameInputsFollowTheHub) {
    Tile::HubGameInputs game;
    Tile::TileGloble::SetgameMode(Tile::GameMode::Journey);
    EXPECT_TRUE(game.isJourneyMode());
    Tile::TileGloble::SetgameMode(Tile::GameMode::Classic);
    Tile::TileGloble::SetNowScore(10);
    // The best score starts at 0, so 10 points in classic mode already count as a new best.
    EXPECT_TRUE(game.getNewBestScore());
    auto& pd = Tile::TileGloble::PlayerData();
    pd.isHardMode = true;
    pd.ClassicCount = 5;
    EXPECT_TRUE(game.useHardMode());
}

TEST_F(RuleInputsAdapterTest, GradesComeFromTheShapeTable) {
    Tile::TableShapeGrades grades;
    const auto& table = CsvData::TbShapeList::List();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(grades.Rows().size(), table.size());
    EXPECT_EQ(grades.Diff(table.front().ID), table.front().Diff);
    // An id missing from the table gives an empty optional, which callers can tell apart from a
    // real grade.
    EXPECT_FALSE(grades.Diff(9999).has_value());
}

}  // namespace
