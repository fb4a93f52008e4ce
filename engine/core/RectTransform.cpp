/*
 * Turns anchors, pivot, size and offset into sizes, local matrices and world matrices by walking
 * up the parent chain. The fields hold anchored values, so the setters that take a size, a local
 * position or a world position first take out what the parent contributes. size, LocalMatrix and
 * LocalToWorld keep their last result with a stamp of the shared edit count and the tree's
 * version. A change to one transform moves that count and so outdates the kept results of all of
 * them.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneTree.h"
#include "engine/core/StaticResets.h"

namespace engine {

// Stamps start at 0 and the edit count at 1, so a result that was never computed does not look
// current.
bool RectTransform::Current(const uint64_t (&stamp)[2]) const {
    return stamp[0] == edits_ && stamp[1] == SceneTree::Version();
}

void RectTransform::Stamp(uint64_t (&stamp)[2]) const {
    stamp[0] = edits_;
    stamp[1] = SceneTree::Version();
}

void RectTransform::Edited() {
    ++edits_;
    owner_->MarkRedrawSubtree();
}

void RectTransform::ResetStatics() {
    ++edits_;  // forward, never back, so nothing remembered before looks current
}

RectTransform* RectTransform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 size, Vector2 position) {
    Assign(anchorMin_, anchor);
    Assign(anchorMax_, anchor);
    Assign(sizeDelta_, size);
    Assign(anchoredPosition_, position);
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    Assign(anchorMin_, Vector2{0, 0});
    Assign(anchorMax_, Vector2{1, 1});
    // With stretched anchors the pivot sits between the insets.
    Assign(sizeDelta_, Vector2{-(left + right), -(bottom + top)});
    // With centred pivots and a parent 200 wide, left 10 and right 30 give a sizeDelta of -40, so
    // a width of 160, and a position of 10 * 0.5 - 30 * 0.5 = -10. The rectangle then runs from
    // -90 to 70 inside a parent running from -100 to 100. The pivot is read here, so changing it
    // afterwards shifts the insets.
    Assign(anchoredPosition_, Vector2{left * (1 - pivot_.x) - right * pivot_.x,
                                      bottom * (1 - pivot_.y) - top * pivot_.y});
}

Vector2 RectTransform::size() const {
    if (Current(sizeStamp_)) return size_;
    // Without a parent the anchors have nothing to span, and the size is sizeDelta itself.
    Vector2 parentSize = parent() ? parent()->size() : Vector2{};
    size_ = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
             parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    Stamp(sizeStamp_);
    return size_;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 parentSize = parent() ? parent()->size() : Vector2{};
    // Solves the sum in size() for sizeDelta: a width of 160 stretched over a parent of 200 stores
    // -40.
    Assign(sizeDelta_, Vector2{s.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                               s.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

Vector2 RectTransform::AnchorReference() const {
    auto* p = parent();
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.25 give a
    // quarter of the way across the parent.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Assign(anchoredPosition_, Vector2{p.x, p.y} - AnchorReference());
    Assign(localZ_, p.z);
}

Affine2D RectTransform::LocalMatrix() const {
    if (Current(localStamp_)) return local_;
    Vector3 lp = localPosition();
    local_ = Affine2D::TRS({lp.x, lp.y}, localRotation_, {localScale_.x, localScale_.y});
    Stamp(localStamp_);
    return local_;
}

Affine2D RectTransform::LocalToWorld() const {
    if (Current(worldStamp_)) return world_;
    // Same product as multiplying the local matrices up the chain, one level at a time.
    Affine2D m = LocalMatrix();
    for (auto* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    world_ = m;
    Stamp(worldStamp_);
    return world_;
}

Vector3 RectTransform::position() const {
    auto* p = parent();
    Vector3 lp = localPosition();
    if (!p) return lp;
    Vector2 w = p->LocalToWorld().Apply({lp.x, lp.y});
    // The 2D matrix carries only x and y, so z is added up the chain without scaling.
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
    // Factors multiply axis by axis, so rotations between the levels are not taken into account.
    for (auto* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

float RectTransform::rotation() const {
    float r = localRotation_;
    for (auto* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void RectTransform::SetRotation(float degrees) {
    Assign(localRotation_, degrees - (parent() ? parent()->rotation() : 0.0f));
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

TILEVO_REGISTER_RESET(engine::RectTransform);
