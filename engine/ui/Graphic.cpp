/*
 * Maps a graphic's local rectangle to screen pixels as an unrotated rectangle with its angle and
 * axis scale kept apart.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint);
}

Graphic::ScreenQuad Graphic::ToScreen(const Rect& local) const {
    Affine2D m = transform().LocalToWorld();
    float ppu = Camera::pixelsPerUnit();
    // With a world scale of 0.005 and 200 pixels per unit, one local unit covers one pixel.
    Vector2 axis = m.AxisScale() * ppu;
    Vector2 center = Camera::WorldToScreenPoint(m.Apply(local.center()));
    Vector2 size{local.width * axis.x, local.height * axis.y};
    ScreenQuad q;
    // Built around the transformed centre, the point that stays put when the rectangle is turned
    // about its middle.
    q.rect = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    q.rotation = m.RotationDegrees();
    q.axisScale = axis;
    return q;
}

}  // namespace engine
