#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/art/Raster.h"

namespace engine::art {

// One generated picture before packing: its pixels, its natural size in canvas units and its
// nine-slice border in pixels (left, bottom, right, top).
struct ArtPiece {
    std::string name;
    Raster raster;
    Vector2 size;
    float border[4] = {0, 0, 0, 0};
};

using ArtList = std::vector<ArtPiece>;

// A piece whose natural size equals its pixel size.
inline ArtPiece MakePiece(std::string name, Raster raster) {
    Vector2 size{static_cast<float>(raster.width()), static_cast<float>(raster.height())};
    return ArtPiece{std::move(name), std::move(raster), size, {0, 0, 0, 0}};
}

}  // namespace engine::art
