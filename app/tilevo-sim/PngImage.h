#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tile::SimApp {

// An RGB picture as PNG bytes. Pixels are 32-bit words 0x00RRGGBB (the layout of a cairo RGB24
// surface), `stride` bytes from one row to the next. Plots are flat colours: the filter that
// takes the left neighbour and zlib's fastest level make them a few times faster to write
// than the library's defaults, at nearly the same size. Throws std::runtime_error when the
// library fails.
std::string EncodePng(std::span<const uint8_t> pixels, int width, int height, int stride);

}  // namespace Tile::SimApp
