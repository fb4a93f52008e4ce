#include "engine/render/art/Atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine::art {

namespace {

void Blit(Raster& page, const Raster& src, int x, int y) {
    for (int row = 0; row < src.height(); ++row) {
        std::memcpy(page.data() + (size_t(y + row) * page.width() + x) * 4,
                    &src.pixels()[size_t(row) * src.width() * 4], size_t(src.width()) * 4);
    }
}

}  // namespace

Atlas PackAtlas(const ArtList& pieces) {
    Atlas atlas;
    std::vector<size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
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
        if (y + h + gutter > size) {  // next page
            atlas.pages.emplace_back(size, size);
            x = gutter;
            y = gutter;
            shelf = 0;
        }
        Blit(atlas.pages.back(), piece.raster, x, y);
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
    return atlas;
}

}  // namespace engine::art
