/*
 * Drives the revive dialog frame by frame and checks its clock, ring, sounds and answer. The tests
 * open it through the UI system with a callback that appends to a list held by the fixture, so an
 * early, missing or doubled answer shows up as a different list. Unless a test changes the time,
 * the clock goes from 5 to 0 in ticks of 0.6 s and answers false 0.2 s after the 0.
 */
#include "src/ui/screens/DlgRevive.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/AudiosConfig.h"
#include "src/data/CloudConfig.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/UIToast.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::UI::DlgRevive;

class DlgReviveTest : public ScreensFixture {
protected:
    DlgRevive* Open() {
        DlgRevive* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgRevive>();
        dlg->Show([this](bool yes) { results_.push_back(yes); });
        return dlg;
    }
    std::vector<bool> results_;
};

TEST_F(DlgReviveTest, CountsDownEveryTickAndDeclinesAtZero) {
    DlgRevive* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // 200 frames reach past the answer, which falls on frame 180 + 12 = 192.
    const Changes numbers = Watch(200, [dlg] { return dlg->txtClockNumber->text(); });
    // 0.6 s = 36 frames per tick at 60 frames per second.
    EXPECT_EQ(numbers,
              (Changes{{0, "5"}, {36, "4"}, {72, "3"}, {108, "2"}, {144, "1"}, {180, "0"}}));
    // One sound for each number shown, the opening 5 and the closing 0 included.
    EXPECT_EQ(CountPlayed(Sound().timing.name), 6);
    EXPECT_EQ(results_, std::vector<bool>{false});
}

TEST_F(DlgReviveTest, ClosesWithFalseTwoTenthsAfterZeroAndTheRingIsEmptyAtZero) {
    DlgRevive* dlg = Open();
    host_.StepFrames(90);  // 1.5 s: half of the 3 s ring
    EXPECT_NEAR(dlg->imgClockTimer->fillAmount(), 0.5f, 0.01f);
    host_.StepFrames(90);  // 3.0 s: 0 is on display
    EXPECT_FLOAT_EQ(dlg->imgClockTimer->fillAmount(), 0);
    EXPECT_TRUE(results_.empty());
    // 180 + 11 = 191 frames is just short of 3.2 s; the next frame completes it.
    host_.StepFrames(11);
    EXPECT_TRUE(results_.empty());
    host_.StepFrames(1);  // 3.2 s
    EXPECT_EQ(results_, std::vector<bool>{false});
    host_.Advance(0.5);
    EXPECT_FALSE(dlg->IsShowing());
}

TEST_F(DlgReviveTest, CountdownFollowsTheRemoteReviveTime) {
    Tile::CloudConfig::SetreviveTime(2);
    DlgRevive* dlg = Open();
    // From 2 the 0 comes at frame 2 x 36 = 72, and the answer 12 frames later, at 84.
    host_.StepFrames(72 + 11);
    EXPECT_EQ(dlg->txtClockNumber->text(), "0");
    EXPECT_TRUE(results_.empty());
    host_.Step();
    EXPECT_EQ(results_, std::vector<bool>{false});
    EXPECT_EQ(CountPlayed(Sound().timing.name), 3);
}

TEST_F(DlgReviveTest, CloseReportsFalseOnceAndTheClockStops) {
    DlgRevive* dlg = Open();
    host_.Advance(1.0);
    host_.TapObject("btnClose");
    EXPECT_EQ(results_, std::vector<bool>{false});
    const std::string shown = dlg->txtClockNumber->text();
    // Runs well past 3.2 s, when an unstopped clock would have added a second false.
    host_.Advance(5);
    EXPECT_EQ(results_, std::vector<bool>{false});
    EXPECT_EQ(dlg->txtClockNumber->text(), shown);
    EXPECT_FALSE(dlg->IsShowing());
}

TEST_F(DlgReviveTest, VideoButtonWithoutAnAdShowsTheToastAndTheCountdownGoesOn) {
    DlgRevive* dlg = Open();
    host_.Advance(0.5);
    host_.TapObject("btnContinue");
    EXPECT_EQ(CountPlayed(Sound().btnClick.name), 1);
    ASSERT_NE(Tile::UI::UIToast::instance(), nullptr);
    EXPECT_TRUE(Tile::UI::UIToast::instance()->IsShowing());
    EXPECT_EQ(Tile::UI::UIToast::instance()->text(), "No Ad");
    EXPECT_TRUE(dlg->IsShowing());
    // 0.5 s + 3.0 s is past 3.2 s, so the toast has not held the clock up.
    host_.Advance(3.0);
    EXPECT_EQ(results_, std::vector<bool>{false});
}

TEST_F(DlgReviveTest, ReopeningRestartsTheClockWithANewReceiver) {
    DlgRevive* dlg = Open();
    host_.Advance(1);
    dlg->Close(true);
    EXPECT_EQ(results_, std::vector<bool>{true});
    host_.Advance(0.5);
    // The result is not kept: the checks go on through dlg, which relies on the second load giving
    // the same dialog.
    Open();
    EXPECT_EQ(dlg->txtClockNumber->text(), "5");
    EXPECT_FLOAT_EQ(dlg->imgClockTimer->fillAmount(), 1);
    host_.Advance(3.3);
    EXPECT_EQ(results_, (std::vector<bool>{true, false}));
}

}  // namespace
