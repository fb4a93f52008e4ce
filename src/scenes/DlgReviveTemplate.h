#pragma once

namespace Tile::Scenes {

// Registers the "DlgRevive" catalogue template.
void RegisterDlgReviveTemplate();

}  // namespace Tile::Scenes
