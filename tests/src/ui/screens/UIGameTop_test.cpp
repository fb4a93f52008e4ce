/*
 * Checks the score display at the top of the game: its count-ups, its layouts for classic play and
 * for score or collect targets, and the red dot on the settings button. The fixture builds the
 * display on the main canvas and steps once before each test. Tests then either call its handlers
 * directly or change the shared game state, and read the widgets back. A score change writes its
 * first step at once and the later ones as frames pass, so many checks depend on whether the host
 * has been stepped.
 */
#include "src/ui/screens/UIGameTop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/GameEvents.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameHudLayout.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/UILevelTarget_Item.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::GameMode;
using Tile::TileGloble;

class UIGameTopTest : public ScreensFixture {
protected:
    // The base set-up has to run first: mainCanvas() dereferences a pointer that is null until
    // then.
    void SetUp() override {
        ScreensFixture::SetUp();
        top_ = Tile::Scenes::BuildGameTop(mainCanvas());
        host_.Step();  // its start step
    }
    Changes WatchText(engine::Text* text, int frames) {
        return Watch(frames, [text] { return text->text(); });
    }
    // Valid only after SetUp, and not deleted by this fixture.
    Tile::UI::UIGameTop* top_ = nullptr;
};

TEST_F(UIGameTopTest, StartShowsTheScoresAndTheClassicLayout) {
    EXPECT_EQ(top_->txtNowScore->text(), "0");
    EXPECT_EQ(top_->txtComboScore->text(), "0");
    EXPECT_FALSE(top_->objTargetScore->activeSelf());
    EXPECT_FALSE(top_->objTargetItems->activeSelf());
    EXPECT_FALSE(top_->objRedDotSet->activeSelf());
}

TEST_F(UIGameTopTest, SettingsButtonOpensTheSettingsOutsideTheTutorialOnly) {
    auto* ui = UIFrame::UISystem::Instance();
    // Counting panels before and after shows whether a tap opened one without naming the dialog.
    const size_t before = ui->Panels().size();
    TileGloble::SetgameMode(GameMode::Guide);
    host_.TapObject("btnSet");
    EXPECT_EQ(ui->Panels().size(), before);
    TileGloble::SetgameMode(GameMode::Classic);
    host_.TapObject("btnSet");
    EXPECT_EQ(ui->Panels().size(), before + 1);
}

struct CountUpCase {
    int from;
    int to;
    // Frame and text of every change, 3 frames (0.05 s) a step at 60 frames per second.
    ScreensFixture::Changes expected;
};

class UIGameTopCountUp : public UIGameTopTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(UIGameTopCountUp, StepsEveryDeltaTimeAndEndsOnTheScore) {
    const CountUpCase& c = GetParam();
    top_->OnNowScoreChange(c.from, c.to);
    // Six frames past the last expected change are two more step times, so a count-up that runs on
    // too long adds an entry and fails.
    const int frames = c.expected.back().first + 6;
    EXPECT_EQ(WatchText(top_->txtNowScore, frames), c.expected);
    EXPECT_EQ(top_->txtComboScore->text(), top_->txtNowScore->text());
}

// Builds the expected changes: count values from first, step apart and 3 frames apart, then last
// if the steps did not land on it. Steps(103, 3, 12, 135) reaches 103 + 11 * 3 = 136 at frame 33
// and adds 135 at frame 36. Count must be at least 1, because back() needs an element.
ScreensFixture::Changes Steps(int first, int step, int count, int last) {
    ScreensFixture::Changes out;
    for (int i = 0; i < count; ++i) out.emplace_back(i * 3, std::to_string(first + i * step));
    if (std::to_string(last) != out.back().second)
        out.emplace_back(count * 3, std::to_string(last));
    return out;
}

// The expected steps fit a tenth of the difference, rounded down but at least 1: 7 gives 1, 35
// gives 3 and 100 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Increases, UIGameTopCountUp,
    ::testing::Values(
        // Seven steps of one: the last shows at 0.30 s, the animation ends at 0.35 s.
        CountUpCase{0, 7, Steps(1, 1, 7, 7)},
        // Steps of 3 overshoot to 136 for one step, then the final text shows 135.
        CountUpCase{100, 135, Steps(103, 3, 12, 135)},
        // Exactly ten steps.
        CountUpCase{0, 100, Steps(10, 10, 10, 100)}));

TEST_F(UIGameTopTest, BestScoreCountsUpOnItsOwnText) {
    // Goes through the shared state instead of the handler, so one call has to reach both texts.
    // The 1 is there before any frame has run.
    TileGloble::SetNowScore(4);  // also a new best: both count
    EXPECT_EQ(top_->txtHighScore->text(), "1");
    EXPECT_EQ(top_->txtNowScore->text(), "1");
    host_.Advance(0.3);
    EXPECT_EQ(top_->txtHighScore->text(), "4");
    EXPECT_EQ(top_->txtNowScore->text(), "4");
}

TEST_F(UIGameTopTest, LowerOrRestoredScoreShowsAtOnce) {
    top_->OnNowScoreChange(0, 40);
    // Lets the count to 40 finish, so the drop to 12 is tested with nothing running.
    host_.Advance(1);
    top_->OnNowScoreChange(40, 12);
    EXPECT_EQ(top_->txtNowScore->text(), "12");
    EXPECT_EQ(top_->txtComboScore->text(), "12");
}

