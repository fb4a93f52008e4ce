#pragma once

namespace Tile::Scenes {

inline constexpr const char* kLoadingScene = "Loading";

// Registers the scene "Loading": the app's emblem and name over the background, a progress
// bar, the consent component and the (hidden) privacy dialog, and the LoadingScene controller.
void RegisterLoadingScene();

}  // namespace Tile::Scenes
