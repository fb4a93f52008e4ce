/*
 * Computes corner points at even angles round a centre, in the order Polygon joins them. With y
 * down, angles run clockwise, and the default of -90 puts the first corner at the top.
 */
#include "engine/render/art/Shapes.h"

namespace engine::art {

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner, int points,
                                float rotationDegrees) {
    std::vector<Vector2> out;
    // Even steps lie on the outer radius, odd ones on the inner: five points give ten corners, 36
    // degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDegrees + i * 180.0f / points) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> RegularPoints(float cx, float cy, float r, int sides, float rotationDegrees) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        float a = (rotationDegrees + i * 360.0f / sides) * Mathf::Deg2Rad;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

}  // namespace engine::art
