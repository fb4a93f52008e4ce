#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start
    Yoyo,     // every other loop plays backwards
};

namespace detail {

// Tweens are keyed by the target's engine Object, so a component reached through any of its
// bases (Image, IColorTarget, Component) names the same target. An Object's key is found
// without reading the object, so killing the tweens of a deleted target is safe.
template <class T>
const void* TweenTargetKey(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(target);
    } else if constexpr (std::is_polymorphic_v<T>) {
        return target ? dynamic_cast<const Object*>(target) : nullptr;
    } else {
        return target;
    }
}

// One running tween: its options and its clock. What it animates is up to the subclass.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    double duration = 0;
    double delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaledTime = false;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete;
    TweenCore* parent = nullptr;  // the sequence that plays it, if any
    int64_t firstStepFrame = 0;   // the frame it was created in does not move it
    uint32_t slot = 0;            // where the manager keeps it

    // Watches the target: once its token expires the tween ends without touching anything.
    void Watch(const void* key, std::weak_ptr<const void> token);
    const void* targetKey() const { return targetKey_; }
    bool TargetGone() const { return watches_ && alive_.expired(); }

    bool started() const { return started_; }
    bool done() const { return done_; }
    bool killed() const { return killed_; }
    virtual bool IsSequence() const { return false; }

    // Plays dt more seconds; returns the part of dt it did not need (all of it when done), so
    // whatever follows it starts on time.
    double Advance(double dt);
    // Jumps to the end and fires the completion (nothing at all once the target is gone).
    void Complete();
    void Kill() { done_ = killed_ = true; }
    // Time played so far, delay included.
    double played() const { return played_; }
    // Delay plus every loop; endless tweens report one loop.
    double TotalLength() const;
    // Back to the start without capturing again (a sequence's next loop).
    void Rewind();

protected:
    // Captures the starting values; called once, when the delay is over.
    virtual void Begin() {}
    // Shows the state at this position within one loop, 0..duration.
    virtual void Render(double position) = 0;
    // A new loop begins.
    virtual void OnLoop() {}

private:
    void RenderLoopTime(double loopTime);
    bool Start();

    const void* targetKey_ = nullptr;
    std::weak_ptr<const void> alive_;
    bool watches_ = false;
    bool started_ = false;
    bool done_ = false;
    bool killed_ = false;
    double played_ = 0;
    double elapsed_ = 0;  // within the current loop
    int completedLoops_ = 0;
};

// Eased progress of a position within a tween of that duration.
inline float EasedProgress(const TweenCore& t, double position) {
    float p = t.duration > 0 ? static_cast<float>(position / t.duration) : 1.0f;
    return EaseCurve(t.ease, p);
}

}  // namespace detail
}  // namespace engine
