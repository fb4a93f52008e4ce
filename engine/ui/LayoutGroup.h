#pragma once

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object. Layouts run every LateUpdate and on Rebuild(), so
// a child added this frame is placed before the frame is drawn.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Rebuild() = 0;
    // The size the children need along each axis, padding included.
    virtual Vector2 PreferredSize() const = 0;

protected:
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }

    // The children that take part: active, in sibling order (reused between calls).
    const std::vector<RectTransform*>& LayoutChildren() const;
    // Alignment of childAlignment along an axis: 0 start (left/top), 0.5 centre, 1 end.
    float AlignmentOnAxis(int axis) const;
    // Puts a child so its rectangle starts at pos (from the parent's top-left corner, y down)
    // along the axis, with the given size; anchors move to the top-left corner.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    mutable std::vector<RectTransform*> children_;
};

// A row (horizontal) or a column (vertical) of children with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Controlled children get their size set (the available size when forced to expand, their
    // own size otherwise); uncontrolled ones keep their size and a forced expansion only
    // widens the slots they are placed in.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Rebuild() override;
    Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void LayoutAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
