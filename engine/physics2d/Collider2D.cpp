#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

Vector2 BoxCollider2D::size() const {
    return hasSize_ ? size_ : transform().size();
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    hasSize_ = true;
}

Rect BoxCollider2D::LocalBox() const {
    Vector2 s = size();
    Vector2 c = transform().rect().center() + offset_;
    return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
    Rect r = LocalBox();
    Affine2D m = transform().LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
            m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Affine2D m = transform().LocalToWorld();
    if (m.Determinant() == 0) return false;
    // Shift the half-open edges by a hair so rounding in the world matrices cannot move a
    // point on a shared edge into the wrong cell.
    constexpr float kEdge = 1e-3f;  // canvas units
    Rect box = LocalBox();
    Vector2 p = m.Inverse().Apply(worldPoint);
    return p.x >= box.xMin() - kEdge && p.x < box.xMax() - kEdge && p.y >= box.yMin() - kEdge &&
           p.y < box.yMax() - kEdge;
}

}  // namespace engine
