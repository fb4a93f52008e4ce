#pragma once

#include "engine/render/art/Raster.h"

namespace engine::art {

// A glossy bevelled tile filling area: a rim lit from the upper left, a face with a soft
// vertical gradient and a highlight across its top. Blocks and colour boxes are made of it.
struct TileStyle {
    float radius = 16;  // corner radius of the outer edge
    float bevel = 8;    // width of the lit rim
    float gloss = 0.28f;
};
void DrawBevelTile(Raster& raster, Box area, Color base, const TileStyle& style);

// A soft drop shadow under a rounded box (for tiles lifted off a surface).
void DrawSoftShadow(Raster& raster, Box area, float radius, float blur, float alpha);

}  // namespace engine::art
