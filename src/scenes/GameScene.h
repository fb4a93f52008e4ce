#pragma once

namespace Tile::Scenes {

inline constexpr const char* kGameScene = "Game";

// Registers the scene "Game": HUD, board, tray, undo panel, feedback layers and the
// controller, over the gradient background, with the catalogue panels on their own canvas.
void RegisterGameScene();

}  // namespace Tile::Scenes
