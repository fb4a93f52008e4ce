#pragma once

namespace Tile::Scenes {

// Registers the template of every catalogue panel with engine::PrefabRegistry under its class
// name.
void RegisterCatalogueTemplates();

}  // namespace Tile::Scenes
