#pragma once

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Tile {
class FlyItems;
class GuideManager;
class ScoreManager;
}  // namespace Tile

// The feedback layer of the game scene: score popup and banners, the combo badge, the
// tutorial hand and hint, and the flying items.
namespace Tile::Scenes {

ScoreManager* BuildScorePopup(engine::GameObject& screen);
// The combo badge above the board; its animator takes "Show" and "Hide".
engine::Animator* BuildComboBadge(engine::GameObject& screen);
GuideManager* BuildGuide(engine::GameObject& screen);
FlyItems* BuildFlyItems(engine::GameObject& screen);

}  // namespace Tile::Scenes
