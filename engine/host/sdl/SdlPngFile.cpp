/*
 * Passes a surface's pixels to libpng's simplified write API and reports failure through SDL's
 * error string.
 */
#include "engine/host/sdl/SdlPngFile.h"

#include <SDL2/SDL.h>
#include <png.h>

namespace engine {

bool WritePngFile(const SDL_Surface* rgba, const std::string& path) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_SetError("not an RGBA32 surface");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    // The stride counts components, which for 8-bit RGBA are bytes, so SDL's pitch fits unchanged,
    // padding included.
    bool ok =
        png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!ok) SDL_SetError("%s", image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace engine
