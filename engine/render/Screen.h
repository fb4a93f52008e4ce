#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// The device screen as the game sees it: the drawing area in pixels, its safe area, its
// orientation. The host sets the size; tests set the insets to stand for a notch.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel are raised to one.
    static void SetResolution(int width, int height);

    // The screen minus the insets, in pixels from the bottom-left.
    static Rect safeArea();
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);

    static ScreenOrientation orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    static bool autorotateToPortrait() { return autorotateToPortrait_; }
    static void SetAutorotateToPortrait(bool v) { autorotateToPortrait_ = v; }
    static bool autorotateToLandscapeLeft() { return autorotateToLandscapeLeft_; }
    static void SetAutorotateToLandscapeLeft(bool v) { autorotateToLandscapeLeft_ = v; }
    static bool autorotateToLandscapeRight() { return autorotateToLandscapeRight_; }
    static void SetAutorotateToLandscapeRight(bool v) { autorotateToLandscapeRight_ = v; }

    static float dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Seconds before the screen dims, or NeverSleep / SystemSetting.
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    static void ResetStatics();

private:
    static inline int width_ = 1080;
    static inline int height_ = 2160;
    static inline float insets_[4] = {0, 0, 0, 0};  // left, bottom, right, top
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline bool autorotateToPortrait_ = true;
    static inline bool autorotateToLandscapeLeft_ = true;
    static inline bool autorotateToLandscapeRight_ = true;
    static inline float dpi_ = 440;
    static inline int sleepTimeout_ = -2;
};

}  // namespace engine
