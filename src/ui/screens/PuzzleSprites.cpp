/*
 * Finds the sprites for puzzle cells: two loaders fetch the collections, and ColorBoxSprite turns
 * a colour id into a sprite through the colour table.
 */
#include "src/ui/screens/PuzzleSprites.h"

#include "src/data/Collections.h"
#include "src/data/TbColorBoxList.h"

namespace Tile::UI {

const engine::Sprite* ColorBoxSprite(const SpritesCollection* set, int colourId) {
    const auto* row = CsvData::TbColorBoxList::GetData(colourId);
    // An id without a table row gives null, so callers must accept a missing sprite.
    if (!row || !set) return nullptr;
    return set->Get(row->Sprite);
}

std::shared_ptr<const SpritesCollection> PuzzleCellSprites() {
    return SpritesCollection::Load("Collections/PuzzleCells");
}

std::shared_ptr<const SpritesCollection> ColorBoxSprites() {
    return SpritesCollection::Load("Collections/ColorBoxes");
}

}  // namespace Tile::UI
