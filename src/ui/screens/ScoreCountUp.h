#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Component;
class Slider;
class Text;
}  // namespace engine

namespace Tile::UI {

// The end dialogs' score count: from 0 to `to`, linear over `seconds`, written into `text` (and
// set on `slider` when there is one), and ended with its owner. It replaces the count running in
// `count`, which then holds the new one.
engine::Tween CountScoreUp(engine::Tween& count, const engine::Component& owner, engine::Text& text,
                           int to, float seconds, engine::Slider* slider = nullptr);

}  // namespace Tile::UI
