#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The options every tween handle offers, chained: DOMove(...).SetEase(..).OnComplete(..).
// Handles are two integers; once the tween is gone every call on them does nothing.
template <class Self>
class TweenOptions {
public:
    bool IsActive() const {
        auto* t = core();
        return t && !t->done();
    }
    // The tween has begun (its delay is over).
    bool IsPlaying() const {
        auto* t = core();
        return t && !t->done() && t->started();
    }
    float Duration() const {
        auto* t = core();
        return t ? static_cast<float>(t->duration) : 0.0f;
    }

    Self SetEase(Ease ease) const {
        return With([&](detail::TweenCore& t) { t.ease = ease; });
    }
    Self SetDelay(float seconds) const {
        return With([&](detail::TweenCore& t) { t.delay = seconds > 0 ? seconds : 0; });
    }
    // count -1 loops for ever.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        return With([&](detail::TweenCore& t) {
            t.loops = count < 0 ? -1 : count;
            t.loopType = type;
        });
    }
    // The end value is an offset from the start value.
    Self SetRelative(bool relative = true) const {
        return With([&](detail::TweenCore& t) { t.relative = relative; });
    }
    // Plays on real time, unaffected by timeScale.
    Self SetUnscaledTime(bool unscaled = true) const {
        return With([&](detail::TweenCore& t) { t.unscaledTime = unscaled; });
    }
    Self SetId(std::string id) const {
        return With([&](detail::TweenCore& t) { t.id = std::move(id); });
    }
    // Ties the tween to an object: Kill(target) finds it, and it ends quietly once the object
    // is deleted.
    template <class T>
    Self SetTarget(const T* target) const {
        return With([&](detail::TweenCore& t) {
            if (target) t.Watch(detail::TweenTargetKey(target), target->AliveToken());
        });
    }
    // When the delay is over.
    Self OnStart(std::function<void()> f) const {
        return With([&](detail::TweenCore& t) { t.onStart = std::move(f); });
    }
    // After every step that moved it.
    Self OnUpdate(std::function<void()> f) const {
        return With([&](detail::TweenCore& t) { t.onUpdate = std::move(f); });
    }
    // Once, in the frame it reaches its end; never when its target is gone.
    Self OnComplete(std::function<void()> f) const {
        return With([&](detail::TweenCore& t) { t.onComplete = std::move(f); });
    }

    // Ends it; complete = jump to the end first and fire the completion.
    void Kill(bool complete = false) const {
        if (auto* t = core()) {
            if (complete) t->Complete();
            t->Kill();
        }
    }
    void Complete() const {
        if (auto* t = core()) t->Complete();
    }

    detail::TweenRef ref() const { return ref_; }

protected:
    TweenOptions() = default;
    explicit TweenOptions(detail::TweenRef ref) : ref_(ref) {}
    detail::TweenCore* core() const { return TweenManager::Resolve(ref_); }

private:
    template <class F>
    Self With(F&& f) const {
        if (auto* t = core()) f(*t);
        return static_cast<const Self&>(*this);
    }
    detail::TweenRef ref_;
};

// A handle to one tween.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenRef ref) : TweenOptions(ref) {}
};

// A handle to a timeline of tweens, intervals and callbacks. Only tweens that have not begun
// and belong to no other sequence can be added, and only before the sequence itself begins;
// the sequence then plays them (their own time options do not apply).
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenRef ref) : TweenOptions(ref) {}
    operator Tween() const { return Tween(ref()); }  // NOLINT: a sequence is a tween

    // At the end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the start of the last tween added.
    Sequence Join(const Tween& tween) const;
    // At that time of the timeline.
    Sequence Insert(float at, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float at, std::function<void()> callback) const;
};

}  // namespace engine
