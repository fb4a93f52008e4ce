#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

template <class T>
T Interpolate(const T& from, const T& to, float e) {
    return from + (to - from) * e;
}
template <>
inline int Interpolate(const int& from, const int& to, float e) {
    return static_cast<int>(std::lround(from + (to - from) * static_cast<double>(e)));
}

// A tween of one value reached through an accessor with Get() and Set(v). The start is read
// when the delay ends (or given up front); the end is relative to it when asked.
template <class Access>
class ValueTween final : public TweenCore {
public:
    using Value = std::decay_t<decltype(std::declval<const Access&>().Get())>;

    ValueTween(Access access, Value end, std::optional<Value> from = std::nullopt)
        : access_(std::move(access)), end_(end), from_(from) {}

protected:
    void Begin() override {
        start_ = from_ ? *from_ : access_.Get();
        to_ = relative ? start_ + end_ : end_;
    }
    void Render(double position) override {
        access_.Set(Interpolate(start_, to_, EasedProgress(*this, position)));
    }

private:
    Access access_;
    Value end_;
    std::optional<Value> from_;
    Value start_{};
    Value to_{};
};

// Plain values through a getter and a setter (the getter may be empty when the start is given).
template <class T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(T)> set;
    T Get() const { return get ? get() : T{}; }
    void Set(T v) const {
        if (set) set(v);
    }
};

}  // namespace engine::detail
