// Journey levels in the game scene on the headless host: targets during play, the win and
// the loss, as a player reaches them.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/core/GameEvents.h"
#include "src/core/JourneyInfo.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/logic/BoardData.h"
#include "src/scenes/GameScene.h"
#include "src/script/FingerDrag.h"
#include "src/script/GameHost.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgJourneyEnd.h"
#include "src/ui/screens/DlgJourneyFailed.h"
#include "src/ui/screens/DlgRevive.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UILevelTarget_Item.h"
#include "src/ui/screens/UIToast.h"

namespace {

using Tile::GameStatus;
using Tile::TileGloble;
using Tile::UI::UIGameTop;

class JourneyFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Tile::Script::GameHost>(
            Tile::Script::GameHostOptions{std::nullopt, 11, &Tile::Scenes::RegisterGameScene, {}});
        TileGloble::PlayerData().GuideIndex = 3;
    }
    // A journey of `levels` copies of `level`, played at `at`.
    void Start(const Tile::LevelData& level, int at = 1, int levels = 10) {
        Tile::JourneyInfo journey(1);
        journey.GroupLevels.Levels.assign(static_cast<size_t>(levels), level);
        journey.Level = at;
        TileGloble::journeyInfo = journey;
        TileGloble::StartJourney();
        host().Advance(2.2);  // the banner flies its target into the bar, then the offer
        ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    }
    Tile::UI::UILevelTarget_Item& Counter(int id) {
        auto* item = UIGameTop::Instance()->GetTargetItem(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    bool EndDialogShowing() const {
        return UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::DlgJourneyEnd>();
    }
    engine::TestHost& host() { return game_->host(); }
    std::unique_ptr<Tile::Script::GameHost> game_;
};

Tile::LevelData Collect() {
    Tile::LevelData level;
    level.Type = 1;
    level.Target.Collects = {{101, 3}, {102, 2}};
    level.Map[0] = 3;
    return level;
}

TEST_F(JourneyFlowTest, CollectLevelIsWonWhenTheFifthNeededItemArrives) {
    Start(Collect());
    EXPECT_EQ(Counter(101).count, 3);
    EXPECT_EQ(Counter(102).count, 2);
    for (int i = 0; i < 3; ++i) Counter(101).GetOneItem();
    EXPECT_EQ(TileGloble::collectItems.count(101), 0u);
    // One more of a finished kind only flashes its counter.
    Counter(101).GetOneItem();
    EXPECT_EQ(Counter(101).count, 0);
    Counter(102).GetOneItem();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    Counter(102).GetOneItem();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 2);
    host().Advance(0.45);
    EXPECT_FALSE(EndDialogShowing());
    host().Advance(0.1);
    EXPECT_TRUE(EndDialogShowing());
}

// A row of items cleared by a drop: each item flies to its counter, the one beyond the need
// only flashes it, and the last needed one wins the level.
TEST_F(JourneyFlowTest, ClearedItemsFlyToTheirCountersAndWinTheLevel) {
    Tile::LevelData level;
    level.Type = 1;
    level.Target.Collects = {{101, 2}};
    const std::string bottom = "AA11111.";
    for (int x = 0; x < 8; ++x)
        level.Map[static_cast<size_t>(56 + x)] = bottom[x] == 'A' ? 101 : bottom[x] == '1' ? 1 : 0;
    Start(level);
    Tile::TileShapes::Instance()->SetShapes({1, 0, 0});  // one cell, carrying a wanted item
    host().Advance(0.4);
    ASSERT_TRUE(Tile::Script::DragShapeToCell(*game_, 0, 7, 7));
    host().Advance(0.5);
    EXPECT_EQ(Tile::TileBoard::Instance()->boardData->Data(0, 7), 0);  // the row is gone
    host().Advance(1.5);                                               // the items' flight
    EXPECT_EQ(Counter(101).count, 0);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 2);
}

