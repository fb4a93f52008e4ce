#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The named easing curves. Each maps linear progress t in [0, 1] to eased progress, with
// f(0) = 0 and f(1) = 1; Elastic and Back overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t; t is clamped to [0, 1].
float EaseCurve(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The curve of that name ("OutBack"), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// Every curve, in declaration order.
std::span<const Ease> AllEases();

}  // namespace engine
