#include "src/media/FpsShow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Text.h"

namespace {

using FrameWork::FpsShow;

class FpsShowTest : public ::testing::Test {
protected:
    void TearDown() override { FpsShow::ResetStatics(); }
    std::string Shown() {
        engine::GameObject* go = host_.Find("txtFps");
        return go ? go->GetComponent<engine::Text>()->text() : "<hidden>";
    }
    engine::TestHost host_{1.0 / 50.0};
};

// A sample needs more than 0.25 s and more than 10 frames; the first frame only starts the
// clock. At 50 frames a second the first sample closes on the 13th counted frame (0.26 s).
TEST_F(FpsShowTest, MeasuresOverTheIntervalAndDrawsOneDecimal) {
    FpsShow::SetShown(true);
    host_.Step();  // start: the clock starts
    host_.StepFrames(12);
    EXPECT_FLOAT_EQ(FpsShow::instance()->FPS, 0);
    EXPECT_EQ(Shown(), "FPS:0.0");
    host_.Step();
    EXPECT_NEAR(FpsShow::instance()->FPS, 50, 0.01);
    EXPECT_EQ(Shown(), "FPS:50.0");
}

TEST_F(FpsShowTest, NeedsEnoughFramesAsWellAsTime) {
    engine::TestHost slow(0.1);  // ten frames a second: 0.25 s passes long before 11 frames
    FpsShow::SetShown(true);
    slow.Step();
    slow.StepFrames(10);
    EXPECT_FLOAT_EQ(FpsShow::instance()->FPS, 0);
    slow.Step();
    EXPECT_NEAR(FpsShow::instance()->FPS, 10, 0.01);
}

TEST_F(FpsShowTest, SwitchesOffAndOnAndOutlivesSceneLoads) {
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    FpsShow::SetShown(true);
    host_.Step();
    engine::SceneManager::LoadScene("Empty");
    host_.Step();
    EXPECT_TRUE(FpsShow::IsShown());
    FpsShow::SetShown(false);
    host_.Step();
    EXPECT_FALSE(FpsShow::IsShown());
    EXPECT_EQ(host_.Find("txtFps"), nullptr);
    FpsShow::SetShown(true);
    EXPECT_TRUE(FpsShow::IsShown());
}

}  // namespace
