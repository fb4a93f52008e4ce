#pragma once

#include <string>

namespace engine {

// Writes the app's icon, drawn by the procedural art at size x size pixels, as a PNG (for the
// desktop entry of an installed game). No window is needed. False, logged, when it fails.
bool WriteAppIconPng(const std::string& path, int size);

}  // namespace engine
