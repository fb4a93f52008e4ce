#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tile::SimApp {

// An RGB picture as PNG bytes. Pixels are 32-bit words 0x00RRGGBB (the layout of a cairo RGB24
// surface), `stride` bytes from one row to the next. Plots are flat colours: unfiltered rows
// and zlib's fastest level write them several times faster than the library's defaults (every
// filter tried on every row, level 6) at nearly the same size. Throws std::runtime_error when
// the library fails.
std::string EncodePng(std::span<const uint8_t> pixels, int width, int height, int stride);

}  // namespace Tile::SimApp
