/*
 * Places children inside their parent's rectangle by rewriting their anchors, size and position.
 * Rows and columns share LayoutAxis, which runs once per axis: along the main axis it lines the
 * children up one after another, and across it aligns each child by itself. LayoutChildren
 * supplies the participants through one buffer that is refilled on each call.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
float PadStart(const Padding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float Total(const Padding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// A controlled child's own wish: a text's measured size, otherwise its current size.
float PreferredOf(const RectTransform& child, int axis) {
    if (auto* text = child.gameObject().GetComponent<Text>())
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    return Axis(child.size(), axis);
}
}  // namespace

// The returned reference is to that buffer, so a further call on the same group overwrites the
// list a caller is still reading.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    children_.clear();
    for (auto& child : gameObject().children()) {
        if (child->activeSelf() && !child->IsDestroying()) children_.push_back(&child->transform());
    }
    return children_;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the enum as three rows of three: index 5 gives 5 % 3 = 2, so 1 (right), and 5 / 3 = 1,
    // so 0.5 (middle).
    int index = static_cast<int>(childAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both axes are read and written back, so placing one leaves the other as it was.
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    Vector2 sd = child.sizeDelta(), ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        // With both anchors on one edge, sizeDelta is the size itself. The position refers to the
        // pivot: pos 10, size 100 and pivot 0.5 give 60.
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        // Local y points up, so the top edge is anchor 1 and moving down is negative: pos 10, size
        // 40 and pivot 0.5 give -30.
        amin.y = amax.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    // Widths are written before heights are read, so a height that depends on the width sees the
    // new one.
    LayoutAxis(0);
    LayoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    const bool along = axis == (vertical_ ? 1 : 0);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float inner = Axis(transform().size(), axis) - Total(padding, axis);
    const float align = AlignmentOnAxis(axis);
    const float start = PadStart(padding, axis);

    auto sizeOf = [&](const RectTransform& c) {
        return control ? PreferredOf(c, axis) : Axis(c.size(), axis);
    };

    if (!along) {
        for (RectTransform* c : children) {
            float size = control && expand ? inner : sizeOf(*c);
            SetChildAlongAxis(*c, axis, start + (inner - size) * align, size);
        }
        return;
    }

    const size_t n = children.size();
    // The early return for an empty list keeps n - 1 from wrapping.
    float total = spacing * static_cast<float>(n - 1);
    for (RectTransform* c : children) total += sizeOf(*c);
    const float surplus = inner - total;
    // Surplus is shared equally: an inner size of 300 with three children of 80 and no spacing
    // leaves 60, so 20 each. Alignment then acts inside each slot; without a share it shifts the
    // whole line, and a negative surplus makes a centred line overhang both ends.
    const float share = expand && surplus > 0 ? surplus / static_cast<float>(n) : 0;
    float pos = start + (share > 0 ? 0 : surplus * align);
    for (size_t k = 0; k < n; ++k) {
        RectTransform& c = *children[reverseArrangement ? n - 1 - k : k];
        float size = sizeOf(c);
        float slot = size + share;
        if (control) size = slot;
        SetChildAlongAxis(c, axis, pos + (slot - size) * align, size);
        pos += slot + spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto& children = LayoutChildren();
    Vector2 sum, most;
    for (RectTransform* c : children) {
        Vector2 s = c->size();
        sum += s;
        most = {std::max(most.x, s.x), std::max(most.y, s.y)};
    }
    // Without this check the unsigned size() - 1 would wrap to a huge gap for an empty group.
    float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    float w = vertical_ ? most.x : sum.x + gaps;
    float h = vertical_ ? sum.y + gaps : most.y;
    return {w + Total(padding, 0), h + Total(padding, 1)};
}

}  // namespace engine
