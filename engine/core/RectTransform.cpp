#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // With stretched anchors the pivot sits between the insets.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x,
                         bottom * (1 - pivot_.y) - top * pivot_.y};
}

Vector2 RectTransform::size() const {
    Vector2 parentSize = parent() ? parent()->size() : Vector2{};
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 parentSize = parent() ? parent()->size() : Vector2{};
    sizeDelta_ = {s.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  s.y - parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

Vector2 RectTransform::AnchorReference() const {
    auto* p = parent();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localZ_ = p.z;
}

Affine2D RectTransform::LocalMatrix() const {
    Vector3 lp = localPosition();
    return Affine2D::TRS({lp.x, lp.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine2D RectTransform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (auto* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vector3 RectTransform::position() const {
    auto* p = parent();
    Vector3 lp = localPosition();
    if (!p) return lp;
    Vector2 w = p->LocalToWorld().Apply({lp.x, lp.y});
    return {w.x, w.y, p->position().z + lp.z};
}

void RectTransform::SetPosition(Vector3 world) {
    auto* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Vector2 l = p->WorldToLocal().Apply({world.x, world.y});
    SetLocalPosition({l.x, l.y, world.z - p->position().z});
}

Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    for (auto* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

float RectTransform::rotation() const {
    float r = localRotation_;
    for (auto* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void RectTransform::SetRotation(float degrees) {
    localRotation_ = degrees - (parent() ? parent()->rotation() : 0.0f);
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    Vector2 w = LocalToWorld().Apply({local.x, local.y});
    return {w.x, w.y, position().z + local.z};
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = WorldToLocal().Apply({world.x, world.y});
    return {l.x, l.y, world.z - position().z};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Affine2D m = LocalToWorld();
    float z = position().z;
    auto at = [&](float x, float y) {
        Vector2 w = m.Apply({x, y});
        return Vector3{w.x, w.y, z};
    };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
            at(r.xMax(), r.yMin())};
}

}  // namespace engine
