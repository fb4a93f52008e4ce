#pragma once

namespace Tile::Scenes {

// Registers the "DlgGetProp" catalogue template.
void RegisterDlgGetPropTemplate();

}  // namespace Tile::Scenes
