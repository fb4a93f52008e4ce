#pragma once

namespace Tile::Scenes {

// Registers the "UIGameOver" catalogue template.
void RegisterUIGameOverTemplate();

}  // namespace Tile::Scenes
