#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator;

// A short animation: a function that starts tweens (or sets state) on the animator's object,
// and how long it lasts.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    std::function<void(Animator&)> play;
};

// Named triggers ("Show", "Hide", ...) bound to clips. A trigger fired while the object is
// active plays its clip at once; fired while inactive it waits and plays when the animator is
// next enabled (fired again it still plays once). An unknown trigger logs a warning.
class Animator : public Component {
public:
    // Binds trigger to clip (replacing an earlier binding of the same trigger).
    void AddClip(std::string trigger, AnimationClip clip);
    bool HasTrigger(std::string_view trigger) const;

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Plays a clip by its own name, without a trigger.
    bool Play(std::string_view clipName);

    // The clip played last (kept after it ends), or null before any.
    const AnimationClip* currentClip() const;
    float GetCurrentClipLength() const;
    // Seconds since the current clip started, in game time scaled by speed.
    float currentClipTime() const { return clipTime_; }
    bool isPlaying() const;
    float speed = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        std::string trigger;
        AnimationClip clip;
    };
    void PlayBinding(size_t index);

    std::vector<Binding> bindings_;
    std::vector<size_t> pending_;
    int current_ = -1;
    float clipTime_ = 0;
};

}  // namespace engine
