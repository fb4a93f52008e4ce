#pragma once

namespace Tile {
struct AudioRef;
}

namespace Tile::UI {

// Plays a sound of the audio configuration on the pool, with no delay; the audio manager
// applies its own switch.
void PlayScreenSound(const AudioRef& clip);

}  // namespace Tile::UI
