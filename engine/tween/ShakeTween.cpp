/*
 * Plays a shake along a path worked out in advance. Begin remembers where the target stands and
 * fills points_ with random offsets and the times their moves end. Render only looks a position up
 * in that list, so positions may come in any order, backwards for a yoyo loop included, and every
 * loop repeats the same path.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine::detail {

void ShakeTween::Begin() {
    start_ = target_->localPosition();
    auto& random = Random::Shared();
    const int count = std::max(2, static_cast<int>(options_.vibrato * duration));
    const float decay = options_.strength / count;
    std::vector<double> lengths(count);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // Fading moves grow longer and are scaled below to fill the duration: 1 s in 4 moves gives
        // raw lengths 0.25, 0.5, 0.75 and 1, which sum to 2.5, so the moves last 0.1, 0.2, 0.3 and
        // 0.4.
        lengths[i] = options_.fadeOut ? duration * (i + 1) / count : duration / count;
        sum += lengths[i];
    }
    float magnitude = options_.strength;
    float angle = random.Range(0.0f, 360.0f);
    double end = 0;
    points_.clear();
    for (int i = 0; i < count; ++i) {
        end += sum > 0 ? lengths[i] * duration / sum : 0;
        Vector2 offset{};
        // The last point keeps a zero offset, which brings the target back to start_.
        if (i < count - 1) {
            if (i > 0)
                angle = angle - 180 + random.Range(-options_.randomness, options_.randomness);
            float rad = angle * Mathf::Deg2Rad;
            offset = Vector2{std::cos(rad), std::sin(rad)} * magnitude;
            if (options_.fadeOut) magnitude -= decay;
        }
        points_.push_back({offset, end});
    }
    // The summed ends can miss duration by rounding, so the last one is pinned to it.
    points_.back().end = duration;
}

void ShakeTween::Render(double position) {
    if (points_.empty()) return;
    auto it = std::lower_bound(points_.begin(), points_.end(), position,
                               [](const Point& p, double t) { return p.end < t; });
    if (it == points_.end()) it = points_.end() - 1;
    Vector2 from = it == points_.begin() ? Vector2{} : (it - 1)->offset;
    double segStart = it == points_.begin() ? 0.0 : (it - 1)->end;
    double segLength = it->end - segStart;
    float e = segLength > 0 ? EaseCurve(ease, static_cast<float>((position - segStart) / segLength))
                            : 1.0f;
    Vector2 offset = Vector2::LerpUnclamped(from, it->offset, e);
    Vector3 p{start_.x + offset.x, start_.y + offset.y, start_.z};
    if (options_.snapping) p = {std::round(p.x), std::round(p.y), p.z};
    target_->SetLocalPosition(p);
}

}  // namespace engine::detail
