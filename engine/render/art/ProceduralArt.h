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
    // Every picture's place and size in the packed atlas, without drawing one: for a host
    // whose renderer draws nothing.
    static art::Atlas PackSizesOnly();
    // Draws, packs, uploads and registers. Returns the number of sprites registered; 0 when a
    // page could not be uploaded (logged).
    static int Build(Renderer& renderer);
    // As Build, but the atlas is read from cacheFile when it holds this build's pictures, and
    // written there when it had to be drawn.
    static int BuildCached(Renderer& renderer, const std::filesystem::path& cacheFile);
    // The atlas of BuildCached, not yet uploaded: safe off the main thread.
    static art::Atlas ReadOrDraw(const std::filesystem::path& cacheFile);
    // Uploads and registers an atlas already packed.
    static int Register(const art::Atlas& atlas, Renderer& renderer);
};

}  // namespace engine
