#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FillTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class RectTransform;

// Starting and stopping tweens. Transform tweens are tied to the transform's object, colour
// and fill tweens to their target: a target deleted mid-tween is never touched again and its
// tween's callbacks do not run. Durations are in seconds of game time unless SetUnscaledTime.
class Tweens {
public:
    static Tween DOMove(RectTransform& t, Vector3 to, float duration);  // world position
    static Tween DOLocalMove(RectTransform& t, Vector3 to, float duration);
    static Tween DOAnchorPos(RectTransform& t, Vector2 to, float duration);
    static Tween DOAnchorPosX(RectTransform& t, float x, float duration);
    static Tween DOAnchorPosY(RectTransform& t, float y, float duration);
    static Tween DOScale(RectTransform& t, Vector3 to, float duration);
    static Tween DOScale(RectTransform& t, float to, float duration);
    static Tween DORotate(RectTransform& t, float degrees, float duration);  // world, about z
    static Tween DOLocalRotate(RectTransform& t, float degrees, float duration);
    static Tween DOSizeDelta(RectTransform& t, Vector2 to, float duration);
    static Tween DOColor(IColorTarget* target, Color to, float duration);
    static Tween DOFade(IColorTarget* target, float alpha, float duration);
    static Tween DOFillAmount(IFillTarget* target, float to, float duration);
    // Shakes the local position (in the parent's units) and puts it back at the end.
    static Tween DOShakePosition(RectTransform& t, float duration, float strength = 1,
                                 int vibrato = 10, float randomness = 90, bool snapping = false,
                                 bool fadeOut = true);

    // A value reached through a getter and a setter (float, int, Vector2, Vector3, Color).
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
        return Make<T>(std::move(getter), std::move(setter), to, std::nullopt, duration);
    }
    // A value from one end to the other, handed to onUpdate at every step.
    template <class T>
    static Tween To(T from, T to, float duration,
                    std::type_identity_t<std::function<void(T)>> onUpdate) {
        return Make<T>(nullptr, std::move(onUpdate), to, from, duration);
    }
    // An empty timeline.
    static Sequence NewSequence();

    // Ends the tweens of that target; returns how many.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return TweenManager::KillTarget(detail::TweenTargetKey(target), complete);
    }
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    template <class T>
    static bool IsTweening(const T* target) {
        return TweenManager::IsTweening(detail::TweenTargetKey(target));
    }

private:
    template <class T>
    static Tween Make(std::function<T()> getter, std::function<void(T)> setter, T to,
                      std::optional<T> from, float duration) {
        using Core = detail::ValueTween<detail::FunctionAccess<T>>;
        auto core = std::make_unique<Core>(
            detail::FunctionAccess<T>{std::move(getter), std::move(setter)}, to, from);
        core->duration = duration > 0 ? duration : 0;
        return Tween(TweenManager::Add(std::move(core)));
    }
};

}  // namespace engine
