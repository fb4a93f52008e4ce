#pragma once

namespace engine {
class GameObject;
}

namespace Tile::Scenes {

// The night-blue vertical gradient behind every scene of the game.
void BuildSceneBackground(engine::GameObject& canvas);

}  // namespace Tile::Scenes
