/*
 * Moves the frame clocks on by one measured step per frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    realtime_ += realDelta;
    // Capped before scaling: a 2 s stall at timeScale 2 adds 2/3 s.
    deltaTime_ = std::min(realDelta, static_cast<double>(maximumDeltaTime_)) * timeScale_;
    time_ += deltaTime_;
}

void Time::ResetStatics() {
    time_ = realtime_ = deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.0f / 3.0f;
    frameCount_ = 0;
}

}  // namespace engine
