/*
 * Checks the banner that presents a journey level's target and hands it over to the top bar. The
 * fixture builds both on one canvas, and StartLevel stores the level, shows the banner and gives
 * the bar its target. After a second the banner hides and its badge or icons fly to the bar, which
 * reveals the numbers when they arrive. The later tests work on a single counter in the bar and
 * its list of items still to collect.
 */
#include "src/ui/screens/UILevelTarget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameHudLayout.h"
#include "src/ui/screens/UIGameTop.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::TileGloble;
using Tile::UI::UIGameTop;
using Tile::UI::UILevelTarget;
using Tile::UI::UILevelTarget_Item;

class LevelTargetTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        TileGloble::SetgameMode(Tile::GameMode::Journey);
        top_ = Tile::Scenes::BuildGameTop(mainCanvas());
        banner_ = Tile::Scenes::BuildLevelTarget(mainCanvas());
        host_.Step();
    }
    // What the controller does at a journey level's start.
    void StartLevel(const Tile::LevelData& level) {
        // The level is stored first because the banner is given no argument and the bar receives a
        // pointer. That pointer must lead into the stored level, not into the caller's temporary.
        TileGloble::nowLevel = level;
        banner_->Show();
        top_->SetLevelTarget(&TileGloble::nowLevel->Target);
    }
    static Tile::LevelData ScoreLevel(int score) {
        Tile::LevelData level;
        level.Target.Score = score;
        return level;
    }
    static Tile::LevelData CollectLevel(std::vector<Tile::TargetCollect> collects) {
        Tile::LevelData level;
        // Collect levels are marked with type 1, while ScoreLevel leaves the type at its default.
        level.Type = 1;
        level.Target.Collects = std::move(collects);
        return level;
    }
    UIGameTop* top_ = nullptr;
    UILevelTarget* banner_ = nullptr;
};

TEST_F(LevelTargetTest, StartsHiddenWithBothLayoutsOff) {
    EXPECT_FALSE(banner_->IsShowing());
    EXPECT_FALSE(banner_->objScorePanel->activeSelf());
    EXPECT_FALSE(banner_->objItemsPanel->activeSelf());
}

TEST_F(LevelTargetTest, ScoreBadgeFliesToTheBarAndRevealsTheTarget) {
    StartLevel(ScoreLevel(800));
    EXPECT_TRUE(banner_->IsShowing());
    EXPECT_TRUE(banner_->objScorePanel->activeSelf());
    EXPECT_EQ(banner_->txtScore->text(), "800");
    engine::GameObject& revealed = top_->txtTargetScore->gameObject();
    // Taken before the flight, as the badge itself is what moves.
    const engine::Vector3 home = banner_->objScore->transform().position();

    host_.StepFrames(60);  // keepTime: the banner hides and the badge waits flyDelay
    EXPECT_TRUE(banner_->IsShowing());
    host_.StepFrames(9);  // 0.15 s
    EXPECT_NEAR(banner_->objScore->transform().position().y, home.y, 1e-3);
    EXPECT_FALSE(revealed.activeSelf());
    // 9 + 35 = 44 frames since hiding began, one short of the 45 that make 0.75 s.
    host_.StepFrames(35);
    EXPECT_FALSE(revealed.activeSelf());
    host_.Step();  // 0.75 s after hiding: the badge has arrived
    EXPECT_TRUE(revealed.activeSelf());
    EXPECT_NEAR(banner_->objScore->transform().position().y,
                top_->txtTargetScore->transform().position().y, 1e-3);
    EXPECT_FALSE(banner_->IsShowing());
}

TEST_F(LevelTargetTest, ShowingAgainPutsTheBadgeBackHome) {
    StartLevel(ScoreLevel(300));
    const engine::Vector3 home = banner_->objScore->transform().position();
    // Longer than the second on screen plus the 0.75 s flight, so the badge has left its place
    // before the banner is shown again.
    host_.Advance(2);
    StartLevel(ScoreLevel(400));
    EXPECT_NEAR(banner_->objScore->transform().position().y, home.y, 1e-4);
    EXPECT_EQ(banner_->txtScore->text(), "400");
}

