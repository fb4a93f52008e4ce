// The journey's end dialogs on the panel manager, as the hub opens them at a level's end.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgJourneyEnd.h"
#include "src/ui/screens/DlgJourneyFailed.h"
#include "src/ui/screens/DlgJourneyFinish.h"
#include "src/ui/screens/UILevelTarget_Item.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::TileGloble;
using Tile::UI::DlgJourneyEnd;
using Tile::UI::DlgJourneyFailed;
using Tile::UI::DlgJourneyFinish;

// Sets only the target score and leaves the type at its default, in contrast to CollectLevel.
Tile::LevelData ScoreLevel(int score) {
    Tile::LevelData level;
    level.Target.Score = score;
    return level;
}

// Takes the list by value and moves it into the level, so callers can pass a braced list of item
// id and count.
Tile::LevelData CollectLevel(std::vector<Tile::TargetCollect> collects) {
    Tile::LevelData level;
    level.Type = 1;
    level.Target.Collects = std::move(collects);
    return level;
}

// Puts the game into journey 1 with ten levels and opens dialogs through the panel manager. The
// state lives in TileGloble's statics, which the dialogs read, so each test sets its level and
// score before calling Open.
class JourneyDialogsTest : public ScreensFixture {
protected:
    // The base fixture is set up first; the journey state and the scene entries are then laid on
    // top of it.
    void SetUp() override {
        ScreensFixture::SetUp();
        TileGloble::SetgameMode(Tile::GameMode::Journey);
        Tile::JourneyInfo journey(1);
        journey.GroupLevels.Levels.resize(10);
        TileGloble::journeyInfo = journey;
        // The buttons leave for these scenes; here they only record that they were asked.
        for (const char* name : {"Home", "Game"})
            engine::SceneManager::Register(name, [this, name](engine::Scene&) { loaded_ = name; });
    }
    // Shows the panel by name, steps once so that it can appear, then looks it up by type. The
    // result may be null, so callers assert before using it. That step already counts as one frame
    // for the timings in the tests.
    template <class T>
    T* Open(const char* name) {
        Tile::PanelCalls::Show(name);
        host_.Step();
        return UIFrame::UISystem::Instance()->FindUI<T>();
    }
    // Gives "id:count" for each visible item, in list order, and "id:-" where the count itself is
    // hidden. Inactive items are skipped, so the result also shows how many are in use.
    static std::vector<std::string> Counters(
        const std::vector<Tile::UI::UILevelTarget_Item*>& items) {
        std::vector<std::string> shown;
        for (auto* item : items) {
            if (!item->gameObject().activeSelf()) continue;
            shown.push_back(
                std::to_string(item->itemId) + ":" +
                (item->txtCount->gameObject().activeSelf() ? item->txtCount->text() : "-"));
        }
        return shown;
    }
    // Name of the scene asked for last; empty as long as no button has led anywhere.
    std::string loaded_;
};

TEST_F(JourneyDialogsTest, WonScoreLevelCountsUpToTheTargetNotThePlayersScore) {
    TileGloble::nowLevel = ScoreLevel(500);
    // Above the target on purpose: counting to the player's score would end at 730 instead of 500.
    TileGloble::SetNowScore(730);
    auto* dlg = Open<DlgJourneyEnd>("DlgJourneyEnd");
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->objScorePanel->activeSelf());
    EXPECT_FALSE(dlg->objItemsPanel->activeSelf());
    EXPECT_FALSE(dlg->btnBack->gameObject().activeSelf());
    EXPECT_EQ(dlg->btnNextLevel->transform().localScale().x, 0);
    host_.StepFrames(10);  // the badge pops in for 0.2 s before its score shows
    EXPECT_FALSE(dlg->txtScore->gameObject().activeSelf());
    // The pop-in is over and the count is under way, so the text is a number still below the
    // target.
    host_.StepFrames(40);
    EXPECT_TRUE(dlg->txtScore->gameObject().activeSelf());
    EXPECT_LT(std::stoi(dlg->txtScore->text()), 500);
    // 74 frames since opening. At 60 frames a second the pop-in took 12 of them, which leaves
    // about a second for the count to reach its end.
    host_.StepFrames(24);
    EXPECT_EQ(dlg->txtScore->text(), "500");
    EXPECT_TRUE(dlg->btnBack->gameObject().activeSelf());
    host_.StepFrames(31);  // the next-level button grows in over 0.5 s
    EXPECT_NEAR(dlg->btnNextLevel->transform().localScale().x, 1, 1e-3);
    // Each sound must have played exactly once over the whole sequence, so a repeated animation
    // callback would show up here.
    EXPECT_EQ(CountPlayed(Sound().yeah.name), 1);
    EXPECT_EQ(CountPlayed(Sound().btnShow.name), 1);
}

TEST_F(JourneyDialogsTest, WonCollectLevelShowsEveryKindDoneWithoutCounts) {
    TileGloble::nowLevel = CollectLevel({{101, 3}, {104, 2}});
    auto* dlg = Open<DlgJourneyEnd>("DlgJourneyEnd");
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->objScorePanel->activeSelf());
    // The dash means that the count is hidden: in a won level every kind is complete, so no number
    // is left to show.
    EXPECT_EQ(Counters(dlg->lstItems), (std::vector<std::string>{"101:-", "104:-"}));
    EXPECT_FALSE(dlg->lstItems[0]->imgIcon->gameObject().activeSelf());
    host_.StepFrames(13);  // 0.2 s: the icons come back with their done marks
    EXPECT_TRUE(dlg->lstItems[0]->imgIcon->gameObject().activeSelf());
    EXPECT_TRUE(dlg->lstItems[1]->objDone->activeSelf());
    EXPECT_TRUE(dlg->btnBack->gameObject().activeSelf());
}