// The gain of 50 counts in fives from 480 and would pass the target of 500. The text must stop
// there, at 485, 490, 495, 500, and the level must end with one journey_end event.
TEST_F(UIGameTopTest, ScoreTargetStopsAtTheTargetAndWinsTheLevel) {
    TileGloble::SetgameMode(GameMode::Journey);
    TileGloble::SetgameStatus(Tile::GameStatus::Playing);
    Tile::LevelTarget target;
    target.Score = 500;
    top_->SetLevelTarget(&target);
    EXPECT_FALSE(top_->objScore->activeSelf());
    EXPECT_TRUE(top_->objTargetScore->activeSelf());
    EXPECT_EQ(top_->txtTargetScore->text(), "500");
    EXPECT_FALSE(top_->txtTargetScore->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(top_->sliderTarget->maxValue(), 500);

    // Declared before the connection, whose callback refers to it, so it is destroyed after it.
    std::vector<std::string> events;
    engine::ScopedConnection logged = Tile::GameEvents::onLogged().Connect(
        [&](std::string_view name, const auto&) { events.emplace_back(name); });
    std::vector<float> slider;
    top_->OnNowScoreChange(480, 530);
    // Read before any frame runs, which shows that the first step moves the slider too.
    slider.push_back(top_->sliderTarget->value());
    const Changes texts = WatchText(top_->txtTargetNow, 12);
    EXPECT_EQ(texts, (Changes{{0, "485"}, {3, "490"}, {6, "495"}, {9, "500"}}));
    EXPECT_FLOAT_EQ(slider.front(), 485);
    EXPECT_FLOAT_EQ(top_->sliderTarget->value(), 495);
    EXPECT_EQ(TileGloble::gameStatus(), Tile::GameStatus::End);
    EXPECT_EQ(std::count(events.begin(), events.end(), "journey_end"), 1);
}

TEST_F(UIGameTopTest, UndoOnAScoreTargetKeepsTheSlider) {
    Tile::LevelTarget target;
    target.Score = 500;
    top_->SetLevelTarget(&target);
    top_->OnNowScoreChange(0, 50);
    host_.Advance(1);
    // The text drops to the lower score at once, while the slider stays at the 50 it had reached.
    top_->OnNowScoreChange(50, 20);
    EXPECT_EQ(top_->txtTargetNow->text(), "20");
    EXPECT_FLOAT_EQ(top_->sliderTarget->value(), 50);
}

TEST_F(UIGameTopTest, CollectTargetFillsTheCountersAndHidesTheRest) {
    Tile::LevelTarget target;
    target.Collects = {{102, 5}, {104, 3}};
    top_->SetLevelTarget(&target);
    EXPECT_TRUE(top_->objTargetItems->activeSelf());
    EXPECT_FALSE(top_->objTargetScore->activeSelf());
    // Guards the indexing below. Two collect targets need two items, and the third stands for the
    // spare ones that must be hidden.
    ASSERT_GE(top_->lstTargetItems.size(), 3u);
    EXPECT_EQ(top_->lstTargetItems[0]->itemId, 102);
    EXPECT_EQ(top_->lstTargetItems[0]->count, -1);
    EXPECT_FALSE(top_->lstTargetItems[0]->txtCount->gameObject().activeSelf());
    EXPECT_FALSE(top_->lstTargetItems[0]->objDone->activeSelf());
    EXPECT_FALSE(top_->lstTargetItems[2]->gameObject().activeSelf());
    EXPECT_EQ(top_->GetTargetItem(104), top_->lstTargetItems[1]);
    // An id outside the target gives null, so callers have to check the result.
    EXPECT_EQ(top_->GetTargetItem(101), nullptr);
}

TEST_F(UIGameTopTest, ANewLayoutStopsRunningCountUps) {
    top_->OnNowScoreChange(0, 9);
    // Stops part way: counting to 9 in ones, 3 frames apart, takes longer than 0.1 s.
    host_.Advance(0.1);
    top_->SetLevelTarget(nullptr);
    EXPECT_EQ(top_->txtNowScore->text(), "0");
    // Time enough for the old count-up to reach 9, so a step left running would overwrite the 0.
    host_.Advance(1);
    EXPECT_EQ(top_->txtNowScore->text(), "0");
}

struct RedDotCase {
    int classicCount;
    // Empty leaves the shared journey info as the fixture set it up.
    std::optional<std::pair<int, int>> journey;  // id, level
    bool shown;
};

class UIGameTopRedDot : public UIGameTopTest, public ::testing::WithParamInterface<RedDotCase> {};

TEST_P(UIGameTopRedDot, ShownAfterTwoClassicGamesWhileTheJourneyIsUntouched) {
    const RedDotCase& c = GetParam();
    TileGloble::PlayerData().ClassicCount = c.classicCount;
    if (c.journey) {
        Tile::JourneyInfo info;
        info.Id = c.journey->first;
        info.Level = c.journey->second;
        TileGloble::journeyInfo = info;
    }
    // The display was built in SetUp, before this state was set; laying it out again makes it take
    // the new values.
    top_->SetLevelTarget(nullptr);
    EXPECT_EQ(top_->objRedDotSet->activeSelf(), c.shown);
}

// The first two rows fix the threshold between 1 and 2 classic games. The last three keep the
// count high and vary the journey: only id 1 at level 1 still counts as untouched.
INSTANTIATE_TEST_SUITE_P(Cases, UIGameTopRedDot,
                         ::testing::Values(RedDotCase{1, std::nullopt, false},
                                           RedDotCase{2, std::nullopt, true},
                                           RedDotCase{5, std::pair{1, 1}, true},
                                           RedDotCase{5, std::pair{1, 2}, false},
                                           RedDotCase{5, std::pair{2, 1}, false}));

}  // namespace