// The last drop clears 21 items on a board with room for nothing else: their flights land
// after the dead-end pause, and the level is still won, with no failure or revive between.
TEST_F(JourneyFlowTest, ALastDropThatMeetsTheTargetWinsAlthoughNothingFitsAfterIt) {
    Tile::LevelData level;
    level.Type = 1;
    level.Target.Collects = {{101, 21}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int& cell = level.Map[static_cast<size_t>(y * 8 + x)];
            if (x == 0)
                cell = y < 6 ? 101 : 0;  // the domino completes the column and rows 6, 7
            else if (y >= 6)
                cell = 101;
            else
                cell = (x + y) % 3 == 0 ? 0 : 1;  // no row full, no 3 x 3 hole
        }
    Start(level);
    std::vector<std::string> events;
    engine::ScopedConnection logged = Tile::GameEvents::onLogged().Connect(
        [&events](std::string_view name, const auto&) { events.emplace_back(name); });
    Tile::TileShapes::Instance()->SetShapes({3, 35, 0});  // a vertical domino and a 3 x 3
    host().Advance(0.4);
    ASSERT_TRUE(Tile::Script::DragShapeToCell(*game_, 0, 0, 6));
    host().Advance(4.0);
    EXPECT_EQ(Counter(101).count, 0);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 2);
    EXPECT_TRUE(EndDialogShowing());
    EXPECT_FALSE(UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::DlgJourneyFailed>());
    EXPECT_FALSE(UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::DlgRevive>());
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_end_first"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "journey_end"), 1);
}

TEST_F(JourneyFlowTest, WhileTargetsAreOpenEveryOfferedShapeCarriesOneWantedItem) {
    Start(Collect());
    auto itemsOn = [](const Tile::TileShape* shape) {
        std::multiset<int> items;
        for (const auto* block : shape->Blocks())
            if (block->blockId > 100) items.insert(block->blockId);
        return items;
    };
    for (const Tile::TileShape* shape : Tile::TileShapes::Instance()->ViewShapes()) {
        const auto items = itemsOn(shape);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(TileGloble::collectItems.count(*items.begin()));
    }
    TileGloble::collectItems.erase(101);
    TileGloble::collectItems.erase(102);
    Tile::TileShapes::Instance()->SetShapes({5, 9, 12});
    for (const Tile::TileShape* shape : Tile::TileShapes::Instance()->ViewShapes())
        EXPECT_TRUE(itemsOn(shape).empty());
}

TEST_F(JourneyFlowTest, ScoreLevelIsWonWhenTheCountUpReachesTheTargetNotBefore) {
    Tile::LevelData level;
    level.Target.Score = 500;
    TileGloble::PlayerData().BestScore = 100;
    Start(level);
    TileGloble::SetNowScore(480);
    host().Advance(1.0);
    TileGloble::SetNowScore(540);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);  // NowScore is past it already
    // The bar counts 480 -> 500 in steps of 6 every 0.05 s: the fourth step reaches it.
    host().Advance(0.1);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    host().Advance(0.1);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(UIGameTop::Instance()->txtTargetNow->text(), "500");
    // Journey points never reach the classic best.
    EXPECT_EQ(TileGloble::BestScore(), 100);
}

TEST_F(JourneyFlowTest, RetryAfterALossRefillsTheTargets) {
    Start(Collect(), 4);
    for (int i = 0; i < 3; ++i) Counter(101).GetOneItem();
    ASSERT_EQ(TileGloble::collectItems.size(), 1u);
    TileGloble::EndJourney(false);
    host().Advance(1.6);
    host().TapObject("btnRetry");
    host().Advance(2.2);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 4);
    EXPECT_EQ(TileGloble::collectItems, (std::map<int, int>{{101, 3}, {102, 2}}));
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
}

TEST_F(JourneyFlowTest, AJourneyWithoutLevelsStartsNothingAndSaysSo) {
    TileGloble::journeyInfo = Tile::JourneyInfo(1);  // its level group did not load
    TileGloble::StartJourney();
    host().Advance(0.2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");
    ASSERT_NE(Tile::UI::UIToast::instance(), nullptr);
    EXPECT_TRUE(Tile::UI::UIToast::instance()->IsShowing());
    EXPECT_TRUE(host().log().Contains(engine::LogLevel::Warning, "has no levels to start"));
}

}  // namespace
