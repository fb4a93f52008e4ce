#pragma once

#include "engine/tween/Tweens.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace UIFrame {

// Tweens of graphic properties the framework animates, tied to the graphic so a graphic
// destroyed mid-tween is never touched.
engine::Tween FadeGraphic(engine::Graphic* graphic, float alpha, float duration);
engine::Tween FillImage(engine::Image* image, float fill, float duration);

}  // namespace UIFrame
