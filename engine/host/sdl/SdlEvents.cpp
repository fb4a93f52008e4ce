/*
 * Handle takes one SDL event at a time and passes it on to Input or Application; window changes
 * and F12 only raise flags, which the Take methods hand over once and clear. Pointer positions are
 * scaled to drawable pixels before Camera::WindowToScreen maps them. Fingers go through a slot
 * table that lasts between calls: a finger-down claims a slot, moves look it up, and a lift or a
 * cancel frees it.
 */
#include "engine/host/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
// Marks a slot without a finger. Freed slots stay in the vector, because erasing one would shift
// the index of the fingers still held.
constexpr int64_t kFree = -1;

// Drawable size of the window (larger than its window size on high-density screens).
bool OutputSize(uint32_t windowId, int& w, int& h) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    return renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0;
}

// Mouse positions are in window coordinates; the camera works in drawable pixels.
Vector2 FromWindow(uint32_t windowId, float x, float y) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window && OutputSize(windowId, dw, dh)) {
        SDL_GetWindowSize(window, &ww, &wh);
        // On a window 450 wide with 900 drawable pixels, x = 100 becomes 200. When either size is
        // unknown the position goes on unscaled.
        if (ww > 0 && wh > 0) return Camera::WindowToScreen({x * dw / ww, y * dh / wh});
    }
    return Camera::WindowToScreen({x, y});
}

// Touch positions are 0..1 of the window.
Vector2 FromTouch(uint32_t windowId, float nx, float ny) {
    int dw = 0, dh = 0;
    if (!OutputSize(windowId, dw, dh)) {
        // Without a renderer to ask, the drawable size is rebuilt from the viewport, taking the
        // bars as equal on both sides: a viewport 400 wide at x = 50 gives 500.
        Rect vp = Camera::viewport();
        dw = static_cast<int>(vp.width + 2 * vp.x);
        dh = static_cast<int>(vp.height + 2 * vp.y);
    }
    return Camera::WindowToScreen({nx * dw, ny * dh});
}

int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// A known id keeps its slot, even with create set. A new one takes the lowest free slot before the
// table grows: with fingers in slots 0 and 1, lifting the first lets the next finger have 0 while
// the other stays 1. Without create an unknown id answers -1.
int SdlEvents::FingerSlot(int64_t fingerId, bool create) {
    auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    if (!create) return -1;
    auto free = std::find(fingers_.begin(), fingers_.end(), kFree);
    if (free != fingers_.end()) {
        *free = fingerId;
        return static_cast<int>(free - fingers_.begin());
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

void SdlEvents::ReleaseFinger(int64_t fingerId) {
    auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
    if (it != fingers_.end()) *it = kFree;
}

void SdlEvents::CancelTouches() {
    for (size_t slot = 0; slot < fingers_.size(); ++slot) {
        if (fingers_[slot] == kFree) continue;
        Input::FeedTouchCancel(static_cast<int>(slot));
        // Once the slot is free, the finger-up that follows finds no slot and feeds nothing.
        fingers_[slot] = kFree;
    }
}

bool SdlEvents::TakeWindowChanged() {
    bool r = windowChanged_;
    windowChanged_ = false;
    return r;
}

bool SdlEvents::TakeScreenshotKey() {
    bool pressed = screenshotKey_;
    screenshotKey_ = false;
    return pressed;
}

bool SdlEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    // An uncovered window may have lost its picture, so it is flagged like a
                    // resize; SdlHost::Frame then measures the output again and presents even an
                    // unchanged frame.
                    windowChanged_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // Escape (or a device's back key) is the phone's back button; repeats are not.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::FeedBackButton();
            // Only noted here, since the picture can be saved only after the frame is drawn.
            // Several presses before the flag is taken give one screenshot.
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) screenshotKey_ = true;
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches carry this id; letting them through
            // would count a touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::FeedMouseMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than left, right and middle have index -1 and are dropped.
            if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0) {
                Input::FeedMouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                       FromWindow(e.button.windowID, e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::FeedMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            // Only a finger-down may create a slot, so a stray move or lift cannot start a touch.
            Input::FeedTouchDown(FingerSlot(e.tfinger.fingerId, true),
                                 FromTouch(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int slot = FingerSlot(e.tfinger.fingerId, false); slot >= 0)
                Input::FeedTouchMove(slot, FromTouch(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int slot = FingerSlot(e.tfinger.fingerId, false); slot >= 0) {
                Input::FeedTouchUp(slot, FromTouch(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
                // Without this the id would hold its slot after the lift, and each new id would
                // lengthen the table.
                ReleaseFinger(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
