#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Every scene object's transform: a rectangle placed by anchors in its parent's rectangle,
// with a pivot, a size, a scale and a rotation about z. Objects outside any rectangle parent
// (the canvas root, world objects) simply use anchoredPosition as their local position.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    RectTransform* parent() const;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    // Rotation about z in degrees (the only rotation a 2D game uses).
    float localRotation() const { return localRotation_; }
    Vector3 localEulerAngles() const { return {0, 0, localRotation_}; }

    void SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Assign(anchorMin_, min);
        Assign(anchorMax_, max);
    }
    void SetPivot(Vector2 v) { Assign(pivot_, v); }
    void SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v); }
    void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }
    void SetLocalScale(Vector3 v) { Assign(localScale_, v); }
    void SetLocalRotation(float degrees) { Assign(localRotation_, degrees); }
    void SetLocalEulerAngles(Vector3 v) { Assign(localRotation_, v.z); }

    // Anchors at one point of the parent (min = max) with the given size.
    void SetFixed(Vector2 anchor, Vector2 size, Vector2 position = {});
    // Stretches over the parent's rectangle, inset by the given margins.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle's size and its local rectangle (origin at the pivot).
    Vector2 size() const;
    Rect rect() const;
    void SetSize(Vector2 size);  // keeps the anchors; changes sizeDelta

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // World space: canvas roots carry the scale that turns canvas units into world units.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 lossyScale() const;
    float rotation() const;  // world rotation about z, degrees
    void SetRotation(float degrees);

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    static void ResetStatics();

private:
    Vector2 AnchorReference() const;  // where anchoredPosition is measured from
    // Every change of any transform moves the edit count on; with the tree's version it tells
    // whether a remembered size or world matrix still holds. A frame's draw walk asks for the
    // same parents' values many times over and would otherwise recompute them up the chain.
    // A change also marks the subtree for the next draw list.
    template <class T>
    void Assign(T& field, T value) {
        if (field == value) return;
        field = value;
        Edited();
    }
    void Edited();
    bool Current(const uint64_t (&stamp)[2]) const;
    void Stamp(uint64_t (&stamp)[2]) const;

    static inline uint64_t edits_ = 1;

    GameObject* owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    float localZ_ = 0;
    mutable uint64_t sizeStamp_[2] = {0, 0};
    mutable uint64_t localStamp_[2] = {0, 0};
    mutable uint64_t worldStamp_[2] = {0, 0};
    mutable Vector2 size_;
    mutable Affine2D local_;
    mutable Affine2D world_;
};

}  // namespace engine
