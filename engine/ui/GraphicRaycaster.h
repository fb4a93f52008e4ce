#pragma once

#include "engine/core/Component.h"

namespace engine {

class Graphic;

// Lets the event system hit-test the graphics of its canvas. Disabled, the canvas is deaf.
class GraphicRaycaster : public Component {
public:
    // The topmost raycast target of this canvas under the screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
};

}  // namespace engine
