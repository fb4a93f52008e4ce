#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

// Looks at screenshots (header only: the window tests link SDL, the others do not).
namespace e2e {

// Distinct colours in the picture and the share of its most common colour.
inline void Look(SDL_Surface* image, size_t& distinct, double& commonest) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::map<uint32_t, size_t> counts;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                      y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) ++counts[row[x]];
    }
    size_t top = 0;
    for (auto& [c, n] : counts) top = std::max(top, n);
    distinct = counts.size();
    commonest = static_cast<double>(top) / (rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
}

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Every pixel of the box [x0, x1) x [y0, y1) (pixels from the top-left) that passes the test.
inline int CountPixels(SDL_Surface* image, int x0, int y0, int x1, int y1,
                       const std::function<bool(Rgba)>& test) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(rgba->h, y1); ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = std::max(0, x0); x < std::min(rgba->w, x1); ++x) {
            const uint8_t* p = row + x * 4;
            if (test({p[0], p[1], p[2], p[3]})) ++n;
        }
    }
    SDL_FreeSurface(rgba);
    return n;
}

}  // namespace e2e
