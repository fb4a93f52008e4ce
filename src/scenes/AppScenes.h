#pragma once

namespace Tile::Scenes {

// Registers the scenes of the app as a player opens it: "Loading", "Home" and "Game".
void RegisterAppScenes();

}  // namespace Tile::Scenes
