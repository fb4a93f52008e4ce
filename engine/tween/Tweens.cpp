/*
 * Builds tweens and hands them to the manager. The single-property functions pick an accessor,
 * OnTransform or OnTarget pairs it with a key to kill by and a token to watch, and Launch stores
 * the result. Nothing plays here: a tween begins in a later Step or on Complete, so options
 * chained on the returned handle are set in time.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformAccess.h"

namespace engine {

namespace {

Tween Launch(std::unique_ptr<detail::TweenCore> core, float duration, const void* key,
             std::weak_ptr<const void> token) {
    // A negative or NaN duration becomes 0, and such a tween jumps to its end as soon as its delay
    // is over.
    core->duration = duration > 0 ? duration : 0;
    core->Watch(key, std::move(token));
    return Tween(TweenManager::Add(std::move(core)));
}

template <class Access, class Value>
Tween OnTransform(RectTransform& t, Value to, float duration) {
    // The key is the transform, but the token comes from its game object, so the tween ends once
    // that token expires.
    return Launch(std::make_unique<detail::ValueTween<Access>>(Access{&t}, to), duration, &t,
                  t.gameObject().AliveToken());
}

// Targets that are not engine objects cannot be watched, so they are refused; no target at all
// starts nothing.
template <class Access, class Target, class Value>
Tween OnTarget(Target* target, Value to, float duration) {
    // The empty handle has generation 0, which never resolves, so options chained on it do
    // nothing.
    if (!target) return {};
    // Casts across from the interface to the Object base of the same instance, and gives null when
    // its class has no such base.
    const auto* object = dynamic_cast<const Object*>(target);
    if (!object) {
        Log::Error("[Tween] the tween target is not an engine object; the tween is not started");
        return {};
    }
    // The Object pointer is the key because TweenTargetKey reduces a target to the same address,
    // whichever of its bases the caller holds.
    return Launch(std::make_unique<detail::ValueTween<Access>>(Access{target}, to), duration,
                  object, object->AliveToken());
}

}  // namespace

Tween Tweens::DOMove(RectTransform& t, Vector3 to, float duration) {
    return OnTransform<detail::PositionAccess>(t, to, duration);
}

Tween Tweens::DOLocalMove(RectTransform& t, Vector3 to, float duration) {
    return OnTransform<detail::LocalPositionAccess>(t, to, duration);
}

Tween Tweens::DOAnchorPos(RectTransform& t, Vector2 to, float duration) {
    return OnTransform<detail::AnchorPosAccess>(t, to, duration);
}

Tween Tweens::DOAnchorPosX(RectTransform& t, float x, float duration) {
    return OnTransform<detail::AnchorPosXAccess>(t, x, duration);
}

Tween Tweens::DOAnchorPosY(RectTransform& t, float y, float duration) {
    return OnTransform<detail::AnchorPosYAccess>(t, y, duration);
}

Tween Tweens::DOScale(RectTransform& t, Vector3 to, float duration) {
    return OnTransform<detail::ScaleAccess>(t, to, duration);
}

// One factor for all three axes, z included: 2 becomes {2, 2, 2}.
Tween Tweens::DOScale(RectTransform& t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}

Tween Tweens::DORotate(RectTransform& t, float degrees, float duration) {
    return OnTransform<detail::RotationAccess>(t, degrees, duration);
}

Tween Tweens::DOLocalRotate(RectTransform& t, float degrees, float duration) {
    return OnTransform<detail::LocalRotationAccess>(t, degrees, duration);
}

Tween Tweens::DOSizeDelta(RectTransform& t, Vector2 to, float duration) {
    return OnTransform<detail::SizeDeltaAccess>(t, to, duration);
}

Tween Tweens::DOColor(IColorTarget* target, Color to, float duration) {
    return OnTarget<detail::ColorAccess>(target, to, duration);
}

Tween Tweens::DOFade(IColorTarget* target, float alpha, float duration) {
    return OnTarget<detail::AlphaAccess>(target, alpha, duration);
}

Tween Tweens::DOFillAmount(IFillTarget* target, float to, float duration) {
    return OnTarget<detail::FillAccess>(target, to, duration);
}

Tween Tweens::DOShakePosition(RectTransform& t, float duration, float strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
    // The values follow the field order of ShakeOptions. Swapping its two floats or its two bools
    // there would still compile and mix them up here.
    detail::ShakeOptions options{strength, vibrato, randomness, snapping, fadeOut};
    return Launch(std::make_unique<detail::ShakeTween>(&t, options), duration, &t,
                  t.gameObject().AliveToken());
}

Sequence Tweens::NewSequence() {
    // Skips Launch: the timeline starts with length 0 and grows as items are added. It watches no
    // target, so killing by target does not find the sequence itself unless SetTarget ties it to
    // one.
    return Sequence(TweenManager::Add(std::make_unique<detail::SequenceTween>()));
}

int Tweens::KillById(std::string_view id, bool complete) {
    return TweenManager::KillId(id, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenManager::KillAll(complete);
}

}  // namespace engine
