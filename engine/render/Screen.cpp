/*
 * Keeps the screen's size, insets and orientation settings as shared static state. Insets are
 * fitted to the size only when safeArea reads them, so the two can be set in either order.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <iterator>

#include "engine/core/StaticResets.h"

namespace engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Rect Screen::safeArea() {
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    float left = std::clamp(insets_[0], 0.0f, w), bottom = std::clamp(insets_[1], 0.0f, h);
    // Left and bottom are served first, so the area is never negative: at width 100, insets of 70
    // and 50 become 70 and 30, leaving width 0.
    float right = std::clamp(insets_[2], 0.0f, w - left);
    float top = std::clamp(insets_[3], 0.0f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    insets_[0] = std::max(0.0f, left);
    insets_[1] = std::max(0.0f, bottom);
    insets_[2] = std::max(0.0f, right);
    insets_[3] = std::max(0.0f, top);
}

void Screen::ResetStatics() {
    width_ = 1080;
    height_ = 2160;
    std::fill(std::begin(insets_), std::end(insets_), 0.0f);
    orientation_ = ScreenOrientation::Portrait;
    autorotateToPortrait_ = autorotateToLandscapeLeft_ = autorotateToLandscapeRight_ = true;
    dpi_ = 440;
    sleepTimeout_ = SystemSetting;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Screen);
