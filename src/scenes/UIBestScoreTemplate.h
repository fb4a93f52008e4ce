#pragma once

namespace Tile::Scenes {

// Registers the "UIBestScore" catalogue template.
void RegisterUIBestScoreTemplate();

}  // namespace Tile::Scenes
