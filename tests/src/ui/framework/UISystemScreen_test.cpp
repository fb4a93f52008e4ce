/*
 * Checks how the UI system turns screen state into safe-area sizes, scaler settings, rotation and
 * raycaster switches. The tests set static engine state on Screen or Input, then either call the
 * system directly or step the host so that the system picks the change up, and read the result
 * from statics, the log, the scaler or a canvas component. Inputs must therefore be in place
 * before the call or step that reads them. Delayed work is checked by advancing the host's clock
 * to both sides of the wait.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/ui/framework/UISystem.h"
#include "tests/src/ui/framework/support/UiTestScene.h"

namespace uitest {

using engine::Screen;
using engine::ScreenOrientation;
using UIFrame::UISystem;

// Cases are filled by position, and the two groups differ in order: the insets run left, bottom,
// right, top, as SetSafeAreaInsets takes them, while the expected sizes run top, left, right.
struct SafeAreaCase {
    ScreenOrientation orientation;
    int width, height;
    float left, bottom, right, top;  // insets
    int expectTop, expectLeft, expectRight;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, InsetsFollowTheOrientation) {
    UiTestScene scene;
    const auto& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Screen::SetSafeAreaInsets(c.left, c.bottom, c.right, c.top);
    // Setting the field and calling the update directly gives the sizes at once, without a host
    // step or the wait that follows a real rotation.
    scene.system->screenOrientation = c.orientation;
    scene.system->UpdateSafeArea();
    EXPECT_EQ(UISystem::safeAreaTopSize(), c.expectTop);
    EXPECT_EQ(UISystem::safeAreaLeftSize(), c.expectLeft);
    EXPECT_EQ(UISystem::safeAreaRightSize(), c.expectRight);
}

// The orientation decides which inset counts. A top inset of 80 gives 80 in Portrait but 0 upside
// down. In the second case a bottom inset of 80 leaves 2320 of 2400, and the difference, 80, is
// still reported as the top.
INSTANTIATE_TEST_SUITE_P(
    Orientations, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{ScreenOrientation::Portrait, 1080, 2400, 0, 0, 0, 80, 80, 0, 0},
        // The whole vertical difference counts as the top, wherever it is.
        SafeAreaCase{ScreenOrientation::Portrait, 1080, 2400, 0, 80, 0, 0, 80, 0, 0},
        SafeAreaCase{ScreenOrientation::PortraitUpsideDown, 1080, 2400, 0, 0, 0, 80, 0, 0, 0},
        SafeAreaCase{ScreenOrientation::LandscapeLeft, 2400, 1080, 90, 0, 0, 0, 0, 90, 0},
        SafeAreaCase{ScreenOrientation::LandscapeRight, 2400, 1080, 0, 0, 90, 0, 0, 0, 90},
        SafeAreaCase{ScreenOrientation::Portrait, 1080, 2400, 0, 0, 0, 0, 0, 0, 0}));

TEST(SafeArea, LogLineNamesTheOrientationSizesAndRectangle) {
    UiTestScene scene;
    Screen::SetResolution(1080, 2400);
    // The half pixel shows the two precisions: the logged size is 75, not 76, while the rectangle
    // keeps the fraction, 2400 - 75.5 = 2324.50.
    Screen::SetSafeAreaInsets(0, 0, 0, 75.5f);
    scene.system->UpdateSafeArea();
    EXPECT_TRUE(
        scene.host().log().Contains("Portrait(1080x2400) SafeTop:75 safeLeft:0 safeRight:0 "
                                    "SafeArea:(x:0.00, y:0.00, width:1080.00, height:2324.50)"));
}

TEST(Orientation, ChangeSetsTheScalerAndNotifiesAfterATenthOfASecond) {
    UiTestScene scene;
    auto* scaler = scene.mainCanvas->GetComponent<engine::CanvasScaler>();
    int notified = 0;
    // Declared after the counter that the lambda captures by reference, so the connection is
    // destroyed before the counter.
    engine::ScopedConnection c63 =
        scene.system->onScreenOrientationChanged.Connect([&] { ++notified; });
    Screen::SetResolution(2400, 1080);
    Screen::SetSafeAreaInsets(90, 0, 0, 0);
    UISystem::SetOrientationLandscape();
    // One step is enough for the orientation and the scaler; the safe area and the notification
    // follow later, together.
    scene.host().Step();
    EXPECT_EQ(scene.system->screenOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{1080, 2160}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
    EXPECT_EQ(UISystem::safeAreaLeftSize(), 0);  // not yet
    scene.host().Advance(0.05);
    EXPECT_EQ(notified, 0);
    // The first advance stops short of the tenth of a second and the second one passes it, so the
    // notification must fall between them.
    scene.host().Advance(0.1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(UISystem::safeAreaLeftSize(), 90);

    UISystem::SetOrientationPortrait();
    scene.host().Step();
    EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{2160, 1080}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);
}

TEST(Orientation, AutoRotationFollowsTheDeviceWhereAllowed) {
    UiTestScene scene;
    UISystem::SetOrientationAutoRotation();
    EXPECT_TRUE(UISystem::autoOrientation);
    // Only this one direction is barred, so the second row below must leave the screen at
    // LandscapeRight.
    Screen::SetAutorotateToLandscapeLeft(false);
    // The rows build on each other: the screen keeps the last accepted orientation. Starting with
    // LandscapeRight makes a refusal visible, and FaceUp matches no screen orientation, so it
    // changes nothing either.
    const std::pair<engine::DeviceOrientation, ScreenOrientation> steps[] = {
        {engine::DeviceOrientation::LandscapeRight, ScreenOrientation::LandscapeRight},
        {engine::DeviceOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight},  // refused
        {engine::DeviceOrientation::FaceUp, ScreenOrientation::LandscapeRight},
        {engine::DeviceOrientation::Portrait, ScreenOrientation::Portrait},
    };
    for (auto& [device, expected] : steps) {
        engine::Input::FeedDeviceOrientation(device);
        engine::Input::Update();
        scene.host().Step();
        EXPECT_EQ(Screen::orientation(), expected);
    }
}

TEST(Raycaster, SwitchesTheMainCanvasAndNotifiesEvenWithoutAManager) {
    // Lives outside the inner block because it collects reports from both the full scene and the
    // bare host.
    std::vector<bool> seen;
    {
        UiTestScene scene;
        UISystem::onRaycasterEnabledChanged = [&](bool on) { seen.push_back(on); };
        UISystem::SetRaycasterEnabled(false);
        EXPECT_FALSE(scene.mainCanvas->GetComponent<engine::GraphicRaycaster>()->enabled());
        EXPECT_TRUE(scene.dlgCanvas->GetComponent<engine::GraphicRaycaster>()->enabled());
        UISystem::SetRaycasterEnabled(true);
        EXPECT_TRUE(scene.mainCanvas->GetComponent<engine::GraphicRaycaster>()->enabled());
    }
    // The scene has been destroyed by now, so this host runs without the UI system and canvases it
    // held; the third report must come all the same.
    engine::TestHost bare;
    UISystem::onRaycasterEnabledChanged = [&](bool on) { seen.push_back(on); };
    UISystem::SetRaycasterEnabled(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    // The static callback refers to the local vector, so the statics are reset before that vector
    // goes out of scope.
    UISystem::ResetStatics();
}

}  // namespace uitest