TEST_F(LevelTargetTest, ItemCountsAreRevealedInTheBarWhenTheIconsArrive) {
    StartLevel(CollectLevel({{101, 4}, {103, 2}}));
    EXPECT_TRUE(banner_->objItemsPanel->activeSelf());
    EXPECT_FALSE(banner_->objScorePanel->activeSelf());
    EXPECT_EQ(banner_->lstItems[0]->txtCount->text(), "4");
    EXPECT_FALSE(banner_->lstItems[2]->gameObject().activeSelf());
    UILevelTarget_Item* first = top_->GetTargetItem(101);
    UILevelTarget_Item* second = top_->GetTargetItem(103);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count, -1);

    // 60 frames on screen and 44 of the 45 until arrival: the bar must still hold back its counts.
    host_.StepFrames(60 + 44);
    EXPECT_EQ(first->count, -1);
    host_.Step();  // flyDelay + flyTime of the flying layer
    EXPECT_EQ(first->count, 4);
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(second->txtCount->text(), "2");
    EXPECT_TRUE(second->txtCount->gameObject().activeSelf());
    // The banner is checked one frame after the counts are revealed.
    host_.Step();
    EXPECT_FALSE(banner_->IsShowing());
}

class TargetItemTest : public LevelTargetTest {
protected:
    void SetUp() override {
        LevelTargetTest::SetUp();
        Tile::LevelTarget target;
        target.Collects = {{102, 2}, {105, 1}};
        top_->SetLevelTarget(&target);
        item_ = top_->lstTargetItems[0];
        // The bar's own layout leaves the count hidden at -1, so a visible 2 is set here for the
        // tests to lower.
        item_->SetData(102, 2);
        TileGloble::collectItems = {{102, 2}, {105, 1}};
    }
    int EffectCount() const {
        int n = 0;
        // Effect copies are recognised by name among the counter's children, and each match adds
        // one.
        for (size_t i = 0; i < item_->gameObject().childCount(); ++i)
            n += item_->gameObject().GetChild(i)->name() == "effect_collect_102";
        return n;
    }
    UILevelTarget_Item* item_ = nullptr;
};

TEST_F(TargetItemTest, EachItemLowersTheCountAndTheLastPlaysTheDoneMarkOnce) {
    item_->GetOneItem();
    EXPECT_EQ(item_->txtCount->text(), "1");
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(CountPlayed(Sound().collection.name), 1);
    EXPECT_FALSE(item_->objDone->activeSelf());

    // The second item brings the count from 1 to 0, which swaps the number for the done mark and
    // drops kind 102 from the shared list. The mark starts at five times its size and shrinks to
    // normal.
    item_->GetOneItem();
    EXPECT_FALSE(item_->txtCount->gameObject().activeSelf());
    EXPECT_TRUE(item_->objDone->activeSelf());
    EXPECT_TRUE(item_->objDoneEffect->activeSelf());
    EXPECT_FLOAT_EQ(item_->objDone->transform().localScale().x, 5);
    EXPECT_EQ(TileGloble::collectItems.count(102), 0u);
    EXPECT_EQ(TileGloble::collectItems.size(), 1u);  // the other kind is still to collect
    host_.StepFrames(30);                            // 0.5 s OutCubic
    EXPECT_FLOAT_EQ(item_->objDone->transform().localScale().x, 1);

    // At zero only the effect and the sound play.
    TileGloble::collectItems = {{102, 1}};
    item_->GetOneItem();
    EXPECT_EQ(item_->count, 0);
    EXPECT_EQ(TileGloble::collectItems.size(), 1u);
    EXPECT_EQ(CountPlayed(Sound().collection.name), 3);
}

TEST_F(TargetItemTest, EffectCopiesLiveOneSecond) {
    item_->PlayEffect();
    host_.Step();
    EXPECT_EQ(EffectCount(), 1);
    host_.Advance(1.05);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(TargetItemTest, HiddenCountOnlyPlaysTheEffect) {
    // A count of -1 means not yet revealed, so collecting must not lower it to -2 or touch the
    // shared list.
    item_->SetData(102, -1);
    item_->GetOneItem();
    EXPECT_EQ(item_->count, -1);
    EXPECT_FALSE(item_->txtCount->gameObject().activeSelf());
    EXPECT_EQ(TileGloble::collectItems.size(), 2u);
}

TEST_F(TargetItemTest, ZeroCountShowsTheDoneMark) {
    // Setting zero directly shows the mark without its effect, unlike reaching zero by collecting.
    item_->SetData(104, 0);
    EXPECT_TRUE(item_->objDone->activeSelf());
    EXPECT_FALSE(item_->objDoneEffect->activeSelf());
    EXPECT_FALSE(item_->txtCount->gameObject().activeSelf());
}

TEST_F(LevelTargetTest, WithoutItsAnimationTheBannerRevealsTheTargetAtOnce) {
    banner_->animator = nullptr;
    StartLevel(CollectLevel({{106, 7}}));
    // Just past the one second on screen. With the flight, the count would not be there until 1.75
    // s.
    host_.Advance(1.02);
    EXPECT_FALSE(banner_->IsShowing());
    EXPECT_EQ(top_->GetTargetItem(106)->count, 7);
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Warning, "[UILevelTarget]"));
}

}  // namespace
