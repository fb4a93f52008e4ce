#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Writes an SDL_PIXELFORMAT_RGBA32 surface as a PNG through libpng, which the font library
// loads anyway: the window start then needs no image library. On failure false, with the
// reason in SDL_GetError().
bool WritePngFile(const SDL_Surface* rgba, const std::string& path);

}  // namespace engine
