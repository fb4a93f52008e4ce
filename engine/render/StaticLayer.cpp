#include "engine/render/StaticLayer.h"

#include <algorithm>

namespace engine {

namespace {
// Frames looked back on when deciding whether a change to the layer is part of a run of them.
constexpr uint32_t kRecentFrames = 0xFF;

// Where the first `split` commands of previous are found in current, when the change left them
// in place or shifted them whole; otherwise where the change began (what it replaced is all
// drawn again).
size_t MapSplit(size_t split, const DrawList& previous, const DrawList& current,
                DirtyRegions::Span changed) {
    if (previous.size() == current.size() || split <= changed.head) return split;
    if (split >= previous.size() - changed.tail) return split + current.size() - previous.size();
    return changed.head;
}
}  // namespace

void StaticLayer::Reset() {
    split_ = 0;
    recent_ = 0;
    lowest_.fill(0);  // as if everything had just changed
}

StaticLayer::Work StaticLayer::Plan(const DrawList& previous, const DrawList& current,
                                    const std::vector<Rect>& dirty, DirtyRegions::Span changed,
                                    bool full, Vector2 screen, const TextMeasure& measure) {
    Work work;
    if (full || previous.empty()) Reset();
    const bool anyChange = !full && !previous.empty() &&
                           (previous.size() != current.size() || changed.head < current.size());
    const bool layerChanged = anyChange && split_ > changed.head;
    if (anyChange) split_ = MapSplit(split_, previous, current, changed);
    recent_ = (recent_ << 1 | (layerChanged ? 1u : 0u)) & kRecentFrames;
    work.keep = work.split = split_;

    if (layerChanged && (recent_ & ~1u) != 0) {
        // Changing again: what changed, and everything above it, leaves the layer. The layer
        // loses those commands wherever they drew.
        work.redraw = dirty;
        for (const Rect& r : DirtyRegions::Cover(current, changed.head, split_, screen, measure))
            work.redraw.push_back(r);
        split_ = work.keep = work.split = changed.head;
        recent_ = 0;
        if (split_ == 0) work.redraw.clear();  // nothing left in the layer to draw
    } else if (layerChanged) {
        work.redraw = dirty;
    }

    lowest_[next_] = full || previous.empty() ? 0 : anyChange ? changed.head : current.size();
    next_ = (next_ + 1) % lowest_.size();
    const size_t calm = *std::min_element(lowest_.begin(), lowest_.end());
    if (calm > split_) {
        // Still for a while: those commands join the layer, drawn onto it whole.
        work.clear = split_ == 0;
        work.split = split_ = calm;
    }
    return work;
}

}  // namespace engine
