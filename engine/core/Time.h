#pragma once

#include <cstdint>

namespace engine {

// Frame time. Game time is scaled by timeScale and each frame's step is capped at
// maximumDeltaTime; real time is neither.
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float unscaledTime() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }

    // Starts a new frame that lasted realDelta seconds.
    static void BeginFrame(double realDelta);
    static void ResetStatics();

private:
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline double deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int64_t frameCount_ = 0;
};

}  // namespace engine
