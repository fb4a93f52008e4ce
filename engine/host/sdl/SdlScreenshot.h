#pragma once

#include <string>

struct SDL_Renderer;

namespace engine {

// Writes what the renderer has drawn so far this frame (the whole window) as a PNG. Call
// before presenting. False, with a log line, when reading or writing fails.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
