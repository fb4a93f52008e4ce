#pragma once

#include <memory>

#include <SDL2/SDL.h>

namespace engine {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlTextureDestroy {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// An SDL surface or texture owned by the code that made it, freed on every way out.
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDestroy>;

}  // namespace engine
