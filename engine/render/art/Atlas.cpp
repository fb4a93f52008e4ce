/*
 * Packs generated pictures onto square atlas pages and records where each one landed. Pieces go
 * tallest first onto shelves, left to right, with a gutter around them; a full shelf opens the
 * next, a full page a new one. Edge colours spread into the transparent surroundings only after
 * the copying is done. Rasters without pixels still get positions and entries, and just the
 * copying and bleeding are skipped.
 */
#include "engine/render/art/Atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine::art {

namespace {

// Copies row by row without clipping, so the caller must have placed the whole picture inside the
// page.
void Blit(Raster& page, const Raster& src, int x, int y) {
    if (!page.holdsPixels() || !src.holdsPixels()) return;
    for (int row = 0; row < src.height(); ++row) {
        std::memcpy(page.data() + (size_t(y + row) * page.width() + x) * 4,
                    &src.pixels()[size_t(row) * src.width() * 4], size_t(src.width()) * 4);
    }
}

// Transparent pixels next to a picture take its colour (alpha stays 0), so linear filtering at
// the edge blends towards the picture's own colour instead of black.
void BleedEdges(Raster& page, int usedHeight) {
    if (!page.holdsPixels()) return;
    const int w = page.width(), h = std::min(usedHeight, page.height());
    uint8_t* px = page.data();
    std::vector<uint8_t> filled(size_t(w) * h);
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads the old mask and marks the new one, so colour moves one pixel outwards
        // per pass, two in all, whatever the scan order.
        std::vector<uint8_t> next = filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * w + x;
                if (filled[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !filled[size_t(ny) * w + nx])
                            continue;
                        const uint8_t* q = px + (size_t(ny) * w + nx) * 4;
                        r += q[0];
                        g += q[1];
                        b += q[2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // The plain average of the filled neighbours: reds of 200 and 101 give 301 / 2 =
                // 150.
                px[i * 4] = static_cast<uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<uint8_t>(b / n);
                next[i] = 1;
            }
        }
        filled.swap(next);
    }
}

}  // namespace

Atlas PackAtlas(const ArtList& pieces) {
    Atlas atlas;
    std::vector<size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first means a shelf's first piece sets its height; equal heights keep their input
    // order, so the same list packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pieces[a].raster.height() > pieces[b].raster.height();
    });
    const int size = Atlas::kPageSize, gutter = Atlas::kGutter;
    int x = gutter, y = gutter, shelf = 0;
    for (size_t i : order) {
        const ArtPiece& piece = pieces[i];
        int w = piece.raster.width(), h = piece.raster.height();
        if (w + 2 * gutter > size || h + 2 * gutter > size) {
            Log::Warning(
                fmt::format("[Art] picture {0} is larger than an atlas page, skipped", piece.name));
            continue;
        }
        if (atlas.pages.empty()) atlas.pages.emplace_back(size, size);
        if (x + w + gutter > size) {  // next shelf
            x = gutter;
            y += shelf + gutter;
            shelf = 0;
        }
        // Checked after the shelf wrap, because y may just have moved down. Later pieces are never
        // taller, so a piece joining a started shelf fits its height.
        if (y + h + gutter > size) {  // next page
            atlas.pages.emplace_back(size, size);
            x = gutter;
            y = gutter;
            shelf = 0;
        }
        Blit(atlas.pages.back(), piece.raster, x, y);
        // Entries follow packing order, not the order of pieces, and a skipped piece has none.
        AtlasEntry entry{piece.name,
                         static_cast<int>(atlas.pages.size()) - 1,
                         Rect{float(x), float(y), float(w), float(h)},
                         piece.size,
                         {}};
        std::copy(std::begin(piece.border), std::end(piece.border), entry.border);
        atlas.entries.push_back(std::move(entry));
        x += w + gutter;
        shelf = std::max(shelf, h);
    }
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        // Only the last page is partly used; the others are full to their bottom shelf.
        BleedEdges(atlas.pages[i], i + 1 == atlas.pages.size() ? y + shelf + gutter : size);
    }
    return atlas;
}

}  // namespace engine::art
