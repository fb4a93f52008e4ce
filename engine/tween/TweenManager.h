#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/tween/TweenCore.h"

namespace engine {

namespace detail {
// Names a tween in the manager; stale once the tween is gone.
struct TweenRef {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a tween
};
}  // namespace detail

// Owns every tween and plays them once per frame, after routines (Runtime::Stage::Tweens).
// Tweens created during a frame first move in the next one, like routine waits.
class TweenManager {
public:
    static detail::TweenRef Add(std::unique_ptr<detail::TweenCore> tween);
    // The tween, or null once it is gone.
    static detail::TweenCore* Resolve(detail::TweenRef ref);

    // Plays every top-level tween by dt (or unscaledDt for tweens on real time).
    static void Step(double dt, double unscaledDt);
    // The frame's step, from Time.
    static void StepFrame();

    // Each returns how many tweens it ended; complete = jump to the end and fire completions.
    static int KillTarget(const void* key, bool complete);
    static int KillId(std::string_view id, bool complete);
    static int KillAll(bool complete);
    static bool IsTweening(const void* key);
    // Tweens still playing (those inside sequences included).
    static size_t ActiveCount();

    // Makes StepFrame the frame's tween stage; the hosts, a reset and the first tween do.
    static void Install();
    // A fresh process: no tweens; the stage installed.
    static void ResetStatics();
};

}  // namespace engine
