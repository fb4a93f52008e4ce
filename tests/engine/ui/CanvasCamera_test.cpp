/*
 * Checks how window pixels, screen pixels, canvas units and world units map onto each other. A
 * test sets a screen or window size, lets the host run a frame where a canvas is involved, then
 * compares the canvas, Camera and Screen with values worked out by hand. Those values rest on a
 * canvas 1080 units wide and 0.005 world units per canvas unit. The size, viewport and insets are
 * set through static calls, so later reads in the same test see them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using namespace engine::testing;

// The scale is the screen width over 1080 and the canvas height is the screen height over that
// scale: 1440x2560 gives 4/3 and 2560 / (4/3) = 1920.
TEST(CanvasScaler, CanvasFillsTheScreenMatchingWidth) {
    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {1080, 2160, 1, {1080, 2160}},
        {540, 1080, 0.5f, {1080, 2160}},  // 1:2, smaller
        {1080, 1920, 1, {1080, 1920}},    // wider than 1:2: shorter canvas
        {1440, 2560, 4.0f / 3, {1080, 1920}},
        {1170, 2532, 1170.0f / 1080, {1080, 2532 * 1080.0f / 1170}},  // narrower than 1:2
    };
    for (const Case& c : cases) {
        TestHost host;
        host.SetScreenSize(c.width, c.height);
        Canvas* canvas = Canvas::CreateRoot("Canvas");
        host.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height;
        Vector2 size = canvas->transform().size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01) << c.width << "x" << c.height;
        // 0.005 world units per canvas unit, centred on the origin.
        auto corners = canvas->transform().GetWorldCorners();
        // Half of 0.005, because a corner lies half a canvas from the origin: 1080 * 0.0025 = 2.7.
        // Corner 2 is on the right, corner 0 at the bottom.
        EXPECT_NEAR(corners[2].x, c.canvasSize.x * 0.0025f, 1e-3);
        EXPECT_NEAR(corners[0].y, -c.canvasSize.y * 0.0025f, 1e-3);
    }
}

TEST(CanvasScaler, MatchHeightBlendsLogarithmically) {
    EXPECT_NEAR(CanvasScaler::ScaleFactor({2160, 1080}, {2160, 1080}, 1), 1, 1e-6);
    // The width ratio is 1080/1080 = 1 and the height ratio 1080/2160 = 0.5; a match of 1 takes
    // the height ratio alone.
    EXPECT_NEAR(CanvasScaler::ScaleFactor({1080, 1080}, {1080, 2160}, 1), 0.5f, 1e-6);
    // Halfway between 1 (width) and 0.5 (height) in log space.
    EXPECT_NEAR(CanvasScaler::ScaleFactor({1080, 1080}, {1080, 2160}, 0.5f), std::sqrt(0.5f), 1e-6);
}

TEST(Camera, ConversionsRoundTripAndMatchTheCanvas) {
    for (auto [w, h] : {std::pair{1080, 2160}, std::pair{720, 1280}, std::pair{1170, 2532}}) {
        TestHost host;
        host.SetScreenSize(w, h);
        Canvas* canvas = Canvas::CreateRoot("Canvas");
        GameObject* cell = Box("cell", &canvas->gameObject(), {120, -240}, {120, 120});
        host.Step();
        // A board cell of 120 canvas units is 0.6 world units.
        Vector3 world = cell->transform().position();
        EXPECT_NEAR(world.x, 0.6f, 1e-4);
        EXPECT_NEAR(world.y, -1.2f, 1e-4);
        Vector2 screen = Camera::WorldToScreenPoint(world);
        Vector3 back = Camera::ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
        Vector2 canvasPoint = Camera::ScreenToCanvasPoint(screen);
        EXPECT_NEAR(canvasPoint.x, 120, 1e-2);
        EXPECT_NEAR(canvasPoint.y, -240, 1e-2);
        Vector2 again = Camera::CanvasToScreenPoint(canvasPoint);
        EXPECT_NEAR(again.x, screen.x, 1e-2);
        EXPECT_NEAR(again.y, screen.y, 1e-2);
        // Screen (0, 0) is the left edge, half a canvas width from the world's origin.
        EXPECT_NEAR(Camera::ScreenToWorldPoint({0, 0}).x, -canvas->transform().size().x * 0.0025f,
                    1e-3);
    }
}

TEST(Camera, LetterboxedViewportInsideAWideWindow) {
    TestHost host;
    Camera::SetLetterboxAspect(0.5f);
    Camera::SetWindowSize(1920, 1080);
    // The bars take what a 1:2 picture leaves: 1080 * 0.5 = 540 wide, and (1920 - 540) / 2 = 690
    // on the left.
    EXPECT_EQ(Camera::viewport(), (Rect{690, 0, 540, 1080}));
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 1080);
    // Window pixels come from the top-left.
    EXPECT_EQ(Camera::WindowToScreen({690, 1080}), (Vector2{0, 0}));
    // x loses the left bar, 960 - 690 = 270; y is flipped, 1080 - 540 = 540.
    EXPECT_EQ(Camera::WindowToScreen({960, 540}), (Vector2{270, 540}));
    EXPECT_EQ(Camera::ScreenToWindow({270, 540}), (Vector2{960, 540}));
    // Taller than 1:2, as phones are: the whole window, no bars above and below.
    Camera::SetWindowSize(360, 800);
    EXPECT_EQ(Camera::viewport(), (Rect{0, 0, 360, 800}));
    EXPECT_EQ(Screen::height(), 800);
    // Back to the window from the screen, anywhere in it.
    for (const Vector2 window : {Vector2{0, 799}, Vector2{180, 400}, Vector2{359, 1}})
        EXPECT_EQ(Camera::ScreenToWindow(Camera::WindowToScreen(window)), window);
}

TEST(Screen, SafeAreaFollowsTheInsets) {
    TestHost host;
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2160}));
    Screen::SetSafeAreaInsets(0, 30, 0, 90);
    // The second inset raises the bottom edge and the fourth lowers the top: 2160 - 30 - 90 =
    // 2040.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 1080, 2040}));
    Screen::SetSafeAreaInsets(-5, 0, 2000, 0);  // nonsense insets stay inside the screen
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 0, 2160}));
}
