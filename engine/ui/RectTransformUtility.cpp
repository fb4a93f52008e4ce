/*
 * Converts between screen points and rectangles, with Camera doing the step between screen and
 * world. Containment is tested in local space, so a rotated or scaled rectangle needs no special
 * case; ScreenBounds goes the other way and projects the corners.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"

namespace engine::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint) {
    Affine2D toWorld = rect.LocalToWorld();
    // A zero scale on either axis leaves no inverse; localPoint then stays untouched.
    if (toWorld.Determinant() == 0) return false;
    localPoint = toWorld.Inverse().Apply(Camera::ScreenToWorldPoint(screenPoint));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
           rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(Vector3 world) {
    return Camera::WorldToScreenPoint(world);
}

Rect ScreenBounds(const RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    // Starting from a real corner instead of zero keeps the screen origin out of the bounds.
    Vector2 lo = Camera::WorldToScreenPoint(corners[0]), hi = lo;
    for (auto& c : corners) {
        Vector2 s = Camera::WorldToScreenPoint(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine::RectTransformUtility
