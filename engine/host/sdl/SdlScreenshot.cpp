/*
 * Reads the renderer's output back into an RGBA32 surface and hands it to the PNG writer, leaving
 * the caller's viewport as it was.
 */
#include "engine/host/sdl/SdlScreenshot.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/host/sdl/SdlPngFile.h"

namespace engine {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // The viewport is the game's letterbox; read the whole window.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    // A null rectangle means the current viewport, so this read depends on the reset just above.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    // Restored whether or not the read worked, so later drawing keeps the letterbox.
    SDL_RenderSetViewport(renderer, &viewport);
    if (ok) ok = WritePngFile(surface, path);
    if (ok)
        Log::Info(fmt::format("[Host] screenshot {0}x{1} written to {2}", w, h, path));
    else
        Log::Error(fmt::format("[Host] screenshot to \"{0}\" failed: {1}", path, SDL_GetError()));
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
