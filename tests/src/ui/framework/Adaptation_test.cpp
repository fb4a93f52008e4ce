/*
 * Checks how UI elements move and resize for safe-area insets, screen shape, orientation and the
 * ad banner. The safe-area arithmetic is tested as a pure function with a table of cases, while
 * the other tests attach a component to an element in a small scene and read its transform.
 * Elements are created inactive, so a component's fields can be filled in before activation makes
 * it work. Screen, UISystem and AdManager hold shared state that the components react to, so tests
 * set it and then step the host where the reaction is not immediate.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/framework/UIBannerAdaptation.h"
#include "src/ui/framework/UIOrientationAdaptation.h"
#include "src/ui/framework/UIResolutionAdaptation.h"
#include "src/ui/framework/UISafeArea.h"
#include "src/ui/framework/UISystem.h"
#include "tests/src/ui/framework/support/UiTestScene.h"

namespace uitest {

using engine::Vector2;
using UIFrame::SafeSet;
using UIFrame::UISafeArea;

// One call of UISafeArea::Compute: mode, flag and insets in whole pixels, then the expected size
// and position.
struct SafeCase {
    SafeSet set;
    bool addSizeY;
    int left, right, top;
    Vector2 size, pos;
};

class SafeAreaArithmetic : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeAreaArithmetic, MovesAndResizesFromTheBase) {
    const auto& c = GetParam();
    // Every case starts from size 1000 x 2000 at position (10, 20).
    auto p = UISafeArea::Compute(c.set, c.addSizeY, {1000, 2000}, {10, 20}, c.left, c.right, c.top);
    EXPECT_EQ(p.size, c.size);
    EXPECT_EQ(p.position, c.pos);
}

// Shrinking moves the element by half the inset so that the opposite edge stays put: 75 at the top
// gives height 2000 - 75 = 1925 and y 20 - 37 = -17, and 91 on the right gives width 909 and x 10
// - 45 = -35. The offset modes keep the size and move by the full inset, such as 20 - 75 = -55.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaArithmetic,
    ::testing::Values(
        // Portrait, 75-pixel top inset: the half is an integer division.
        SafeCase{SafeSet::ChangeSizeY, false, 0, 0, 75, {1000, 1925}, {10, -17}},
        SafeCase{SafeSet::ChangeSizeY, true, 0, 0, 75, {1000, 2075}, {10, 20}},
        SafeCase{SafeSet::OffsetY, false, 0, 0, 75, {1000, 2000}, {10, -55}},
        // Landscape-left, 90-pixel left inset.
        SafeCase{SafeSet::ChangeSizeX, false, 90, 0, 0, {910, 2000}, {55, 20}},
        SafeCase{SafeSet::OffsetX, false, 90, 0, 0, {1000, 2000}, {100, 20}},
        SafeCase{SafeSet::ChangeSizeX, false, 0, 91, 0, {909, 2000}, {-35, 20}},
        SafeCase{SafeSet::ChangeSizeX, false, 0, 0, 0, {1000, 2000}, {10, 20}},
        SafeCase{SafeSet::OffsetRightX, false, 0, 91, 0, {1000, 2000}, {-81, 20}}));

struct AdaptationScene : ::testing::Test {
    UiTestScene scene;
    engine::GameObject* Element(const char* name) {
        auto* go = engine::GameObject::Create(name, &scene.mainCanvas->gameObject());
        // Kept inactive so that the caller can add and configure components before they start.
        go->SetActive(false);
        go->transform().SetSizeDelta({1000, 200});
        go->transform().SetAnchoredPosition({0, 900});
        return go;
    }
};

TEST_F(AdaptationScene, SafeAreaFollowsOrientationChangesFromItsStartBase) {
    UIFrame::UISystem::SetSafeAreaTopSize(80);
    auto* go = Element("top");
    go->AddComponent<UISafeArea>()->safeSet = SafeSet::ChangeSizeY;
    go->SetActive(true);
    scene.host().Step();
    // The 80-pixel top inset is taken off the height, 200 - 80 = 120, and half of it off the
    // position, 900 - 40 = 860.
    EXPECT_EQ(go->transform().sizeDelta(), (Vector2{1000, 120}));
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 860}));

    // Landscape-left with a left inset: the same component re-reads the insets.
    engine::Screen::SetResolution(2400, 1080);
    engine::Screen::SetSafeAreaInsets(90, 0, 0, 0);
    UIFrame::UISystem::SetOrientationLandscape();
    scene.host().Advance(0.2);
    // There is no top inset now, so size and position return to the start base instead of being
    // worked out from the adapted 120 and 860.
    EXPECT_EQ(go->transform().sizeDelta(), (Vector2{1000, 200}));
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 900}));
}

TEST_F(AdaptationScene, SafeAreaStartedWithoutInsetsNeverAdapts) {
    auto* go = Element("top");
    go->AddComponent<UISafeArea>();
    go->SetActive(true);
    scene.host().Step();
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 80);
    // Turning the screen away and back makes the system pick up the new inset.
    engine::Screen::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    scene.host().Advance(0.2);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    scene.host().Advance(0.2);
    // The system does know the inset of 80 by now, so the unchanged size below comes from the
    // component, which had no insets when it started.
    EXPECT_EQ(UIFrame::UISystem::safeAreaTopSize(), 80);
    EXPECT_EQ(go->transform().sizeDelta(), (Vector2{1000, 200}));
}

struct ResolutionCase {
    int width, height;
    bool applied;
};

class ResolutionAdaptationTest : public AdaptationScene,
                                 public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionAdaptationTest, OnlyScreensWiderThanOneToTwoTakeTheValues) {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    auto* go = Element("logo");
    auto* adapt = go->AddComponent<UIFrame::UIResolutionAdaptation>();
    adapt->anchoredPosition = {0, 700};
    adapt->localScale = {0.8f, 0.8f};
    go->SetActive(true);
    bool applied = GetParam().applied;
    // No frame is stepped after activation, so the values must be applied by SetActive itself.
    EXPECT_EQ(go->transform().anchoredPosition(), (applied ? Vector2{0, 700} : Vector2{0, 900}));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, applied ? 0.8f : 1.0f);
}

// 1920 / 1080 is about 1.78, below 2, so the values apply. 2160 / 1080 is exactly 2 and marks the
// excluded limit.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionAdaptationTest,
                         ::testing::Values(ResolutionCase{1080, 1920, true},
                                           ResolutionCase{1080, 2160, false},
                                           ResolutionCase{1080, 2400, false}));

TEST_F(AdaptationScene, ResolutionValuesLeftUnsetKeepTheLayout) {
    engine::Screen::SetResolution(1080, 1920);
    auto* go = Element("logo");
    auto* adapt = go->AddComponent<UIFrame::UIResolutionAdaptation>();
    // A zero scale and an untouched position both count as unset. The 1080 x 1920 screen would
    // otherwise take the values, and the element would shrink to nothing.
    adapt->localScale = {0, 0};
    go->SetActive(true);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 900}));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

TEST_F(AdaptationScene, OrientationAdaptationPicksThePositionAndTheTopInset) {
    UIFrame::UISystem::SetSafeAreaTopSize(60);
    auto* go = Element("btn");
    auto* adapt = go->AddComponent<UIFrame::UIOrientationAdaptation>();
    adapt->anchoredPositionPortrait = {0, 800};
    adapt->anchoredPositionLandscape = {700, 300};
    adapt->safeAreaOffsetY = true;
    go->SetActive(true);
    scene.host().Step();
    // Portrait takes the top inset off, 800 - 60 = 740; landscape below uses its position
    // unchanged.
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 740}));
    UIFrame::UISystem::SetOrientationLandscape();
    scene.host().Advance(0.2);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{700, 300}));
}

TEST_F(AdaptationScene, BannerTogglesBetweenTwoPositionsWithoutDrift) {
    auto* go = Element("bottomBar");
    go->AddComponent<UIFrame::UIBannerAdaptation>()->anchoredPosition = {0, 1050};
    go->SetActive(true);
    using Vantor::Toolkits::AdManager;
    // Several rounds are needed to reveal drift: hiding must restore exactly 900 each time,
    // however often the banner has been shown.
    for (int i = 0; i < 3; ++i) {
        AdManager::onBannerDisplay.Invoke(150);
        EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 1050}));
        AdManager::onBannerHide.Invoke();
        EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 900}));
    }
    engine::Destroy(go);
    // The step lets the destruction finish, so the component has left the static event before it
    // is raised again.
    scene.host().Step();
    AdManager::onBannerDisplay.Invoke(150);  // the destroyed element is not called
    EXPECT_EQ(AdManager::onBannerDisplay.Count(), 0u);
}

}  // namespace uitest
