/*
 * Reads and blends single pixels of a Raster, converting between 0..1 floats and stored bytes;
 * Raster::Fill calls Blend for each pixel its shape covers.
 */
#include "engine/render/art/Raster.h"

#include "engine/core/StaticResets.h"

namespace engine::art {

namespace {
// Adding a half rounds to the nearest byte: 0.5 becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Color Raster::At(int x, int y) const {
    // Unlike Blend, x and y are not checked here: the caller keeps them inside the raster.
    if (!holdsPixels()) return {0, 0, 0, 0};
    const uint8_t* p = &rgba_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Raster::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !holdsPixels()) return;
    uint8_t* p = &rgba_[(size_t(y) * width_ + x) * 4];
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps outA above zero for the division in channel.
    if (sa <= 0) return;
    float da = p[3] / 255.0f;
    float outA = sa + da * (1 - sa);
    auto channel = [&](float s, uint8_t d) {
        return (s * sa + (d / 255.0f) * da * (1 - sa)) / outA;
    };
    p[0] = ToByte(channel(c.r, p[0]));
    p[1] = ToByte(channel(c.g, p[1]));
    p[2] = ToByte(channel(c.b, p[2]));
    p[3] = ToByte(outA);
}

Color Lighten(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color Darken(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

}  // namespace engine::art

TILEVO_REGISTER_RESET(engine::art::SizesOnly);
