/*
 * Overrides a rectangle's position and scale on screens less elongated than kTallRatio. The check
 * runs in Awake and again on each orientation change that UISystem reports, with Start making the
 * connection.
 */
#include "src/ui/framework/UIResolutionAdaptation.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Screen.h"
#include "src/ui/framework/UISystem.h"

namespace UIFrame {

namespace {

constexpr float kTallRatio = 2.0f;

// A vector shorter than about 0.00001 counts as not set, so a zero position or scale leaves the
// transform's own value in place.
bool IsSet(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y >= 1e-10f;
}

}  // namespace

void UIResolutionAdaptation::Awake() {
    ResolutionAdaptation();
}

void UIResolutionAdaptation::Start() {
    if (UISystem* system = UISystem::Instance())
        _orientation = system->onScreenOrientationChanged.Connect(
            *this, [this] { OnScreenOrientationChanged(); });
}

void UIResolutionAdaptation::OnDestroy() {
    _orientation.Disconnect();
}

void UIResolutionAdaptation::OnScreenOrientationChanged() {
    engine::Log::Info("UIResolutionAdaptation.OnScreenOrientationChanged");
    ResolutionAdaptation();
}

void UIResolutionAdaptation::ResolutionAdaptation() {
    isPortrait = engine::Screen::orientation() == engine::ScreenOrientation::Portrait;
    auto w = static_cast<float>(engine::Screen::width());
    auto h = static_cast<float>(engine::Screen::height());
    float longSide = isPortrait ? h : w;
    float shortSide = isPortrait ? w : h;
    // 1080 x 2160 gives 2.0 and returns here; 1080 x 1920 gives about 1.78 and goes on to the
    // overrides.
    if (longSide / shortSide >= kTallRatio) return;
    if (IsSet(anchoredPosition)) transform().SetAnchoredPosition(anchoredPosition);
    if (IsSet(localScale)) transform().SetLocalScale({localScale.x, localScale.y, 0});
}

}  // namespace UIFrame
