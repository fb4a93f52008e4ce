/*
 * Runs the clock that tweens share: delay, then loops, then completion. Advance spends a time step
 * in that order and hands back what is left, while Complete jumps to the end of the last loop.
 * Both reach Begin through Start and draw through Render, and both recheck done_ after rendering,
 * since a callback run in there can kill the tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Frame steps are float sums; a tween due on a frame must not slip to the next one.
constexpr double kEpsilon = 1e-6;
}  // namespace

void TweenCore::Watch(const void* key, std::weak_ptr<const void> token) {
    targetKey_ = key;
    alive_ = std::move(token);
    watches_ = true;
}

double TweenCore::TotalLength() const {
    return delay + duration * std::max(loops, 1);
}

bool TweenCore::Start() {
    started_ = true;
    Begin();
    if (onStart) onStart();
    return !done_;
}

void TweenCore::RenderLoopTime(double loopTime) {
    // Loops count from 0 and yoyo reverses the odd ones: with duration 2, loop 1 at time 0.5
    // renders position 1.5.
    bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    Render(backwards ? duration - loopTime : loopTime);
}

double TweenCore::Advance(double dt) {
    if (done_) return dt;
    if (TargetGone()) {
        done_ = true;
        return dt;
    }
    dt = std::max(dt, 0.0);
    if (played_ < delay) {
        double use = std::min(dt, delay - played_);
        played_ += use;
        dt -= use;
        if (played_ + kEpsilon < delay) return 0;
    }
    if (!started_ && !Start()) return dt;
    // One step may cross several loops: with duration 1, loops 2 and dt 2.5, two passes use 1 each
    // and 0.5 is returned.
    for (;;) {
        double remain = duration - elapsed_;
        if (dt + kEpsilon < remain) {
            elapsed_ += dt;
            played_ += dt;
            RenderLoopTime(elapsed_);
            if (!done_ && onUpdate) onUpdate();
            return 0;
        }
        double use = std::max(remain, 0.0);
        dt = std::max(dt - use, 0.0);
        played_ += use;
        elapsed_ = duration;
        RenderLoopTime(duration);
        ++completedLoops_;
        if (done_) return dt;  // killed from inside (a sequence's callback)
        if (loops >= 0 && completedLoops_ >= loops) {
            done_ = true;
            if (onUpdate) onUpdate();
            if (onComplete) onComplete();
            return dt;
        }
        elapsed_ = 0;
        OnLoop();
        // Without this return, remain would stay 0 and an endless tween would never leave the for
        // loop.
        if (duration <= 0) return 0;  // an endless loop of nothing plays once per frame
    }
}

void TweenCore::Complete() {
    if (done_) return;
    if (TargetGone()) {
        done_ = true;
        return;
    }
    if (!started_ && !Start()) return;
    // The direction of the last loop decides where a yoyo tween lands: two loops end at Render(0).
    if (loops >= 0) completedLoops_ = std::max(loops - 1, 0);
    elapsed_ = duration;
    RenderLoopTime(duration);
    if (done_) return;
    done_ = true;
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

// started_ stays set, so Begin and onStart do not run again, but the delay is waited out once
// more. A killed tween stays dead.
void TweenCore::Rewind() {
    if (killed_) return;
    done_ = false;
    played_ = elapsed_ = 0;
    completedLoops_ = 0;
}

}  // namespace engine::detail
