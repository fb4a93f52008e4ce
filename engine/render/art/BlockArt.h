#pragma once

#include "engine/render/art/ArtPiece.h"
#include "engine/render/art/Shapes.h"

namespace engine::art {

inline constexpr int kBlockPixels = 120;  // one board cell at the reference resolution
inline constexpr int kFirstItemId = 101;
inline constexpr int kLastItemId = 110;

// "block_<id>" for every colour id and "colorbox_<id>" for every puzzle colour.
void AddBlockArt(ArtList& out);
// "item_<id>" (the item on a light tile, as it sits in a cell) and "item_<id>_s" (the bare
// item, small, for counters and flights).
void AddItemArt(ArtList& out);

// The emblem that tells colour id apart without colour, centred on (cx, cy) with radius r.
Group BlockEmblem(int id, float cx, float cy, float r);
// The outline of item id, centred on (cx, cy) with radius r.
Group ItemShape(int id, float cx, float cy, float r);

}  // namespace engine::art
