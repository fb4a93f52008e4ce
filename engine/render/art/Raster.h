#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::art {

// An axis-aligned pixel box, x0/y0 inclusive.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box Join(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// While one lives, rasters keep their size but hold no pixels and drawing on them does nothing:
// a packed atlas then has every picture's place and size, all a host that draws nothing needs.
class SizesOnly {
public:
    SizesOnly() { ++depth_; }
    ~SizesOnly() { --depth_; }
    SizesOnly(const SizesOnly&) = delete;
    SizesOnly& operator=(const SizesOnly&) = delete;
    static bool active() { return depth_ > 0; }
    static void ResetStatics() { depth_ = 0; }

private:
    static inline thread_local int depth_ = 0;
};

// An RGBA picture being drawn on the CPU: 8-bit straight alpha, rows from the top, y down.
// Shapes are signed distance functions (negative inside, in pixels); coverage comes from the
// distance, which gives every edge one pixel of anti-aliasing for free.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height)
        : width_(width),
          height_(height),
          rgba_(SizesOnly::active() ? 0 : size_t(width) * height * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // False under SizesOnly: no pixels to read or draw on.
    bool holdsPixels() const { return !rgba_.empty(); }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    uint8_t* data() { return rgba_.data(); }
    Color At(int x, int y) const;

    // Source-over blend of c with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage);

    // Paints every pixel whose centre lies inside the shape (see Shapes.h); paint(x, y) gives
    // the colour there. soft widens the edge for glows and shadows.
    template <class Shape, class Paint>
    void Fill(const Shape& shape, Paint&& paint, float soft = 1.0f) {
        if (!holdsPixels()) return;
        Box b = shape.bounds();
        float pad = soft + 1;
        int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - pad)));
        int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - pad)));
        int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1 + pad)));
        int y1 = std::min(height_, static_cast<int>(std::ceil(b.y1 + pad)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float coverage = std::clamp(0.5f - shape(px, py) / soft, 0.0f, 1.0f);
                if (coverage > 0) Blend(x, y, paint(px, py), coverage);
            }
        }
    }
    template <class Shape>
    void Fill(const Shape& shape, Color c, float soft = 1.0f) {
        Fill(
            shape, [c](float, float) { return c; }, soft);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

// Colour helpers for shading.
Color Lighten(Color c, float amount);  // towards white
Color Darken(Color c, float amount);   // towards black

}  // namespace engine::art
