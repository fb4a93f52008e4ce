#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Clips the object's children to its rectangle, for drawing and for hit-testing.
class RectMask2D : public Component {
public:
    static constexpr Kind kKind = kRectMask;
    RectMask2D() : Component(kKind) {}

    // The clip rectangle in screen pixels (the axis-aligned bounds of the object's rectangle).
    Rect ScreenRect() const;
};

}  // namespace engine
