/*
 * Draws the icon in memory and wraps its pixels in a surface so that the shared PNG writer can
 * take them.
 */
#include "engine/host/sdl/SdlIconFile.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/host/sdl/SdlPngFile.h"
#include "engine/render/art/AppIcon.h"

namespace engine {

bool WriteAppIconPng(const std::string& path, int size) {
    art::Raster icon = art::DrawAppIcon(size);
    // The surface borrows icon's pixels, so icon must outlive it; a row is width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && WritePngFile(surface, path);
    if (!ok) Log::Error(fmt::format("[Host] icon to \"{0}\" failed: {1}", path, SDL_GetError()));
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
