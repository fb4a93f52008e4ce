#pragma once

namespace engine {
class GameObject;
}

namespace Tile {
class PropManager;
class TileBoard;
class TileShapes;
}  // namespace Tile

// The play area of the game scene: board, tray and undo panel.
namespace Tile::Scenes {

inline constexpr float kBoardCell = 120;
inline constexpr float kBoardY = 110;
inline constexpr float kTrayY = -560;
inline constexpr float kUndoY = -800;

// The 8 x 8 board centred at kBoardY, with its cells and the row and column clear anchors.
TileBoard* BuildBoard(engine::GameObject& screen);
// Three tray slots below the board, and the no-room banner over them.
TileShapes* BuildTray(engine::GameObject& screen);
// The undo button with its count and the add button.
PropManager* BuildUndoPanel(engine::GameObject& screen);
// Templates the board names by registry: the clear beams of every colour.
void RegisterBoardTemplates();

}  // namespace Tile::Scenes
