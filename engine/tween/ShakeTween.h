#pragma once

#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

struct ShakeOptions {
    float strength = 1;     // the largest offset, in the parent's units
    int vibrato = 10;       // shakes per second
    float randomness = 90;  // degrees a new direction may stray from the reverse of the last
    bool snapping = false;  // whole units only
    bool fadeOut = true;    // offsets shrink to nothing, and slow down, towards the end
};

// Shakes the local position through random offsets and back to where it started.
class ShakeTween final : public TweenCore {
public:
    ShakeTween(RectTransform* target, ShakeOptions options) : target_(target), options_(options) {}

protected:
    void Begin() override;
    void Render(double position) override;

private:
    struct Point {
        Vector2 offset;
        double end;  // when the move to this offset is over
    };
    RectTransform* target_;
    ShakeOptions options_;
    Vector3 start_;
    std::vector<Point> points_;
};

}  // namespace engine::detail
