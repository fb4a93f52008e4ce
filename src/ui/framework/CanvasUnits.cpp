/*
 * Converts screen pixels to canvas units by dividing by the root canvas's scale factor.
 */
#include "src/ui/framework/CanvasUnits.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace UIFrame {

engine::Vector2 PixelsToCanvas(const engine::Component& component, engine::Vector2 pixels) {
    const engine::Canvas* canvas = component.gameObject().GetComponentInParent<engine::Canvas>();
    // Nested canvases are climbed until the root, whose factor is used. At factor 2, 10 pixels
    // become 5 units.
    while (canvas && !canvas->isRootCanvas() && canvas->gameObject().parent())
        canvas = canvas->gameObject().parent()->GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0 ? pixels / scale : pixels;
}

}  // namespace UIFrame
