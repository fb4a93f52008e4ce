#pragma once

#include <string>
#include <vector>

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

// Pictures packed onto square pages, shelf by shelf, tallest first, with a transparent gutter
// so filtering never bleeds a neighbour in.
struct AtlasEntry {
    std::string name;
    int page = 0;
    Rect pixels;  // on the page, from its top-left
    Vector2 size;
    float border[4] = {0, 0, 0, 0};
};

struct Atlas {
    static constexpr int kPageSize = 2048;
    static constexpr int kGutter = 2;
    std::vector<Raster> pages;
    std::vector<AtlasEntry> entries;
};

// Pieces larger than a page are skipped with a warning.
Atlas PackAtlas(const ArtList& pieces);

}  // namespace engine::art