// The first field sets the journey's state and the second names the object to tap; the other two
// are what must be found afterwards.
struct ButtonCase {
    bool finished;
    const char* tap;
    bool showJourney;
    const char* scene;
};

// The dialog fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EndButtonsTest : public JourneyDialogsTest,
                       public ::testing::WithParamInterface<ButtonCase> {};

// Exactly one of next level and continue; the back button follows the journey's state.
TEST_P(EndButtonsTest, LeadOnByWhetherTheJourneyIsFinished) {
    const ButtonCase& c = GetParam();
    TileGloble::journeyInfo->IsFinishAll = c.finished;
    TileGloble::nowLevel = ScoreLevel(100);
    auto* dlg = Open<DlgJourneyEnd>("DlgJourneyEnd");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->btnNextLevel->gameObject().activeSelf(), !c.finished);
    EXPECT_EQ(dlg->btnContinue->gameObject().activeSelf(), c.finished);
    // The score level above needs 10 + 40 + 24 + 31 = 105 frames until its button has grown in
    // from scale 0, so 110 frames have it ready before the tap.
    host_.StepFrames(110);
    host_.TapObject(c.tap);
    host_.Step();
    EXPECT_EQ(loaded_, c.scene);
    EXPECT_EQ(TileGloble::showJourney, c.showJourney);
}

// In an unfinished journey the next-level button leads to the game and back leads home. Once it is
// finished, continue and back both lead home with showJourney set.
INSTANTIATE_TEST_SUITE_P(Cases, EndButtonsTest,
                         ::testing::Values(ButtonCase{false, "btnNextLevel", false, "Game"},
                                           ButtonCase{false, "btnBack", false, "Home"},
                                           ButtonCase{true, "btnContinue", true, "Home"},
                                           ButtonCase{true, "btnBack", true, "Home"}));

TEST_F(JourneyDialogsTest, LostCollectLevelShowsTheUnfinishedKindWithTheCountAsked) {
    TileGloble::nowLevel = CollectLevel({{101, 3}, {102, 5}});
    TileGloble::collectItems = {{101, 3}, {102, 5}};
    // Kinds still missing are those left in collectItems, so removing 101 stands for having
    // collected all three, and only 102 may appear in the dialog.
    TileGloble::collectItems.erase(101);  // its counter reached 0 during play
    auto* dlg = Open<DlgJourneyFailed>("DlgJourneyFailed");
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->objScore->activeSelf());
    EXPECT_EQ(Counters(dlg->lstItems), (std::vector<std::string>{"102:5"}));
}

TEST_F(JourneyDialogsTest, LostScoreLevelCountsToThePlayersScoreWithTheSlider) {
    TileGloble::nowLevel = ScoreLevel(600);
    TileGloble::SetNowScore(240);
    auto* dlg = Open<DlgJourneyFailed>("DlgJourneyFailed");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->txtTargetScore->text(), "600");
    // The slider runs up to the target, not the player's score, so 240 of 600 ends at 40 percent.
    EXPECT_EQ(dlg->sliverScore->maxValue(), 600);
    EXPECT_EQ(dlg->btnRetry->transform().localScale().x, 0);
    host_.StepFrames(30);
    // About half a second into a count of about one second, so near 120 of 240. The bounds of 80
    // and 160 leave room for a few frames either way.
    const int halfway = std::stoi(dlg->txtScore->text());
    EXPECT_GT(halfway, 80);
    EXPECT_LT(halfway, 160);
    // The slider follows the whole number shown in the text, so the two must match exactly at any
    // moment of the count.
    EXPECT_EQ(dlg->sliverScore->value(), static_cast<float>(halfway));
    host_.StepFrames(32);
    EXPECT_EQ(dlg->txtScore->text(), "240");
    EXPECT_EQ(dlg->sliverScore->value(), 240);
    host_.StepFrames(31);
    EXPECT_NEAR(dlg->btnRetry->transform().localScale().x, 1, 1e-3);
    EXPECT_EQ(CountPlayed(Sound().failed.name), 1);
    // Tapped only after the button has grown from scale 0 to full size.
    host_.TapObject("btnRetry");
    host_.Step();
    EXPECT_EQ(loaded_, "Game");
}

TEST_F(JourneyDialogsTest, CelebrationHandsOverToTheEndDialog) {
    TileGloble::nowLevel = CollectLevel({{103, 4}});
    auto* dlg = Open<DlgJourneyFinish>("DlgJourneyFinish");
    ASSERT_NE(dlg, nullptr);
    // Frames since the show, within one frame of each wait's end.
    host_.StepFrames(28);
    // Open has stepped once, so this is frame 29, just before the 30 frames of the half-second
    // delay are over. The two steps below lead to frame 31.
    EXPECT_FALSE(dlg->objEffect->activeSelf());
    host_.StepFrames(2);  // effectDelayTimeCollect, 0.5 s
    EXPECT_TRUE(dlg->objEffect->activeSelf());
    // Now at frame 89. The effect stays for another 60 frames after its 30 frames of delay, so the
    // end dialog is due at frame 90 and must not show yet.
    host_.StepFrames(58);
    EXPECT_FALSE(UIFrame::UISystem::Instance()->CheckUIShow<DlgJourneyEnd>());
    host_.StepFrames(2);  // effectKeepTime, 1 s
    EXPECT_TRUE(UIFrame::UISystem::Instance()->CheckUIShow<DlgJourneyEnd>());
    host_.StepFrames(30);  // its hide animation
    EXPECT_FALSE(dlg->IsShowing());
}

}  // namespace
