/*
 * Checks the three-step tutorial indicator: its fill, its marker and its step labels. The fixture
 * takes it from the game's top bar and switches it on. Step 1 is set at once, while steps 2 and 3
 * move there over a quarter of a second and light their label on arrival.
 */
#include "src/ui/screens/UIGuideStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scenes/GameHudLayout.h"
#include "src/ui/screens/UIGameTop.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

class UIGuideStepTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        guide_ = Tile::Scenes::BuildGameTop(mainCanvas())->uiGuideStep;
        guide_->gameObject().SetActive(true);
        host_.Step();
    }
    bool White(engine::Text* t) const { return t->color() == engine::Color::white(); }
    Tile::UI::UIGuideStep* guide_ = nullptr;
};

TEST_F(UIGuideStepTest, StepOneIsSetAtOnce) {
    guide_->SetStep(1);
    EXPECT_FLOAT_EQ(guide_->imgFill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(guide_->imgStep->transform().anchoredPosition().x, -140);
    EXPECT_TRUE(White(guide_->txtStep1));
    EXPECT_FALSE(White(guide_->txtStep2));
}

struct MoveCase {
    int step;
    float fill;
    float markerX;
};

class UIGuideStepMove : public UIGuideStepTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(UIGuideStepMove, MovesOverAQuarterSecondAndLightsTheLabelAtTheEnd) {
    const MoveCase c = GetParam();
    guide_->SetStep(1);
    // Step 1 comes first so that the move has a known start: fill 0 and marker at -140.
    guide_->SetStep(c.step);
    engine::Text* label = c.step == 2 ? guide_->txtStep2 : guide_->txtStep3;
    // 14 frames are 0.233 s, one frame short of the end, so the label must still be unlit.
    host_.StepFrames(14);
    EXPECT_LT(guide_->imgFill->fillAmount(), c.fill);
    EXPECT_FALSE(White(label));
    host_.Step();  // 0.25 s
    EXPECT_FLOAT_EQ(guide_->imgFill->fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(guide_->imgStep->transform().anchoredPosition().x, c.markerX);
    EXPECT_TRUE(White(label));
}

INSTANTIATE_TEST_SUITE_P(Steps, UIGuideStepMove,
                         ::testing::Values(MoveCase{2, 0.57f, 0}, MoveCase{3, 1, 140}));

TEST_F(UIGuideStepTest, UnknownStepChangesNothingAndWarns) {
    guide_->SetStep(1);
    guide_->SetStep(4);
    // Twice the length of a move, so one started by mistake would have shown by now.
    host_.Advance(0.5);
    EXPECT_FLOAT_EQ(guide_->imgFill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(guide_->imgStep->transform().anchoredPosition().x, -140);
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Warning, "未知的引导步骤：4"));
}

}  // namespace
