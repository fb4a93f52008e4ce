#pragma once

#include <algorithm>
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A shape in the world the 2D queries can find. Registered while active and enabled.
class Collider2D : public Component {
public:
    // The shape's outline in world units (a convex quadrilateral: bottom-left, top-left,
    // top-right, bottom-right).
    virtual std::array<Vector2, 4> WorldCorners() const = 0;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A box on the object's rectangle: its size is the rectangle's unless set, moved by offset
// (canvas units, in the object's local space).
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const;
    void SetSize(Vector2 size);
    void ResetSize() { hasSize_ = false; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    std::array<Vector2, 4> WorldCorners() const override;
    // Half-open in local space (left and bottom edges inside, right and top outside), so a
    // point on the edge between two cells of a grid belongs to exactly one of them.
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    Rect LocalBox() const;
    Vector2 size_;
    bool hasSize_ = false;
    Vector2 offset_;
};

}  // namespace engine
