#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Tile::UI {
class UIHomeLevels;
class UILevelsPuzzle;
}  // namespace Tile::UI

// The journey's picture views: the puzzle grid, the home carousel, the journey page and the
// gallery (their catalogue templates are registered under their class names).
namespace Tile::Scenes {

// A puzzle grid of 11 x 14 cells of the given size, centred in parent.
UI::UILevelsPuzzle* BuildLevelsPuzzle(engine::GameObject& parent, float cellSize);
// The carousel filling container: three pages, page dots and the gallery button.
UI::UIHomeLevels* BuildHomeLevels(engine::GameObject& container);
// PageLevels and UIPuzzleImages.
void RegisterJourneyPageTemplates();

}  // namespace Tile::Scenes
