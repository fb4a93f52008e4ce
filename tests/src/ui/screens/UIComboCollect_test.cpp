/*
 * Drives the combo meter with one SetComboNum call for each clearing move and checks its bar,
 * label, box and the prop dialog it leads to. Each move adds one to a collected count, and the bar
 * shows that count divided by the target, which starts at six. A full bar makes the box glow and
 * wait for a click, or opens the dialog at once when autoShow is set. Taking the free prop empties
 * the meter, raises the target and sends the prop to the undo panel. Mode and settings are static,
 * so a test sets them before the moves they affect.
 */
#include "src/ui/screens/UIComboCollect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/PropManager.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/scenes/GameBoardLayout.h"
#include "src/scenes/GameHudLayout.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgGetProp.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::GameMode;
using Tile::TileGloble;
using Tile::UI::DlgGetProp;
using Tile::UI::UIComboCollect;

class ComboCollectTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Classic mode is needed because the meter ignores moves in journey mode.
        TileGloble::SetgameMode(GameMode::Classic);
        combo_ = Tile::Scenes::BuildComboCollect(mainCanvas(), -500);
        // The undo panel is built as well because a prop that is taken flies to it and is counted
        // there.
        props_ = Tile::Scenes::BuildUndoPanel(mainCanvas());
        host_.Step();
    }
    // Clearing moves of one combo: 1, 2, ..., n.
    void Combo(int moves) {
        // The second argument marks an undo and the third a restart. With both false, a call is
        // one clearing move.
        for (int i = 1; i <= moves; ++i) combo_->SetComboNum(i, false, false);
    }
    float fill() const { return combo_->imgProgressBar->fillAmount(); }
    bool glowing() const { return combo_->objBoxEffect->activeSelf(); }
    // Null until the dialog is first loaded. After that it is still found when hidden, so tests
    // also ask IsShowing.
    DlgGetProp* dialog() const { return UIFrame::UISystem::Instance()->FindUI<DlgGetProp>(); }

    UIComboCollect* combo_ = nullptr;
    Tile::PropManager* props_ = nullptr;
};

TEST_F(ComboCollectTest, StartsEmptyWithTheRemoteTarget) {
    EXPECT_EQ(combo_->txtComboNum->text(), "");
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_FLOAT_EQ(combo_->target(), 6);
    EXPECT_TRUE(combo_->objBox->activeSelf());
    EXPECT_FALSE(combo_->objBoxOpen->activeSelf());
}

TEST_F(ComboCollectTest, EachClearingMoveFillsOneStepUntilTheBoxGlows) {
    combo_->SetComboNum(1, false, false);
    EXPECT_EQ(combo_->txtComboNum->text(), "x1");
    EXPECT_FLOAT_EQ(fill(), 1.0f / 6);
    // The numbers start again at 1, yet the count goes on: 1 + 4 = 5 moves, so 5/6. Progress
    // carries over from one combo to the next.
    Combo(4);  // five moves in all
    EXPECT_FLOAT_EQ(fill(), 5.0f / 6);
    EXPECT_FALSE(glowing());
    // The combo number goes to the label only. A 3 still adds a single step, the sixth, and fills
    // the bar.
    combo_->SetComboNum(3, false, false);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_TRUE(glowing());
    EXPECT_EQ(dialog(), nullptr);  // autoShow is off: it waits for a click
}

TEST_F(ComboCollectTest, JourneyModeLeavesTheMeterAlone) {
    // The mode changes after the meter was built, so this also shows that it is read on each call.
    TileGloble::SetgameMode(GameMode::Journey);
    combo_->SetComboNum(3, false, false);
    EXPECT_EQ(combo_->collectNum(), 0);
    EXPECT_EQ(combo_->txtComboNum->text(), "");
}

TEST_F(ComboCollectTest, UndoStepsBackAndAnUndoToNoComboEmptiesTheMeter) {
    Combo(3);
    // An undo takes one step off, 3 - 1 = 2, while an undo to combo 0 goes from 2 straight to
    // empty without stopping at 1.
    combo_->SetComboNum(2, true, false);
    EXPECT_EQ(combo_->collectNum(), 2);
    EXPECT_EQ(combo_->txtComboNum->text(), "x2");
    combo_->SetComboNum(0, true, false);
    EXPECT_EQ(combo_->collectNum(), 0);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_EQ(combo_->txtComboNum->text(), "");
}

TEST_F(ComboCollectTest, AutoShowOpensTheDialogWhenTheBoxFills) {
    Tile::CloudConfig::comboCollectCfg().autoShow = true;
    Combo(6);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->IsShowing());
    EXPECT_FALSE(combo_->objBox->activeSelf());
    EXPECT_TRUE(combo_->objBoxOpen->activeSelf());
    EXPECT_FALSE(glowing());
}

TEST_F(ComboCollectTest, BoxClickOnlyWorksWhenFull) {
    Combo(5);
    // At 5 of 6 the click does nothing. The handler is called directly here, and the full box is
    // then tapped through its button.
    combo_->OnBoxClick();
    EXPECT_EQ(dialog(), nullptr);
    combo_->SetComboNum(6, false, false);
    host_.TapObject("btnBox");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->btnGet->gameObject().activeSelf());
    EXPECT_TRUE(dialog()->btnGetAd->gameObject().activeSelf());
    EXPECT_FALSE(dialog()->btnClose->gameObject().activeSelf());
    EXPECT_FALSE(dialog()->btnGetAd2->gameObject().activeSelf());
}

