#pragma once

#include "engine/core/Math.h"

namespace engine {

// The view of the game: converts screen pixels (from the bottom-left of the game's viewport)
// to world units and back. The world origin is at the screen centre, one world unit is
// 1 / 0.005 canvas units, and the canvas scale comes from the main canvas's scaler.
// The window may be wider than the game's viewport: with a letterbox aspect set, a window
// wider than that width:height ratio gets a viewport of that ratio, its whole height, centred
// between bars. A taller window is all viewport, as a phone taller than the ratio is: the
// screens are laid out for it, and dimming and the banner must reach its edges.
class Camera {
public:
    static Vector3 ScreenToWorldPoint(Vector2 screen);
    static Vector2 WorldToScreenPoint(Vector3 world);
    // Canvas units of a root canvas (origin at its centre) and screen pixels.
    static Vector2 ScreenToCanvasPoint(Vector2 screen);
    static Vector2 CanvasToScreenPoint(Vector2 canvas);
    // Screen pixels per world unit.
    static float pixelsPerUnit();
    // Half the visible height in world units.
    static float orthographicSize();

    // Window handling for desktop hosts: sets the screen to the viewport inside the window.
    static void SetLetterboxAspect(float widthOverHeight);  // 0 turns letterboxing off
    static float letterboxAspect() { return letterbox_; }
    static void SetWindowSize(int width, int height);
    // The viewport inside the window, in window pixels from the bottom-left.
    static Rect viewport() { return viewport_; }
    // Window pixels from the top-left (what windowing systems report) to screen pixels.
    static Vector2 WindowToScreen(Vector2 windowTopLeft);
    // And back: where a screen point is in the window, from its top-left.
    static Vector2 ScreenToWindow(Vector2 screen);

    static void ResetStatics();

private:
    static inline float letterbox_ = 0;
    static inline Rect viewport_{0, 0, 1080, 2160};
    static inline Vector2 window_{1080, 2160};
};

}  // namespace engine
