#pragma once

namespace Tile::Scenes {

// Registers the template of every catalogue panel with engine::PrefabRegistry under its class
// name. Screens whose own classes are not built yet get a titled placeholder; each is
// replaced by registering the real template under the same name.
void RegisterCatalogueTemplates();

}  // namespace Tile::Scenes
