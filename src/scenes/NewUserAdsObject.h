#pragma once

namespace Tile::Scenes {

// Places the new-user ad channel's object, kept across scenes, with its serialised values: it
// waits for the remote settings, test mode and debug logs on, the high-value and fallback
// units, and three V2 units for three days.
void PlaceNewUserAdChannel();

}  // namespace Tile::Scenes