TEST_F(ComboCollectTest, TheDialogFliesOutOfTheBoxAndTheMaskFadesInAfterHalfTheFlight) {
    Combo(6);
    combo_->ShowGetPropDlg();
    DlgGetProp* dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    const engine::Vector3 box = combo_->objBox->transform().position();
    EXPECT_NEAR(dlg->transDlg->position().y, box.y, 1e-4);
    EXPECT_FLOAT_EQ(dlg->transDlg->localScale().x, 0);
    EXPECT_FLOAT_EQ(dlg->imgBackground->color().a, 0);
    // At 60 frames a second 29 frames are just short of 0.5 s, half the flight. The next frame
    // starts the fade, and 30 more reach 1 s, when the dialog is in place at full size.
    host_.StepFrames(29);
    EXPECT_FLOAT_EQ(dlg->imgBackground->color().a, 0);
    host_.Step();  // 0.5 s: the fade starts
    EXPECT_NEAR(dlg->imgBackground->color().a, 0, 1e-3);
    EXPECT_GT(dlg->transDlg->localScale().x, 0.5f);
    host_.StepFrames(30);  // 1 s
    EXPECT_FLOAT_EQ(dlg->imgBackground->color().a, 0.5f);
    EXPECT_FLOAT_EQ(dlg->transDlg->localScale().x, 1);
    EXPECT_NEAR(dlg->transDlg->position().y, dlg->objShowPos->transform().position().y, 1e-4);
}

TEST_F(ComboCollectTest, TakingTheFreePropFliesItToTheUndoAndRaisesTheNextTarget) {
    Combo(6);
    combo_->ShowGetPropDlg();
    // The dialog needs this second to arrive before its button can be tapped.
    host_.Advance(1);
    host_.TapObject("btnGet");
    EXPECT_EQ(props_->revokeNum(), 0);  // still flying
    // The meter empties and the target goes from 6 to 12 as soon as the prop is taken. The undo
    // count changes only when the flight ends, about a second later.
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_FLOAT_EQ(combo_->target(), 12);
    host_.Advance(1.1);
    EXPECT_EQ(props_->revokeNum(), 1);
    EXPECT_FALSE(dialog()->IsShowing());

    // Twelve moves for the next prop; a restart brings the need back to six.
    Combo(11);
    EXPECT_FLOAT_EQ(fill(), 11.0f / 12);
    // The third argument marks the restart, which resets the target as well as the count.
    combo_->SetComboNum(0, false, true);
    EXPECT_FLOAT_EQ(combo_->target(), 6);
}

TEST_F(ComboCollectTest, VideoButtonsGrantNothingWithoutAVideoAndKeepTheDialog) {
    Combo(6);
    combo_->ShowGetPropDlg();
    host_.Advance(1);
    host_.TapObject("btnGetAd");
    host_.Advance(2);
    // The reward depends on a video having been shown, and none is available here. The target
    // stays at 6 because nothing was taken.
    EXPECT_EQ(props_->revokeNum(), 0);
    EXPECT_TRUE(dialog()->IsShowing());
    EXPECT_FLOAT_EQ(combo_->target(), 6);
}

TEST_F(ComboCollectTest, AddFaceOffersOnlyTheVideoAndClosingGrantsNothing) {
    // Loaded without the meter, because this face of the dialog is not tied to a full box.
    DlgGetProp* dlg = UIFrame::UISystem::Instance()->LoadUI<DlgGetProp>();
    dlg->ShowOnAdd();
    host_.Advance(0.5);
    EXPECT_FALSE(dlg->btnGet->gameObject().activeSelf());
    EXPECT_FALSE(dlg->btnGetAd->gameObject().activeSelf());
    EXPECT_TRUE(dlg->btnGetAd2->gameObject().activeSelf());
    host_.TapObject("btnGetAd2");
    EXPECT_TRUE(dlg->IsShowing());
    host_.TapObject("btnClose");
    host_.Advance(0.5);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(props_->revokeNum(), 0);
}

// One setting with the bar and label expected once a two-move combo has ended.
struct ContinuityCase {
    bool continuity;
    float fillAfterBreak;
    std::string labelAfterBreak;
};

class ComboContinuity : public ComboCollectTest,
                        public ::testing::WithParamInterface<ContinuityCase> {};

// The controller empties the meter at a combo's end only when continuity is set.
TEST_P(ComboContinuity, AComboBreakEmptiesTheMeterOnlyWithContinuity) {
    const ContinuityCase c = GetParam();
    Tile::CloudConfig::comboCollectCfg().continuity = c.continuity;
    Combo(2);
    // The test plays the controller's part: the meter is told of the combo's end, with a 0, only
    // when continuity is set.
    if (Tile::CloudConfig::comboCollectCfg().continuity) combo_->SetComboNum(0, false, false);
    EXPECT_FLOAT_EQ(fill(), c.fillAfterBreak);
    EXPECT_EQ(combo_->txtComboNum->text(), c.labelAfterBreak);
    combo_->SetComboNum(1, false, false);
    EXPECT_EQ(combo_->txtComboNum->text(), "x1");
}

// Two of six moves leave 2/6 and "x2" when the break is not passed on, and an empty meter when it
// is.
INSTANTIATE_TEST_SUITE_P(Settings, ComboContinuity,
                         ::testing::Values(ContinuityCase{true, 0, ""},
                                           ContinuityCase{false, 2.0f / 6, "x2"}));

}  // namespace
