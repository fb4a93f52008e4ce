/*
 * Dresses and places one cell of a tray shape. SetImage readies the cell for a new offer by
 * clearing tryDropBlock and turning the shadow on, while SetPos writes the grid cell and the
 * anchored position together so that they agree.
 */
#include "src/core/TileShapeBlock.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Tile {

bool TileShapeBlock::CheckRefs() const {
    return engine::Check::Refs("TileShapeBlock", {{"TileShapeBlock._image", _image}});
}

const engine::Sprite* TileShapeBlock::sprite() const {
    return _image->sprite();
}

void TileShapeBlock::SetImage(const engine::Sprite* sprite, int id) {
    _image->SetSprite(sprite);
    blockId = id;
    tryDropBlock = nullptr;
    SetShadow(true);
}

void TileShapeBlock::SetPos(int x, int y, engine::Vector2 pos) {
    cellX = x;
    cellY = y;
    transform().SetAnchoredPosition(pos);
}

void TileShapeBlock::SetShadow(bool on) {
    // Optional: a flat cell look has none.
    if (shadow) shadow->gameObject().SetActive(on);
}

}  // namespace Tile
