#pragma once

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace UIFrame {

// A pointer movement in screen pixels as canvas units of the component's canvas, so a drag
// moves content exactly under the finger whatever the window size.
engine::Vector2 PixelsToCanvas(const engine::Component& component, engine::Vector2 pixels);

}  // namespace UIFrame
