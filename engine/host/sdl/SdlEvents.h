#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

// Turns SDL's window, mouse and touch events into the engine's: Input raw events in screen
// pixels of the game viewport, pause and resume from focus and app backgrounding, window size
// changes for the camera. Answers false for the event that ends the run.
class SdlEvents {
public:
    bool Handle(const SDL_Event& e);
    // Set when the window was resized or uncovered since the last call.
    bool TakeWindowChanged();
    // Set when F12 (save a screenshot) was pressed since the last call.
    bool TakeScreenshotKey();
    // The system took the touches away (a browser's touchcancel, which SDL reports as lifted
    // fingers): each held finger is cancelled, and its coming finger-up is not a release.
    void CancelTouches();

private:
    int FingerSlot(int64_t fingerId, bool create);
    void ReleaseFinger(int64_t fingerId);

    std::vector<int64_t> fingers_;  // slot -> SDL finger id; slot is the engine's finger id
    bool windowChanged_ = false;
    bool screenshotKey_ = false;
};

}  // namespace engine
