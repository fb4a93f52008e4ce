#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tile::Testing {

// A decoded picture, each pixel 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// PNG bytes decoded by libpng; nothing when they are not a PNG.
std::optional<Picture> DecodePng(std::string_view png);

}  // namespace Tile::Testing
