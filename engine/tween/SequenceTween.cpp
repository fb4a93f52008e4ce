/*
 * Plays child tweens and callbacks from one timeline kept in order of start time. Insert places an
 * item and grows the duration to cover it; Append and Join reuse it at the current end or the last
 * start. Render walks the items due by the position, and OnLoop rearms them for the next pass.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Positions are float sums; an item due at this position must not wait a frame.
constexpr double kPositionEpsilon = 1e-6;
}  // namespace

void SequenceTween::Insert(double at, TweenCore* child, std::function<void()> callback) {
    at = std::max(at, 0.0);
    if (child) {
        child->parent = this;
        duration = std::max(duration, at + child->TotalLength());
    } else {
        duration = std::max(duration, at);
    }
    // Lands after items with an equal time, so those run in the order added.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& item) { return t < item.at; });
    items_.insert(pos, Item{at, child, std::move(callback)});
    lastStart_ = at;
}

void SequenceTween::Append(TweenCore* child) {
    Insert(duration, child);
}

void SequenceTween::Join(TweenCore* child) {
    Insert(lastStart_, child);
}

std::vector<TweenCore*> SequenceTween::Children() const {
    std::vector<TweenCore*> out;
    for (auto& item : items_)
        if (item.child) out.push_back(item.child);
    return out;
}

void SequenceTween::Render(double position) {
    for (auto& item : items_) {
        if (item.at > position + kPositionEpsilon) break;
        if (item.child) {
            // Feeds only the time the child lacks: placed at 2 with 0.5 played, it gets 0.3 at
            // position 2.8.
            if (!item.child->done())
                item.child->Advance(std::max(position - item.at - item.child->played(), 0.0));
        } else if (!item.fired) {
            item.fired = true;
            if (item.callback) item.callback();
        }
        if (done()) return;  // a callback killed the sequence
    }
}

void SequenceTween::OnLoop() {
    for (auto& item : items_) {
        item.fired = false;
        if (item.child) item.child->Rewind();
    }
}

}  // namespace engine::detail
