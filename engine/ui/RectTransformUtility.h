#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Conversions between screen points and rectangles.
namespace RectTransformUtility {
// The screen point in the rectangle's local space (origin at its pivot); false when the
// rectangle is degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
Vector2 WorldToScreenPoint(Vector3 world);
// The axis-aligned bounds of the rectangle on the screen.
Rect ScreenBounds(const RectTransform& rect);
}  // namespace RectTransformUtility

}  // namespace engine
