#pragma once

namespace Tile {

// Puts every static of the game back to its first-use state, as at a fresh process start.
// The engine's own statics are the host's to reset.
void ResetGameStatics();

}  // namespace Tile
