/*
 * Stores clips in one list and refers to them by index, both for the current clip and for the
 * triggers waiting in pending_. Those indices stay valid because a binding is replaced in place or
 * appended, not removed. Every start goes through PlayBinding, which resets the clock that Update
 * advances. A clip's end raises no event; isPlaying compares the clock with the length.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddClip(std::string trigger, AnimationClip clip) {
    for (auto& b : bindings_) {
        if (b.trigger == trigger) {
            // The index stays the same, so a waiting trigger will play the new clip, and if this
            // binding is current its new length applies at once.
            b.clip = std::move(clip);
            return;
        }
    }
    bindings_.push_back({std::move(trigger), std::move(clip)});
}

bool Animator::HasTrigger(std::string_view trigger) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const Binding& b) { return b.trigger == trigger; });
}

void Animator::SetTrigger(std::string_view trigger) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [&](const Binding& b) { return b.trigger == trigger; });
    if (it == bindings_.end()) {
        Log::Warning(fmt::format("[Animator] {}: no trigger \"{}\"", name(), trigger));
        return;
    }
    size_t index = static_cast<size_t>(it - bindings_.begin());
    if (isActiveAndEnabled()) {
        PlayBinding(index);
    } else if (std::find(pending_.begin(), pending_.end(), index) == pending_.end()) {
        // Firing A, B, A while inactive queues A, B, so B plays last.
        pending_.push_back(index);
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(pending_, [&](size_t i) { return bindings_[i].trigger == trigger; });
}

bool Animator::Play(std::string_view clipName) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].clip.name == clipName) {
            PlayBinding(i);
            return true;
        }
    }
    Log::Warning(fmt::format("[Animator] {}: no clip \"{}\"", name(), clipName));
    return false;
}

const AnimationClip* Animator::currentClip() const {
    return current_ < 0 ? nullptr : &bindings_[static_cast<size_t>(current_)].clip;
}

float Animator::GetCurrentClipLength() const {
    const AnimationClip* clip = currentClip();
    return clip ? clip->length : 0;
}

bool Animator::isPlaying() const {
    const AnimationClip* clip = currentClip();
    return clip && clipTime_ < clip->length;
}

void Animator::OnEnable() {
    // Triggers fired while inactive play now, in the order they were fired.
    auto waiting = std::move(pending_);
    // A moved-from vector has no promised contents, so it is cleared before any clip runs and can
    // queue triggers anew.
    pending_.clear();
    for (size_t i : waiting) PlayBinding(i);
}

void Animator::Update() {
    // At speed 2 a clip of length 0.5 stops counting as playing after 0.25 seconds of game time.
    if (current_ >= 0) clipTime_ += Time::deltaTime() * speed;
}

void Animator::PlayBinding(size_t index) {
    // Set before the clip runs, so that a clip which plays another leaves that other one current.
    current_ = static_cast<int>(index);
    clipTime_ = 0;
    // Copy: a clip may rebind triggers while it runs.
    auto play = bindings_[index].clip.play;
    if (play) play(*this);
}

}  // namespace engine
