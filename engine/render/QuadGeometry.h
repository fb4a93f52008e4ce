#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A corner of a triangle to draw: screen pixels from the bottom-left (y up) and texture
// coordinates in 0..1 (v down, as pictures are stored).
struct QuadVertex {
    Vector2 position;
    Vector2 uv;
};

// Triangles for one quad command: whole, nine-sliced, or filled horizontally, vertically or
// radially; rotated about the rectangle's centre. textureSize is the texture's pixel size (any
// size for solid rectangles). Appends to vertices and indices (three per triangle).
void BuildQuadGeometry(const DrawCommand& cmd, Vector2 textureSize,
                       std::vector<QuadVertex>& vertices, std::vector<int>& indices);

// Triangles for a picture of `size` pixels placed at `offset` inside a text command's rectangle
// (offset from the rectangle's bottom-left, y up), rotated with it; uv covers the whole texture.
void BuildPlacedQuad(const DrawCommand& cmd, Vector2 offset, Vector2 size,
                     std::vector<QuadVertex>& vertices, std::vector<int>& indices);

}  // namespace engine
