/*
 * Builds sequences through chainable handle methods. Each call resolves its handles to live cores,
 * asks CanPlace whether the sequence may still change and the child may join, and then hands over
 * to SequenceTween. A refused call changes nothing and still returns the handle, so a chain goes
 * on.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// Null covers both a missing core and a tween that is not a sequence; CanPlace turns it down
// quietly.
detail::SequenceTween* AsSequence(detail::TweenCore* core) {
    return core && core->IsSequence() ? static_cast<detail::SequenceTween*>(core) : nullptr;
}

// The sequence and the child, when the child may still be placed on it.
bool CanPlace(detail::SequenceTween* seq, detail::TweenCore* child) {
    if (!seq || seq->done()) return false;
    if (seq->started()) {
        Log::Warning("[Tween] a sequence that has begun cannot take more items");
        return false;
    }
    if (!child) return true;
    if (child == seq || child->done() || child->started() || child->parent) {
        Log::Warning("[Tween] only a fresh tween of no other sequence can join a sequence");
        return false;
    }
    // This must happen before placing, because the child's total length then goes into the
    // sequence's duration.
    if (child->loops < 0) {
        Log::Warning("[Tween] an endless tween inside a sequence plays one loop");
        child->loops = 1;
    }
    return true;
}

}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
    auto* seq = AsSequence(core());
    auto* child = TweenManager::Resolve(tween.ref());
    // The child is tested first because CanPlace accepts null, which stands for an interval or
    // callback.
    if (child && CanPlace(seq, child)) seq->Append(child);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    auto* seq = AsSequence(core());
    auto* child = TweenManager::Resolve(tween.ref());
    if (child && CanPlace(seq, child)) seq->Join(child);
    return *this;
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    auto* seq = AsSequence(core());
    auto* child = TweenManager::Resolve(tween.ref());
    if (child && CanPlace(seq, child)) seq->Insert(at, child);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    auto* seq = AsSequence(core());
    if (CanPlace(seq, nullptr) && seconds > 0) seq->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    auto* seq = AsSequence(core());
    // Placed at the current end without lengthening it: after a 0.5 second tween the callback is
    // due at 0.5, and so is the next appended tween.
    if (CanPlace(seq, nullptr)) seq->Insert(seq->duration, nullptr, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
    auto* seq = AsSequence(core());
    if (CanPlace(seq, nullptr)) seq->Insert(at, nullptr, std::move(callback));
    return *this;
}

}  // namespace engine
