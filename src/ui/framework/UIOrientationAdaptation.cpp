/*
 * Places a rectangle at one of two positions by screen orientation, once at Start and again
 * whenever UISystem reports a change.
 */
#include "src/ui/framework/UIOrientationAdaptation.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Screen.h"
#include "src/ui/framework/UISystem.h"

namespace UIFrame {

void UIOrientationAdaptation::Start() {
    OnScreenOrientationChanged();
    if (UISystem* system = UISystem::Instance())
        _orientation = system->onScreenOrientationChanged.Connect(
            *this, [this] { OnScreenOrientationChanged(); });
}

void UIOrientationAdaptation::OnDestroy() {
    _orientation.Disconnect();
}

void UIOrientationAdaptation::OnScreenOrientationChanged() {
    if (engine::Screen::orientation() == engine::ScreenOrientation::Portrait) {
        // Works on a copy, so repeated calls do not add up the inset: y -20 with an inset of 80
        // gives -100 each time.
        engine::Vector2 p = anchoredPositionPortrait;
        if (safeAreaOffsetY) p.y -= static_cast<float>(UISystem::safeAreaTopSize());
        transform().SetAnchoredPosition(p);
    } else {
        transform().SetAnchoredPosition(anchoredPositionLandscape);
    }
}

}  // namespace UIFrame
