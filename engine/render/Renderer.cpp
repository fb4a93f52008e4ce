/*
 * Fills and copies the reusable command list, works out rotated corners and holds the current
 * renderer. A DrawList keeps its slots when cleared and count_ tells how many are live, so items_
 * may be longer than the list, with stale commands past count_.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NullRenderer.h"

namespace engine {

namespace {
// Not owned: the renderer must outlive its time as the current one.
Renderer* g_current = nullptr;
}  // namespace

std::array<Vector2, 4> DrawCommand::Corners() const {
    Vector2 c = rect.center();
    float hw = rect.width / 2, hh = rect.height / 2;
    float r = rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    auto at = [&](float x, float y) {
        return Vector2{c.x + x * cs - y * sn, c.y + x * sn + y * cs};
    };
    return {at(-hw, -hh), at(-hw, hh), at(hw, hh), at(hw, -hh)};
}

DrawCommand& DrawList::Add(DrawKind kind) {
    if (count_ == items_.size()) items_.emplace_back();
    DrawCommand& cmd = items_[count_++];
    // The string is moved out before the reset and back after it, so that its storage survives.
    std::string keep = std::move(cmd.text);
    keep.clear();
    cmd = DrawCommand{};
    cmd.text = std::move(keep);
    cmd.kind = kind;
    return cmd;
}

void DrawList::PushClip(const Rect& rect) {
    Add(DrawKind::PushClip).rect = rect;
}

void DrawList::PopClip() {
    Add(DrawKind::PopClip);
}

void DrawList::CopyFrom(const DrawList& other) {
    // Only ever grows, so spare slots keep their text storage.
    if (items_.size() < other.count_) items_.resize(other.count_);
    for (size_t i = 0; i < other.count_; ++i) items_[i] = other.items_[i];
    count_ = other.count_;
}

void DrawList::Append(const DrawList& other, size_t first, size_t count) {
    // The caller must keep first + count within the other list.
    if (items_.size() < count_ + count) items_.resize(count_ + count);
    std::copy_n(other.items_.begin() + static_cast<std::ptrdiff_t>(first), count,
                items_.begin() + static_cast<std::ptrdiff_t>(count_));
    count_ += count;
}

Renderer* Renderer::Current() {
    return g_current;
}

void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

const TextMeasure& Renderer::Measure() {
    static const NullTextMeasure fallback;
    if (g_current) return *g_current;
    return fallback;
}

}  // namespace engine
