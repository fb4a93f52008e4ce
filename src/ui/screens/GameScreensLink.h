#pragma once

namespace Tile {
class PropManager;
class TileGame;
}  // namespace Tile

namespace Tile::UI {

class UIComboCollect;
class UIGameTop;
class UILevelTarget;

// The game scene's screens that answer what the game raises.
struct GameScreens {
    UIGameTop* top = nullptr;
    UIComboCollect* combo = nullptr;
    UILevelTarget* levelTarget = nullptr;
    PropManager* props = nullptr;
};

// Subscribes the HUD, the guide's steps, the goals, the revive offer and the undo shop to the
// game's events, each for as long as the screen that answers lives.
void LinkGameScreens(TileGame& game, const GameScreens& screens);

}  // namespace Tile::UI
