/*
 * Converts points between window pixels (origin top left, y down), screen pixels (origin at the
 * viewport's bottom left, y up), and canvas or world units centred on the screen. SetWindowSize
 * derives the viewport and passes its size to Screen, which the centred conversions read, so they
 * follow each resize.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticResets.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

namespace {
float CanvasScale() {
    // Without a main canvas, the default reference gives the scale, so conversions still work.
    if (Canvas* main = Canvas::Main()) return main->scaleFactor();
    return CanvasScaler::ScaleFactor(Screen::size(), CanvasScaler::kDefaultReference, 0);
}
}  // namespace

float Camera::pixelsPerUnit() {
    return CanvasScale() / Canvas::kWorldUnitsPerCanvasUnit;
}

float Camera::orthographicSize() {
    return static_cast<float>(Screen::height()) / 2 / pixelsPerUnit();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) {
    Vector2 w = (screen - Screen::size() / 2) / pixelsPerUnit();
    return {w.x, w.y, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) {
    return Vector2{world.x, world.y} * pixelsPerUnit() + Screen::size() / 2;
}

Vector2 Camera::ScreenToCanvasPoint(Vector2 screen) {
    return (screen - Screen::size() / 2) / CanvasScale();
}

Vector2 Camera::CanvasToScreenPoint(Vector2 canvas) {
    return canvas * CanvasScale() + Screen::size() / 2;
}

void Camera::SetLetterboxAspect(float widthOverHeight) {
    letterbox_ = widthOverHeight > 0 ? widthOverHeight : 0;
    // Reruns the layout on the stored window, so a new aspect applies at once.
    SetWindowSize(static_cast<int>(window_.x), static_cast<int>(window_.y));
}

void Camera::SetWindowSize(int width, int height) {
    window_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    float w = window_.x, h = window_.y;
    // Only width is cut: aspect 0.5 in a 1920x1000 window gives w = 500 and a viewport x of 710;
    // narrower windows stay full.
    if (letterbox_ > 0 && w / h > letterbox_) w = std::round(h * letterbox_);
    viewport_ = {std::floor((window_.x - w) / 2), std::floor((window_.y - h) / 2), w, h};
    Screen::SetResolution(static_cast<int>(w), static_cast<int>(h));
}

Vector2 Camera::WindowToScreen(Vector2 windowTopLeft) {
    // Flips y before removing the viewport offset; ScreenToWindow undoes both.
    return {windowTopLeft.x - viewport_.x, (window_.y - windowTopLeft.y) - viewport_.y};
}

Vector2 Camera::ScreenToWindow(Vector2 screen) {
    return {screen.x + viewport_.x, window_.y - (screen.y + viewport_.y)};
}

void Camera::ResetStatics() {
    letterbox_ = 0;
    viewport_ = {0, 0, 1080, 2160};
    window_ = {1080, 2160};
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Camera);
