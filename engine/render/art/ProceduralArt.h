#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/art/Atlas.h"

namespace engine {

class Renderer;

// The game's pictures, drawn in code: every piece, packed into an atlas, uploaded through the
// renderer and registered in SpriteRegistry by name.
class ProceduralArt {
public:
    // Draws every picture (no renderer needed; tests look at the pixels).
    static art::ArtList DrawAll();
    // Draws, packs, uploads and registers. Returns the number of sprites registered; 0 when a
    // page could not be uploaded (logged).
    static int Build(Renderer& renderer);
    // As Build, but the atlas is read from cacheFile when it holds this build's pictures, and
    // written there when it had to be drawn.
    static int BuildCached(Renderer& renderer, const std::filesystem::path& cacheFile);
    // Uploads and registers an atlas already packed.
    static int Register(const art::Atlas& atlas, Renderer& renderer);
};

}  // namespace engine
