#pragma once

namespace Tile::Script {

// Puts the game's own process-wide state back to what a new run of the app starts with, so
// one test process can run many scripts. The engine's statics are the test host's business.
void ResetGameStatics();

}  // namespace Tile::Script
