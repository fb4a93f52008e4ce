/*
 * Maps easing names and enum values to curve functions through one compile-time table. Lookups by
 * value index the table directly, which works because a static check ties its order to the enum;
 * lookups by name scan it. The curves come from Tweeny, with the exponential ones wrapped to reach
 * their ends exactly.
 */
#include "engine/tween/Ease.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

using Curve = float (*)(float);
using tweeny::easing;

// The argument only serves to deduce the type. The lambda captures nothing, so it converts to a
// plain function pointer that fits the table.
template <class Easing>
constexpr Curve Tweeny(const Easing&) {
    return [](float t) { return Easing::run(t, 0.0f, 1.0f); };
}

// Tweeny's exponential curves stop 2^-10 short of their ends; pin them like the other curves.
float InExpo(float t) {
    // Unpinned, a tween would start about 0.001 of its range away from its first value.
    return t <= 0 ? 0.0f : easing::exponentialIn.run(t, 0.0f, 1.0f);
}
// Here the end is pinned, so a finished tween lands on its target.
float OutExpo(float t) {
    return t >= 1 ? 1.0f : easing::exponentialOut.run(t, 0.0f, 1.0f);
}
float InOutExpo(float t) {
    // This curve joins an easing-in half to an easing-out half, so both ends need pinning.
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    return easing::exponentialInOut.run(t, 0.0f, 1.0f);
}

// The name views a string literal, so EaseName's result stays valid for the whole run.
struct EaseInfo {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// One row per curve, in the enumeration's order.
constexpr std::array kCurves = {
    EaseInfo{Ease::Linear, "Linear", Tweeny(easing::linear)},
    EaseInfo{Ease::InSine, "InSine", Tweeny(easing::sinusoidalIn)},
    EaseInfo{Ease::OutSine, "OutSine", Tweeny(easing::sinusoidalOut)},
    EaseInfo{Ease::InOutSine, "InOutSine", Tweeny(easing::sinusoidalInOut)},
    EaseInfo{Ease::InQuad, "InQuad", Tweeny(easing::quadraticIn)},
    EaseInfo{Ease::OutQuad, "OutQuad", Tweeny(easing::quadraticOut)},
    EaseInfo{Ease::InOutQuad, "InOutQuad", Tweeny(easing::quadraticInOut)},
    EaseInfo{Ease::InCubic, "InCubic", Tweeny(easing::cubicIn)},
    EaseInfo{Ease::OutCubic, "OutCubic", Tweeny(easing::cubicOut)},
    EaseInfo{Ease::InOutCubic, "InOutCubic", Tweeny(easing::cubicInOut)},
    EaseInfo{Ease::InQuart, "InQuart", Tweeny(easing::quarticIn)},
    EaseInfo{Ease::OutQuart, "OutQuart", Tweeny(easing::quarticOut)},
    EaseInfo{Ease::InOutQuart, "InOutQuart", Tweeny(easing::quarticInOut)},
    EaseInfo{Ease::InQuint, "InQuint", Tweeny(easing::quinticIn)},
    EaseInfo{Ease::OutQuint, "OutQuint", Tweeny(easing::quinticOut)},
    EaseInfo{Ease::InOutQuint, "InOutQuint", Tweeny(easing::quinticInOut)},
    EaseInfo{Ease::InExpo, "InExpo", InExpo},
    EaseInfo{Ease::OutExpo, "OutExpo", OutExpo},
    EaseInfo{Ease::InOutExpo, "InOutExpo", InOutExpo},
    EaseInfo{Ease::InCirc, "InCirc", Tweeny(easing::circularIn)},
    EaseInfo{Ease::OutCirc, "OutCirc", Tweeny(easing::circularOut)},
    EaseInfo{Ease::InOutCirc, "InOutCirc", Tweeny(easing::circularInOut)},
    EaseInfo{Ease::InElastic, "InElastic", Tweeny(easing::elasticIn)},
    EaseInfo{Ease::OutElastic, "OutElastic", Tweeny(easing::elasticOut)},
    EaseInfo{Ease::InOutElastic, "InOutElastic", Tweeny(easing::elasticInOut)},
    EaseInfo{Ease::InBack, "InBack", Tweeny(easing::backIn)},
    EaseInfo{Ease::OutBack, "OutBack", Tweeny(easing::backOut)},
    EaseInfo{Ease::InOutBack, "InOutBack", Tweeny(easing::backInOut)},
    EaseInfo{Ease::InBounce, "InBounce", Tweeny(easing::bounceIn)},
    EaseInfo{Ease::OutBounce, "OutBounce", Tweeny(easing::bounceOut)},
    EaseInfo{Ease::InOutBounce, "InOutBounce", Tweeny(easing::bounceInOut)},
};

// Copies the enum column into an array of its own, because AllEases returns a span and needs
// contiguous Ease values in static storage.
constexpr std::array<Ease, kCurves.size()> MakeAll() {
    std::array<Ease, kCurves.size()> all{};
    for (size_t i = 0; i < kCurves.size(); ++i) all[i] = kCurves[i].ease;
    return all;
}
constexpr auto kAll = MakeAll();

// Row i must hold the enum value i, and the last enumerator must match the row count, so a swapped
// or missing row stops the build. A curve added after InOutBounce must also replace that name
// here.
constexpr bool TableMatchesEnum() {
    for (size_t i = 0; i < kCurves.size(); ++i)
        if (static_cast<size_t>(kCurves[i].ease) != i) return false;
    return static_cast<size_t>(Ease::InOutBounce) + 1 == kCurves.size();
}
static_assert(TableMatchesEnum(), "kCurves must list every Ease in order");

// A value outside the enum falls back to the default curve. A negative one turns into a huge
// size_t, so a single comparison covers both sides.
const EaseInfo& Info(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return kCurves[i < kCurves.size() ? i : static_cast<size_t>(kDefaultEase)];
}

}  // namespace

// Only the input is clamped; the result may leave 0..1 for curves that overshoot.
float EaseCurve(Ease ease, float t) {
    return Info(ease).curve(std::clamp(t, 0.0f, 1.0f));
}

std::string_view EaseName(Ease ease) {
    return Info(ease).name;
}

// The match is exact, including case: "OutBack" is found, "outback" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& info : kCurves)
        if (info.name == name) return info.ease;
    return std::nullopt;
}

std::span<const Ease> AllEases() {
    return kAll;
}

}  // namespace engine
